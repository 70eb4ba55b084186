/*
 * Clears the sheet number of the desk's current visit, and registers that action and a jump to the
 * patient code box in the admission window's special operations menu. The detach goes through
 * right, line check, question, then one transaction holding both the change and its audit row, and
 * the list is reloaded only after the commit.
 */
#include "reception/desk_ops/SheetDetach.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/visit/VisitStore.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::deskops {

using admission::DeskView;

void Hazf_Parametr_Noskheh(DeskView& v) {
    admission::DeskContext& ctx = v.ctx;
    if (!ctx.state.right("ab_del_noskheh")) {
        report::host().message(msg::NoSheetRight);
        return;
    }
    visit::VisitLine line = v.currentLine;
    if (line.code() == 0 || line.integer("code_noskheh") == 0) return;
    // With no ask hook set the answer counts as No.
    if (!v.ask || !v.ask(msg::SheetQuestion)) return;
    // The audit needs the old sheet number, so the copy is taken before the line is changed.
    const visit::VisitLine before = line.asRead();
    try {
        admission::RoutineTag routine(ctx);
        Transaction tx(ctx.db);
        admission::beginEdit(ctx, line);
        line.set("code_noskheh", 0);
        // The audit runs as a callback of the update, inside the same transaction.
        visit::update(ctx.db, line, [&] { admission::auditEdit(ctx, before); });
        tx.commit();
    } catch (const StaleRowError&) {
        report::host().message(visit::staleRowMessage());
        return;
    }
    if (v.reloadList) v.reloadList();
}

void Code_Bimar(DeskView& v) {
    if (v.focusPatientCode) v.focusPatientCode();
}

void registerDeskOps() {
    using admission::registerDeskMenuItem;
    const char* menu = admission::deskmenus::AmaliatKhas;
    registerDeskMenuItem({menu, "N23", QStringLiteral("كد بيمار"), QKeySequence(Qt::ALT | Qt::Key_Return), 3,
                          Code_Bimar, {}});
    registerDeskMenuItem({menu, "N43", QStringLiteral("حذف پارامترهاي نسخه"), QKeySequence(Qt::ALT | Qt::Key_F6), 5,
                          Hazf_Parametr_Noskheh, {}});
}

}  // namespace clinic::reception::deskops
