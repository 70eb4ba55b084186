#pragma once
// The receipt of a visit line: its data for the templates, and the print that counts itself
// only when a receipt really came out (printed, or written as a PDF).
#include "reception/admission/DeskContext.h"
#include "core/report/ReportData.h"

namespace clinic::reception::receipt {

// Templates under reports/ (a user copy under the program folder's FR/ wins).
inline const QString FullTemplate = QStringLiteral("reception/ghabz_1.html");        // editable receipt
inline const QString SmallTemplate = QStringLiteral("reception/ghabz_kochak_1.html");  // small receipt
inline const QString DoctorTemplate = QStringLiteral("reception/ghabz_pezeshk.html");  // doctor's copy

// Everything a receipt prints of the line, the patient's debt and the centre's settings.
report::ReportData receiptData(admission::DeskContext& ctx, qint64 codeMorajeh);

enum class Output { Printer, Preview, Pdf };

struct ReceiptOutcome {
    bool printed = false;
    QString message;     // refusal shown to the user
};

// Print_Ghabz_Paziresh for a saved line. lineBeingTyped: the line is in insert or edit.
// A second print needs ab_print_tekrari_ghabz. pdfPath: where Output::Pdf writes.
ReceiptOutcome Print_Ghabz_Paziresh(admission::DeskContext& ctx, qint64 codeMorajeh, bool lineBeingTyped,
                                    Output output, const QString& pdfPath = {});

}  // namespace clinic::reception::receipt
