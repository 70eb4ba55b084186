#pragma once
// Workstations starting the same work at the same moment: each on its own connection, with
// its own copy of the login state, released together once all are connected.
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace clinic::test {

// Runs work(connection, state, desk) on `desks` threads at once; returns what each desk
// threw ("" for a desk that threw nothing), so a test compares it with a vector of "".
inline std::vector<std::string> atOnce(const ConnectionParams& params, const AppState& state, int desks,
                                       const std::function<void(Database&, AppState&, int)>& work) {
    std::latch start(desks);
    std::vector<std::string> errors(static_cast<size_t>(desks));
    std::vector<std::thread> threads;
    for (int d = 0; d < desks; ++d)
        threads.emplace_back([&, d] {
            bool arrived = false;
            try {
                Database conn;
                conn.open(params);
                AppState s = state;
                s.db = &conn;
                arrived = true;
                start.arrive_and_wait();
                work(conn, s, d);
            } catch (const std::exception& e) {
                errors[static_cast<size_t>(d)] = e.what();
            }
            // A desk that could not connect still lets the others go.
            if (!arrived) start.count_down();
        });
    for (auto& t : threads) t.join();
    return errors;
}

}  // namespace clinic::test
