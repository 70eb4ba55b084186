#pragma once
// The four prints of a warehouse document: the A4 layout (preview), the receipt template
// printed at once, the ten user templates (Show, Design, Target) and the 8 cm receipt
// printed at once. Templates live under reports/warehouse/; a user copy under the program
// folder's FR/ wins. A missing template is reported by the report routines; nothing prints.
#include "core/db/Database.h"
#include "core/report/ReportTemplates.h"

namespace clinic::warehouse {

inline constexpr int FactorTemplateCount = 10;

QString a4LayoutTemplate();                  // the fixed A4 layout
QString receipt8cmTemplate();                // the 8 cm receipt layout
QString factorTemplate(int n);               // user template n (1..10); 1 is the receipt

report::Outcome printDocumentA4(Database& db, qint64 id, int direction);
report::Outcome printDocumentReceipt(Database& db, qint64 id, int direction);
report::Outcome print8cmReceipt(Database& db, qint64 id, int direction);

enum class TemplateCommand { Show, Design, Target };
report::Outcome runFactorTemplate(Database& db, qint64 id, int direction, int n, TemplateCommand command);

}  // namespace clinic::warehouse
