#pragma once
// The Peyvast workbook: the lines of system 5 under the Persian titles the package imports.
#include "accounts/vouchers_nosa/BookWorkbook.h"

namespace clinic {
class Database;
}

namespace clinic::books {

DataTable peyvastWorkbookTable(Database& db);
// "peyvast_kakerd_<stamp>.xlsx".
WorkbookResult writePeyvastWorkbook(Database& db);

}  // namespace clinic::books
