#pragma once
#include <optional>
// The registry's single-record commands without their window: the rights they need, the
// questions they ask (twice for a delete), and the change itself. The window passes its
// message and question boxes; tests pass scripted answers.
#include "core/db/Database.h"

#include <QString>
#include <functional>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registry {

using Tell = std::function<void(const QString&)>;
using Ask = std::function<bool(const QString&)>;

QString noEditRightText();     // " عدم مجوز ويرايش نسخه "
QString noDeleteRightText();   // " شما مجوز حذف نداريد  "
QString noCancelRightText();   // "عدم مجوز"
QString openingNotice();       // the warning shown when the window appears

// Whether the user may start an edit in either grid; tells him when not.
bool mayEdit(const AppState& state, const Tell& tell);

// A sheet with lines is refused before the right is checked, as the user must first deal
// with its visits. True when the sheet was deleted (with its audit row). `asRead` is the
// row_version the grid showed: a sheet (or line) that another workstation changed or deleted
// since throws StaleRowError and nothing is deleted.
bool deleteSheet(Database& db, const AppState& state, qint64 codeNoskheh, qint64 asRead, const Ask& ask,
                 const Tell& tell);
// One line of the sheet with its audit row; the sheet's totals stay until computed again.
bool deleteLine(Database& db, const AppState& state, qint64 codeNoskheh, qint64 codeMorajeh, qint64 asRead,
                const Ask& ask, const Tell& tell);
// Takes the line off its sheet (its amounts stay as they are).
bool cancelLine(Database& db, const AppState& state, qint64 codeMorajeh, const Tell& tell);

// A sheet's columns the grid may change, and a line's (by their names in the line grid).
bool sheetColumnEditable(const QString& column);
bool lineColumnEditable(const QString& column);
// How an editable column is typed: a whole number, an amount, or anything else (a text, a flag).
enum class CellKind { Other, Whole, Amount };
CellKind cellKind(const QString& column);
// Writes one edited cell as typed. No edit stamp is written: these are the clerk's
// corrections. A number or amount column refuses letters with InputError (never a silent 0);
// an emptied box stores NULL, except an amount, which must be given.
// `caption` names the column in the refusal (its grid title; the column name when empty).
// The sheet is written under its row version (the version read with it; nullopt: unguarded)
// and StaleRowError is raised when another workstation changed or deleted it meanwhile.
void saveSheetCell(Database& db, qint64 codeNoskheh, const QString& column, const QVariant& value,
                   std::optional<qint64> version = std::nullopt, const QString& caption = {});
// The line is written under its row version (the version read with it; nullopt: unguarded)
// and StaleRowError is raised when another workstation changed or deleted it meanwhile.
void saveLineCell(Database& db, qint64 codeMorajeh, const QString& column, const QVariant& value,
                  std::optional<qint64> version = std::nullopt, const QString& caption = {});

}  // namespace registry

}  // namespace clinic::insurance
