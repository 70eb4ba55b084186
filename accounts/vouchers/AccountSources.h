#pragma once
// Rows of desks above the accounts that carry accounts of their own (the warehouse's goods,
// the catalogue's services): what the vouchers read of them, handed over by their owners
// through the hooks Goods_Accounts and Service_Accounts for a list of codes at once.
#include <QMetaType>
#include <QString>
#include <vector>

namespace clinic::accounts::vouchers {

struct AccountSourceRow {
    qint64 code = 0;
    QString name;
    QString kol, goroh, moein, tafzil;   // code_kol, code_goroh, code_moein, code_tafzil as stored
};
// A code that several rows share comes as many times.
using AccountSourceRows = std::vector<AccountSourceRow>;

}  // namespace clinic::accounts::vouchers

Q_DECLARE_METATYPE(clinic::accounts::vouchers::AccountSourceRows)
