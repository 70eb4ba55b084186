#pragma once
// The Nosa workbooks: the voucher of system 3 or 4 in the columns Nosa imports (Acc, Det1 ..
// Det4, Deb, Des, Cre), the system's name row first.
#include "accounts/vouchers_nosa/BookWorkbook.h"

namespace clinic {
class Database;
}

namespace clinic::books {

DataTable nosaWorkbookTable(Database& db, int codeSystem);
// "nosa_karkerd_pezeshkan_<stamp>.xlsx" (system 3) or "nosa_karkerd_rozane<stamp>.xlsx" (4).
WorkbookResult writeNosaWorkbook(Database& db, int codeSystem);

}  // namespace clinic::books
