#include "accounts/AccountsModule.h"
#include "appointments/AppointmentsModule.h"
#include "core/CoreModule.h"
#include "dental/DentalModule.h"
#include "messaging/MessagingModule.h"
#include "patients/PatientsModule.h"
#include "reception/ReceptionModule.h"
#include "staff/StaffModule.h"
#include "warehouse/WarehouseModule.h"
#include <gtest/gtest.h>

namespace {
// The program's start-up order: dentistry writes visit lines and reads the patients,
// doctors, tariff and parties of the desks before it.
struct DentalEnv : ::testing::Environment {
    void SetUp() override {
        clinic::registerCoreModule();
        clinic::registerMessagingModule();
        clinic::registerStaffModule();
        clinic::registerPatientsModule();
        clinic::registerAccountsModule();
        clinic::registerWarehouseModule();
        clinic::registerReceptionModule();
        clinic::registerAppointmentsModule();
        clinic::registerDentalModule();
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new DentalEnv);
}  // namespace
