#pragma once
// The pick list handed over into the open document: one line per pick in position order,
// under the document's next line numbers, the count in the document's direction, priced at
// the goods' sale price of the moment (the pick's own price is not used).
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "warehouse/documents/IssueCheck.h"

#include <QStringList>

namespace clinic::warehouse {

struct HandOverResult {
    int lines = 0;
    QStringList missing;   // " عدم وجود کد کالا  " + code, one per pick whose goods are gone
    bool declined = false;   // the picks take out more than the store holds and the user said No
};

QString missingGoodsCodeText(qint64 codeKala);

// One transaction, after `confirm` agreed to lines that take out more than the store holds
// (declined: nothing written). The pick list stays as it is (the window empties it when it
// opens).
HandOverResult Add_Aghlam_Entekhab_Sari(Database& db, AppState& state, qint64 idAnbarHdr, int direction,
                                        const ConfirmIssue& confirm);

}  // namespace clinic::warehouse
