#include "core/CoreModule.h"
#include "core/db/Schema.h"
#include "insurance/ceilings/CeilingOperations.h"
#include "insurance/ceilings/CeilingTables.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include "accounts/AccountsModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
struct ReceptionEnv : ::testing::Environment {
    void SetUp() override {
        // In the program's order: the desks' tests run against the registry's own tables and
        // its save path, as admission meets them.
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
        clinic::registerReceptionModule();
        // The remaining ceiling admission asks at a save is the insurance desk's operation.
        clinic::schema::registerMigrations("insurance", {{10, "ceiling payments", clinic::ceilings::ceilingTables}});
        clinic::ceilings::registerCeilingOperations();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new ReceptionEnv);
}  // namespace
