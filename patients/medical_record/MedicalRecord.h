#pragma once
// Medical record sheets: a patient's family-doctor form, one row per examination in
// Parvandeh_Pezeshki. Reading, searching and storing sheets, with no widget in sight.
#include "core/db/Database.h"
#include "patients/medical_record/SheetColumns.h"

#include <QHash>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::patients::medicalrecord {

inline const QString Table = QStringLiteral("Parvandeh_Pezeshki");

// Migration step: the sheet table with every column of the sheet and its stamps.
void createTable(Database& db);

using Values = QHash<QString, QVariant>;   // by column name as declared

struct Sheet {
    qint64 id = 0;                   // 0: not stored yet
    qint64 code_bimar = 0;
    QString name_bimar;
    std::optional<qint64> version;   // the row version read (edits are refused over a newer one)
    Values values;                   // what the boxes hold
    Values read;                     // what was read (an edit writes only what differs)
};

// A new sheet: the working date, every tick false, the adding user and moment.
Sheet newSheet(const AppState& state);
// A sheet as a list row holds it (the rows of latestSheets / searchSheets).
Sheet sheetFrom(const Row& row);

// Stores a new sheet (its id is set) or writes an edited one with the edit stamps. A sheet
// without a patient is refused with InputError; an edit over a row that another
// workstation changed since it was read throws StaleRowError.
void saveSheet(Database& db, const AppState& state, Sheet& sheet);
// Deletes the stored sheet; false when it was already gone. StaleRowError as above.
bool deleteSheet(Database& db, const Sheet& sheet);

// What the window opens with: the latest 30 sheets, newest first, each with name_bimar.
Rows latestSheets(Database& db);

// The search boxes as typed; trimmed here.
struct SearchBoxes {
    QString from, to, code;
};
// Every sheet matching the filled boxes, oldest first. One date filled: that day; both:
// the range; a code box filled: that patient's sheets (0: sheets without a patient). A code
// that is no whole number is refused with InputError naming the box.
Rows searchSheets(Database& db, const SearchBoxes& boxes);

// A number box's text as the value to store: empty stays NULL; anything but a whole number
// is refused with InputError naming the box.
QVariant integerFromBox(const SheetColumn& column, const QString& text);

namespace text {
QString addQuestion();
QString editQuestion();
QString saveQuestion();
QString deleteQuestion();
QString cancelQuestion();
QString noPatient();
QString codeBoxCaption();   // the caption of the search's patient code box
}  // namespace text

}  // namespace clinic::patients::medicalrecord
