#pragma once
// What the program costs over its SQL: after a case's own timed loop, the same inputs run
// again through the program (timed) and their statements, recorded with their values, are
// replayed bare through the driver (a plain QSqlQuery per statement, prepared once, values
// bound, rows fetched the way Database fetches them, every value of every row read). Each
// case reports both medians and their ratio beside its own time (prog_ms, bare_ms, ratio)
// and prints one line of the ratio table.
//
// The replay cannot see a statement that should not be there: it runs on both sides. A case
// that also hands a second reference, minimal(i), the least SQL for the same result written
// by hand in the benchmark (HandSql: prepared once, values bound, every value read), is timed
// in turns with the other two and reports min_ms and prog_min (the program over it).
//
// CLINIC_BENCH_SHOW=1 prints the statements the program sent for the first input.
#include "core/db/Database.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace clinic::bench {

// body(i): one iteration of the case on input i. undo: puts back what one iteration wrote
// (not timed, after every iteration), so that every run starts from the same data.
// minimal(i): the same result as body(i) by hand-written SQL (undone by undo as well).
void measure(benchmark::State& s, Database& db, const char* name, const std::function<void(size_t)>& body,
             const std::function<void()>& undo = {}, const std::function<void(size_t)>& minimal = {});

}  // namespace clinic::bench
