#include "accounts/summaries_ui/WorkSummaryMenu.h"

#include "accounts/summaries/SummaryPrintData.h"
#include "core/db/Database.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QMenu>

namespace clinic::accounts::summaries {

bool runWorkSummary(AppState& state, Member member, const SearchBoxes& boxes) {
    const Request req = member == Member::UserShiftDate ? userShiftRequest(state, boxes)
                        : member == Member::WorkingDate ? workingDateRequest(state)
                                                        : rangeRequest(state, boxes);
    if (!req.ok()) {
        report::host().message(req.refusal);
        return false;
    }
    Database& db = *state.db;
    const WorkSummary w = buildWorkSummary(db, state, req.scope);
    for (const QString& m : w.messages) report::host().message(m);
    const QString onvan = db.scalar("SELECT onvan FROM setting").toString();
    report::showReport(SummaryTemplate,
                       summaryPrintData(w, headingFor(req.scope, onvan, boxes.userName, boxes.shiftName)));
    return true;
}

void addWorkSummaryItems(QMenu& menu, AppState& state, std::function<SearchBoxes()> boxes) {
    const struct {
        const char* name;
        QString caption;
        Member member;
    } items[] = {
        {"N_List_Koli_Karkerd_Karbar", QStringLiteral("ليست كلي كاركرد تاريخ خاص  جهت كاربر  و  شيفت خاص"),
         Member::UserShiftDate},
        {"N_List_Koli_Karkerd_Roze", QStringLiteral("ليست كلي كاركرد امروز همه كاربران و همه شيفتها"),
         Member::WorkingDate},
        {"N_List_Dar_Mahdodeh_Tarikh", QStringLiteral("ليست كلي كاركرد در محدوده تاريخ همه كاربران همه شيفتها"),
         Member::DateRange},
    };
    for (const auto& it : items) {
        QAction* a = menu.addAction(it.caption);
        a->setObjectName(QString::fromLatin1(it.name));
        const Member m = it.member;
        QObject::connect(a, &QAction::triggered, &menu, [&state, boxes, m] { runWorkSummary(state, m, boxes()); });
    }
}

}  // namespace clinic::accounts::summaries
