#pragma once
// The Peyvast workbook: the lines of system 5 under the Persian titles the package imports.
#include "core/export/DataTable.h"

namespace clinic::accounts::books {

DataTable peyvastWorkbookTable(Database& db);
// "peyvast_kakerd_<stamp>.xlsx"; the written file, empty when the voucher had two lines or
// fewer or the file could not be written.
QString writePeyvastWorkbook(Database& db);

}  // namespace clinic::accounts::books
