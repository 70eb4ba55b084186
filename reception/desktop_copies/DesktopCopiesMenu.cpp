/*
 * Connects two menu items of the admission window to export routines found by name at run time, so
 * this code needs no link to the desk that performs them. The right is checked here before the
 * routine is called.
 */
#include "reception/desktop_copies/DesktopCopiesMenu.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

namespace clinic::reception::desktopcopies {

void copyToDesktop(admission::DeskView& v, const QString& routine) {
    if (!v.state().right("ab_export_access")) {
        report::host().message(msg::NoRight);
        return;
    }
    bool found = false;
    // The routine reads these by position: conditions, list order, then the text of the order
    // shown in the grid. found stays false when no routine has that name.
    modules::callHook(routine, v.state(), {QVariant::fromValue(v.listFilter), QVariant::fromValue(v.listOrder), v.orderBy()}, &found);
    // Said through the report host, like the routine's own messages, until the desk is there.
    if (!found) report::host().message(modules::windowNotAvailableText(routine));
}

void registerDesktopCopies() {
    namespace menus = admission::deskmenus;
    admission::registerDeskMenuItem({menus::AmaliatKhas, "N133", QStringLiteral("خروجي اكسس سرجمع كاركرد پزشكان"), {},
                                     16, [](admission::DeskView& v) { copyToDesktop(v, ExportDoctorsByInsurer); }, {}});
    admission::registerDeskMenuItem({menus::AmaliatKhas, "N144", QStringLiteral("خروج به فايل اكسس Access"), {}, 17,
                                     [](admission::DeskView& v) { copyToDesktop(v, ExportVisits); }, {}});
}

}  // namespace clinic::reception::desktopcopies
