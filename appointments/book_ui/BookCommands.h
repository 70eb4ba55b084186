#pragma once
// The commands the appointment book runs on its current slot or its listed slots, each
// kept beside the window or print it opens. The book hands them what it shows now.
#include "appointments/booking/SlotBooking.h"

#include <QString>
#include <vector>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

// What the book shows when a command runs.
struct BookView {
    std::vector<qint64> listedIds;   // the listed slots, in list order
    qint64 currentId = 0;            // the current slot row; 0 when the list is empty
    qint64 code_pezeshk = 0;         // the doctor list's current doctor
    QString name_pezeshk;
    QString tarikh;                  // the calendar's current date
    int code_week = 0;
    QString name_week;
    // The bottom panel's patient and visit codes (reception's hand-over stamps posted slots).
    QString panelCodeBimar, panelCodeMorajeh;
    // The treatment plan's hand-over (the book's Tag 9) until the next booking dialog closes.
    bool treatmentPlan = false;
    qint64 planCodeBimar = 0, planCodeDarman = 0;
};

// ---- Booking dialog and cancelling (appointments/booking_ui, appointments/cancel_ui) ----
struct BookingDialogOutcome {
    bool saved = false;
    qint64 id = 0;          // the stored slot
    bool reload = false;    // the slot changed elsewhere: the book requeries
};
// TF_vaght_dehi_edit on a prepared draft (add, edit or show).
BookingDialogOutcome runBookingDialog(AppState& state, QWidget* parent, BookingDraft draft, const BookView& view);
// BB_Del_Bimar: the single cancel with its questions, reason dialog and message window.
// True when something was written (the book requeries).
bool cancelCurrentSlot(AppState& state, QWidget* parent, const BookView& view);
// TF_list_cancel_vaght_dehi, maximised and modal.
void showCancelledList(AppState& state, QWidget* parent);
// BB_SMS: the message window with the current slot's appointment text.
void messageForCurrentSlot(AppState& state, QWidget* parent, const BookView& view);
// "پیامک کلی وقت های داده شده" and "پیامک کنسلی کلیه وقته های داده شده"; the latter returns
// true when slots were emptied.
void messagesForListed(AppState& state, QWidget* parent, const BookView& view);
bool cancelAllListed(AppState& state, QWidget* parent, const BookView& view);

// ---- Prints (appointments/prints_ui) ----
enum class TemplateAction { Show, Design, Target };
void printReceipt(AppState& state, QWidget* parent, const BookView& view);        // TQR_ghabz_Vaght
void receiptTemplate(AppState& state, QWidget* parent, const BookView& view, TemplateAction a);  // FR_Ghabz_Vaght_1_
void printEntryTicket(AppState& state, QWidget* parent, const BookView& view);    // TQR_Ghabz_Vorod
void printCardRowA5(AppState& state, QWidget* parent, const BookView& view);      // TQR_Parvandeh_A5_Vaght_Dehi
void printCardRowA4(AppState& state, QWidget* parent, const BookView& view);      // TQR_Parvandeh_A4_Vaght_Dehi
void previewListA4(AppState& state, QWidget* parent, const BookView& view);       // TQR_print_list_Vaghtha
void previewFullList(AppState& state, QWidget* parent, const BookView& view);     // TQR_P_list_Vaght
// TQR_print_list_vaght_8c; the book has already replaced its list by the doctor's reserved
// slots of the slot's date (the same preparation as list template 1).
void previewDoctorDayReceipts(AppState& state, QWidget* parent, const BookView& view);
// FR_List_Vaght (n = 0) and FR_List_Vaght_n_ (1..3); for 1 the book prepares the list first.
void listTemplate(AppState& state, QWidget* parent, const BookView& view, int n, TemplateAction a);

// ---- Day queue and slot generation (appointments/queue_ui, appointments/generation_ui) ----
// TF_Vaght_Namayesh_Koli, maximised and modal, first on `tarikh`.
void openDayQueue(AppState& state, QWidget* parent, const QString& tarikh);
// TF_Tanzimat_Vaght_Dehi, modal.
void openSlotGeneration(AppState& state, QWidget* parent);

}  // namespace clinic::appointments
