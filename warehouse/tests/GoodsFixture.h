#pragma once
// A small goods register: two stores, goods with lines in both, a line of a kind that does
// not count in stock, and a user with every warehouse right.
#include "core/testing/TestDatabase.h"
#include "core/money/Money.h"

namespace clinic::test {

class GoodsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Name_User = "tester";
        state.Program_Tarikh = "1403/01/15";
        state.Computer_Name = "ws1";
        for (const char* r : {"ab_insert_anbar", "ab_edit_anbar", "ab_del_anbar", "ab_view_anbar", "ab_tanzimat"})
            state.rights.insert(r, 1);
    }
    void store(qint64 code, const QString& name, bool active = true) {
        db.execute("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (?, ?, ?)", {code, name, active ? 1 : 0});
    }
    void goods(qint64 code, const QString& name, const QString& barcode = {}, double hade = 0) {
        db.execute("INSERT INTO kala (code_kala, name_kala, barcode, hade_taghaza) VALUES (?, ?, ?, ?)",
                   {code, name, barcode, hade});
    }
    // One line of document `doc`; the lines' own numbering is the documents' business.
    void line(qint64 doc, qint64 kala, qint64 anbar, const QString& qin, const QString& qout, const QString& fi,
              bool kardex = true, const QString& tarikh = "1403/01/01") {
        const int radif = db.scalar("SELECT COALESCE(MAX(radif), 0) + 1 FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {doc}).toInt();
        db.execute("INSERT INTO anbar_itm (ID_Anbar_Hdr, radif, Code_Kala, Code_Anbar, qin, qout, Fi, kardex, Tarikh) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {doc, radif, kala, anbar, Money::parse(qin).toSqlText(), Money::parse(qout).toSqlText(),
                    Money::parse(fi).toSqlText(), kardex ? 1 : 0, tarikh});
    }
    Money kalaMoney(qint64 code, const QString& column) {
        return Money::fromVariant(db.scalar("SELECT " + column + " FROM kala WHERE code_kala = ?", {code}));
    }
};

}  // namespace clinic::test
