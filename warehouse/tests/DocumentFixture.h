/*
 * Seeds the rows that the document tests start from and gives them short calls for writing and
 * reading. SetUp fills the session state, then inserts stores, goods and parties through db; a
 * test then hands db and state to a DocumentStore. purchase5050 takes a document through that
 * store in order: header, lines, header save.
 */
#pragma once
// A database with goods, two stores, a supplier and a customer, and a user who may do
// everything in the warehouse; documents are written through DocumentStore.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/documents/Stock.h"

namespace clinic::test {

class DocumentFixture : public DbTest {
protected:
    // The base runs first because the inserts below go through its db. Stores 2 and 3 are added
    // here; store 1, the default of purchase5050, comes with the schema's own rows.
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Code_User = 7;
        state.Program_Name_User = "anbardar";
        state.Program_Tarikh = "1405/02/10";
        for (const char* r : {"ab_view_anbar", "ab_insert_anbar", "ab_edit_anbar", "ab_del_anbar",
                              "ab_sabate_sanad_anbar", "ab_hesabdari"})
            state.rights.insert(r, 1);
        db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (2, 'store two', 1)");
        db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (3, 'store three', 1)");
        goods(101, "gauze", 1500, 2000);
        goods(102, "syringe", 500, 800);
        party(1, "Daroo Pakhsh", "0012");
        party(2, "Customer", "0013");
    }
    // Prices are given in whole units. The group codes 4, 5 and 6 are fixed because a test expects
    // to find them copied onto a line.
    void goods(qint64 code, const QString& name, qint64 fi, qint64 fiForosh) {
        db.exec("INSERT INTO kala (code_kala, name_kala, code_unit, fi, fi_forosh, code_goroh_kala, code_tabagheh_kala,"
                " code_noa_kala) VALUES (?, ?, 1, ?, ?, 4, 5, 6)",
                {code, name, Money::whole(fi).toVariant(), Money::whole(fiForosh).toVariant()});
    }
    void party(qint64 code, const QString& name, const QString& tafzil) {
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (?, ?, ?)", {code, name, tafzil});
    }
    // Takes whole numbers only; a test that needs 2.5 or 3.25 overwrites qin or qout afterwards.
    static warehouse::LineInput line(qint64 kala, qint64 qin, qint64 qout, qint64 fi) {
        warehouse::LineInput in;
        in.codeKala = kala;
        in.codeUnit = 1;
        in.qin = Money::whole(qin);
        in.qout = Money::whole(qout);
        in.fi = Money::whole(fi);
        return in;
    }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toLongLong(); }
    Money amount(const QString& sql, const QVariantList& p = {}) { return Money::fromVariant(db.scalar(sql, p)); }
    // A purchase of 3 × 1500 and 1 × 500 with additions 100 and deductions 50: Kol 5050.
    qint64 purchase5050(warehouse::DocumentStore& s, qint64 store = 1) {
        const qint64 id = s.addHeader(1, "0012", store).id;
        s.appendLine(id, line(101, 3, 0, 1500));
        s.appendLine(id, line(102, 1, 0, 500));
        // Additions and deductions enter with the header save, after the lines have made Jam 5000.
        warehouse::HeaderValues v;
        v.tarikh = "1405/02/10";
        v.codeAnbar = store;
        v.codeTafzil = "0012";
        v.sharh = "x";
        v.ezaf = Money::whole(100);
        v.kasr = Money::whole(50);
        s.saveHeader(id, v);
        return id;
    }
};

}  // namespace clinic::test
