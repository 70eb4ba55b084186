#pragma once
// What the laboratory desk prints of an order: the receipts (A5, 8 cm short and full), the
// amounts onto the insurer's prescription sheet, the report of the listed orders with their
// lines, and the user's own templates of an order (header AZM_hdr, lines AZM_itm).
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTemplates.h"

#include <QString>
#include <QStringList>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

namespace desk {

// The order header with the names its codes point to (name_bimar, name_bimeh,
// name_pezeshk, name_gens, name_bakhsh, name_user_insert, name_user_edit); empty when none.
Row orderHeader(Database& db, qint64 code_noskheh);
// The order's lines in their order, each with its test's name (name_darman).
DataTable orderLines(Database& db, qint64 code_noskheh);

// The A5 receipt's two lines of test names: "A , B , .\" and each name followed by ten
// blanks, then ".\".
QString Nam_Azmayeshat_Ba_Vigool(const QStringList& names);
QString Nam_Azmayeshat_Ba_Fasele(const QStringList& names);

// The printed layouts at the desk, as templates under reports/lab/receipts/.
enum class OrderPrint {
    ReceiptA5,           // "چاپ قبض A5"
    ReceiptShort,        // "چاپ قبض 8 سانت"
    ReceiptFull,         // "چاپ قبض 8 سانت كامل"
    OnSheet,             // "چاپ بر روي نسخه"
    AmountsOnSheet,      // "چاپ مقادير ريالي بر روي نسخه"
};
QString templateOf(OrderPrint p);
// The values every desk print reads: the header's columns and names, the centre's title
// (onvan) and address, the print date and time (print_time), the lines (list "lines") and the
// two test lines (azmayeshat_vigool, azmayeshat_fasele).
report::ReportData orderPrintData(Database& db, const AppState& state, qint64 code_noskheh);
// Renders the layout for the order (ok false with the reason when the template is missing).
report::Rendered renderOrderPrint(Database& db, const AppState& state, OrderPrint p, qint64 code_noskheh);
// Prints at once on the default printer (kept as a PDF without one); says what happened
// through the report host. Returns whether the pages went anywhere.
bool printOrder(Database& db, const AppState& state, OrderPrint p, qint64 code_noskheh);

// "چاپ آزمايشات بستري شده": the listed orders (rows with code_noskheh, tarikh, r_bed, in list
// order) with their lines, headed by the current order's insurer, patient and file number;
// the grand total is the list totals' payable.
report::Rendered renderInpatientTests(Database& db, const AppState& state, const Rows& listed, qint64 current,
                                      const Money& totalPayable);

// The user's templates "Print  FR" 1 to 4, by their relative path lab/azma/azma_n.html, and
// the data they read: AZM_hdr (the current order, one row) and AZM_itm (its lines).
QString userTemplate(int n);
report::ReportData userTemplateData(Database& db, const AppState& state, qint64 code_noskheh);

}  // namespace desk

}  // namespace clinic::lab
