/*
 * Sets up what the party tests share: a database, an application state pointing at it, a fixed
 * user and day, and the three register rights granted. Fixtures built on it call its SetUp first
 * and then add their own rows.
 */
#pragma once
// A database with a few parties and a user whose rights each test sets.
#include "core/testing/TestDatabase.h"
#include "core/db/Database.h"

namespace clinic::test {

class PartiesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Code_User = 3;
        state.Program_Tarikh = "1403/05/20";
        grant({"AB_insert_moshtari", "AB_edit_moshtari", "AB_del_moshtari"});
    }
    // Rights are keyed in lower case and a later grant replaces an earlier one, so a test
    // withdraws a right by passing false.
    void grant(const QStringList& rights, bool on = true) {
        for (const QString& r : rights) state.rights.insert(r.toLower(), on ? 1 : 0);
    }
    void party(qint64 code, const QString& name, const QString& mobil = {}, const QString& tel = {},
               const QString& tafzil = {}, int daraje = 0, const QString& tavalod = {}, const QString& barcode = {}) {
        // Inserted directly, past the register's rights and checks. An empty tafzil becomes the
        // code, so party 5 gets "5".
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, Mobil, Tel, code_tafzil, daraje, tarikh_tavalod, "
                "barcode, tarikh) VALUES (?,?,?,?,?,?,?,?,?)",
                {code, name, mobil, tel, tafzil.isEmpty() ? QString::number(code) : tafzil, daraje, tavalod, barcode,
                 "1403/01/01"});
    }
    QList<qint64> codes(const Rows& rows) const {
        QList<qint64> out;
        for (const Row& r : rows) out << r.integer("code_moshtari");
        return out;
    }
};

}  // namespace clinic::test
