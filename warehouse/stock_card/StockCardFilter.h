#pragma once
// The filters of the stock card: which lines of the warehouse the card lists. The clause is
// built with bound values only; a typed value is never pasted into the statement.
#include "core/db/Conditions.h"

#include <QString>

namespace clinic::warehouse {

// The transaction kind group: all, in, out, opening stock (document kinds 1, 2 and 3).
enum class TransactionKind { All = 0, In = 1, Out = 2, Opening = 3 };

struct StockCardFilter {
    QString fromTarikh, toTarikh;       // issue date
    QString fromExpTarikh, toExpTarikh; // expiry date
    QString sharh;                      // line description (contains)
    qint64 codeKala = 0;
    qint64 codeAnbar = 0;
    QString codeTafzil;                 // counterparty; empty: any
    qint64 codeGoroh = 0, codeTabagheh = 0;
    qint64 codePa = 0, codePb = 0;
    QString codeNoaKala;                // goods kind box as typed; empty: any
    TransactionKind kind = TransactionKind::All;
};

// The conditions on anbar_itm (columns unqualified) with their values in order. Throws
// InputError when the goods kind box holds anything but a whole number. alias ("i.")
// qualifies the columns when the line table is joined.
Conditions buildCondition(const StockCardFilter& f, const QString& alias = {});

// The message for a goods kind typed with letters.
QString badGoodsKindText();

}  // namespace clinic::warehouse
