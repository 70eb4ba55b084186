/*
 * Empties a booked slot and records the cancellation, all inside one transaction. cancelSlot takes
 * its locks, reads the slot again, repeats the checks, and then writes the audit row, the optional
 * reason row and the queued messages. Both of its message paths end in finish, which adds the
 * cancelled copy, empties the slot and commits. The reason rows feed back into the checks, because
 * the per-doctor limit is counted from them. Texts for the operator, the messages and the stored
 * notes are built in canceltexts.
 */
#include "appointments/cancel/SlotCancel.h"
#include "appointments/slots/SlotPeople.h"
#include "core/audit/AuditLog.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/SmsQueue.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::appointments {

namespace canceltexts {
QString limitReached(int count) {
    return QStringLiteral(" محدودیت کنسلی توسط پزشک برای یک بیمار به تعداد  ") + QString::number(count) +
           QStringLiteral(" مورد ");
}
QString tellPatient() { return QStringLiteral(". كنسل شدن وقت فوق را به بيمار اطلاع دهيد "); }
QString question(const QString& name, const QString& saat) {
    return QStringLiteral(" آيا وقت مورد نظر خالي شود ؟   نام :  ") + name + QStringLiteral(" ساعت : ") + saat;
}
QString copyNotWritten() { return QStringLiteral(" عدم ثبت لوگ کنسلی "); }
QString reasonNeeded() { return QStringLiteral(".  لطفا علت کنسلی و شرح ان ثبت گردد  "); }
QString saved() { return QStringLiteral("ذخیره شد "); }
QString savedWithoutReason() { return QStringLiteral("ذخیره شد      عدم ثبت علت کنسلی توسط اپراتور "); }
QString noReasonNote() { return QStringLiteral(" عدم ثبت علت کنسلی توسط اپراتور "); }
QString statusLine() { return QStringLiteral(" پیامک  کنسلی وقت "); }
QString copyNote() { return QStringLiteral("کنسلی وقت"); }
QString patientMessage(const QString& weekday, const QString& tarikh, const QString& saat, const QString& onvan) {
    return QStringLiteral("وقت ") + weekday + tarikh + QStringLiteral(" ساعت ") + saat + QStringLiteral("شما كنسل شد ") +
           onvan;
}
QString doctorMessage(const QString& weekday, const QString& tarikh, const QString& saat, const QString& onvan) {
    return QStringLiteral("وقت بیمار  ") + weekday + tarikh + QStringLiteral(" ساعت ") + saat +
           QStringLiteral("شما كنسل شد ") + onvan;
}
// Code 412 gives "[وقت قبلي كد :412" followed directly by the name and "]".
QString previousPatientRemark(qint64 code_bimar, const QString& name) {
    return "[" + QStringLiteral("وقت قبلي كد :") + QString::number(code_bimar) + name + "]";
}
}  // namespace canceltexts

int cancelLimit(Database& db) {
    bool ok = false;
    const int n = settingText(db, "settingc", "limit_cancel_vaght_dehi_pezeshk").trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Counts over all dates. Rows with another reason or with a null one do not add to it.
int Tedad_Cancel_Pezeshk_Bimar(Database& db, const AppState& state, qint64 code_pezeshk, qint64 code_bimar) {
    const int n = db.scalar("SELECT count(*) FROM vaght_dehi_cancel WHERE code_ellat=1 AND code_pezeshk=? AND code_bimar=?",
                            {code_pezeshk, code_bimar})
                      .toInt();
    Add_Debug_Log(state, "tedad cancel :" + QString::number(n));
    return n;
}

namespace {

// The limit rule: blocked when the reason-1 count is above the limit (so the limit-th
// cancellation itself still goes through).
std::optional<int> overLimit(Database& db, const AppState& state, const Slot& s, bool countLimit) {
    if (!countLimit) return std::nullopt;
    const int limit = cancelLimit(db);
    // A limit of zero or below switches the rule off, and a slot without a patient has nothing to
    // count.
    if (limit <= 0 || !s.hasPatient()) return std::nullopt;
    const int n = Tedad_Cancel_Pezeshk_Bimar(db, state, s.code_pezeshk, s.code_bimar);
    return n > limit ? std::optional<int>(n) : std::nullopt;
}

// The order decides what the operator sees: the limit message comes before the silent stop for a
// done or locked slot, and the missing right is reported before the silent stop for a slot that is
// not booked. A default CancelCheck has go false, so the bare returns are refusals.
CancelCheck check(Database& db, const AppState& state, const Slot& s, bool countLimit = true) {
    if (const auto n = overLimit(db, state, s, countLimit)) return {false, canceltexts::limitReached(*n)};
    if (s.done || s.lock) return {};
    if (!state.right("ab_khali_kardan_vaght")) return {false, marktexts::noRight()};
    if (!s.isBooked()) return {};
    return {true, {}};
}

QString nowText() { return Clock::now().toString("yyyy/MM/dd HH:mm:ss"); }

// Needs the slot as it was before emptying, for its patient code. The name and telephones are
// those the caller passed in, not read again.
void audit(Database& db, const AppState& state, const Slot& s, const SlotPatient& p) {
    const QString code = QString::number(s.code_bimar);
    const QString now = nowText();
    const QString sharh = QStringLiteral(" خالي كردن وقت : ") + p.name + QStringLiteral(" كد : ") + code + "  " + s.saat +
                          "  " + s.tarikh + "  " + state.Program_Name_User + " " + state.Program_Name_Shift + " " + now;
    const QString tozihat = "Code_Bimar=[" + code + "],Tel=[" + p.telephones + "],Tarikh=[" + s.tarikh + "],Saat=[" +
                            s.saat + "][Time Cancel]";
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, now, sharh, audit::Edit, tozihat,
                             audit::Appointments, 0);
}

// The reason row keeps the real slot, its date and time, shift and branch even when the
// operator gave no reason: only the note says so.
bool addReasonRow(Database& db, const AppState& state, const Slot& s, const CancelReason& r, bool given) {
    // The code is judged apart from the note. Code 1 with the note "late" (four characters) is not
    // an accepted reason, so the fallback note is stored, yet code 1 is kept and the row counts
    // towards the limit. A code of 0 or below is stored as null.
    const QVariant ellat = r.code_ellat > 0 ? QVariant(r.code_ellat) : QVariant(QMetaType(QMetaType::Int));
    return db.execute("INSERT INTO vaght_dehi_cancel (code_vaght_dehi, sharh, tarikh_c, saat_c, tarikh, post_time, "
                      "code_bimar, code_pezeshk, code_bakhsh, code_user, code_shift, code_shobeh, code_ellat) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                      {s.id, given ? r.sharh : canceltexts::noReasonNote(), s.tarikh, s.saat, state.Program_Tarikh,
                       Clock::now(), s.code_bimar, s.code_pezeshk, 0, state.Program_Code_User, state.Program_Code_Shift,
                       state.Program_code_shobeh, ellat}) == 1;
}

// The copy is a new row that keeps the patient on record after the original slot is emptied. It
// takes over only the doctor, date, time, week code and patient; its note is the fixed
// cancellation text, and canceli marks it as cancelled.
bool addCancelledCopy(Database& db, const AppState& state, const Slot& s) {
    Slot copy = stampedSlot(state, s.code_pezeshk, s.tarikh, s.saat);
    copy.code_bimar = s.code_bimar;
    copy.sharh = canceltexts::copyNote();
    copy.code_week = s.code_week;
    copy.canceli = true;
    return insertSlot(db, copy) > 0;
}

// The patient and doctor codes are the same for either recipient; heading, mobile and text make
// the difference. The callers count a true result as one queued row.
bool queue(Database& db, const AppState& state, const Slot& s, int heading, const QString& mobile,
           const QString& text) {
    return messaging::IF_No_Record_In_Auto_SMS_Add_Record(db, state, QString::number(s.code_bimar), QString::number(heading),
                                               QString::number(s.code_pezeshk), state.Program_Tarikh, {}, {}, mobile,
                                               text);
}

// The cancelled copy and the emptied slot, then the commit.
CancelOutcome finish(Database& db, const AppState& state, const Slot& s, const SlotPatient& patient,
                     Transaction& tx, CancelOutcome out) {
    // A copy that is not written is reported (the caller shows copyNotWritten) and the
    // cancel goes on; a failed statement throws and undoes the whole cancel.
    if (!addCancelledCopy(db, state, s)) Add_Debug_Log(state, canceltexts::copyNotWritten());

    // Starting from the whole slot keeps its doctor, date and time, so the same place can be
    // booked again. The remark is added after the existing note, which is not lost.
    Slot emptied = s;
    emptied.sharh = s.sharh + canceltexts::previousPatientRemark(s.code_bimar, patient.name);
    emptied.code_bimar = 0;
    emptied.code_darman = 0;
    saveSlot(db, s, emptied);

    // Set after the commit, so written is true only when the changes are really stored.
    tx.commit();
    out.written = true;
    return out;
}

}  // namespace

// A first answer before the operator is asked, with the limit counted. It takes no lock, so
// cancelSlot checks again.
CancelCheck checkCancel(Database& db, const AppState& state, const Slot& slot) { return check(db, state, slot); }

CancelOutcome cancelSlot(Database& db, const AppState& state, const Slot& read, const SlotPatient& patient,
                         const std::optional<CancelReason>& reason, const CancelOptions& options) {
    CancelOutcome out;
    // Opened before the locks and the second read, so that these and the writes belong together. A
    // refusal or an exception leaves without a commit.
    Transaction tx(db);
    // Two workstations cancelling bookings of one patient with one doctor count in turn.
    dialect::lockKey(db, "vaght_dehi_cancel:" + QString::number(read.code_pezeshk) + ":" +
                             QString::number(read.code_bimar));
    // Each cancel takes the doctor and patient key first and the doctor's day second; keeping that
    // order stops two cancels from waiting on each other.
    lockDoctorDay(db, read.code_pezeshk, read.tarikh);
    const std::optional<Slot> now = loadSlot(db, read.id);
    // An unchanged version also proves that the doctor, patient and date used for the locks above
    // are still the slot's own. A slot that has been deleted is treated as changed.
    if (!now || now->row_version != read.row_version)
        throw StaleRowError(QStringLiteral("vaght_dehi ") + QString::number(read.id) + " changed since it was read");
    const CancelCheck c = check(db, state, *now, options.countLimit);
    if (!c.go) {
        out.message = c.message;
        return out;
    }
    const Slot& s = *now;

    audit(db, state, s, patient);

    // With the setting off no reason row is written, so such a cancellation does not count towards
    // the limit either. A missing answer becomes code 0 with an empty note, which is not accepted.
    if (settingFlag(db, "settingc", "sabte_cancel_vaght_dehi")) {
        Add_Debug_Log(state, "settingc  sabte_cancel_vaght_dehi");
        const CancelReason r = reason.value_or(CancelReason{});
        out.reasonGiven = r.accepted();
        out.reasonRowWritten = addReasonRow(db, state, s, r, out.reasonGiven);
    }

    // The list's message replaces everything below: the two message settings are not read and no
    // window is asked for. An empty text queues nothing, but the slot is still cancelled.
    if (options.listMessage) {
        if (!options.text.isEmpty())
            out.queued += queue(db, state, s, options.heading, options.mobile, options.text) ? 1 : 0;
        return finish(db, state, s, patient, tx, out);
    }
    const QString weekday = weekdayName(db, s.tarikh);
    const QString onvan = settingText(db, "setting", "onvan");
    const bool toPatient = settingFlag(db, "settinga", "sms_cancel_vaght_be_bimar");
    const bool toDoctor = settingFlag(db, "settinga", "sms_cancel_vaght_be_pezeshk");
    // Filled whatever the settings say, because the message window needs the number and text when
    // nothing is queued for the patient.
    out.patientMobile = records::Mobile_Bimar_With_Code(db, s.code_bimar);
    out.patientText = canceltexts::patientMessage(weekday, s.tarikh, s.saat, onvan);
    if (toPatient)
        out.queued += queue(db, state, s, Heading_CancelToPatient, out.patientMobile, out.patientText) ? 1 : 0;
    else
        out.openMessageWindow = true;
    if (toDoctor)
        out.queued += queue(db, state, s, Heading_CancelToDoctor, Mobile_Pezeshk_With_Code(db, s.code_pezeshk),
                            canceltexts::doctorMessage(weekday, s.tarikh, s.saat, onvan))
                          ? 1
                          : 0;
    // Follows the settings and the login, not the count, so it can be true with queued at 0. The
    // caller sees it after finish has committed, when the queued rows are stored.
    out.sendQueued = (toPatient || toDoctor) && state.Program_Auto_SMS;
    return finish(db, state, s, patient, tx, out);
}

}  // namespace clinic::appointments
