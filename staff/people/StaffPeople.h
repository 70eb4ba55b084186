#pragma once
// The staff desk's people, read from the accounts' parties register through the hooks the
// accounts answer on this connection; empty while the accounts are not built.
#include "core/module/StaffParties.h"

#include <QHash>

namespace clinic {
class Database;
}

namespace clinic::staff::people {

// Every staff member (a party of kind 1), in the order given.
modules::StaffPartyList members(Database& db, modules::StaffOrder order);
// The parties of these codes, of any kind, by code; one read for the whole set.
QHash<qint64, modules::StaffParty> partiesOf(Database& db, const QList<qint64>& codes);

}  // namespace clinic::staff::people
