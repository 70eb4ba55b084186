#include "accounts/AccountsModule.h"
#include "core/CoreModule.h"
#include "insurance/InsuranceModule.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
// The first environment of the program (its file name sorts first): every module in the
// program's own order, so each migrates after the modules whose tables it extends, as in the
// program. The later environments' registrations change nothing.
struct AllModulesEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
        clinic::registerReceptionModule();
        clinic::registerInsuranceModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new AllModulesEnv);
}  // namespace
