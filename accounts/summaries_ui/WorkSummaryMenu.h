#pragma once
// The three work-summary items of the cash book's popup menu: one user's shift on a date,
// the working date, a range of dates. Each checks the right and the search boxes, builds
// the page and previews it; nothing is written.
#include "accounts/summaries/SummaryRequest.h"

#include <functional>

class QMenu;

namespace clinic {
struct AppState;
}

namespace clinic::accounts::summaries {

enum class Member { UserShiftDate, WorkingDate, DateRange };

// Runs one summary over the cash-book window's search boxes; false when it was refused
// (the refusal was shown) and nothing printed.
bool runWorkSummary(AppState& state, Member member, const SearchBoxes& boxes);

// Appends the three items (objectNames N_List_Koli_Karkerd_Karbar, N_List_Koli_Karkerd_Roze,
// N_List_Dar_Mahdodeh_Tarikh) to the menu; boxes() reads the window's search boxes when an
// item is chosen.
void addWorkSummaryItems(QMenu& menu, AppState& state, std::function<SearchBoxes()> boxes);

}  // namespace clinic::accounts::summaries
