/*
 * Answers short questions about vaght_dehi with direct queries that change nothing. The list of
 * booked patients is also offered under a hook name, so that another desk can ask for it without
 * calling this code directly; registerPatientsBooked has to run before that hook answers.
 */
#include "appointments/slots/SlotQueries.h"
#include "core/calendar/DateStepping.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::appointments {

qint64 Id_Vaght_Ba_Tarikh_Saat(Database& db, const QString& tarikh, const QString& saat, qint64 code_pezeshk) {
    // Should two slots share the time, ORDER BY id settles on the one with the lowest id.
    return db.scalar("SELECT id FROM vaght_dehi WHERE tarikh=? AND saat=? AND code_pezeshk=? ORDER BY id",
                     {tarikh, saat, code_pezeshk}, 0).toLongLong();
}

bool Check_Limit_Vaght_Dehi_Darman(Database& db, const AppState& state, qint64 code_darman,
                                   const QString& tarikh_vaght, const QString& tarikh_emroz) {
    const QString link = db.scalar("SELECT code_ertebat FROM darmanha WHERE code_darman=?", {code_darman})
                             .toString().trimmed();
    if (link.isEmpty()) return true;
    const Row limit = db.first("SELECT tedad_roze FROM vaght_dehi_limit WHERE code_ertebat=?", {link});
    if (!limit.has("tedad_roze")) return true;
    const int ahead = calendar::Tedad_Roz_Bein_Do_Tarikh(tarikh_emroz, tarikh_vaght);
    Add_Debug_Log(state, QStringLiteral(" تعداد روز اینده نسبت به  تاریخ روز  : ") + QString::number(ahead));
    // The limit itself is still allowed: with tedad_roze 7 a slot 7 days ahead passes and one 8
    // days ahead is refused.
    return limit.integer("tedad_roze") >= ahead;
}

bool Is_Vaght_Bimar_Dar_Tarikh(Database& db, qint64 code_bimar, const QString& tarikh) {
    return db.first("SELECT id FROM vaght_dehi WHERE code_bimar=? AND tarikh=?", {code_bimar, tarikh}).has("id");
}

QList<qint64> patientsBookedBetween(Database& db, const QString& from, const QString& to) {
    QList<qint64> out;
    // BETWEEN compares the dates as text, which follows the calendar because they are zero-padded
    // year first; both ends count. Negative codes of temporary patients stay in the list.
    for (const Row& r : db.rows("SELECT DISTINCT code_bimar FROM vaght_dehi WHERE tarikh BETWEEN ? AND ?"
                                " AND code_bimar IS NOT NULL AND code_bimar <> 0 ORDER BY code_bimar",
                                {from, to}))
        out << r.integer("code_bimar");
    return out;
}

void registerPatientsBooked() {
    modules::setHook(modules::hooknames::PatientsBookedBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without an open database the hook answers with an invalid QVariant, not with an empty
        // list.
        if (!s.db) return {};
        return QVariant::fromValue(patientsBookedBetween(*s.db, a.value(0).toString(), a.value(1).toString()));
    });
}

}  // namespace clinic::appointments
