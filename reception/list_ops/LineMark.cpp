#include "reception/list_ops/LineMark.h"
#include "reception/admission/RoutineTag.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::listops {

void Select_Print_Morajeh(admission::DeskView& v) {
    // Only the mark is written: what is being typed into the line stays for its own save.
    visit::VisitLine line = v.currentLine.asRead();
    if (line.code() == 0) return;
    try {
        admission::RoutineTag routine(v.ctx);
        line.set("select_print", line.flag("select_print") ? 0 : 1);
        visit::update(v.db(), line);
    } catch (const StaleRowError&) {
        report::host().message(visit::staleRowMessage());
        return;
    }
    if (v.reloadList) v.reloadList();
}

}  // namespace clinic::reception::listops
