/*
 * Fills the desk menus from the two summary lists and adds the departments' print by hand. The
 * handlers discard the result of a run, since a refusal has already been reported to the user.
 */
#include "reception/summaries/RegisterSummaries.h"
#include "reception/admission/DeskMenu.h"
#include "reception/summaries/DepartmentWorkPrint.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServicePrints.h"

namespace clinic::reception::summaries {

void registerSummaries() {
    using admission::registerDeskMenuItem;
    namespace menus = admission::deskmenus;
    for (const DeskSummary& s : deskSummaries()) {
        const QString name = s.name;
        // The handler keeps a copy of the name and looks the entry up when clicked. The result is
        // dereferenced untested, which holds because the name comes from that same fixed list.
        registerDeskMenuItem({menus::SarjamQR, s.name, s.caption, {}, s.order,
                              [name](admission::DeskView& v) { runDeskSummary(v, *findDeskSummary(name)); }, {}});
    }
    for (const ServicePrintSpec& s : servicePrints())
        registerDeskMenuItem({menus::SarjamQR, s.name, s.caption, {}, s.order,
                              [s](admission::DeskView& v) { runDoctorServices(v, s); }, {}});
    registerDeskMenuItem({menus::Ghabz, "N9", QStringLiteral("سرجمع کارکرد بخش ها"), {}, 10,
                          [](admission::DeskView& v) { runDepartmentWork(v); }, {}});
}

}  // namespace clinic::reception::summaries
