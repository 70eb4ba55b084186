/*
 * Pairs a template path with a document's data and hands both to the report routines. The fixed
 * prints go through run and differ in template and show mode, while runFactorTemplate picks the
 * routine by command. The data is read anew on each print, so a print shows the document as saved.
 */
#include "warehouse/doc_print/DocumentPrints.h"
#include "warehouse/doc_print/DocumentPrintData.h"

namespace clinic::warehouse {

QString a4LayoutTemplate() { return QStringLiteral("warehouse/Anbar_Print.html"); }
QString receipt8cmTemplate() { return QStringLiteral("warehouse/Print_8_Sant_Anbar.html"); }
QString factorTemplate(int n) { return QStringLiteral("warehouse/Anbar/Factor/Anbar_Factor_%1.html").arg(n); }

namespace {
report::Outcome run(Database& db, qint64 id, int direction, const QString& relative, int mode) {
    return report::FR_All_Report_Show_Design(report::templatePath(relative), mode,
                                             documentReportData(db, id, direction));
}
}  // namespace

report::Outcome printDocumentA4(Database& db, qint64 id, int direction) {
    return run(db, id, direction, a4LayoutTemplate(), report::ShowMode::Preview);
}

report::Outcome printDocumentReceipt(Database& db, qint64 id, int direction) {
    // User template 1 doubles as the receipt, so a change to that template changes this print too.
    return run(db, id, direction, factorTemplate(1), report::ShowMode::Print);
}

report::Outcome print8cmReceipt(Database& db, qint64 id, int direction) {
    return run(db, id, direction, receipt8cmTemplate(), report::ShowMode::Print);
}

report::Outcome runFactorTemplate(Database& db, qint64 id, int direction, int n, TemplateCommand command) {
    const QString relative = factorTemplate(n);
    switch (command) {
    case TemplateCommand::Show: return report::showReport(relative, documentReportData(db, id, direction));
    case TemplateCommand::Design: return report::designReport(relative, documentReportData(db, id, direction));
    // Target works on the template alone: no document is read, so id and direction play no part.
    case TemplateCommand::Target: return report::targetReport(relative);
    }
    return report::Outcome::Loaded;
}

}  // namespace clinic::warehouse
