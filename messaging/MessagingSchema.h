#pragma once
#include "core/db/Database.h"

namespace clinic::messaging::tables {
void queueTables(Database& db);       // auto_sms, babat_sms with its headings
void sendClaims(Database& db);        // claim and attempt columns of auto_sms, the senders' indexes
}  // namespace clinic::messaging::tables
