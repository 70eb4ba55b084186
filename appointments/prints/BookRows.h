#pragma once
// The rows every print of the book reads: the listed slots with the names, patient values
// and counters the book shows beside them, in the list's order. Templates get them as the
// list section "rows" and, for the current slot, as single values.
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"

#include <QStringList>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::appointments::prints {

// The fields offered to the templates, in this order.
const QStringList& bookFields();

// The slots `ids` in that order (ids that no longer exist are left out); `workingDate`
// bounds tedad_nobat (the patient's slots from that date on). bedhi is money.
DataTable bookRows(Database& db, const std::vector<qint64>& ids, const QString& workingDate);

// One row's fields as single values (a receipt's or ticket's), money as display text.
void setRowValues(report::ReportData& data, const DataTable& table, int row);

// The centre's values every print heads with: onvan, address, onvan_balay_ghabz,
// tozihat_vaghtdehi, print date and time (print_tarikh, print_saat), and the centre's
// picture (flag show_logo, logo as a data URL).
void setCentreValues(report::ReportData& data, Database& db);

}  // namespace clinic::appointments::prints
