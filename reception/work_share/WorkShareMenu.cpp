#include "reception/work_share/WorkShareMenu.h"
#include "reception/work_share/WorkShareLists.h"

#include <QMessageBox>

namespace clinic::work_share {

using admission::DeskView;
namespace menus = admission::deskmenus;

void registerWorkShare() {
    auto item = [](const char* menu, const char* name, const QString& caption, int order,
                   std::function<void(DeskView&)> run, const QString& sub = {}) {
        admission::registerDeskMenuItem({menu, name, caption, {}, order, std::move(run), sub});
    };
    item(menus::ListQR, "N192", QStringLiteral("ليست درصد كاركرد پزشك"), 19, doctorShareList);
    item(menus::ListQR, "N212", QStringLiteral("ليست درصد كاركرد دستيار"), 21, assistantShareList);
    item(menus::ListQR, "N222", QStringLiteral("ليست درصد كاركرد پزشك براساس بخشها"), 22, [](DeskView& v) {
        doctorDepartmentList(v, [&v](const QString& q) {
            return QMessageBox::question(v.parent, QString(), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
    });
    item(menus::ListQR, "N231", QStringLiteral("ليست درصد كاركرد دستيار بر اساس بخشها"), 23, assistantDepartmentList);
    item(menus::SarjamQR, "N31", QStringLiteral("سرجمع  به تفكيك تاريخ"), 3, dateSummary);
    item(menus::SarjamFR, "ExporttoExecl1", QStringLiteral("Export to Execl"), 8,
         [](DeskView& v) { exportDoctorsWork(v); }, QStringLiteral("سرجمع به تفکیک پزشک  Export"));
}

}  // namespace clinic::work_share
