#pragma once
// Names of routines that a lower desk calls and a higher one answers (see NamedHooks.h).

namespace clinic::modules::hooknames {

// The visit search this login made last, as the plain map {where, params, from, to} that the
// statement lists accept (invalid before any search); the reception desk answers it.
inline constexpr char LastVisitSearch[] = "Last_Visit_Search";

}  // namespace clinic::modules::hooknames
