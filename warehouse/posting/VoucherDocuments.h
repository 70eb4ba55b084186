#pragma once
// The documents the accounting service's voucher books: read here, where the documents live,
// for the accounts' hook Goods_Documents_Between.
#include "accounts/vouchers/GoodsDocuments.h"
#include "core/db/Database.h"

namespace clinic::warehouse::posting {

// The documents of a kind dated from..to (bounds included) in id order, each with its lines
// in row order.
accounts::vouchers::GoodsDocuments documentsForVoucher(Database& db, int kind, const QString& from, const QString& to);

}  // namespace clinic::warehouse::posting
