// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// In the program's order: the desks' tests run against the registry's own tables and its
// save path, as admission meets them, and the insurance desk's remaining ceiling that
// admission asks at a save.
struct ReceptionEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new ReceptionEnv);
}  // namespace
