#pragma once
// Warehouse documents as the vouchers read them: the warehouse answers the hook
// Goods_Documents_Between with these (the accounts stand below the warehouse and never read
// its tables).
#include "core/money/Money.h"

#include <QMetaType>
#include <QString>
#include <vector>

namespace clinic::accounts::vouchers {

struct GoodsDocumentLine {
    qint64 goods = 0;   // Code_Kala
    Money jam;
};

struct GoodsDocument {
    qint64 id = 0;      // ID_Anbar_Hdr
    Money jam;
    QString party;      // Code_Tafzil, as stored
    std::vector<GoodsDocumentLine> lines;   // in row order
};

using GoodsDocuments = std::vector<GoodsDocument>;

}  // namespace clinic::accounts::vouchers

Q_DECLARE_METATYPE(clinic::accounts::vouchers::GoodsDocuments)
