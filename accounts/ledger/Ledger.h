#pragma once
// The parties' ledger: appending and reading `hesab` rows. Every writer (the entry window,
// the daily income posting, the warehouse and the dental laboratory) appends through here,
// so a row is always one-sided with a positive amount.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

struct LedgerRow {
    qint64 id = 0;              // assigned by the database
    QString tarikh;             // "yyyy/mm/dd"; empty: the working date
    qint64 codeHesab = 0;
    QString codeTafzil;         // the party's detail code, always text
    Money bed;                  // debit
    Money bes;                  // credit
    QString sharh;
    qint64 codePay = 0;
    qint64 codeBabat = 0;
    qint64 codeBabatItem = 0;
    qint64 shomareSanad = 0;
    qint64 codeFac = 0;         // warehouse document behind the row, 0 for none
    bool sabteAuto = false;
    bool adamNamayesh = false;  // adam_namayesh_dar_tafkik_be_hesab
    qint64 codeUserInsert = 0;  // 0: the logged-in user
    qint64 codeShift = 0;       // 0: the user's shift
    QDateTime insertTime;       // invalid: now
    qint64 codeUserEdit = 0;
    QDateTime editTime;
    std::optional<qint64> version;   // row_version as read; an edit saved over a newer one is refused
};

namespace ledger {

// The message of an amount that is empty, zero or negative.
QString amountRefusedText();   // "     مبلغ حساب بايد بزگتر از صفر باشد      "

// Refuses (InputError) a row whose debit and credit are not one positive amount on one
// side and zero on the other.
void checkAmounts(const LedgerRow& row);

}  // namespace ledger

// Inserts one `hesab` row (inside the caller's transaction when one is open) and returns
// its new ID. Fills an empty date, user, shift and insert time from the state and the clock.
// Throws InputError for an amount refused by accounts::ledger::checkAmounts; nothing is written then.
qint64 appendLedgerRow(Database& db, const AppState& state, const LedgerRow& row);

// The row with this ID, or nothing.
std::optional<LedgerRow> ledgerRow(Database& db, qint64 id);

namespace ledger {
LedgerRow fromRow(const Row& r);
}  // namespace ledger

}  // namespace clinic::accounts
