#pragma once
// Creating, booking and editing one slot as the booking dialog does it: the checks the
// dialog runs while the user types and the chain of checks and the write of its save.
// The dialog keeps the slot as the book read it and the values typed over it; the save
// writes them in one transaction under the doctor's day lock, so a slot is booked by one
// workstation only.
#include "appointments/slots/SlotMarks.h"
#include "appointments/slots/SlotRecord.h"

#include <QStringList>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

namespace bookingtexts {
QString caption();          // "درج و ويرايش وقت"
QString captionAdd();       // "  ايجاد وقت  "
QString captionEdit();      // " ويرايش وقت "
QString captionShow();      // " نمايش وقت "
QString timeTaken();        // " در این ساعت وقت داده شده است  \n\r  لطفا ساعت را تغییر دهید "
QString serviceNeeded();    // " حتما باید درمان انتخاب شود "
QString beyondHorizon();    // " انتخاب روز های اینده وقت دهی برای  این درمان ..."
QString inactivePatient();  // "  عدم ذخیره بعلت غیر فعال بودن بیمار  \n\r check_Active_Bimar_for_Vaghtdehi settingb "
QString secondTurnWarning();                                     // "       !!  توجه بیشتر از ..."
QString secondTurnDetail(qint64 code_bimar, const QString& tarikh);  // "بیمار با کد " ...
QString cancelQuestion();   // " آيا تغييرات لغو گردد ؟  "
QString chooseDateAndDoctor();  // "  لطفا" + '"' + " تاريخ و نام پزشك را جهت وقت دهي انتخاب كنيد "
QString noAddRight();       // "       عدم  مجوز اضافه كردن وقت        "
QString noEditRight();      // "      عدم مجوز ويرايش وقت          "
QString bookedEditQuestion();  // "  وقت مورد نظر رزرو شده است آيا ويرايش شود ؟   "
QString badTime();          // a time that is no time of day (25:70)
QString badLength();        // a length that is no number of minutes of one day
QString noLength();         // no length typed and none to take from the doctor's slots
QString noTime();           // a new slot left at "00:00", the mark of a slot without a time
QString repeatTimeQuestion();  // the time is held; a user who may double-book is asked first
QString arrivalCaption();   // "ورود"
QString leavingCaption();   // "خروج"
// An arrival or leaving time that names no time of day, with the box's caption and the text.
QString badClockTime(const QString& caption, const QString& typed);
}  // namespace bookingtexts

enum class BookingMode { Add, Edit, Show };
// The box the dialog puts the focus on after a refusal.
enum class BookingField { None, Time, Length, Service, Patient, Arrival, Leaving };

// The settings the dialog reads, once per showing.
struct BookingSettings {
    bool alarmProcedure = false;   // settingc.check_sp_vaght_dehi_alarm_befor_Save_
    bool serviceHorizon = false;   // settingc.limit_vaght_dehi_darmanha
    bool activePatient = false;    // settingb.check_Active_Bimar_for_Vaghtdehi
    bool oneTurnPerDay = false;    // settinga.yek_nobat_dar_roz_baray_yek_bimar
};
BookingSettings readBookingSettings(Database& db);

struct BookingDraft {
    BookingMode mode = BookingMode::Edit;
    Slot read;      // the slot as the book read it (Add: the prepared new row, id 0)
    Slot edited;    // the dialog's values
    // The book's bottom panel, filled by reception's hand-over: while both are set every
    // posted slot is stamped with the visit code.
    QString panelCodeBimar, panelCodeMorajeh;
    // The user who may double-book agreed to a second slot at a time already held.
    bool repeatTimeAgreed = false;
};

// A new free row of the book for doctor and date at "00:00", stamped with its creator;
// code_bimar is the picked patient (0: none).
BookingDraft addDraft(const AppState& state, qint64 code_pezeshk, const QString& tarikh, int code_week,
                      qint64 code_bimar);
// «اضافه» pressed on a free slot of the same doctor and day: the new slot starts at that
// slot's time and length, which it then books (saveBooking), instead of at "00:00".
void startOnFreeSlot(BookingDraft& d, const Slot& current);
// An edit of a stored slot, stamped with its editor; a free slot is also stamped with the
// person who takes it.
BookingDraft editDraft(const AppState& state, const Slot& slot);
BookingDraft showDraft(const Slot& slot);
// Reception's hand-over in the book's panel: while both the patient and the visit code are
// filled, every slot given a patient in the book is stamped with that visit.
std::optional<qint64> panelVisit(const QString& panelCodeBimar, const QString& panelCodeMorajeh);

// Who may open the dialog on what: the refusal text, empty when allowed. Adding needs
// AB_Insert_Vaght; editing needs AB_Edit_Vaght and a stored slot that is not done, locked
// or a cancelled copy.
QString addRefusal(const AppState& state);
QString editRefusal(const AppState& state, const Slot& slot);
// Editing a booked slot is audited once the user agreed to edit it, before the dialog
// opens, so the row stays even when the dialog is then cancelled. A free slot writes none.
void auditBookedEdit(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient);
// The treatment plan's hand-over: the free slot takes the plan's patient and service when
// both are given.
void applyTreatmentPlan(BookingDraft& d, qint64 code_bimar, qint64 code_darman);

// The time box's check: the refusal text for a time that is no time of day, or when
// another slot of the doctor holds this date and time (free or booked; a new slot typed on
// a free slot's time takes that slot, so the free slot does not hold it against a new
// one); empty when the time may be used or the user may double-book (ab_tekrar_vaght),
// who is asked at the save. Show mode checks nothing.
QString checkTime(Database& db, const AppState& state, const BookingDraft& d);

// The length of a slot saved with none typed: the doctor's slot before it that day, else
// his latest slot; 0 when he has none.
int doctorDefaultLength(Database& db, const Slot& s);

// The patient box's warning of a second turn on one day (two messages), empty when the
// setting is off, the patient holds no slot that day, or the code is not a number.
QStringList secondTurnWarnings(Database& db, const BookingSettings& s, const QString& code_bimar,
                               const QString& tarikh);

struct BookingResult {
    bool saved = false;
    qint64 id = 0;              // the stored slot
    bool closeDialog = true;    // false: the dialog stays open (focus below)
    bool reload = false;        // the slot changed elsewhere: the book reloads its list
    QString refusal;            // the refusal shown; empty when none
    QString question;           // asked before the save can go on (Yes: save again agreed)
    QStringList messages;       // warnings shown before, in order (procedures' texts)
    BookingField focus = BookingField::None;
};

// The save: warning procedure; in show mode nothing more; the time and length (an empty
// length takes the doctor's default); service horizon and active
// patient (only for a slot being booked, with a patient or a service); the approval
// procedure for a slot with a unit; then the write in one transaction under the doctor's
// day lock, which re-reads the slot, refuses one changed elsewhere, books a free slot at
// the time a new slot is typed on, checks the time again and gives the day's unnumbered
// slots their turns (numberDayTurns).
BookingResult saveBooking(Database& db, const AppState& state, const BookingSettings& s, BookingDraft d);

}  // namespace clinic::appointments
