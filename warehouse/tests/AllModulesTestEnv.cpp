// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// The first environment of the program (its file name sorts first): every module the
// program links, in the program's own order, so each migrates after the modules whose
// tables it extends, as in the program.
struct AllModulesEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AllModulesEnv);
}  // namespace
