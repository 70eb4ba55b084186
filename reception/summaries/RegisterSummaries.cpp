#include "reception/summaries/RegisterSummaries.h"
#include "reception/admission/DeskMenu.h"
#include "reception/summaries/DepartmentWorkPrint.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServicePrints.h"

namespace clinic::reception::summaries {

void registerSummaries() {
    using reception::admission::registerDeskMenuItem;
    namespace menus = reception::admission::deskmenus;
    for (const DeskSummary& s : deskSummaries()) {
        const QString name = s.name;
        registerDeskMenuItem({menus::SarjamQR, s.name, s.caption, {}, s.order,
                              [name](reception::admission::DeskView& v) { runDeskSummary(v, *findDeskSummary(name)); }, {}});
    }
    for (const ServicePrintSpec& s : servicePrints())
        registerDeskMenuItem({menus::SarjamQR, s.name, s.caption, {}, s.order,
                              [s](reception::admission::DeskView& v) { runDoctorServices(v, s); }, {}});
    registerDeskMenuItem({menus::Ghabz, "N9", QStringLiteral("سرجمع کارکرد بخش ها"), {}, 10,
                          [](reception::admission::DeskView& v) { runDepartmentWork(v); }, {}});
}

}  // namespace clinic::reception::summaries
