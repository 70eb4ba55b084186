#pragma once
// What the accounts ask of the documents, read here where the documents live: the documents
// the accounting service's voucher books (hook Goods_Documents_Between) and the documents of
// a party (hook Party_Warehouse_Documents).
#include "accounts/vouchers/AccountSources.h"
#include "accounts/vouchers/GoodsDocuments.h"
#include "core/db/Database.h"

namespace clinic::warehouse::posting {

// The documents of a kind dated from..to (bounds included) in id order, each with its lines
// in row order.
accounts::vouchers::GoodsDocuments documentsForVoucher(Database& db, int kind, const QString& from, const QString& to);

// The goods of the codes with their names and accounts (hook Goods_Accounts).
accounts::vouchers::AccountSourceRows goodsAccounts(Database& db, const QList<qint64>& codes);

// How many documents name the party's detail code (the accounts ask before deleting a party).
qint64 documentsOfParty(Database& db, const QString& codeTafzil);

}  // namespace clinic::warehouse::posting
