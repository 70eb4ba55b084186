/*
 * Fills the report templates for a single payment receipt and for the cashier's list of the day,
 * then prints, previews or writes them to PDF. The receipt is read back from the database by its
 * code, so the payment must be stored before it is printed. The day list is built from the
 * DayReceipts it is given and runs no query of its own.
 */
#include "reception/cashdesk/CashDeskPrints.h"
#include "reception/cashdesk/CashDesk.h"
#include "reception/receipt/StraightPrint.h"
#include "core/date/DateText.h"
#include "core/report/ReportRenderer.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::reception::cashdesk {

// The LEFT JOINs let a payment without a known doctor, department or pay kind still print, with
// that name blank.
report::ReportData receiptData(Database& db, const AppState& state, qint64 code) {
    const Row r = db.first("SELECT m.code_morajeh, m.code_bimar, m.r_bes, m.tarikh, b.name, b.famil, k.name_bakhsh,"
                           " p.name_pezeshk, y.Name_Pay FROM morajeat m"
                           " LEFT JOIN bimaran b ON b.code_bimar=m.code_bimar"
                           " LEFT JOIN bakhshha k ON k.code_bakhsh=m.code_bakhsh"
                           " LEFT JOIN pezeshkan p ON p.code_pezeshk=m.code_pezeshk"
                           " LEFT JOIN pay y ON y.Code_Pay=m.code_pay WHERE m.code_morajeh=?",
                           {code});
    report::ReportData d;
    for (const char* c : {"onvan", "address", "onvan_balay_ghabz"}) d.set(c, settingText(db, "setting", c));
    d.set("code_morajeh", r.integer("code_morajeh"));
    d.set("code_bimar", r.integer("code_bimar"));
    d.set("name_bimar", (r.text("name") + ' ' + r.text("famil")).trimmed());
    d.set("name_bakhsh", r.text("name_bakhsh"));
    d.set("name_pezeshk", r.text("name_pezeshk"));
    d.set("name_pay", r.text("name_pay"));
    d.set("r_bes", Money::fromVariant(r["r_bes"]));
    d.set("tarikh", r.text("tarikh"));
    // The name is that of the user now signed in and the time is the present one, so a reprint
    // shows who printed it and when, not who took the money.
    d.set("name_user", state.Program_Name_User);
    d.set("print_time", date::dateTimeText(Clock::now()));
    return d;
}

bool printReceipt(Database& db, const AppState& state, qint64 code, const QString& pdfPath) {
    const report::ReportData data = receiptData(db, state, code);
    const QString path = report::templatePath(ReceiptTemplate);
    // A PDF path replaces the printer altogether, and any outcome other than PdfWritten counts as
    // failure.
    if (!pdfPath.isEmpty()) return report::writeReportPdf(path, data, pdfPath) == report::Outcome::PdfWritten;
    return receipt::printStraight(report::renderFile(path, data), QStringLiteral("قبض صندوق %1").arg(code));
}

report::ReportData dayListData(Database&, const AppState& state, const DayReceipts& day) {
    report::ReportData d;
    // The heading's date comes from the program state, not from the rows, so the receipts passed
    // in must have been loaded for that same day.
    d.set("tarikh", state.Program_Tarikh);
    d.set("name_user", state.Program_Name_User);
    d.set("name_shift", state.Program_Name_Shift);
    std::vector<report::ReportData> lines;
    int n = 0;
    for (const Receipt& x : day.rows) {
        report::ReportData l;
        // Numbering starts at 1 and follows the order of the rows as given.
        l.set("radif", ++n);
        l.set("name_bimar", x.name_bimar);
        l.set("r_bes", x.r_bes);
        l.set("code_morajeh", x.code_morajeh);
        l.set("name_pay", x.name_pay);
        lines.push_back(l);
    }
    d.setList("lines", lines);
    d.set("total", day.total);
    return d;
}

void previewDayList(Database& db, const AppState& state, const DayReceipts& day) {
    report::FR_All_Report_Show_Design(report::templatePath(DayListTemplate), report::ShowMode::Preview,
                                      dayListData(db, state, day));
}

}  // namespace clinic::reception::cashdesk
