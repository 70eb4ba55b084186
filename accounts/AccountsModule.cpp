#include "accounts/AccountsModule.h"
#include "accounts/schema/AccountsTables.h"
#include "core/db/Schema.h"

namespace clinic {

void registerAccountsModule() {
    schema::registerMigrations("accounts", {
        {1, "cheques and bank deposits of visit lines", accountsschema::paymentLinkTables},
        {10, "cheque register: full cheque row and payee list", accountsschema::chequeRegister},
        {11, "bank deposit register: full deposit row and its storing obligation", accountsschema::depositRegister},
    });
}

}  // namespace clinic
