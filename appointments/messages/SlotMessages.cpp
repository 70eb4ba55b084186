/*
 * Builds the patients' messages from stored slots and settings, queues them for a list, and
 * cancels a list of bookings with one message each. The list commands take slot ids and load each
 * slot when its turn comes, so a decision rests on the row as it is then, not on what the caller's
 * screen showed. Texts from the settings are read once per list, before the loop. Queueing runs in
 * one transaction, while the cancel-all hands each slot to cancelSlot and counts the outcomes.
 * Neither list function checks rights; callers ask bulkRefusal first.
 */
#include "appointments/messages/SlotMessages.h"
#include "appointments/slots/SlotPeople.h"
#include "appointments/slots/SlotMarks.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/SmsQueue.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::appointments {

namespace messagetexts {
QString bulkQuestion() { return QStringLiteral(" آیا برای کلیه وقتها پیامک ارسال گردد ؟ "); }
QString cancelAllQuestion() { return QStringLiteral("? ایا کلیه وقتها کنسل شود و پیامکش نیز ارسال گردد "); }
QString bulkQueued() {
    return QStringLiteral(" وقت های مورد نظر در سبد ارسال قرار گرفت \n\r لطفا جهت ارسال منتظر بمانید \n\r در صورت عدم ارسال  ارسال کلی از لیست پیامک را انتخاب نمایید ");
}
QString cancelAllQueued() {
    return QStringLiteral(" کنسلی های مورد نظر در سبد ارسال قرار گرفت \n\r لطفا جهت ارسال منتظر بمانید \n\r در صورت عدم ارسال  ارسال کلی از لیست پیامک را انتخاب نمایید ");
}
QString appointment(const QString& weekday, const QString& tarikh, const QString& saat, const QString& suffix,
                    bool blankBeforeSuffix) {
    // Weekday and date are joined as they come, with no blank added between them. With
    // blankBeforeSuffix, time 10:30 and suffix X end as "10:30 X", without it as "10:30X".
    return QStringLiteral("وقت داده شده به شما ") + weekday + tarikh + QStringLiteral(" ساعت ") + saat +
           (blankBeforeSuffix ? " " : "") + suffix;
}
}  // namespace messagetexts

QString appointmentSuffix(Database& db) { return settingText(db, "settingd", "txt_pasvand_sms_vaghtdehi_dasti"); }

CancelAllTexts CancelAllTexts::read(Database& db) {
    CancelAllTexts t;
    // The comparison is case-sensitive after trimming: " True " switches the name on, while
    // "true", "1" or an empty value leave it off.
    t.namePerson = settingText(db, "setting_a_sms", "cancel_vaght_name_person").trimmed() == "True";
    t.prefix = settingText(db, "setting_a_sms", "cancel_vaght_prefix_txt");
    t.first = settingText(db, "setting_a_sms", "cancel_vaght_first_txt");
    t.last = settingText(db, "setting_a_sms", "cancel_vaght_last_txt");
    return t;
}

QString CancelAllTexts::text(int code_gens, const QString& fullName, const QString& weekday, const QString& tarikh,
                             const QString& saat) const {
    // Stays empty when names are off, so the prefix then runs straight into the first text.
    QString who;
    if (namePerson) {
        if (code_gens == 1) who = QStringLiteral(" جناب اقای ");
        else if (code_gens == 2) who = QStringLiteral(" سرکار خانم ");
        who += fullName;
    }
    // No blanks are added around the settings' texts or the name, so those texts must carry their
    // own. With code_gens 2 the order is prefix, the title for 2, full name, first, weekday, date,
    // time, last.
    return prefix + who + first + weekday + tarikh + QStringLiteral(" ساعت ") + saat + last;
}

bool messageable(const QString& mobile, const QString& saat) {
    // The time 00:00 stands for a slot without a set time, also when padded with blanks. The
    // mobile only has to be non-blank; its digits are not checked here.
    return !mobile.trimmed().isEmpty() && saat.trimmed() != QStringLiteral("00:00");
}

QString bulkRefusal(const AppState& state, bool cancelAll) {
    // The sending right is tested first and is needed for both commands. An empty result means
    // allowed, so callers test isEmpty rather than compare texts.
    if (!state.right("ab_send_sms")) return marktexts::noRight();
    if (cancelAll && !state.right("ab_khali_kardan_vaght")) return marktexts::noRight();
    return {};
}

std::optional<SlotMessage> appointmentMessage(Database& db, const Slot& slot) {
    // A free slot gives nullopt, so the caller opens no message window for it.
    if (!slot.hasPatient()) return std::nullopt;
    return SlotMessage{records::Mobile_Bimar_With_Code(db, slot.code_bimar),
                       messagetexts::appointment(weekdayName(db, slot.tarikh), slot.tarikh, slot.saat,
                                                 appointmentSuffix(db), false)};
}

namespace {

// The queue's duplicate guard keys a row by patient, heading, doctor and working date, so a
// command run twice on one day queues each patient's message once per doctor.
bool queueFor(Database& db, const AppState& state, const Slot& s, int heading, const QString& mobile,
              const QString& text) {
    // The date handed to the guard is the working date of the command, not the date of the slot.
    return messaging::IF_No_Record_In_Auto_SMS_Add_Record(db, state, QString::number(s.code_bimar), QString::number(heading),
                                               QString::number(s.code_pezeshk), state.Program_Tarikh, {}, {}, mobile,
                                               text);
}

}  // namespace

int queueAppointmentMessages(Database& db, const AppState& state, const std::vector<qint64>& listed) {
    // Read once before the loop, so the whole list carries the same suffix even if the setting is
    // changed meanwhile.
    const QString suffix = appointmentSuffix(db);
    int queued = 0;
    // The list's messages are queued together or not at all (and in one write on SQLite).
    Transaction tx(db);
    for (const qint64 id : listed) {
        const std::optional<Slot> s = loadSlot(db, id);
        // Cancelled copies are kept for the record only: their patient has no appointment.
        if (!s || !s->hasPatient() || s->canceli) continue;
        const QString mobile = records::Mobile_Bimar_With_Code(db, s->code_bimar);
        // A patient who cannot be told is passed over without an error. Of five listed slots with
        // one free and one lacking a mobile, at most three are queued.
        if (!messageable(mobile, s->saat)) continue;
        const QString text = messagetexts::appointment(weekdayName(db, s->tarikh), s->tarikh, s->saat.trimmed(), suffix, true);
        if (queueFor(db, state, *s, Heading_Appointment, mobile, text)) ++queued;
    }
    // Must come after the loop: the returned count holds only once the rows are committed.
    tx.commit();
    return queued;
}

CancelAllResult cancelListed(Database& db, const AppState& state, const std::vector<qint64>& listed,
                             const std::optional<CancelReason>& reason) {
    const CancelAllTexts texts = CancelAllTexts::read(db);
    CancelAllResult out;
    for (const qint64 id : listed) {
        const std::optional<Slot> s = loadSlot(db, id);
        // The missing slot is tested first because the other tests dereference it. Each listed id
        // ends in either cancelled or skipped, so the two add up to the list's size on return.
        if (!s || !s->isBooked() || s->done || s->lock) {
            ++out.skipped;
            continue;
        }
        const SlotPatient patient = slotPatient(db, s->code_bimar);
        CancelOptions o;
        // The bulk command lifts the per-doctor limit, which could otherwise stop the list part
        // way.
        o.countLimit = false;
        o.listMessage = true;
        o.heading = Heading_ListCancelled;
        o.mobile = records::Mobile_Bimar_With_Code(db, s->code_bimar);
        // Without a usable mobile or time the text keeps its default and the slot is still
        // cancelled; only the message depends on this test.
        if (messageable(o.mobile, s->saat))
            o.text = texts.text(int(records::Code_Gens_Bimar_With_Code(db, s->code_bimar)), patient.name,
                                weekdayName(db, s->tarikh), s->tarikh, s->saat.trimmed());
        // The try block sits inside the loop so that one stale slot does not end the run. Other
        // exceptions leave the function, and bookings cancelled before them are not undone here.
        try {
            const CancelOutcome c = cancelSlot(db, state, *s, patient, reason, o);
            if (c.written) {
                ++out.cancelled;
                out.queued += c.queued;
            } else {
                ++out.skipped;
            }
        } catch (const StaleRowError&) {
            // Changed by another workstation between the read and the cancel: left as it is now.
            Add_Debug_Log(state, "cancel all: slot " + QString::number(id) + " changed meanwhile");
            ++out.skipped;
        }
    }
    return out;
}

}  // namespace clinic::appointments
