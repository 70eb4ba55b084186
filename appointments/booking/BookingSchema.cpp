/*
 * Declares the four flags that readBookingSettings reads and saveBooking acts on, spread over
 * three settings tables and defaulting to 0, so each optional check stays off until switched on.
 */
#include "appointments/booking/BookingSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void bookingSettingsColumns(Database& db) {
    schema::ensureTable(db, "settinga", {"yek_nobat_dar_roz_baray_yek_bimar {FLAG} DEFAULT 0"});
    schema::ensureTable(db, "settingb", {"check_Active_Bimar_for_Vaghtdehi {FLAG} DEFAULT 0"});
    schema::ensureTable(db, "settingc", {
        "check_sp_vaght_dehi_alarm_befor_Save_ {FLAG} DEFAULT 0",
        "limit_vaght_dehi_darmanha {FLAG} DEFAULT 0",
    });
    // Comes after the table calls because a row needs its table; one inserted without naming these
    // flags takes their default of 0.
    for (const char* t : {"settinga", "settingb", "settingc"}) schema::ensureSingleRow(db, t);
}

}  // namespace clinic::appointments::tables
