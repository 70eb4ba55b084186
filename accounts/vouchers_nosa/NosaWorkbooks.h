#pragma once
// The Nosa workbooks: the voucher of system 3 or 4 in the columns Nosa imports (Acc, Det1 ..
// Det4, Deb, Des, Cre), the system's name row first.
#include "core/export/DataTable.h"

namespace clinic::accounts::books {

DataTable nosaWorkbookTable(Database& db, int codeSystem);
// "nosa_karkerd_pezeshkan_<stamp>.xlsx" (system 3) or "nosa_karkerd_rozane<stamp>.xlsx" (4);
// the written file, empty when the list had two rows or fewer or could not be written.
QString writeNosaWorkbook(Database& db, int codeSystem);

}  // namespace clinic::accounts::books
