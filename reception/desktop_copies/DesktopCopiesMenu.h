#pragma once
// The admission window's copies of its listed visits to the desktop database: the listed
// visits themselves and the doctors' work per insurer. The desktop exports desk does the
// copying; these items check the right and hand it the list.
#include "reception/admission/DeskMenu.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::desktopcopies {

// The routines' names, as the desktop exports desk registers them. Their arguments: the
// list's conditions (a Conditions on alias m) and its order (a visit::ListOrder).
inline const QString ExportVisits = QStringLiteral("Export_Access_Morajeat");
inline const QString ExportDoctorsByInsurer = QStringLiteral("Export_Access_Sarjame_Bimeh_Pezeshkan");

// Refused without `ab_export_access`; otherwise the routine runs over the listed visits.
void copyToDesktop(admission::DeskView& v, const QString& routine);

void registerDesktopCopies();

namespace msg {
inline const QString NoRight = clinic::noRightText();
}

}  // namespace clinic::reception::desktopcopies
