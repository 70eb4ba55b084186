#include "accounts/AccountsModule.h"
#include "core/CoreModule.h"
#include "insurance/InsuranceModule.h"
#include "lab/LabModule.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
// The program's start-up order: the laboratory reads reception's tariff, the settings row
// and the sheet table its order headers live in.
struct LabEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
        clinic::registerReceptionModule();
        clinic::registerInsuranceModule();
        clinic::registerLabModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new LabEnv);
}  // namespace
