#pragma once
// The goods list and the stock card copied into the desktop database. The goods windows
// reach them by name (modules::callHook) with the parent widget first and their rows after:
//   "Export_Access_Kala":        {parent, rows}
//   "Export_Access_Kardex_Kala": {parent, rows, reorder levels}
// rows: a QVariantList of QVariantMap (field name -> value, the columns of kalaTable() or
// anbarItmTable()); reorder levels: a QVariantMap code_kala (as text) -> hade_taghaza.
#include "core/desktop_db/DesktopExport.h"

#include <QVariantMap>

namespace clinic::desktop_db {

int Export_Access_Kala(AppState& state, const DesktopUi& ui, const QList<QVariantMap>& goods);
// A goods code missing from the reorder levels gets 0.
int Export_Access_Kardex_Kala(AppState& state, const DesktopUi& ui, const QList<QVariantMap>& lines,
                              const QVariantMap& reorderLevels);

namespace msg {
inline const QString GoodsTable = QStringLiteral("   Pezvan Database  -->  Kala Tabel   ");
}

void registerGoodsDesktopExports();

}  // namespace clinic::desktop_db
