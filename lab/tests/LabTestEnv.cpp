#include "accounts/AccountsModule.h"
#include "core/CoreModule.h"
#include "lab/LabModule.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
// The program's start-up order: the laboratory reads reception's tariff and the settings row.
struct LabEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
        clinic::registerReceptionModule();
        clinic::registerLabModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new LabEnv);
}  // namespace
