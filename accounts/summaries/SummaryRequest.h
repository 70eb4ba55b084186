#pragma once
// Which summary the cash book's popup menu asks for, checked before anything is read: the
// user's right and the search boxes of the cash-book window.
#include "accounts/summaries/WorkSummary.h"

#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::summaries {

// What the cash-book window's search boxes hold when a summary is asked for.
struct SearchBoxes {
    QString dateFrom, dateTo;   // as typed
    qint64 user = 0, shift = 0; // the search boxes' user and shift (0: none chosen)
    QString userName, shiftName;
};

struct Request {
    QString refusal;   // the message when the summary may not run; empty when it may
    Scope scope;
    bool ok() const { return refusal.isEmpty(); }
};

// Every scope needs the right to view the summaries: the range as much as a day.
inline constexpr const char* ViewRight = "ab_view_sarjame_darman_print";

QString noRightMessage();          // " عدم مجوز "
QString userParamsMessage();       // date, user and shift not chosen
QString rangeMessage();            // a date of the range too short

// The user's shift on the date of the From box (trimmed).
Request userShiftRequest(const AppState& state, const SearchBoxes& boxes);
// Every user and shift of the working date.
Request workingDateRequest(const AppState& state);
// Every user and shift from the From box to the To box (both trimmed, bounds included).
Request rangeRequest(const AppState& state, const SearchBoxes& boxes);

}  // namespace clinic::accounts::summaries
