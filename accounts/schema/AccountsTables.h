#pragma once
#include "core/db/Database.h"

namespace clinic::accountsschema {

void paymentLinkTables(Database& db);
// The cheque register's full row, its payee list, and the deposit register's full row
// with the setting that obliges storing admission's deposit.
void chequeRegister(Database& db);
void depositRegister(Database& db);

}  // namespace clinic::accountsschema
