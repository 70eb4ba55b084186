#pragma once
// The pharmacy desk's two prints, both straight to the default printer without a preview (a
// workstation without a printer keeps a PDF): the receipt of a sheet and the amounts of its
// lines and totals at their places on the insurer's paper prescription.
#include "core/report/ReportRenderer.h"
#include "core/db/Database.h"

namespace clinic::warehouse::pharmacy {

// The receipt's template under reports/ and its data: the centre's title and address, the
// patient, the date and number, one row per drug, the sheet's totals.
inline const QString ReceiptTemplate = QStringLiteral("warehouse/pharmacy/ghabz_darokhaneh.html");
report::Rendered renderReceipt(Database& db, qint64 code_noskheh);
// The prescription layout shared with the insurance desk, bound to this sheet's lines.
report::Rendered renderAmountsOnSheet(Database& db, qint64 code_noskheh);

// Renders and prints; the error to show, empty when printed (or kept as a PDF: pdfPath).
QString printNow(const report::Rendered& r, const QString& fileBase, QString* pdfPath = nullptr);

}  // namespace clinic::warehouse::pharmacy
