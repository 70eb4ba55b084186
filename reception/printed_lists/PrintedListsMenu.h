#pragma once

namespace clinic::reception::printedlists {

// The printed lists and row prints in the admission window's pop-up menus and the totals
// panel's menu.
void registerPrintedLists();

}  // namespace clinic::reception::printedlists
