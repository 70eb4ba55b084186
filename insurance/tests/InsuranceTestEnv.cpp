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
struct InsuranceEnv : ::testing::Environment {
    void SetUp() override {
        // In the program's order: the claim files read reception's sheet and line tables.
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
const auto* env = ::testing::AddGlobalTestEnvironment(new InsuranceEnv);
}  // namespace
