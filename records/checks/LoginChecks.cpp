#include "records/checks/LoginChecks.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

#include <algorithm>

namespace clinic::records::checks {

int negativePayments(Database& db, const QString& from, const QString& to) {
    // The condition is the partial index's own (ix_morajeat_negative_payment): the count reads
    // those few rows, never the month's visit lines.
    return db.scalar("SELECT count(*) FROM morajeat WHERE r_bes < 0 AND tarikh BETWEEN ? AND ?", {from, to}, 0).toInt();
}

QString latestDate(Database& db) {
    // max() reads the last entry of each table's index on tarikh.
    const QString visits = db.scalar("SELECT max(tarikh) FROM morajeat").toString();
    const QString patients = db.scalar("SELECT max(tarikh) FROM bimaran").toString();
    return std::max(visits, patients);
}

void registerLoginChecks() {
    modules::setHook(modules::hooknames::NegativePaymentsBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db ? negativePayments(*s.db, a.value(0).toString(), a.value(1).toString()) : 0;
    });
    modules::setHook(modules::hooknames::LatestRecordsDate, [](AppState& s, const QVariantList&) -> QVariant {
        return s.db ? latestDate(*s.db) : QString();
    });
}

}  // namespace clinic::records::checks
