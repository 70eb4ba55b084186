#include "reception/list_ops/LineMark.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/report/ReportHost.h"

namespace clinic::list_ops {

void Select_Print_Morajeh(admission::DeskView& v) {
    visit::VisitLine line = v.currentLine;
    if (line.code() == 0) return;
    admission::DeskContext& ctx = v.ctx;
    const int tag = ctx.tag;
    ctx.tag = admission::TagRoutine;
    try {
        line.set("select_print", line.flag("select_print") ? 0 : 1);
        visit::update(ctx.db, line);
    } catch (const StaleRowError&) {
        ctx.tag = tag;
        report::host().message(visit::staleRowMessage());
        return;
    } catch (...) {
        ctx.tag = tag;
        throw;
    }
    ctx.tag = tag;
    if (v.reloadList) v.reloadList();
}

}  // namespace clinic::list_ops
