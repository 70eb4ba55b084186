#pragma once
// The book's message commands on its listed slots: the appointment message of one slot or
// of every listed booking, and the cancel-all of the listed bookings with its cancellation
// message. Messages go to the queue through its duplicate guard; the senders and the
// message window are the caller's.
#include "appointments/cancel/SlotCancel.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

inline constexpr int Heading_Appointment = 32;
inline constexpr int Heading_ListCancelled = 33;

namespace messagetexts {
QString bulkQuestion();        // " آیا برای کلیه وقتها پیامک ارسال گردد ؟ "
QString cancelAllQuestion();   // "? ایا کلیه وقتها کنسل شود و پیامکش نیز ارسال گردد "
QString bulkQueued();          // " وقت های مورد نظر در سبد ارسال قرار گرفت ..."
QString cancelAllQueued();     // " کنسلی های مورد نظر در سبد ارسال قرار گرفت ..."
// "وقت داده شده به شما " weekday date " ساعت " time, then the suffix: straight after the
// time for the single message, after one blank for the queued ones.
QString appointment(const QString& weekday, const QString& tarikh, const QString& saat, const QString& suffix,
                    bool blankBeforeSuffix);
}  // namespace messagetexts

// settingd.txt_pasvand_sms_vaghtdehi_dasti, read when a command runs.
QString appointmentSuffix(Database& db);

// The cancellation text of the cancel-all (table setting_a_sms).
struct CancelAllTexts {
    bool namePerson = false;   // cancel_vaght_name_person: only the text "True" counts
    QString prefix, first, last;
    static CancelAllTexts read(Database& db);
    // With the name: the courtesy title by sex code (1 " جناب اقای ", 2 " سرکار خانم ", other
    // none) and the full name after the prefix; without it, no name at all.
    QString text(int code_gens, const QString& fullName, const QString& weekday, const QString& tarikh,
                 const QString& saat) const;
};

// Whether a slot's patient can be told: a mobile and a time that is set.
bool messageable(const QString& mobile, const QString& saat);

// The bulk commands' rights: " عدم مجوز " unless the user has ab_send_sms, and for the
// cancel-all also ab_khali_kardan_vaght; empty when allowed.
QString bulkRefusal(const AppState& state, bool cancelAll);

// The single slot's message for the message window; nullopt when the slot holds no patient.
struct SlotMessage {
    QString mobile, text;
};
std::optional<SlotMessage> appointmentMessage(Database& db, const Slot& slot);

// Queues the appointment message (heading 32) of each listed booking whose patient can be
// told. Returns the rows queued.
int queueAppointmentMessages(Database& db, const AppState& state, const std::vector<qint64>& listed);

struct CancelAllResult {
    int cancelled = 0;
    int queued = 0;
    int skipped = 0;   // done, locked, free, copies, or changed meanwhile
};
// Cancels every listed booking that is not done or locked through the single cancel, without
// the per-doctor limit, with one reason for the whole list (when the centre asks for reasons)
// and the list's cancellation message (heading 33) in place of the single cancel's messages.
// Each booking is its own transaction.
CancelAllResult cancelListed(Database& db, const AppState& state, const std::vector<qint64>& listed,
                             const std::optional<CancelReason>& reason);

}  // namespace clinic::appointments
