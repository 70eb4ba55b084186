#include "core/CoreModule.h"
#include "accounts/AccountsModule.h"
#include "appointments/AppointmentsModule.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include <gtest/gtest.h>

namespace {
// The book lists patients, visits and doctors of the other desks: their tables are there.
struct AppointmentsEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerReceptionModule();
        clinic::registerAppointmentsModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AppointmentsEnv);
}  // namespace
