/*
 * Previews the receipt of the current visit line, read back from the database by its code, with a
 * desk setting deciding whether the remaining amount appears on both copies.
 */
#include "reception/patient_prints/LineReceipt.h"
#include "core/report/ReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/patient_prints/PatientLayouts.h"

namespace clinic::reception::patientprints {

void printLineReceipt(admission::DeskView& v) {
    if (v.editing) {
        report::host().message(admission::msg::SaveBeforePrint);
        return;
    }
    if (v.currentLine.code() == 0) return;
    const Centre c = centreOf(v.ctx.settings);
    report::Rendered r = report::renderLayout(
        twoCopyReceiptLayout(c, oneLine(v.db(), v.currentLine.code()), v.ctx.settings.s("show_bedehi_ghabz")), {});
    // twoCopyReceiptLayout sets no title, so the preview gets its name here.
    r.title = QStringLiteral("قبض A5");
    report::host().preview(r);
}

}  // namespace clinic::reception::patientprints
