#pragma once
// The medical record sheet's columns, declared once: the table's columns, the window's boxes
// and their captions, and the tests all walk this list.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::patients::medicalrecord {

enum class Kind { Flag, Text, Integer };
// Within a body system the symptoms come first, then the signs.
enum class Side { None, Symptom, Sign };

// The window's tabs, in order.
enum Tab { HistoryTab = 0, GeneralEyeSkinTab = 1, EarNeckTab = 2, TestsTab = 3, ReferralTab = 4, ListTab = 5 };
QStringList tabCaptions();

// A group of boxes under one heading; several headings are separated by '|'.
struct SheetGroup {
    const char* key;
    int tab;
    const char* headings;
};

struct SheetColumn {
    const char* group;
    const char* column;
    const char* caption;   // may be empty: the box sits under its group's heading
    Kind kind;
    int length = 0;        // texts: the most characters kept
    Side side = Side::None;
};

const std::vector<SheetGroup>& sheetGroups();
const std::vector<SheetColumn>& sheetColumns();
const SheetGroup& groupOf(const SheetColumn& c);
std::vector<SheetColumn> columnsOf(const QString& group);
QStringList columnNames(Kind kind);
QStringList allColumnNames();   // in declaration order

// The nine history questions: each a tick with its question, and the texts or numbers that
// go with it on its line.
struct HistoryQuestion {
    int number;
    const SheetColumn* tick;
    std::vector<const SheetColumn*> details;
};
std::vector<HistoryQuestion> historyQuestions();

// Group keys the window lays out in its own way.
inline constexpr const char* HistoryGroup = "history";
inline constexpr const char* SheetHeadGroup = "sheet";

}  // namespace clinic::patients::medicalrecord
