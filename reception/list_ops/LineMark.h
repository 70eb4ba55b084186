#pragma once
// N33 "انتخاب جهت چاپ در فاكتور": the mark (select_print) that picks visit lines for an
// invoice print and for the deletion of marked lines. Marks live in the rows, so every
// workstation sees them.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::listops {

// Inverts the current line's mark as a routine write (Tag 10, so no after-save prompt runs),
// then reads the list again; values being typed into the line are not written with it. No
// saved current line: nothing. A row changed elsewhere since it was
// read is not written (the stale-row message).
void Select_Print_Morajeh(admission::DeskView& v);

}  // namespace clinic::reception::listops
