#pragma once
// The admission window's return item.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::returns {

// The return of the current line, as the item runs it: refusal, question, counter line.
void Return_Visit(admission::DeskView& v);

void registerReturns();

}  // namespace clinic::reception::returns
