#include "reception/returns/ReturnsMenu.h"
#include "reception/returns/VisitReturn.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::returns {

void Return_Visit(admission::DeskView& v) {
    const visit::VisitLine& line = v.currentLine;
    if (line.code() == 0) return;   // no saved line under the cursor
    if (const QString r = returnRefusal(v.ctx, line); !r.isEmpty()) {
        report::host().message(r);
        return;
    }
    if (!v.ask || !v.ask(msg::question())) return;
    ReturnOutcome out;
    try {
        out = returnLine(v.ctx, line);
    } catch (const StaleRowError&) {
        report::host().message(visit::staleRowMessage());
        return;
    }
    if (!out.refusal.isEmpty()) report::host().message(out.refusal);
    // The list lands on the counter line just written (the returned line stays as it was).
    if (out.code != 0 && v.showWritten) v.showWritten(out.code);
}

void registerReturns() {
    admission::registerDeskMenuItem({admission::deskmenus::AmaliatKhas, "N184", QStringLiteral("عودت"),
                                     QKeySequence(Qt::CTRL | Qt::Key_O), 7, Return_Visit, {}});
}

}  // namespace clinic::reception::returns
