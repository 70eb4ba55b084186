#include "appointments/AppointmentsModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "appointments/AppointmentsRegistrations.h"
#include "appointments/schema/AppointmentsSchema.h"
#include "appointments/slots/SlotQueries.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"

namespace clinic::appointments {

void registerAppointmentsModule() {
    schema::registerMigrations("appointments", {
        {1, "appointment slots with their marks, version and indexes", appointments::tables::slotTable},
        {2, "cancellations, their reasons, booking limits, alarms and units", appointments::tables::sideTables},
        // The steps from 3 on added settings columns; the core's settings steps define them now
        // (the numbers stay: databases have them recorded).
        {3, "settings of the appointment book and of slot generation", [](Database&) {}},
        {14, "settings of cancelling: the per-doctor limit and the reason asked", [](Database&) {}},
        {20, "switches of the booking dialog's save", [](Database&) {}},
        {40, "texts of the appointment and cancel-all messages", [](Database&) {}},
        {50, "settings the book's prints read", [](Database&) {}},
        {60, "fonts and screen of the waiting-room display", [](Database&) {}},
    });
    appointments::registerPatientsBooked();
    appointments::registerBookWindow();
    appointments::registerQueueWindows();
    appointments::registerExportAtExit();
    // The lookup codes the cancelled appointments hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"bakhshha", "vaght_dehi_cancel", "code_bakhsh"},
    });
    // Cancelled appointments keep the patient's code.
    patientcodes::addPatientCodeColumns({{"vaght_dehi_cancel", "code_bimar"}});
}

}  // namespace clinic::appointments
