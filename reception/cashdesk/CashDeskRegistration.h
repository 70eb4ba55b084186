#pragma once
// The cash desk's tables and its window under the main menu's entry.
namespace clinic {
class Database;
}

namespace clinic::reception::cashdesk {

// The desk's switches: the lists shown, the department proposed for a debtor, prepayments,
// and the pay kind proposed for the next payment.
void cashDeskSettings(Database& db);
// TF_Sandogh as the single-instance child the catalog's entry opens.
void registerCashDesk();

}  // namespace clinic::reception::cashdesk
