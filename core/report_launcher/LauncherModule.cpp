/*
 * Adds one entry to the reports menu, with its right, its refusal text and its place in the order;
 * choosing it opens the report window on the state and main window passed in.
 */
#include "core/report_launcher/LauncherModule.h"
#include "core/module/Registry.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/report_launcher_ui/TReport_F.h"

namespace clinic::reportlauncher {

void registerReportLauncher() {
    MenuEntry e;
    e.menu = QString::fromLatin1(menus::Reports);
    e.objectName = "N_All_R_O";
    e.caption = QStringLiteral("گزارش کلی");
    e.right = kRight;
    e.refusal = kRefusal;
    e.order = 10;
    e.open = [](AppState& state, QWidget* mainWindow) { TReport_F::Show_Report_F(state, mainWindow); };
    modules::addMenuEntry(e);
}

}  // namespace clinic::reportlauncher
