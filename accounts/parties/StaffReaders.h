#pragma once
// What the staff desk reads of the parties register: its people (kind 1) and the pay and
// hours of parties it names by code. The accounts register these as hooks for the staff desk
// (hooknames::StaffParties, PartiesOfCodes).
#include "core/module/StaffParties.h"

namespace clinic {
class Database;
}

namespace clinic::accounts::parties {

// Every party of kind 1 (staff), by code or by name as the database sorts it.
modules::StaffPartyList staffParties(Database& db, modules::StaffOrder order);
// The parties of these codes, of any kind, by code; a code without a party is left out.
modules::StaffPartyList partiesOfCodes(Database& db, const QList<qint64>& codes);

void registerStaffReaders();

}  // namespace clinic::accounts::parties
