/*
 * Collects the patients dated in a range from the chart and treatment-plan tables, and offers that
 * query to other modules as a named hook.
 */
#include "dental/chart/PatientsCharted.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::dental {

QList<qint64> patientsChartedBetween(Database& db, const QString& from, const QString& to) {
    QList<qint64> out;
    // UNION, unlike UNION ALL, drops repeats, so a patient found in both tables comes once. The
    // range is bound twice, once for each half.
    for (const Row& r : db.rows("SELECT code_bimar FROM tarhe_dandan WHERE tarikh BETWEEN ? AND ?"
                                " AND code_bimar IS NOT NULL AND code_bimar <> 0"
                                " UNION SELECT code_bimar FROM tarhe_darman WHERE tarikh BETWEEN ? AND ?"
                                " AND code_bimar IS NOT NULL AND code_bimar <> 0 ORDER BY 1",
                                {from, to, from, to}))
        out << r.value("code_bimar").toLongLong();
    return out;
}

void registerPatientsCharted() {
    modules::setHook(modules::hooknames::PatientsChartedBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without a database the caller gets an invalid QVariant, not an empty list.
        if (!s.db) return {};
        return QVariant::fromValue(patientsChartedBetween(*s.db, a.value(0).toString(), a.value(1).toString()));
    });
}

}  // namespace clinic::dental
