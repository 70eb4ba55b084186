// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// In the program's order: the claim files read reception's sheet and line tables.
struct InsuranceEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new InsuranceEnv);
}  // namespace
