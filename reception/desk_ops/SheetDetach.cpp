#include "reception/desk_ops/SheetDetach.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/visit/VisitStore.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::deskops {

using reception::admission::DeskView;

void Hazf_Parametr_Noskheh(DeskView& v) {
    reception::admission::DeskContext& ctx = v.ctx;
    if (!ctx.state.right("ab_del_noskheh")) {
        report::host().message(texts::NoSheetRight);
        return;
    }
    reception::visit::VisitLine line = v.currentLine;
    if (line.code() == 0 || line.integer("code_noskheh") == 0) return;
    if (!v.ask || !v.ask(texts::SheetQuestion)) return;
    const reception::visit::VisitLine before = line.asRead();
    try {
        reception::admission::RoutineTag routine(ctx);
        Transaction tx(ctx.db);
        reception::admission::beginEdit(ctx, line);
        line.set("code_noskheh", 0);
        reception::visit::update(ctx.db, line, [&] { reception::admission::auditEdit(ctx, before); });
        tx.commit();
    } catch (const StaleRowError&) {
        report::host().message(reception::visit::staleRowMessage());
        return;
    }
    if (v.reloadList) v.reloadList();
}

void Code_Bimar(DeskView& v) {
    if (v.focusPatientCode) v.focusPatientCode();
}

void registerDeskOps() {
    using reception::admission::registerDeskMenuItem;
    const char* menu = reception::admission::deskmenus::AmaliatKhas;
    registerDeskMenuItem({menu, "N23", QStringLiteral("كد بيمار"), QKeySequence(Qt::ALT | Qt::Key_Return), 3,
                          Code_Bimar, {}});
    registerDeskMenuItem({menu, "N43", QStringLiteral("حذف پارامترهاي نسخه"), QKeySequence(Qt::ALT | Qt::Key_F6), 5,
                          Hazf_Parametr_Noskheh, {}});
}

}  // namespace clinic::reception::deskops
