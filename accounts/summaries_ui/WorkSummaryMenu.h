#pragma once
// The three work-summary items of the cash book's popup menu: one user's shift on a date,
// the working date, a range of dates. Each checks the right and the search boxes, builds
// the page and previews it; nothing is written.
//
// The cash-book window reaches them by the items' names (N_List_Koli_Karkerd_Karbar,
// N_List_Koli_Karkerd_Roze, N_List_Dar_Mahdodeh_Tarikh) as named hooks with the arguments
// (window, chosen user code, chosen shift code, From box text, To box text).
#include "accounts/summaries/SummaryRequest.h"

namespace clinic {
struct AppState;
}

namespace clinic::accounts::summaries {

enum class Member { UserShiftDate, WorkingDate, DateRange };

// Runs one summary over the cash-book window's search boxes; false when it was refused
// (the refusal was shown) and nothing printed.
bool runWorkSummary(AppState& state, Member member, const SearchBoxes& boxes);

// Registers the three named hooks.
void registerWorkSummaries();

}  // namespace clinic::accounts::summaries
