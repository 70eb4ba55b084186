#pragma once
// The reception's lists copied into the desktop database: the listed visits, the doctors'
// work of the report module's last search, and each doctor's count, insured share and
// payments per insurer. The admission window's items reach them by name.
#include "core/desktop_db/DesktopExport.h"
#include "reception/visit/VisitListQuery.h"

namespace clinic::reception::desktopexports {

// Each returns the rows written, -1 when nothing was written.
int Export_Access_Morajeat(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                           const Conditions& filter, const QString& order);
// The doctors' summary of the last search (none: nothing to copy, the table is emptied).
int Export_Access_Karkerd_Pezeshk(Database& db, AppState& state, const desktop_db::DesktopUi& ui);
// Every insurer, in code order, gets its column group (the table grows when insurers are
// added); a doctor missing from the doctors' table is named in a message and left unnamed.
int Export_Access_Sarjame_Bimeh_Pezeshkan(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                                          const Conditions& filter);

namespace msg {
QString unknownDoctor(qint64 code);
}

void registerDesktopExports();

}  // namespace clinic::reception::desktopexports
