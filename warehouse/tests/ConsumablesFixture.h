#pragma once
// A consumables store on a fresh database: reception's tables as far as the store reads
// them (the visits' link codes and counts, the link-code list, departments, the catalogue's
// bar codes), and a user with the warehouse rights.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class ConsumablesFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Same types as reception's own tables.
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL PRIMARY KEY", "tarikh VARCHAR(10)",
                                             "code_ertebat VARCHAR(10)", "tedad_darman INTEGER"});
        schema::ensureTable(db, "list_code_ertebat", {"code_ertebat VARCHAR(10) NOT NULL PRIMARY KEY",
                                                      "name_darman VARCHAR(255) DEFAULT '' NOT NULL"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(100)",
                                             "active {FLAG} DEFAULT 1 NOT NULL"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL PRIMARY KEY",
                                             "code_ertebat VARCHAR(10) DEFAULT '0' NOT NULL",
                                             "barcode VARCHAR(50) DEFAULT '0' NOT NULL"});
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (3, 'اورژانس', 1)");
        state.Program_Code_User = 7;
        state.Program_Tarikh = "1405/02/10";
        for (const char* r : {"ab_view_anbar", "ab_insert_anbar", "ab_edit_anbar", "ab_del_anbar"}) state.rights[r] = 1;
    }
    void linkCode(const QString& code, const QString& name) {
        db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman) VALUES (?, ?)", {code, name});
    }
    void visit(const QString& code, const QString& day, qint64 count) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_ertebat, tedad_darman) VALUES (?, ?, ?, ?)",
                {++m_visit, day, code, count});
    }
    qint64 entry(const QString& code, const QString& day, qint64 count, qint64 out = 0) {
        return db.insertReturningId("INSERT INTO Vorod_Daro (Code_Ertebat, Tedad, Tedad_out, Tarikh) VALUES (?, ?, ?, ?)",
                                    {code, count, out, day}, "ID");
    }
    qint64 m_visit = 0;
};

}  // namespace clinic::test
