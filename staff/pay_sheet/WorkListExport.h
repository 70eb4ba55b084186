#pragma once
// The period work list copied to the desktop database's table karkerd_personel: its rows
// are replaced in one transaction, numbered from 1 in the list's order.
#include "core/desktop_db/DesktopExport.h"
#include "staff/work_lists/WorkModel.h"

namespace clinic::staff::paysheet {

const desktop_db::TableDef& karkerdPersonelTable();
// The rows as written (radif first), in the table's column order.
QList<QVariantList> exportRows(const staff::worklists::PeriodList& list);
// Right first (ab_export_access), then the question; -1 when nothing was written.
int exportWorkList(AppState& state, const desktop_db::DesktopUi& ui, const staff::worklists::PeriodList& list);

}  // namespace clinic::staff::paysheet
