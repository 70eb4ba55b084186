#pragma once
// The three work-summary items of the cash book's popup menu: one user's shift on a date,
// the working date, a range of dates. Each checks the right and the search boxes, builds
// the page and previews it; nothing is written. The cash-book window runs them over its
// search boxes (chosen user and shift, From and To dates).
#include "accounts/summaries/SummaryRequest.h"

namespace clinic {
struct AppState;
}

namespace clinic::accounts::summaries {

enum class Member { UserShiftDate, WorkingDate, DateRange };

// Runs one summary over the cash-book window's search boxes; false when it was refused
// (the refusal was shown) and nothing printed.
bool runWorkSummary(AppState& state, Member member, const SearchBoxes& boxes);

}  // namespace clinic::accounts::summaries
