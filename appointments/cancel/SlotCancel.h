#pragma once
// Cancelling a booked slot: the slot is emptied so it can be given again, and the
// cancellation leaves a cancelled copy in vaght_dehi, a reason row (when the centre asks
// for reasons), an audit row and the queued messages to patient and doctor. All of these
// are written in one transaction with the limit count, or none of them.
#include "appointments/slots/SlotMarks.h"

#include <optional>

namespace clinic::appointments {

namespace canceltexts {
QString limitReached(int count);  // " محدودیت کنسلی توسط پزشک برای یک بیمار به تعداد  " n " مورد "
QString tellPatient();            // ". كنسل شدن وقت فوق را به بيمار اطلاع دهيد "
QString question(const QString& name, const QString& saat);
QString copyNotWritten();         // " عدم ثبت لوگ کنسلی "
QString reasonNeeded();           // ".  لطفا علت کنسلی و شرح ان ثبت گردد  "
QString saved();                  // "ذخیره شد "
QString savedWithoutReason();     // "ذخیره شد      عدم ثبت علت کنسلی توسط اپراتور "
QString noReasonNote();           // " عدم ثبت علت کنسلی توسط اپراتور "
QString statusLine();             // " پیامک  کنسلی وقت "
QString copyNote();               // "کنسلی وقت"
QString patientMessage(const QString& weekday, const QString& tarikh, const QString& saat, const QString& onvan);
QString doctorMessage(const QString& weekday, const QString& tarikh, const QString& saat, const QString& onvan);
// The remark the emptied slot's note gains: "[" "وقت قبلي كد :" code name "]".
QString previousPatientRemark(qint64 code_bimar, const QString& name);
}  // namespace canceltexts

// Message headings of the cancellation.
inline constexpr int Heading_CancelToPatient = 21;
inline constexpr int Heading_CancelToDoctor = 22;

// settingc.limit_cancel_vaght_dehi_pezeshk as a number; blank or not a number: 0 (no limit).
int cancelLimit(Database& db);
// Reason-1 cancellations of the patient with the doctor (traced).
int Tedad_Cancel_Pezeshk_Bimar(Database& db, const AppState& state, qint64 code_pezeshk, qint64 code_bimar);

struct CancelCheck {
    bool go = false;
    QString message;  // shown when not empty (limit reached, no right); the rest stop silently
};
// The checks before the question: limit, done / locked, right, a booked slot. Free slots,
// waiting entries and cancelled copies are never cancelled.
CancelCheck checkCancel(Database& db, const AppState& state, const Slot& slot);

// The reason dialog's answer. A note of under six characters (trimmed) or a reason code
// not above 0 is no answer: the fallback row is written with the reason shown.
struct CancelReason {
    int code_ellat = 0;
    QString sharh;
    bool accepted() const { return code_ellat > 0 && sharh.trimmed().size() > 5; }
};

struct CancelOutcome {
    bool written = false;
    QString message;           // the refusal, when nothing was written
    bool reasonRowWritten = false;
    bool reasonGiven = false;  // false: the fallback reason row was written
    // With the patient's message setting off the message window opens with this text for
    // the operator to send or not.
    bool openMessageWindow = false;
    QString patientMobile, patientText;
    int queued = 0;            // rows appended to the message queue
    // Send the queued cancellation messages now (automatic messages of this login and a
    // message setting on).
    bool sendQueued = false;
};

// How the cancel-all of a list runs each booking through the single cancel: the doctor
// cancelled, so the per-doctor limit is not counted, and the list's own message (heading
// 33) takes the place of the patient's and doctor's cancellation messages.
struct CancelOptions {
    bool countLimit = true;
    bool listMessage = false;   // queue `message` (when its text is not empty) instead
    int heading = 0;
    QString mobile, text;
};

// Cancels the slot as the book read it. Under the lock of the doctor and patient the slot
// is read again (a slot changed elsewhere throws StaleRowError) and checked and the limit
// counted again; then audit, reason row (when settingc.sabte_cancel_vaght_dehi is set;
// `reason` is the dialog's answer), messages, cancelled copy and emptying are written in
// one transaction. The question and the dialog are the caller's, before this.
CancelOutcome cancelSlot(Database& db, const AppState& state, const Slot& read, const SlotPatient& patient,
                         const std::optional<CancelReason>& reason, const CancelOptions& options = {});

}  // namespace clinic::appointments
