#pragma once
// The laboratory's worklists as data: one entry per button of the worklist window. A mark
// list prints one "*" column per test of a fixed test list; a text list prints the names of
// each order's tests (or a fixed abbreviation) in one column.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace clinic::lab::worklists {

// One mark column: the test's service row number, and whether it is found as the single
// test a result row is for (a panel member) or as the test that was ordered.
struct MarkColumn {
    int radif = 0;
    bool member = false;
    QString caption;          // the printed column's caption; empty: computed but not printed
};

enum class ListKind { Marks, Text };

struct Worklist {
    QString button;           // the button's caption, also its key
    QString question;         // asked before the build
    ListKind kind = ListKind::Marks;
    // Mark lists.
    std::vector<MarkColumn> columns;   // radif_1, radif_2, ... in this order
    QString layout;           // the printed layout's name
    QString title;            // its title
    bool turnRange = false;   // the layout prints the turn range, the turn and a row number
    bool rowNumber = false;   // a row number without the turn range
    bool turnInsteadOfCode = false;   // the row shows the turn number in place of the order code
    QStringList blankColumns; // printed captions whose column has no field
    // Text lists.
    std::optional<int> tabagheh;      // class of the qualifying orders and of the tests named
    QString separator;        // follows each test name
    QString fixedText;        // when set, the text of every row instead of the test names
    QString listName;
};

// The scratch table's mark columns radif_1 ... radif_20.
inline constexpr int kMaxMarkColumns = 20;

const std::vector<Worklist>& allWorklists();
// The list behind a button; nullptr for an unknown caption.
const Worklist* findWorklist(const QString& button);

}  // namespace clinic::lab::worklists
