#pragma once
// The book's prints as data: what each template reads, and the record-card row as a page
// of fixed places. The commands in PrintCommands.cpp only choose the template and the
// output; everything printed is decided here.
#include "core/db/Database.h"
#include "core/report/PositionedPage.h"
#include "core/report/ReportData.h"

#include <QString>
#include <optional>
#include <vector>

namespace clinic::appointments::prints {

// Templates under reports/ (a user copy under the program folder's FR/ wins).
namespace templates {
inline const QString Receipt = QStringLiteral("appointments/ghabz_vaght.html");           // TQR_ghabz_Vaght
inline const QString EntryTicket = QStringLiteral("appointments/ghabz_vorod.html");       // TQR_Ghabz_Vorod
inline const QString ListA4 = QStringLiteral("appointments/print_list_vaghtha.html");     // TQR_print_list_Vaghtha
inline const QString FullList = QStringLiteral("appointments/p_list_vaght.html");         // TQR_P_list_Vaght
inline const QString DoctorDay = QStringLiteral("appointments/print_list_vaght_8c.html"); // TQR_print_list_vaght_8c
// The editable ones, in the folder users are pointed to.
inline const QString ReceiptTemplate = QStringLiteral("appointments/vaght_dehi/FR_Ghabz_Vaght_1_.html");
QString listTemplate(int n);   // 0: FR_List_Vaght.html; 1..3: FR_List_Vaght_<n>_.html
}  // namespace templates

// The card row asked does not fit on an A5 sheet.
inline QString rowBelowA5Sheet() { return QStringLiteral(" این ردیف در کارت A5 جا نمی شود؛ ردیف 0 تا 18 را انتخاب کنید "); }

// What the book shows when it prints: its listed slots, the current one, and the doctor
// list's and calendar's current values (list titles).
struct PrintSource {
    std::vector<qint64> listedIds;
    qint64 currentId = 0;
    QString workingDate;           // Program_Tarikh: bounds the patients' open slot counts
    QString name_pezeshk, tarikh, name_week;
};

// Every template's data: the list section "rows" (the listed slots), the current slot's
// fields as single values (empty when there is none), list_pezeshk / list_tarikh /
// list_week, the centre's heading values and the print time.
report::ReportData bookData(Database& db, const PrintSource& src);
// The receipt: bookData plus, with setting.print_last_darman_ghabz_vaght, the flag
// show_last_darman and the values Bedehi_Bimar and Last_Darman_Bimar.
report::ReportData receiptData(Database& db, const PrintSource& src);
// The entry ticket: bookData plus the ticket's figures for the current slot's patient and
// date, and the flag show_bimari_khas when the special illness is not blank.
report::ReportData entryTicketData(Database& db, const PrintSource& src);

enum class CardPaper { A5, A4 };
// The current slot on row `row` of the patient's record card: row number, date, doctor
// (A5 only), note, the date's paid and charged sums, and (A4 only) the debt; nullopt for a
// row outside 0..27 or a slot that is gone. The workstation's calibration offset is set.
std::optional<report::PositionedPage> cardRowPage(Database& db, qint64 slotId, int row, CardPaper paper);

}  // namespace clinic::appointments::prints
