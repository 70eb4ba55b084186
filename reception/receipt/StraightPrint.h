#pragma once
// Receipts and the reception's report templates print straight to the workstation's
// default printer, with no dialog, the same way for every desk, user and engine; a
// workstation without a printer keeps the page as a PDF in the export folder and says
// where, rather than losing it.
#include "core/report/ReportRenderer.h"

#include <functional>

namespace clinic::reception::receipt {

namespace msg {
inline const QString ReceiptKeptAsPdf = QStringLiteral("چاپگری در این رایانه تعریف نشده است؛ قبض در این فایل نگه داشته شد:\n");
inline const QString ReportKeptAsPdf = QStringLiteral("چاپگری در این رایانه تعریف نشده است؛ گزارش در این فایل نگه داشته شد:\n");
}  // namespace msg

// The printer itself: report::printDirect; tests put their own.
using StraightPrinter = std::function<report::DirectPrint(const report::Rendered&, const QString& fileBase)>;
StraightPrinter& straightPrinter();

// Prints r; true when it came out (printed, or kept as a PDF, whose place `keptText` and the
// path tell). Why nothing came out is said too.
bool printStraight(const report::Rendered& r, const QString& fileBase, const QString& keptText = msg::ReceiptKeptAsPdf);

}  // namespace clinic::reception::receipt
