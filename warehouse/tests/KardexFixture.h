#pragma once
// A small warehouse for the stock card and report tests: goods, stores and lines written
// straight into the tables (the document desk is not what is under test here).
#include "core/db/Schema.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class KardexTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.exec("DELETE FROM anbar");   // two stores of our own instead of the seeded one
        db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (1, 'main', 1), (2, 'second', 1)");
        state.Program_Tarikh = "1403/05/10";
        state.rights.insert("ab_view_anbar", 1);
    }
    void goods(qint64 code, const QString& name, int hade = 0, int maxT = 0, int goroh = 0, int tabagheh = 0) {
        db.exec("INSERT INTO kala (code_kala, name_kala, hade_taghaza, max_taghaza, code_goroh_kala,"
                " code_tabagheh_kala) VALUES (?,?,?,?,?,?)",
                {code, name, hade, maxT, goroh, tabagheh});
    }
    // One line; returns its id. kind 1 in, 2 out, 3 opening.
    qint64 line(qint64 kala, qint64 anbar, const QString& tarikh, const QString& qin, const QString& qout,
                int kind = 1, bool kardex = true, const QString& exp = {}, const QString& fi = "0") {
        ++m_radif;
        const Money q = Money::parse(qin.isEmpty() ? "0" : qin), o = Money::parse(qout.isEmpty() ? "0" : qout);
        const Money f = Money::parse(fi);
        return db.insertReturningId(
            "INSERT INTO anbar_itm (ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Anbar, Code_Noa_Anbar, radif, Code_Kala,"
            " qin, qout, Fi, Jam, kardex, Exp_Tarikh, Code_Tafzil) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')",
            {tarikh, anbar, kind, m_radif, kala, q.toVariant(), o.toVariant(), f.toVariant(),
             (q + o).times(f).toVariant(), kardex ? 1 : 0, exp},
            "ID_Anbar_Itm");
    }
    Money stored(qint64 id) {
        return Money::fromVariant(db.scalar("SELECT mandeh FROM anbar_itm WHERE ID_Anbar_Itm=?", {id}));
    }
    static Money q(const char* t) { return Money::parse(QString::fromLatin1(t)); }
    int m_radif = 0;
};

}  // namespace clinic::test
