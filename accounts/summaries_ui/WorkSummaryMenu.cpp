/*
 * Turns the chosen menu item into a request, then carries that request through to a previewed
 * page. The request's scope drives both buildWorkSummary, which gathers the figures, and
 * headingFor, which titles the page. A refused request ends the run before any figures are
 * gathered.
 */
#include "accounts/summaries_ui/WorkSummaryMenu.h"
#include "core/db/CodeNames.h"
#include "core/settings/SettingsReaders.h"

#include "accounts/summaries/SummaryPrintData.h"
#include "core/db/Database.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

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
    // These messages don't stop the run: the page is still previewed after them.
    for (const QString& m : w.messages) report::host().message(m);
    const QString onvan = settingText(db, "setting", "onvan");
    QString userName = boxes.userName, shiftName = boxes.shiftName;
    // Names are looked up from the codes only when both are blank; if either was passed in, both
    // are used as given.
    if (req.scope.kind == ScopeKind::UserShiftDate && userName.isEmpty() && shiftName.isEmpty()) {
        userName = codeName(db, "users", "code_user", "name_user", boxes.user);
        shiftName = codeName(db, "shiftha", "code_shift", "name_shift", boxes.shift);
    }
    report::showReport(SummaryTemplate, summaryPrintData(w, headingFor(req.scope, onvan, userName, shiftName)));
    return true;
}

}  // namespace clinic::accounts::summaries
