#pragma once
// What the Nosa and Peyvast vouchers share: writing gathered lines only when every account
// was found, and writing a voucher's workbook only when the package has something to take.
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers/VoucherTargets.h"

#include <vector>

namespace clinic {
class DataTable;
}

namespace clinic::accounts::vouchers {
class AccountLookup;
}

namespace clinic::accounts::books {

// Refuses with everything the lookups missed (nothing written), else replaces the system's
// lines by these.
accounts::vouchers::VoucherResult writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                                      const accounts::vouchers::AccountLookup& lookup,
                                      const std::vector<accounts::vouchers::VoucherLine>& lines);

// Writes <prefix><stamp>.xlsx under Export/Link_Hesabdari, all cells text, only when the
// list has more than two rows; the written file, empty when nothing was written.
QString writePackageWorkbook(const DataTable& rows, const QString& prefix);

}  // namespace clinic::accounts::books
