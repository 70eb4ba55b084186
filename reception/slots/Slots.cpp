#include "reception/slots/Slots.h"
#include "core/db/Conditions.h"

namespace clinic::reception::slotlist {

QHash<QString, qint64> bookedPerDay(Database& db, const QStringList& days, bool timedOnly) {
    QHash<QString, qint64> out;
    if (days.isEmpty()) return out;
    QVariantList values;
    for (const QString& d : days) values << d;
    Conditions c;
    c.in("tarikh", values).add("code_bimar > 0");
    if (timedOnly) c.add("saat <> '00:00'");
    for (const Row& r : db.rows("SELECT tarikh, COUNT(*) AS mavared FROM vaght_dehi" + c.where() + " GROUP BY tarikh",
                                c.values()))
        out.insert(r.text("tarikh"), r.integer("mavared"));
    return out;
}

}  // namespace clinic::reception::slotlist
