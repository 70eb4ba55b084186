#include "messaging/generators/AppointmentGenerators.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/SmsQueue.h"
#include "messaging/generators/QueueWrite.h"

namespace clinic::messaging {

namespace {

// A number the senders would send to.
bool usable(const QString& mobile) { return mobile.size() > 10; }

struct ReminderKind {
    int heading;
    const char* prefixColumn;
    const char* closingColumn;
    const char* departmentColumn;
    const char* traceName;
};

int patientReminders(Database& db, const AppState& state, const QString& day, const ReminderKind& k) {
    const QString prefix = settingText(db, "setting_a_sms", k.prefixColumn);
    const QString closing = settingText(db, "setting", k.closingColumn);
    const bool department = settingFlag(db, "setting", k.departmentColumn);
    const QString sql = QStringLiteral("SELECT v.code_bimar, v.saat, v.tarikh, v.code_bakhsh, b.mobil FROM vaght_dehi v"
                                       " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar WHERE v.tarikh = ?") +
                        messaging::gen::activeSlot("v.") + " ORDER BY v.saat, v.id";
    Add_Debug_Log(state, QLatin1String(k.traceName) + " " + sql + " [" + day + "]");
    messaging::gen::QueueWrite q(db, state);
    // A patient with two slots on the day is reminded once, of the first.
    QSet<qint64> held = q.held(k.heading, state.Program_Tarikh, {}, 0).bimar;
    for (const Row& r : db.rows(sql, {day})) {
        const qint64 code = r.integer("code_bimar");
        const QString mobile = r.text("mobil");
        if (held.contains(code) || !usable(mobile)) continue;
        held.insert(code);
        QString text = prefix + " " + r.text("tarikh") + QStringLiteral(" ساعت ") + r.text("saat") + " " + closing;
        if (department) text += QStringLiteral(" بخش: ") + Name_Bakhsh_With_Code(db, r.integer("code_bakhsh"));
        q.append({mobile, text.trimmed(), k.heading, code, 0, state.Program_Code_Shift});
    }
    return q.commit();
}

}  // namespace

namespace gen {

QString activeSlot(const QString& a) {
    return QStringLiteral(" AND %1saat <> '00:00' AND %1code_bimar <> 0 AND (%1entezar = 0 OR %1entezar IS NULL)"
                          " AND (%1canceli = 0 OR %1canceli IS NULL)").arg(a);
}

QStringList splitList(const QString& header, const QStringList& entries, int width) {
    QStringList rows;
    QString current = header;
    bool hasEntry = false;
    for (const QString& e : entries) {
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

int list_bimaran_send_vaght_dehi_Emoz(Database& db, const AppState& state, const QString& tarikh) {
    return patientReminders(db, state, tarikh,
                            {messaging::gen::Heading_TodayPatient, "pishvand_vaght_emroz_txt", "Onvan_Sabet_SMS_Vaght_Emroz",
                             "SMS_name_bakhsh_Vaght_emroz", "list_bimaran_send_vaght_dehi_Emoz"});
}

int list_bimaran_send_vaght_dehi_Farda(Database& db, const AppState& state, const QString& tarikh) {
    return patientReminders(db, state, messaging::gen::tomorrow(db, state, tarikh),
                            {messaging::gen::Heading_TomorrowPatient, "pishvand_vaght_farda_txt", "Onvan_Sabet_SMS_Vaght_Farda",
                             "SMS_name_bakhsh_Vaght_farda", "list_bimaran_send_vaght_dehi_Farda"});
}

int list_bimaran_send_Vaght_Cancel(Database& db, const AppState& state, const QString& tarikh) {
    const QString text = (QStringLiteral(" وقت ديروز شما بعلت عدم حضور كنسل شد . جهت تعيين وقت بعدي  لطفا") + "\"" +
                          QStringLiteral(" هماهنگي نمائيد  ") + messaging::gen::onvan(db))
                             .trimmed();
    const QString day = messaging::gen::yesterday(db, state, tarikh);
    messaging::gen::QueueWrite q(db, state);
    QSet<qint64> held = q.held(messaging::gen::Heading_NoShow, state.Program_Tarikh, {}, 0).bimar;
    for (const Row& r : db.rows("SELECT v.code_bimar, b.mobil FROM vaght_dehi v LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar"
                                " WHERE v.tarikh = ? AND v.saat <> '00:00' AND v.code_bimar <> 0 AND v.not_come <> 0"
                                " ORDER BY v.saat, v.id",
                                {day})) {
        const qint64 code = r.integer("code_bimar");
        if (held.contains(code) || !usable(r.text("mobil"))) continue;
        held.insert(code);
        q.append({r.text("mobil"), text, messaging::gen::Heading_NoShow, code, 0, state.Program_Code_Shift});
    }
    return q.commit();
}

int list_pezeshkan_send_vaght_bimaran(Database& db, const AppState& state, const QString& tarikh) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    const QString title = messaging::gen::onvan(db);
    messaging::gen::QueueWrite q(db, state);
    QSet<QPair<qint64, qint64>> held = q.held(messaging::gen::Heading_DoctorEach, state.Program_Tarikh).bimarPezeshk;
    // Waiting and cancelled slots still reach the doctor, one message per appointment.
    const Rows rows = db.rows("SELECT v.code_bimar, v.code_pezeshk, v.saat, v.tarikh, p.mobil,"
                              " (b.name || ' ' || b.famil) AS name_kamel FROM vaght_dehi v"
                              " LEFT JOIN pezeshkan p ON p.code_pezeshk = v.code_pezeshk"
                              " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar"
                              " WHERE v.tarikh = ? AND v.saat <> '00:00' AND v.code_bimar <> 0 ORDER BY v.saat, v.id",
                              {day});
    for (const Row& r : rows) {
        const QPair<qint64, qint64> key{r.integer("code_bimar"), r.integer("code_pezeshk")};
        if (held.contains(key) || !usable(r.text("mobil"))) continue;
        held.insert(key);
        const QString text = (r.text("tarikh") + " " + r.text("saat") + QStringLiteral(" وقت بيمار شما ") +
                              r.text("name_kamel").trimmed() + " " + title)
                                 .trimmed();
        q.append({r.text("mobil"), text, messaging::gen::Heading_DoctorEach, key.first, key.second, state.Program_Code_Shift});
    }
    return q.commit();
}

int List_Pezeshkan_Daray_Vaght_Farda(Database& db, const AppState& state, const QString& tarikh) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    const QString sql = QStringLiteral("SELECT code_pezeshk FROM vaght_dehi WHERE tarikh = ?") + messaging::gen::activeSlot() +
                        " GROUP BY code_pezeshk ORDER BY code_pezeshk";
    Add_Debug_Log(state, "List_Pezeshkan_Daray_Vaght_Farda " + sql + " [" + day + "]");
    int queued = 0;
    for (const Row& r : db.rows(sql, {day})) queued += Add_List_Auto_SMS_List_Vaght_Pezeshk(db, state, tarikh, r.integer("code_pezeshk"));
    return queued;
}

int Add_List_Auto_SMS_List_Vaght_Pezeshk(Database& db, const AppState& state, const QString& tarikh, qint64 doctor) {
    const QString day = messaging::gen::tomorrow(db, state, tarikh);
    const QString mobile = Mobile_Pezeshk_With_Code(db, doctor);
    if (!usable(mobile)) return 0;
    messaging::gen::QueueWrite q(db, state);
    if (q.held(messaging::gen::Heading_DoctorList, state.Program_Tarikh, {}, doctor).bimar.contains(0)) return q.commit();
    QStringList entries;
    for (const Row& r : db.rows(QStringLiteral("SELECT v.saat, (b.name || ' ' || b.famil) AS name_kamel FROM vaght_dehi v"
                                               " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar"
                                               " WHERE v.tarikh = ? AND v.code_pezeshk = ?") +
                                    messaging::gen::activeSlot("v.") + " ORDER BY v.saat, v.id",
                                {day, doctor}))
        entries << " " + r.text("saat") + ":" + r.text("name_kamel").trimmed();
    if (entries.isEmpty()) return q.commit();
    const QString header = QStringLiteral("وقتهاي :") + day + " " + messaging::gen::onvan(db) + " ";
    const bool toManager = settingFlag(db, "settinga", "SMS_Vaght_Dehi_Be_Modir_Koli_Farda");
    const QString signature = "  " + Name_Pezeshk_With_Code(db, doctor);
    // The doctor's rows and the manager's copies are cut alike, the copies leaving room
    // for the doctor's name.
    const int width = messaging::sms::MessageWidth - (toManager ? int(signature.size()) : 0);
    const QString manager = settingText(db, "setting", "SMS_Number_Manager");
    for (const QString& part : messaging::gen::splitList(header, entries, width)) {
        q.append({mobile, part, messaging::gen::Heading_DoctorList, 0, doctor, state.Program_Code_Shift});
        if (toManager)
            q.append({manager, part + signature, messaging::gen::Heading_DoctorListToManager, 0, doctor, state.Program_Code_Shift});
    }
    return q.commit();
}

}  // namespace clinic::messaging
