#pragma once
#include "core/db/Database.h"

namespace clinic::accounts::tables {

void paymentLinkTables(Database& db);
// The cheque register's full row, its payee list, and the deposit register's full row
// with the setting that obliges storing admission's deposit.
void chequeRegister(Database& db);
void depositRegister(Database& db);
// Card-terminal replies (pos_tarakonesh) with the workstation that received them and the
// payment line they were linked to, and the setting that lets the desk choose a terminal.
void terminalTransactions(Database& db);

}  // namespace clinic::accounts::tables
