/*
 * Decides whether a summary may run and over which scope. Each request function tests the view
 * right first, then the boxes it needs, and returns either a refusal message or a filled scope.
 */
#include "accounts/summaries/SummaryRequest.h"
#include "core/auth/NoRight.h"

#include "core/state/AppState.h"

namespace clinic::accounts::summaries {

QString noRightMessage() { return clinic::noRightText(); }
QString userParamsMessage() { return QStringLiteral(".  پارامترهاي تاريخ ، كاربر و شيفت بايد درست انتخاب شوند "); }
QString rangeMessage() { return QStringLiteral("    محدوده تاريخ اشتباه است    "); }

namespace {
// A date box holds at least "yyyymmdd" worth of characters.
bool longEnough(const QString& date) { return date.trimmed().size() >= 8; }
// The message must not be empty: Request::ok() takes an empty refusal as leave to run.
Request refused(const QString& message) { return {message, {}}; }
}  // namespace

Request userShiftRequest(const AppState& state, const SearchBoxes& b) {
    if (!state.right(ViewRight)) return refused(noRightMessage());
    // The To box plays no part here.
    if (!longEnough(b.dateFrom) || b.user <= 0 || b.shift <= 0) return refused(userParamsMessage());
    return {{}, Scope::userShiftDate(b.user, b.shift, b.dateFrom.trimmed())};
}

Request workingDateRequest(const AppState& state) {
    if (!state.right(ViewRight)) return refused(noRightMessage());
    // The date comes from the program's state, not from a box, so the right is the only check.
    return {{}, Scope::workingDate(state.Program_Tarikh)};
}

Request rangeRequest(const AppState& state, const SearchBoxes& b) {
    if (!state.right(ViewRight)) return refused(noRightMessage());
    if (!longEnough(b.dateFrom) || !longEnough(b.dateTo)) return refused(rangeMessage());
    // Trimmed because the bounds are compared with tarikh as they stand.
    return {{}, Scope::dateRange(b.dateFrom.trimmed(), b.dateTo.trimmed())};
}

}  // namespace clinic::accounts::summaries
