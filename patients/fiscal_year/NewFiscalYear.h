#pragma once
// The new fiscal year: every closed visit row (any date but the working date) is replaced by
// one opening-balance row per patient, carrying the balance those rows made. The rows of the
// working date stay as they are, so each patient's balance reads the same afterwards. It is
// made once per Solar Hijri year and recorded in transaction_log with the user who made it.
#include "core/money/Money.h"
#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::patients {

// The posting kind of the new fiscal year in transaction_log.
inline constexpr int FiscalYearKind = 9201;

struct FiscalYearOutcome {
    QString refusal;   // not empty: nothing was done, and why
    int deleted = 0;   // closed visit rows removed
    int written = 0;   // opening rows written
};

// The refusal when a new fiscal year was already made in the Solar Hijri year of the
// working date (naming the date and the user), else empty.
QString fiscalYearMadeThisYear(Database& db, const AppState& state);

// The whole change in one transaction under a lock; refused as above. Rights and questions
// are the caller's.
FiscalYearOutcome makeNewFiscalYear(Database& db, const AppState& state);

// The opening row's description: "[balance]مانده از[working date]به قبل".
QString openingDescription(const Money& balance, const QString& programTarikh);

}  // namespace clinic::patients
