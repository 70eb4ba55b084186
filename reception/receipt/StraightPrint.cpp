/*
 * Sends a rendered page to a replaceable printer function and turns its result into one success
 * flag, showing the user any error or the path of a kept PDF.
 */
#include "reception/receipt/StraightPrint.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::receipt {

StraightPrinter& straightPrinter() {
    static StraightPrinter p = [](const report::Rendered& r, const QString& fileBase) {
        return report::printDirect(r, fileBase);
    };
    return p;
}

bool printStraight(const report::Rendered& r, const QString& fileBase, const QString& keptText) {
    if (!r.ok) {
        report::host().message(r.error);
        return false;
    }
    const report::DirectPrint done = straightPrinter()(r, fileBase);
    // An error takes precedence, so at most one message appears for each attempt.
    if (!done.error.isEmpty()) report::host().message(done.error);
    else if (!done.printed && !done.pdfPath.isEmpty()) report::host().message(keptText + done.pdfPath);
    return done.printed || !done.pdfPath.isEmpty();
}

}  // namespace clinic::reception::receipt
