#pragma once
// Goods found by the code typed into the document window's code box, with the prices and
// unit a new line takes from it.
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic::warehouse {

struct PickedGoods {
    qint64 codeKala = 0;
    QString name;
    Money fi;          // base (purchase) price
    Money fiForosh;    // sale price, a whole amount
    qint64 codeUnit = 0;
    qint64 codeGoroh = 0, codeTabagheh = 0, codeNoaKala = 0;
};

enum class GoodsLookup { Found, EmptyName, Several, NotFound };

struct GoodsByCode {
    GoodsLookup outcome = GoodsLookup::NotFound;
    PickedGoods goods;
    // The message the outcome shows (empty for Found and NotFound, which is silent).
    QString message() const;
};

inline const QString EmptyGoodsNameText = QStringLiteral(" نام کالا خالی میباشد ");
inline const QString SeveralGoodsText = QStringLiteral(" چندین کالا با این نام پیدا شده است   ");

GoodsByCode Find_Kala_By_Code(Database& db, qint64 codeKala);
// The goods row as a picker hands it back (nothing found: codeKala 0).
PickedGoods goodsRow(Database& db, qint64 codeKala);

}  // namespace clinic::warehouse
