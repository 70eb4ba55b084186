#pragma once
// Reads what the hospital claim file takes from the database: the claim header and the
// listed bills with their side rows, a few statements for the whole list.
#include "insurance/hospital_claim/HospitalClaimFile.h"

namespace clinic::hospitalclaim {

// The first row of the claim header table; an empty row when it has none.
Row readClaimHeader(Database& db);

// The bills of the ids, in the order of the ids (an id without a bill is skipped), each with
// its form header and side rows in the order they were added.
std::vector<HospitalClaimBill> readClaimBills(Database& db, const QList<qint64>& billIds);

// The refusal of an empty list, and the done message naming the second folder's copy.
QString emptyListMessage();
QString hospitalDoneMessage(const QString& path);

}  // namespace clinic::hospitalclaim
