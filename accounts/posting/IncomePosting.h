#pragma once
// The automatic credit of the day's reception income to the income account of the ledger.
// The first entitled login of a day posts yesterday (and any earlier day since the last
// automatic row that took money and has no row); later logins, on this or any other
// workstation, find the row and add nothing. The automatic row is the only record that a
// day is done: deleting it lets the next login post that day again.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace income {

// The account the income is credited to: setting.Code_Hesab_Daramad, Code_Tafzil_Daramad,
// Code_Babat_Daramad and Code_Babat_Item_Daramad.
struct IncomeAccount {
    qint64 codeHesab = 0;
    QString codeTafzil;   // text, trimmed; NULL reads as empty
    qint64 codeBabat = 0;
    qint64 codeBabatItem = 0;
};
IncomeAccount incomeAccount(Database& db);

// Everything paid on the visit lines of the date (refunds and cash-desk lines included).
Money dayIncome(Database& db, const QString& tarikh);

// The dates to post, oldest first: each date after the latest income row before
// `yesterday` that took money and has no automatic row, then `yesterday` itself. With no
// automatic row yet, only `yesterday`.
QStringList daysToPost(Database& db, const IncomeAccount& account, const QString& yesterday);

// Posts one date: sums the income and writes the row in one transaction. Nothing when the
// income is not above 0 or the date already has its automatic row (also when another
// workstation wrote it meanwhile). Returns the amount posted.
std::optional<Money> postDay(Database& db, const AppState& state, const IncomeAccount& account,
                             const QString& tarikh);

// "  ثبت سند مالي بابت دريافتي  در تاريخ   " + date + "   به مبلغ  " + amount + "  انجام شد "
QString postedText(const QString& tarikh, const Money& amount);
QString descriptionOf(const QString& tarikh);   // " در آمد پذيرش " + date

// Posts every date of daysToPost and shows the message of each one posted (notice::show).
// Returns the number of dates posted.
int postIncome(Database& db, const AppState& state, const QString& yesterday);

// The routine the post-login step calls by name (date, user code).
void registerIncomePosting();

// The unique index that lets only one income row per date and account in, whatever its
// detail code.
void automaticRowIndex(Database& db);

// The upgrade's undoing of a day posted more than once by older versions: the extra credit
// rows of a day and account that repeat its automatic row are removed (or, once put into a
// voucher, reversed by a debit of the same amount), each one written to the audit log.
void removeRepeatedIncome(Database& db);

}  // namespace income

}  // namespace clinic::accounts
