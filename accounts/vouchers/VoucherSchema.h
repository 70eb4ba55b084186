#pragma once
// The work table of the accounting link and its settings. Each build of a target system
// replaces that system's voucher lines; the name rows (radif 0) list the systems.
namespace clinic {
class Database;
}

namespace clinic::accounts::vouchers {

// link_hesabdari, its name rows, and the settingc columns: the chosen system, the web
// service's addresses and station, the left-out payment kinds and the accounts of the
// doctors' total and of the centre's income.
void voucherTables(Database& db);

}  // namespace clinic::accounts::vouchers
