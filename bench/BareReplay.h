#pragma once
// What the program costs over its SQL: after a case's own timed loop, the same inputs run
// again through the program (timed) and their statements, recorded with their values, are
// replayed bare through the driver (a plain QSqlQuery per statement, prepared once, values
// bound, rows fetched the way Database fetches them, every value of every row read). Each
// case reports both medians and their ratio beside its own time (prog_ms, bare_ms, ratio)
// and prints one line of the ratio table.
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace clinic::bench {

// body(i): one iteration of the case on input i. undo: puts back what one iteration wrote
// (not timed), so that every run starts from the same data.
void measure(benchmark::State& s, Database& db, const char* name, const std::function<void(size_t)>& body,
             const std::function<void()>& undo = {});

}  // namespace clinic::bench
