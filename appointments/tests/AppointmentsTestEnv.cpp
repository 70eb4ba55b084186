// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// The book lists patients, visits and doctors of the other desks: their tables are there.
struct AppointmentsEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AppointmentsEnv);
}  // namespace
