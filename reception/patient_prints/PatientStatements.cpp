/*
 * Prints the lines of the patient chosen at the desk, either for a date range or for today. Both
 * entry points refuse an unsuitable patient code first, then build a filter and hand it to one
 * helper, which shows the lines in the window and reads them from the database with that same
 * filter. The rows read then go into the layout that the form selects, so a print with no lines
 * ends before any layout is built. Nothing is kept here between calls: patient, rights and
 * settings come from the desk view each time.
 */
#include "reception/patient_prints/PatientStatements.h"
#include "core/report/ReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/receipt/StraightPrint.h"
#include "reception/patient_prints/PatientLayouts.h"

namespace clinic::reception::patientprints {

namespace {

// Lists the lines in the window, then reads them for the print; a refusal when none.
std::optional<PatientLines> listAndRead(reception::admission::DeskView& v, qint64 patient, const Conditions& f) {
    if (v.showList) v.showList(f, LineOrder);
    PatientLines p = readPatientLines(v.db(), patient, f);
    if (p.lines.rowCount() == 0) {
        report::host().message(reception::admission::msg::NoRowsInBank);
        return std::nullopt;
    }
    return p;
}

bool refusePatient(qint64 patient, bool walkInsAccepted) {
    // With walk-ins accepted only code 0 is refused, so -5 passes; without them the code must be
    // at least 1, so both 0 and -5 are refused. True tells the caller to stop, the message having
    // been shown.
    if (walkInsAccepted ? patient != 0 : patient >= 1) return false;
    report::host().message(reception::admission::msg::PatientNotChosen);
    return true;
}

// A desk receipt prints without a dialog; a workstation without a printer keeps it as a
// PDF and says where, rather than losing it.
void printAtOnce(const report::Rendered& r, const QString& fileBase) { reception::receipt::printStraight(r, fileBase); }

}  // namespace

void printPatientRange(reception::admission::DeskView& v, RangeForm form, const RangeAsk& askRange) {
    const qint64 patient = v.deskPatient;
    if (refusePatient(patient, form == RangeForm::InvoiceA5)) return;
    // A missing askRange and a dialog closed without an answer both give nullopt, which does not
    // end the print here but is passed on to rangeFilter.
    const std::optional<Conditions> range = askRange ? askRange() : std::nullopt;
    const auto p = listAndRead(v, patient, rangeFilter(patient, range, form == RangeForm::InvoiceA5));
    if (!p) return;
    const Centre c = centreOf(v.ctx.settings);
    switch (form) {
    case RangeForm::Statement:
        report::host().preview(report::renderLayout(statementLayout(c, patient, *p), p->lines));
        return;
    case RangeForm::Receipt:
        report::host().preview(report::renderLayout(
            receiptLayout(c, patient, *p, v.state().Program_Tarikh, v.state().Program_Name_User), p->lines));
        return;
    case RangeForm::InvoiceA5:
    case RangeForm::InvoiceA4:
        report::host().preview(report::renderLayout(
            invoiceLayout(c, *p, form == RangeForm::InvoiceA5 ? QPageSize::A5 : QPageSize::A4), invoiceRows(p->lines)));
        return;
    }
}

void printToday(reception::admission::DeskView& v, TodayForm form) {
    if (!v.ctx.right("ab_print_tekrari_ghabz")) return;
    // The print reads its lines from the database, where the changes of an open edit are not yet
    // stored.
    if (v.editing) {
        report::host().message(reception::admission::msg::SaveBeforePrint);
        return;
    }
    const qint64 patient = v.deskPatient;
    if (refusePatient(patient, form != TodayForm::OneDepartment)) return;
    const AppState& s = v.state();
    // Read before listAndRead has the window show another list, because the department belongs to
    // the line that is current now.
    const std::optional<qint64> department =
        form == TodayForm::OneDepartment ? std::optional<qint64>(v.currentLine.integer("code_bakhsh")) : std::nullopt;
    const auto p = listAndRead(v, patient, todayFilter(s, patient, department));
    if (!p) return;
    const Centre c = centreOf(v.ctx.settings);
    switch (form) {
    case TodayForm::AllDepartments:
        printAtOnce(report::renderLayout(receiptLayout(c, patient, *p, s.Program_Tarikh, s.Program_Name_User), p->lines),
                    QStringLiteral("قبض بيمار %1").arg(patient));
        return;
    case TodayForm::AllDepartmentsShares:
        report::host().preview(report::renderLayout(
            shareReceiptLayout(c, patient, *p, s.Program_Tarikh, s.Program_Name_User, v.ctx.settings.s("show_bedehi_ghabz")),
            p->lines));
        return;
    case TodayForm::OneDepartment:
        report::host().preview(
            report::renderLayout(receiptLayout(c, patient, *p, s.Program_Tarikh, s.Program_Name_User), p->lines));
        return;
    }
}

}  // namespace clinic::reception::patientprints
