#pragma once
// The cash desk's two prints: the receipt of one payment, which goes straight to the
// printer with no preview and no printer dialog, and the previewed list of the cashier's
// receipts of the day.
#include "reception/cashdesk/CashDesk.h"
#include "core/report/ReportData.h"
#include "core/report/ReportRenderer.h"

namespace clinic::reception::cashdesk {

inline const QString ReceiptTemplate = QStringLiteral("reception/ghabz_sandogh.html");
inline const QString DayListTemplate = QStringLiteral("reception/daryafte_sandogh.html");

// The receipt's fields: the centre's title, address and header, the payment's number,
// patient, department, doctor, amount and working date, the cashier and the print time.
report::ReportData receiptData(Database& db, const AppState& state, qint64 codeMorajeh);
// Print_Ghabz_Sandogh: to the default printer, or into pdfPath when one is given (tests,
// and a workstation without a printer). False when nothing came out (the reason is shown).
bool printReceipt(Database& db, const AppState& state, qint64 codeMorajeh, const QString& pdfPath = {});

// The day list: working date, cashier and shift, one numbered line per receipt, the total.
report::ReportData dayListData(Database& db, const AppState& state, const DayReceipts& day);
void previewDayList(Database& db, const AppState& state, const DayReceipts& day);

}  // namespace clinic::reception::cashdesk
