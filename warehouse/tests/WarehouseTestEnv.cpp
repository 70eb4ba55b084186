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
// The pharmacy works on reception's lines, the registry's patients and the insurance desk's
// sheets: every module in the program's order.
struct WarehouseEnv : ::testing::Environment {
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
const auto* env = ::testing::AddGlobalTestEnvironment(new WarehouseEnv);
}  // namespace
