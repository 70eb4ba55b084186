/*
 * Puts the work-share lists and exports into the admission window's menus. Registration only
 * stores captions, positions and functions; a list runs later, with the DeskView handed to its
 * entry. The exports sit together under one submenu text, and the Access entry is the one that
 * checks a right before it goes on.
 */
#include "reception/work_share/WorkShareMenu.h"
#include "core/prompts/Prompts.h"
#include "reception/work_share/WorkShareLists.h"

#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/auth/NoRight.h"


namespace clinic::reception::workshare {

using admission::DeskView;
namespace menus = reception::admission::deskmenus;

void registerWorkShare() {
    // Keeps the field order of the registered item in one place, with the unused field after the
    // caption left empty; sub is empty unless an entry passes one.
    auto item = [](const char* menu, const char* name, const QString& caption, int order,
                   std::function<void(DeskView&)> run, const QString& sub = {}) {
        reception::admission::registerDeskMenuItem({menu, name, caption, {}, order, std::move(run), sub});
    };
    item(menus::ListQR, "N192", QStringLiteral("ليست درصد كاركرد پزشك"), 19, doctorShareList);
    item(menus::ListQR, "N212", QStringLiteral("ليست درصد كاركرد دستيار"), 21, assistantShareList);
    item(menus::ListQR, "N222", QStringLiteral("ليست درصد كاركرد پزشك براساس بخشها"), 22, [](DeskView& v) {
        // The callback holds v by reference, so it may be called only while that view exists and
        // must not be kept for later.
        doctorDepartmentList(v, [&v](const QString& q) {
            return prompting::ask(v.parent, q);
        });
    });
    item(menus::ListQR, "N231", QStringLiteral("ليست درصد كاركرد دستيار بر اساس بخشها"), 23, assistantDepartmentList);
    item(menus::SarjamQR, "N31", QStringLiteral("سرجمع  به تفكيك تاريخ"), 3, dateSummary);
    item(menus::SarjamFR, "ExporttoExecl1", QStringLiteral("Export to Execl"), 8,
         [](DeskView& v) { exportDoctorsWork(v); }, QStringLiteral("سرجمع به تفکیک پزشک  Export"));
    // The same rows copied to the desktop database: the desktop exports' routine, for
    // administrators.
    item(menus::SarjamFR, "ExpotToAccess1", QStringLiteral("Expot To Access"), 9,
         [](DeskView& v) {
             // Checked when the entry is chosen, not at registration; without the right the
             // message is shown and no window opens.
             if (!v.state().right("admin")) {
                 report::host().message(clinic::noRightText());
                 return;
             }
             modules::openNamedWindow("Export_Access_Karkerd_Pezeshk", v.state(), v.parent);
         },
         QStringLiteral("سرجمع به تفکیک پزشک  Export"));
}

}  // namespace clinic::reception::workshare
