/*
 * Sets up the tables and indexes behind cheques, bank deposits, payees and card-terminal replies.
 * paymentLinkTables gives Cheque and Variz_Be_Hesab_Banki their basic columns, and chequeRegister
 * and depositRegister widen those same two tables without repeating columns such as mablagh.
 * terminalTransactions stands apart with a table of its own. Dates are kept as text, and {ID},
 * {MONEY} and {STAMP} are tokens for the schema helpers rather than SQL types.
 */
#include "accounts/schema/AccountsTables.h"
#include "core/db/Schema.h"

namespace clinic::accounts::tables {

void paymentLinkTables(Database& db) {
    // An insert that leaves out the visit, patient or amount stores 0, not NULL, so sums and
    // equality tests on these columns need no NULL handling.
    schema::ensureTable(db, "Cheque", {
        "id {ID}",
        "code_morajeh INTEGER DEFAULT 0 NOT NULL",
        "code_bimar INTEGER DEFAULT 0 NOT NULL",
        "tarikh VARCHAR(10)",
        "mablagh {MONEY} DEFAULT 0 NOT NULL",
    });
    schema::ensureIndex(db, "ix_cheque_code_morajeh", "Cheque", "code_morajeh");
    schema::ensureTable(db, "Variz_Be_Hesab_Banki", {
        "id {ID}",
        "code_morajeh INTEGER DEFAULT 0 NOT NULL",
        "code_bimar INTEGER DEFAULT 0 NOT NULL",
        "tarikh VARCHAR(10)",
        "mablagh {MONEY} DEFAULT 0 NOT NULL",
    });
    schema::ensureIndex(db, "ix_variz_code_morajeh", "Variz_Be_Hesab_Banki", "code_morajeh");
}

void chequeRegister(Database& db) {
    // Unlike the link columns, these accept NULL, even the codes that default to 0, so readers
    // have to expect it.
    schema::ensureColumns(db, "Cheque", {
        "sarresid VARCHAR(10)", "code_bank INTEGER DEFAULT 0", "shobeh VARCHAR(50)", "shomareh VARCHAR(50)",
        "shomareh_sanad VARCHAR(50)", "vajh VARCHAR(50)", "sharh VARCHAR(50)", "code_noa INTEGER DEFAULT 0",
        "code_moshtary INTEGER DEFAULT 0", "code_vazeiat INTEGER DEFAULT 0", "code_user_insert INTEGER",
        "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}", "code_sandogh INTEGER",
        "code_shift INTEGER",
    });
    // The opening list (a user's cheques of the day) and the due-date alarm read these.
    schema::ensureIndex(db, "ix_cheque_user_tarikh", "Cheque", "code_user_insert, tarikh");
    schema::ensureIndex(db, "ix_cheque_sarresid", "Cheque", "sarresid");
    schema::ensureTable(db, "darvajh", {"code_darvajh {ID}", "name_darvajh VARCHAR(50)"});
}

void depositRegister(Database& db) {
    schema::ensureColumns(db, "Variz_Be_Hesab_Banki", {
        "code_bank INTEGER DEFAULT 0", "shomareh_kart VARCHAR(20)", "shomareh_hesab VARCHAR(20)", "sharh VARCHAR(50)",
        "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}",
        "code_sandogh INTEGER", "code_shift INTEGER",
    });
    // This follows the column step because code_user_insert is added there. With the user first,
    // the index serves one user's dates, not a date across users.
    schema::ensureIndex(db, "ix_variz_user_tarikh", "Variz_Be_Hesab_Banki", "code_user_insert, tarikh");
}

void terminalTransactions(Database& db) {
    // A reply starts with code_morajeh 0, and NOT NULL keeps it findable by an equality test.
    schema::ensureTable(db, "pos_tarakonesh", {
        "id {ID}",
        "tarikh VARCHAR(10)",
        "sh_kart VARCHAR(50)",
        "mablagh {MONEY} DEFAULT 0 NOT NULL",
        "sdate VARCHAR(50)",
        "computer_name VARCHAR(100)",
        "stamp {STAMP}",
        "code_morajeh INTEGER DEFAULT 0 NOT NULL",
    });
    // A payment line looks for this workstation's oldest unlinked reply of its amount.
    schema::ensureIndex(db, "ix_pos_tarakonesh_pending", "pos_tarakonesh", "computer_name, code_morajeh, mablagh");
}

}  // namespace clinic::accounts::tables
