// The desks this test program links, registered as the program registers them (the build
// names them: the library's layers and its test dependencies).
#include "app/AllModules.h"
#include <gtest/gtest.h>

namespace {
// The program's start-up order: dentistry writes visit lines and reads the patients,
// doctors, tariff and parties of the desks before it.
struct DentalEnv : ::testing::Environment {
    void SetUp() override { clinic::registerAllModules(); }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new DentalEnv);
}  // namespace
