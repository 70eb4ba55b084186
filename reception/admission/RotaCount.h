#pragma once
// A visit line given with a turn counts for its doctor on the day's rota (date and shift of
// the line): saving it counts it, deleting it takes it back, and an edit that moves it to
// another doctor, day or shift, or gives or takes its turn, moves the count with it.
#include "reception/visit/VisitLine.h"

namespace clinic::reception::admission {

// before: the line as stored before the write (empty for a new line); after: as written
// (empty for a deleted line). Runs in the write's transaction.
void countOnRota(Database& db, const visit::VisitLine* before, const visit::VisitLine* after);

}  // namespace clinic::reception::admission
