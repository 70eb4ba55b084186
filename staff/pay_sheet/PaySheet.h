#pragma once
// The monthly pay rows of a staff member (table Karkerd_Personel): one row per member and
// month, its allowances and deductions typed by the user and the net payable computed from
// them. Every change needs the attendance edit right and is written in one transaction,
// guarded against a row that another workstation changed meanwhile.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/auth/NoRight.h"

#include <QString>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::staff::paysheet {

namespace msg {
inline QString noRight() { return clinic::noRightText(); }
inline QString addQuestion() { return QStringLiteral("  ثبت جديد انجام شود ؟ "); }
inline QString editQuestion() { return QStringLiteral("  آيا مورد ويرايش شود ؟  "); }
inline QString deleteQuestion() { return QStringLiteral("  آيا مورد حذف شود ؟ "); }
inline QString saveQuestion() { return QStringLiteral("  ايا مورد ذخيره شود ؟ "); }
// A second pay row for a member and month that already has one.
QString monthTaken(int year, int month);
QString wrongMonth();
}  // namespace msg

struct PayRow {
    qint64 id = 0;   // 0: not stored yet
    int codeSal = 0, codeMah = 0;
    qint64 codeMoshtari = 0;
    Money hoghoghPayeh;
    int karkerdAdi = 0, ezafehKar = 0, kasreKar = 0;
    Money mablaghEzafehKar, mablaghKasreKar;
    Money bimeh, padash, taahol, karaei, sarparasti;
    Money pardakhti;
    std::optional<qint64> version;
};

// The net payable: base pay and every allowance added, insurance among them; only the
// deduction for the hours short is taken off.
Money payable(const PayRow& r);

// The member's pay rows by year and month.
std::vector<PayRow> payRows(Database& db, qint64 codeMoshtari);

// A new row as Add starts it: year and month of the shift's working date ("yyyy/mm/dd"),
// the member's base pay. Not stored. Throws InputError without the right.
PayRow newPayRow(Database& db, const AppState& state, qint64 codeMoshtari);

// Stores a new row or the edit of a stored one, in one transaction. Refused (InputError):
// no right, a month outside 1-12, a month that already has another row for the member.
// StaleRowError when the stored row changed or went since it was read.
void savePayRow(Database& db, const AppState& state, PayRow& row);
void deletePayRow(Database& db, const AppState& state, const PayRow& row);
// Refuses without the right (the check made before any question of edit or delete).
void requireChangeRight(const AppState& state);

QString monthName(int month);

}  // namespace clinic::staff::paysheet
