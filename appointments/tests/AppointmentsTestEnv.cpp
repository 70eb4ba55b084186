#include "core/CoreModule.h"
#include "appointments/AppointmentsModule.h"
#include "messaging/MessagingModule.h"
#include <gtest/gtest.h>

namespace {
struct AppointmentsEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerAppointmentsModule();
        clinic::registerMessagingModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AppointmentsEnv);
}  // namespace
