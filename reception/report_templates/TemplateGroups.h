#pragma once
// The reception's editable report templates: for each group of the admission window's
// report menu, its caption, template, the data it reads and the guards of its items.
#include <QList>
#include <QString>

namespace clinic::reception::reporttemplates {

// The data a group prepares besides the common sets (DataSets.h).
enum class GroupData {
    TodayReceipt,         // today's lines of the desk's patient, this shift
    TodayMarkedReceipt,   // the same, only those marked for printing
    AllMarkedReceipt,     // every line of the current row's patient marked for printing
    PrescriptionSheet,    // the current row's patient
    List1,                // the search's lines with the payment-kind memos
    List,                 // the search's lines
    List9,                // the search's lines and the filter's doctor; empty refused
    Summary,              // one grouped summary (Summaries.h), see summary below
    DoctorsWorkShare,
    UserShifts,
    DastyarShifts,
    DoctorsByPayKind,     // the search's period, shift and user: each doctor's paid amounts by kind
    DailyServiceCounts,   // the search's period: services and amounts per day, service and insurer
    DatesByPayKind,       // the search's period: paid amounts per date and payment kind
    DayPayKinds,          // the search's from-date: paid amounts per kind and shift
    ClosingStatement,     // the search's period, shift and user
    PatientBalances,      // the search's period, shift and user: debit and credit per patient
};

// Conditions an item checks before it runs; each refuses with its own message.
enum Guard : unsigned {
    None = 0,
    View = 1,          // right ab_view_sarjame_darman_print
    Edit = 2,          // right ab_edit_fastreport
    Range = 4,         // both dates of the search
    FromDate = 8,      // the search's from-date
    User = 16,         // range and a user
    Dastyar = 32,      // range and an assistant
};

enum class TargetKind { Folder, Nothing, None };   // None: the group has no Target item
enum class Missing { ThereIsNoFile, NoFile };       // how a missing template is reported

struct TemplateGroup {
    int number;
    QString menu;           // "قبض", "لیست FR" or "سرجمع  FR"
    QString caption;        // the group's own caption
    QString sub;            // the item's sub-menu under the caption, empty when none
    QString relative;       // the template under reports/
    GroupData data;
    int summary = -1;       // Summary value for GroupData::Summary
    unsigned showGuard = None;
    unsigned designGuard = None;
    bool canPrint = false;  // a Print item besides Show
    TargetKind target = TargetKind::Folder;
    Missing missing = Missing::NoFile;
    QString viewRefusal;    // the right's refusal text; empty: refused silently
    QString editRefusal;
    QString rangeRefusal;   // of a missing period, date, user or assistant
    QString wait;           // acknowledged before a long summary is built; empty: none
    bool workbook = false;  // after Show, a workbook of the summary is offered
};

// What a group's Target item names after it opens the folder: nothing for most, the
// template's file name or its path under the program folder for a few.
enum class TargetNote { None, FileName, Path };
TargetNote targetNote(int groupNumber);

const QList<TemplateGroup>& templateGroups();
const TemplateGroup* groupByNumber(int number);

}  // namespace clinic::reception::reporttemplates
