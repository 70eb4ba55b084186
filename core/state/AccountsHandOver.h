#pragma once
// What the accounts desk's pickers and vouchers hand each other through the program state.
// 0 / empty means nothing was chosen.
#include "core/money/Money.h"
#include <QString>

namespace clinic {

struct AccountsHandOver {
    bool Bed_Bes_Bedehkar = true;        // the voucher window's side: true debit, false credit
    QString Code_Tafzil_Entekhabi;       // the party picker's detail code
    Money Mablagh_Bed_Bes;               // the debit voucher's total, for the matching credit
    QString Moshtari_Jostejo;            // the party picker's search, while it is open
    QString Name_Moshtari_Entekhabi;     // the party picker's name
    QString Sharh_Bed_Bes;               // the debit voucher's description
    qint64 Shomare_Sanad_Bed_Bes = 0;    // the debit voucher's number
    qint64 Tag_F_Bedehkaran = 0;         // the balance list's side: 0 debtors, 10 creditors
    QString Tarikh_Bed_Bes;              // the debit voucher's date
};

}  // namespace clinic
