#include "messaging/sms_window/SmsWindowSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::smswindow::schema {

void receivedTable(Database& db) {
    clinic::schema::ensureTable(db, "Recive_SMS", {
        "id {ID}",
        "SMS_Mobile VARCHAR(50)",
        // Wider than one message part: a long message the provider hands over whole is kept whole.
        "SMS_MSG VARCHAR(1000)",
        "tarikh VARCHAR(10)",
        "Saat VARCHAR(5)",
        "code_babat INTEGER DEFAULT 0",
        "code_bimar INTEGER DEFAULT 0",
        "code_shift INTEGER DEFAULT 0",
        "code_pezeshk INTEGER DEFAULT 0",
        "taeid_ersal_be_web {FLAG} DEFAULT 0",
        "ersal_be_web {FLAG} DEFAULT 0",
    });
    clinic::schema::ensureIndex(db, "ix_recive_sms_tarikh", "Recive_SMS", "tarikh, Saat");
}

void queueByDayAndGateway(Database& db) {
    // Today's list and the date searches read one day (or a range) in time order.
    clinic::schema::ensureIndex(db, "ix_auto_sms_tarikh", "auto_sms", "tarikh, saat, id");
}

}  // namespace clinic::messaging::smswindow::schema
