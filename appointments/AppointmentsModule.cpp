#include "appointments/AppointmentsModule.h"
#include "appointments/AppointmentsRegistrations.h"
#include "appointments/booking/BookingSchema.h"
#include "appointments/cancel/CancelSchema.h"
#include "appointments/messages/MessagesSchema.h"
#include "appointments/prints/PrintsSchema.h"
#include "appointments/queue/QueueSchema.h"
#include "appointments/schema/AppointmentsSchema.h"
#include "core/db/Schema.h"

namespace clinic {

void registerAppointmentsModule() {
    schema::registerMigrations("appointments", {
        {1, "appointment slots with their marks, version and indexes", appointmentsschema::slotTable},
        {2, "cancellations, their reasons, booking limits, alarms and units", appointmentsschema::sideTables},
        {3, "settings of the appointment book and of slot generation", appointmentsschema::settingsColumns},
        {14, "settings of cancelling: the per-doctor limit and the reason asked", appointmentsschema::cancelSettings},
        {20, "switches of the booking dialog's save", appointmentsschema::bookingSettingsColumns},
        {40, "texts of the appointment and cancel-all messages", appointmentsschema::messageSettings},
        {50, "settings the book's prints read", appointmentsschema::printSettings},
        {60, "fonts and screen of the waiting-room display", queueschema::displaySettings},
    });
    appointments::registerBookWindow();
    appointments::registerQueueWindows();
    appointments::registerExportAtExit();
}

}  // namespace clinic
