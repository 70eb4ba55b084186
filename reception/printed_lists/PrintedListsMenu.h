#pragma once

namespace clinic::printed_lists {

// The printed lists and row prints in the admission window's pop-up menus and the totals
// panel's menu.
void registerPrintedLists();

}  // namespace clinic::printed_lists
