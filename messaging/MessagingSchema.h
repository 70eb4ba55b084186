#pragma once
#include "core/db/Database.h"

namespace clinic::messaging::tables {
void queueTables(Database& db);       // auto_sms, babat_sms with its headings
void greetingSettings(Database& db);  // settings columns of the new-file greeting
void sendClaims(Database& db);        // claim and attempt columns of auto_sms, the senders' indexes
void providerSettings(Database& db);  // provider accounts and time-out
}  // namespace clinic::messaging::tables
