#pragma once
// A database with the two registers, the visit and patient columns a hand-over reads, and
// a cashier logged in on a working date and shift.
#include "core/db/Schema.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class RegistersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Code_User = 5;
        state.Program_Tarikh = "1403/02/10";
        state.Program_Code_Shift = 2;
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER",
                                             "r_bes {MONEY} DEFAULT 0 NOT NULL"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL", "name VARCHAR(50)", "famil VARCHAR(50)"});
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (70, 'Sara', 'Amini')");
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, r_bes) VALUES (900, 70, 1250000.5)");
    }
    void grantAll() {
        for (const char* r : {"ab_insert_cheque", "ab_edit_cheque", "ab_del_cheque", "ab_report_cheque",
                              "ab_insert_variz_be_hesab", "ab_edit_variz_be_hesab", "ab_del_variz_be_hesab",
                              "ab_report_variz_be_hesab"})
            state.rights.insert(r, 1);
    }
};

}  // namespace clinic::test
