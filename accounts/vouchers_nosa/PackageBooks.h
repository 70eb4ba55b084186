#pragma once
// What the Nosa and Peyvast vouchers share: writing gathered lines only when every account
// was found, and writing a voucher's workbook only when the package has something to take.
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers/VoucherTargets.h"

#include <vector>

namespace clinic {
class DataTable;
}

namespace clinic::vouchers {
class AccountLookup;
}

namespace clinic::books {

// Refuses with everything the lookups missed (nothing written), else replaces the system's
// lines by these.
vouchers::VoucherResult writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                                      const vouchers::AccountLookup& lookup,
                                      const std::vector<vouchers::VoucherLine>& lines);

// Writes <prefix><stamp>.xlsx under Export/Link_Hesabdari, all cells text, only when the
// list has more than two rows; the written file, empty when nothing was written.
QString writePackageWorkbook(const DataTable& rows, const QString& prefix);

}  // namespace clinic::books
