#pragma once
// The staff rows that name a party of the accounts' register: the accounts ask through the
// hook Party_Staff_Rows before deleting one.
#include "core/db/Database.h"

namespace clinic::staff::partyrows {

// Attendance rows of the person plus work rows of the party.
qint64 rowsOfParty(Database& db, qint64 codeMoshtari);

void registerPartyRowsHook();

}  // namespace clinic::staff::partyrows
