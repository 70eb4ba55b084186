#pragma once
// Every desk's registration, in start-up order (core first: the others build on its
// tables). The program and the benchmark call this one list; a target defines
// CLINIC_HAS_<subsystem> for each desk library it links.
#include "core/CoreModule.h"
#ifdef CLINIC_HAS_records
#include "records/RecordsModule.h"
#endif
#ifdef CLINIC_HAS_messaging
#include "messaging/MessagingModule.h"
#endif
#ifdef CLINIC_HAS_staff
#include "staff/StaffModule.h"
#endif
#ifdef CLINIC_HAS_patients
#include "patients/PatientsModule.h"
#endif
#ifdef CLINIC_HAS_accounts
#include "accounts/AccountsModule.h"
#endif
#ifdef CLINIC_HAS_warehouse
#include "warehouse/WarehouseModule.h"
#endif
#ifdef CLINIC_HAS_reception
#include "reception/ReceptionModule.h"
#endif
#ifdef CLINIC_HAS_lab
#include "lab/LabModule.h"
#endif
#ifdef CLINIC_HAS_appointments
#include "appointments/AppointmentsModule.h"
#endif
#ifdef CLINIC_HAS_insurance
#include "insurance/InsuranceModule.h"
#endif
#ifdef CLINIC_HAS_dental
#include "dental/DentalModule.h"
#endif

namespace clinic {

inline void registerAllModules() {
    registerCoreModule();
    // The shared records' tables come whole before any desk's steps.
#ifdef CLINIC_HAS_records
    records::registerRecordsModule();
#endif
#ifdef CLINIC_HAS_messaging
    messaging::registerMessagingModule();
#endif
#ifdef CLINIC_HAS_staff
    staff::registerStaffModule();
#endif
#ifdef CLINIC_HAS_patients
    patients::registerPatientsModule();
#endif
#ifdef CLINIC_HAS_accounts
    accounts::registerAccountsModule();
#endif
#ifdef CLINIC_HAS_warehouse
    warehouse::registerWarehouseModule();
#endif
#ifdef CLINIC_HAS_reception
    reception::registerReceptionModule();
#endif
#ifdef CLINIC_HAS_appointments
    appointments::registerAppointmentsModule();
#endif
#ifdef CLINIC_HAS_insurance
    insurance::registerInsuranceModule();
#endif
    // The laboratory's order headers are sheets: its steps run after the sheet table's.
#ifdef CLINIC_HAS_lab
    lab::registerLabModule();
#endif
    // Dentistry writes visit lines, plan lines and laboratory postings to parties.
#ifdef CLINIC_HAS_dental
    dental::registerDentalModule();
#endif
}

}  // namespace clinic
