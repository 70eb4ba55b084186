// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// The program's start-up order: the laboratory reads reception's tariff, the settings row
// and the sheet table its order headers live in.
struct LabEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new LabEnv);
}  // namespace
