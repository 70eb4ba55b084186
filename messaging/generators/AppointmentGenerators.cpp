/*
 * Turns appointment slots into queued text messages for patients, doctors and the manager. A
 * generator works out the day it needs, opens a QueueWrite, asks it who already holds a message
 * under the same heading, walks the slots from daySlots and appends what is missing; commit()
 * gives the count. The held set grows during the walk, so repeats within the day are skipped just
 * like messages queued earlier. Both patient reminders share one body, and the run over all
 * doctors calls the single-doctor function in a loop.
 */
#include "messaging/generators/AppointmentGenerators.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/SmsQueue.h"
#include "messaging/generators/DaySlots.h"
#include "messaging/generators/QueueWrite.h"

#include <set>

namespace clinic::messaging {

namespace {

// A number the senders would send to.
bool usable(const QString& mobile) { return mobile.size() > 10; }

// What sets today's reminder apart from tomorrow's. The prefix column is read from setting_a_sms,
// the closing and department columns from setting.
struct ReminderKind {
    int heading;
    const char* prefixColumn;
    const char* closingColumn;
    const char* departmentColumn;
    const char* traceName;
};

// `day` is the day of the appointments; the check for earlier reminders uses the working date in
// state instead. So tomorrow's slots are compared with what was queued today.
int patientReminders(Database& db, AppState& state, const QString& day, const ReminderKind& k) {
    const QString prefix = settingText(db, "setting_a_sms", k.prefixColumn);
    const QString closing = settingText(db, "setting", k.closingColumn);
    const bool department = settingFlag(db, "setting", k.departmentColumn);
    Add_Debug_Log(state, QLatin1String(k.traceName) + " [" + day + "]");
    messaging::gen::QueueWrite q(db, state);
    // A patient with two slots on the day is reminded once, of the first.
    QSet<qint64> held = q.held(k.heading, state.Program_Tarikh, {}, 0).bimar;
    for (const messaging::gen::DaySlot& r : messaging::gen::daySlots(state, day, messaging::gen::SlotChoice::Active)) {
        const qint64 code = r.code_bimar;
        const QString mobile = r.mobil;
        // A patient is marked as held only after a usable number is found, so a slot without one
        // does not block a later slot that has it.
        if (held.contains(code) || !usable(mobile)) continue;
        held.insert(code);
        QString text = prefix + " " + r.tarikh + QStringLiteral(" ساعت ") + r.saat + " " + closing;
        if (department) text += QStringLiteral(" بخش: ") + Name_Bakhsh_With_Code(db, r.code_bakhsh);
        // Trimming removes the blank that an empty prefix or closing leaves at either end.
        q.append({mobile, text.trimmed(), k.heading, code, 0, state.Program_Code_Shift});
    }
    return q.commit();
}

}  // namespace

namespace gen {

// Packs entries greedily and never cuts inside one. With a header of 10, entries of 6 and a width
// of 25, two entries make 22 and a third would make 28, so three entries give rows of 22 and 16.
// Entries must bring their own separator, and an empty list gives the header alone.
QStringList splitList(const QString& header, const QStringList& entries, int width) {
    QStringList rows;
    QString current = header;
    bool hasEntry = false;
    for (const QString& e : entries) {
        // The first entry joins the header whatever its size, so no row holds just a header when
        // there are entries. An entry too wide for the space left by the header makes a row longer
        // than `width`.
        if (hasEntry && current.size() + e.size() > width) {
            rows << current;
            current = header;
        }
        current += e;
        hasEntry = true;
    }
    rows << current;
    return rows;
}

}  // namespace gen

int list_bimaran_send_vaght_dehi_Emoz(Database& db, AppState& state, const QString& tarikh) {
    return patientReminders(db, state, tarikh,
                            {messaging::gen::Heading_TodayPatient, "pishvand_vaght_emroz_txt", "Onvan_Sabet_SMS_Vaght_Emroz",
                             "SMS_name_bakhsh_Vaght_emroz", "list_bimaran_send_vaght_dehi_Emoz"});
}

int list_bimaran_send_vaght_dehi_Farda(Database& db, AppState& state, const QString& tarikh) {
    return patientReminders(db, state, messaging::gen::tomorrow(db, state, tarikh),
                            {messaging::gen::Heading_TomorrowPatient, "pishvand_vaght_farda_txt", "Onvan_Sabet_SMS_Vaght_Farda",
                             "SMS_name_bakhsh_Vaght_farda", "list_bimaran_send_vaght_dehi_Farda"});
}

int list_bimaran_send_Vaght_Cancel(Database& db, AppState& state, const QString& tarikh) {
    // The text names neither patient nor time, so it is built once for all.
    const QString text = (QStringLiteral(" وقت ديروز شما بعلت عدم حضور كنسل شد . جهت تعيين وقت بعدي  لطفا") + "\"" +
                          QStringLiteral(" هماهنگي نمائيد  ") + messaging::gen::onvan(db))
                             .trimmed();
    const QString day = messaging::gen::yesterday(db, state, tarikh);
    messaging::gen::QueueWrite q(db, state);
    QSet<qint64> held = q.held(messaging::gen::Heading_NoShow, state.Program_Tarikh, {}, 0).bimar;
    for (const messaging::gen::DaySlot& r : messaging::gen::daySlots(state, day, messaging::gen::SlotChoice::NoShow)) {
        const qint64 code = r.code_bimar;
        if (held.contains(code) || !usable(r.mobil)) continue;
        held.insert(code);
        q.append({r.mobil, text, messaging::gen::Heading_NoShow, code, 0, state.Program_Code_Shift});
    }
    return q.commit();
}

int list_pezeshkan_send_vaght_bimaran(Database& db, AppState& state, const QString& tarikh) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    const QString title = messaging::gen::onvan(db);
    messaging::gen::QueueWrite q(db, state);
    QSet<QPair<qint64, qint64>> held = q.held(messaging::gen::Heading_DoctorEach, state.Program_Tarikh).bimarPezeshk;
    // Waiting and cancelled slots still reach the doctor, one message per appointment.
    for (const messaging::gen::DaySlot& r : messaging::gen::daySlots(state, day, messaging::gen::SlotChoice::Timed)) {
        // The key is the pair: a patient seeing two doctors gives a message to each, while a
        // second slot with the same doctor adds none.
        const QPair<qint64, qint64> key{r.code_bimar, r.code_pezeshk};
        if (held.contains(key) || !usable(r.mobilPezeshk)) continue;
        held.insert(key);
        const QString text =
            (r.tarikh + " " + r.saat + QStringLiteral(" وقت بيمار شما ") + r.name_kamel.trimmed() + " " + title).trimmed();
        q.append({r.mobilPezeshk, text, messaging::gen::Heading_DoctorEach, key.first, key.second, state.Program_Code_Shift});
    }
    return q.commit();
}

int List_Pezeshkan_Daray_Vaght_Farda(Database& db, AppState& state, const QString& tarikh) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    Add_Debug_Log(state, "List_Pezeshkan_Daray_Vaght_Farda [" + day + "]");
    // Each doctor once, by code.
    std::set<qint64> doctors;
    // This pass only finds out which doctors have slots; their entries are read again, doctor by
    // doctor, in the call below.
    for (const messaging::gen::DaySlot& r : messaging::gen::daySlots(state, day, messaging::gen::SlotChoice::Active))
        doctors.insert(r.code_pezeshk);
    int queued = 0;
    // Passes `tarikh` and not `day`, because the called function moves to tomorrow itself; `day`
    // would land one day too far. Each doctor's list is committed separately.
    for (qint64 doctor : doctors) queued += Add_List_Auto_SMS_List_Vaght_Pezeshk(db, state, tarikh, doctor);
    return queued;
}

int Add_List_Auto_SMS_List_Vaght_Pezeshk(Database& db, AppState& state, const QString& tarikh, qint64 doctor) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    const QString mobile = Mobile_Pezeshk_With_Code(db, doctor);
    // Left before a QueueWrite is opened, as there is nobody to send to.
    if (!usable(mobile)) return 0;
    messaging::gen::QueueWrite q(db, state);
    // The doctor's rows are appended below with patient code 0, so a 0 among the held patients
    // means this doctor's list is already queued.
    if (q.held(messaging::gen::Heading_DoctorList, state.Program_Tarikh, {}, doctor).bimar.contains(0)) return q.commit();
    QStringList entries;
    // The leading blank separates the entries once splitList joins them, as in " 10:30:name".
    for (const messaging::gen::DaySlot& r : messaging::gen::daySlots(state, day, messaging::gen::SlotChoice::Active, doctor))
        entries << " " + r.saat + ":" + r.name_kamel.trimmed();
    // Without this check splitList would return the bare header, and the doctor would get a list
    // with no appointments.
    if (entries.isEmpty()) return q.commit();
    const QString header = QStringLiteral("وقتهاي :") + day + " " + messaging::gen::onvan(db) + " ";
    const bool toManager = settingFlag(db, "settinga", "SMS_Vaght_Dehi_Be_Modir_Koli_Farda");
    const QString signature = "  " + Name_Pezeshk_With_Code(db, doctor);
    // The doctor's rows and the manager's copies are cut alike, the copies leaving room
    // for the doctor's name.
    const int width = messaging::sms::MessageWidth - (toManager ? int(signature.size()) : 0);
    const QString manager = settingText(db, "setting", "SMS_Number_Manager");
    for (const QString& part : messaging::gen::splitList(header, entries, width)) {
        // The manager's copy goes under a heading of its own, so it plays no part in the check for
        // the doctor's list.
        q.append({mobile, part, messaging::gen::Heading_DoctorList, 0, doctor, state.Program_Code_Shift});
        if (toManager)
            q.append({manager, part + signature, messaging::gen::Heading_DoctorListToManager, 0, doctor, state.Program_Code_Shift});
    }
    return q.commit();
}

}  // namespace clinic::messaging
