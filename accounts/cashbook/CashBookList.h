#pragma once
// The cash book's list: the window's search boxes as bound conditions, the rows with their
// looked-up names, the captions and the totals of the printed list.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QString>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace cashbook {

struct Filter {
    qint64 codeUser = 0;    // each of the three: 0 or less means any
    qint64 codeShift = 0;
    qint64 codeBabat = 0;
    QString sharh;          // part of the description
    QString fromDate, toDate;
    // The opening list compares user and shift as they are, 0 included: a workstation with no
    // shift chosen sees its own rows of shift 0, not every shift's.
    bool exactUserAndShift = false;
};

// The window's opening list: the working date's rows of this user in this shift.
Filter openingFilter(const AppState& state);

// Rows with Name_User (active users only), Name_Babat and name_shift, by date then key.
// One date box filled: rows of exactly that date; both: the inclusive range.
Rows list(Database& db, const Filter& f);

// One row as the list shows it (empty when gone).
Row listRow(Database& db, qint64 id);
// The filter as a trace line (values shown, never part of any statement).
QString describe(const Filter& f);

// The search of the Search button: InputError(noRightText()) without AB_Report_darman.
Rows search(Database& db, const AppState& state, const Filter& f);

QString openingCaption(int count);   // " ليست پرداخت و دريافت صندوق    تعداد موارد : " + count
QString searchCaption(int count);    // " فيلتر ليست دريافت و پرداخت   تعداد موارد : " + count

struct Totals {
    Money bed, bes;
    Money balance() const { return bes - bed; }
};
Totals totalsOf(const Rows& rows);

// The search boxes' starting choices: the one-row `setting`'s code_user, code_shift and
// code_babat (a column the table lacks reads 0). Read only: the choices are never saved.
Filter settingsChoices(Database& db);

}  // namespace cashbook

}  // namespace clinic::accounts
