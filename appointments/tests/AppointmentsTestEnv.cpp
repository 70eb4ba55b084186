#include "core/CoreModule.h"
#include "appointments/AppointmentsModule.h"
#include <gtest/gtest.h>

namespace {
struct AppointmentsEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerAppointmentsModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AppointmentsEnv);
}  // namespace
