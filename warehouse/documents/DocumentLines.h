#pragma once
// What the document window reads for one document: its lines with goods and unit names,
// each goods' stock in the document's store, and the sums under the grid.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "warehouse/documents/IssueDocuments.h"

#include <QHash>

namespace clinic::warehouse {

struct DocumentLines {
    Rows lines;                        // anbar_itm by radif, with name_kala and name_unit
    QHash<qint64, Quantity> stock;     // by Code_Kala, in the header's store
    Quantity sumQin, sumQout;
};

DocumentLines readDocumentLines(Database& db, qint64 idAnbarHdr, qint64 codeAnbar);

// Mandeh_Hesab_Tafzil: sum(bes - bed) of the ledger rows of the detail code; 0 for none.
Money partyBalance(Database& db, const QString& codeTafzil);

}  // namespace clinic::warehouse
