#pragma once

namespace clinic::work_share {

// The work-share lists, the date summary with the doctor's share and the doctors' workbook
// in the admission window's pop-up menu.
void registerWorkShare();

}  // namespace clinic::work_share
