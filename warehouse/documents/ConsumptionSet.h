#pragma once
// The goods a service consumes (Anbar_Itm_Set_Masraf_Darman): a doctor's own list of a
// service, or the service's general list (doctor 0) for every other doctor.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "warehouse/documents/IssueDocuments.h"

#include <vector>

namespace clinic::warehouse {

struct SetLine {
    int radif = 0;
    qint64 codeKala = 0;
    qint64 codeUnit = 0;
    Quantity qout;
    Money fi, jam;
};

// The doctor's own rows of the service when there are any, else the general rows; by radif.
std::vector<SetLine> consumptionSet(Database& db, qint64 codeDarman, qint64 codePezeshk);

// Appends a row to a list (radif = largest of that service and doctor + 1, Jam = qout × Fi):
// what the list's window writes; the desks' try-outs and tests fill a set with it.
void addSetLine(Database& db, qint64 codeDarman, qint64 codePezeshk, qint64 codeKala, qint64 codeUnit,
                const Quantity& qout, const Money& fi);

}  // namespace clinic::warehouse
