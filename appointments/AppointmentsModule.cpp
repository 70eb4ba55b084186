#include "appointments/AppointmentsModule.h"
#include "appointments/AppointmentsRegistrations.h"
#include "appointments/booking/BookingSchema.h"
#include "appointments/cancel/CancelSchema.h"
#include "appointments/messages/MessagesSchema.h"
#include "appointments/prints/PrintsSchema.h"
#include "appointments/queue/QueueSchema.h"
#include "appointments/schema/AppointmentsSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments {

void registerAppointmentsModule() {
    schema::registerMigrations("appointments", {
        {1, "appointment slots with their marks, version and indexes", appointments::tables::slotTable},
        {2, "cancellations, their reasons, booking limits, alarms and units", appointments::tables::sideTables},
        {3, "settings of the appointment book and of slot generation", appointments::tables::settingsColumns},
        {14, "settings of cancelling: the per-doctor limit and the reason asked", appointments::tables::cancelSettings},
        {20, "switches of the booking dialog's save", appointments::tables::bookingSettingsColumns},
        {40, "texts of the appointment and cancel-all messages", appointments::tables::messageSettings},
        {50, "settings the book's prints read", appointments::tables::printSettings},
        {60, "fonts and screen of the waiting-room display", appointments::tables::displaySettings},
    });
    appointments::registerBookWindow();
    appointments::registerQueueWindows();
    appointments::registerExportAtExit();
}

}  // namespace clinic::appointments
