/*
 * Reads the appointment table in two ways: a count of bookings for each day, and the detailed
 * slots of one day for messaging. Both build their conditions step by step and bind the values in
 * the same order.
 */
#include "reception/slots/Slots.h"
#include "core/db/Conditions.h"

namespace clinic::reception::slotlist {

QHash<QString, qint64> bookedPerDay(Database& db, const QStringList& days, bool timedOnly) {
    QHash<QString, qint64> out;
    // With no days there is nothing to count, so no query is run.
    if (days.isEmpty()) return out;
    QVariantList values;
    for (const QString& d : days) values << d;
    Conditions c;
    // A cancelled booking keeps its patient's code, but no one is coming.
    c.in("tarikh", values).add("code_bimar > 0").add("(canceli = 0 OR canceli IS NULL)");
    if (timedOnly) c.add("saat <> '00:00'");
    // Grouping yields no row for a day without bookings, so such a day is missing from the hash
    // and value() gives 0 for it.
    for (const Row& r : db.rows("SELECT tarikh, COUNT(*) AS mavared FROM vaght_dehi" + c.where() + " GROUP BY tarikh",
                                c.values()))
        out.insert(r.text("tarikh"), r.integer("mavared"));
    return out;
}

messaging::gen::DaySlots daySlots(Database& db, const QString& day, messaging::gen::SlotChoice choice,
                                  std::optional<qint64> doctor) {
    using messaging::gen::SlotChoice;
    // The left joins keep a slot whose patient or doctor has no row; its name or mobile is then
    // empty.
    QString sql = QStringLiteral(
        "SELECT v.code_bimar, v.code_pezeshk, v.code_bakhsh, v.saat, v.tarikh, b.mobil,"
        " (b.name || ' ' || b.famil) AS name_kamel, p.mobil AS mobil_pezeshk FROM vaght_dehi v"
        " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar LEFT JOIN pezeshkan p ON p.code_pezeshk = v.code_pezeshk"
        " WHERE v.tarikh = ? AND v.saat <> '00:00' AND v.code_bimar <> 0");
    // A choice other than these two adds no condition, so cancelled slots stay in.
    if (choice == SlotChoice::Active)
        sql += " AND (v.entezar = 0 OR v.entezar IS NULL) AND (v.canceli = 0 OR v.canceli IS NULL)";
    else if (choice == SlotChoice::NoShow)
        sql += " AND v.not_come <> 0";
    // The day's placeholder comes first in the statement, so the doctor's value must be appended
    // after it.
    QVariantList values{day};
    if (doctor) {
        sql += " AND v.code_pezeshk = ?";
        values << *doctor;
    }
    messaging::gen::DaySlots out;
    for (const Row& r : db.rows(sql + " ORDER BY v.saat, v.id", values))
        out.push_back({r.integer("code_bimar"), r.integer("code_pezeshk"), r.integer("code_bakhsh"), r.text("saat"),
                       r.text("tarikh"), r.text("mobil"), r.text("name_kamel"), r.text("mobil_pezeshk")});
    return out;
}

}  // namespace clinic::reception::slotlist
