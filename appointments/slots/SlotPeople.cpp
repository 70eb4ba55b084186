/*
 * Fetches the texts that name a slot's date and patient: the weekday comes from the calendar
 * joined to the week table, the patient from bimaran. Nothing here writes, and a missing row gives
 * empty texts, not an error.
 */
#include "appointments/slots/SlotPeople.h"
#include "core/lookup/Lookups.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::appointments {

QString weekdayName(Database& db, const QString& tarikh) {
    return db.scalar("SELECT w.name_week FROM tarikh t JOIN week w ON w.code_week=t.code_week WHERE t.tarikh=?",
                     {tarikh})
        .toString()
        .trimmed();
}

SlotPatient slotPatient(Database& db, qint64 code_bimar) {
    SlotPatient p;
    // Only 0 means no patient. A negative code belongs to a temporary patient and is looked up
    // like any other.
    if (code_bimar == 0) return p;
    p.name = records::Name_Kamel_Bimar_With_Code(db, code_bimar);
    const QStringList cols = db.columns("bimaran");
    QStringList tels;
    for (const char* c : {"tel", "tel2"}) {
        // A telephone column the table lacks is skipped, because a SELECT naming it would fail.
        if (!cols.contains(c)) continue;
        const QString t = db.scalar(QStringLiteral("SELECT %1 FROM bimaran WHERE code_bimar=?").arg(c), {code_bimar})
                              .toString()
                              .trimmed();
        if (!t.isEmpty()) tels << t;
    }
    p.telephones = tels.join(' ');
    return p;
}

SlotPatient generationPatient(Database& db, qint64 code_bimar) {
    const Row r = db.first("SELECT name, famil, tel, mobil FROM bimaran WHERE code_bimar=?", {code_bimar});
    if (!r.has("name")) return {};
    QStringList phones;
    for (const char* c : {"tel", "mobil"})
        if (!r.text(c).trimmed().isEmpty()) phones << r.text(c).trimmed();
    return {r.text("name").trimmed() + "  " + r.text("famil").trimmed(), phones.join(" - ")};
}

}  // namespace clinic::appointments
