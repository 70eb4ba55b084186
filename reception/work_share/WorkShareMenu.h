#pragma once

namespace clinic::reception::workshare {

// The work-share lists, the date summary with the doctor's share and the doctors' workbook
// in the admission window's pop-up menu.
void registerWorkShare();

}  // namespace clinic::reception::workshare
