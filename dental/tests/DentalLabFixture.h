/*
 * Gives the laboratory tests one known starting state and short ways to build on it. SetUp seeds
 * the tables and takes over the shared prompts, which TearDown hands back. Orders are made through
 * the real newOrder, chooseTariff and saveOrder calls, so their charges are computed rather than
 * written by hand. The failure triggers let a test break a single write and see what is rolled
 * back.
 */
#pragma once
// A database with two laboratories, a tariff list, a patient's visit line and the prompts
// of the laboratory windows answered by the test.
#include "core/testing/TestDatabase.h"
#include "dental/lab/LabOrders.h"
#include "dental/lab/LabTariffs.h"
#include "dental/lab_ui/LabPrompts.h"
#include "reception/visit/VisitLine.h"

namespace clinic::test {

class DentalLabTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1405/02/10";
        state.Program_Code_User = 1;
        for (const char* r : {"ab_tarif_tarefeh_labratvar", "ab_insert_labratvar", "ab_edit_labratvar",
                              "ab_del_labratvar", "AB_insert_hesab"})
            state.rights.insert(QString(r).toLower(), 1);
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, daraje) VALUES "
                "(7, 'Lab A', '3007', 2), (8, 'Lab B', '3008', 2), (9, 'Supplier', '3009', 1)");
        // The largest code, 5, belongs to laboratory 8, and 3 and 4 are free; the tariff tests
        // count on both.
        db.exec("INSERT INTO Tarefeh_Labratvar (code_tarefeh, name_tarefeh, code_moshtari, mablagh) VALUES "
                "(1, 'crown', 7, 150000), (2, 'bridge_50%', 7, 90000), (5, 'crown', 8, 120000)");
        // A code_labratvar of 0 means the line has no order yet.
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_pezeshk, code_darman, code_dastyar, code_labratvar) "
                "VALUES (41, 100, 5, 77, 3, 0)");
        dental::lab::prompts().ask = [this](QWidget*, const QString& q) { asked << q; return answer; };
        dental::lab::prompts().tell = [this](QWidget*, const QString& t) { told << t; };
    }
    void TearDown() override {
        dental::lab::prompts() = saved;
        DbTest::TearDown();
    }
    // Makes every INSERT or UPDATE (event) on the table fail, on either engine.
    void failOn(const QString& table, const QString& event) {
        const QString name = "fail_" + table + "_" + event.toLower();
        // SQLite takes the refusal inside the trigger body, while PostgreSQL needs a trigger
        // function, created before the trigger that names it.
        if (db.engine() == Engine::Sqlite) {
            db.exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            db.exec("CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                    "LANGUAGE plpgsql");
            db.exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " +
                    name + "()");
        }
    }
    void stopFailing(const QString& table, const QString& event) {
        const QString name = "fail_" + table + "_" + event.toLower();
        // PostgreSQL trigger names belong to a table, so the drop has to name it.
        db.exec(db.engine() == Engine::Sqlite ? "DROP TRIGGER " + name : "DROP TRIGGER " + name + " ON " + table);
    }
    reception::visit::VisitLine line(qint64 code = 41) {
        return reception::visit::VisitLine::fromRow(db.first("SELECT * FROM morajeat WHERE code_morajeh = ?", {code}));
    }
    // A saved order of laboratory `lab`, finished or not, with an invoice number and alarm date.
    qint64 order(qint64 lab, bool finished, qint64 invoice, const QString& alarm, qint64 count = 1, qint64 tariff = 1) {
        dental::lab::Order o = dental::lab::newOrder(state, line());
        // The count goes in before the tariff, because chooseTariff works out the charge from it:
        // 2 of tariff 1 give 2 x 150,000 = 300,000.
        o.insert("tedad", count);
        dental::lab::chooseTariff(db, o, lab, tariff);
        o.insert("etmam", finished ? 1 : 0);
        o.insert("sh_factor", invoice);
        o.insert("tarikh_alarm", alarm);
        // The delivery date equals the alarm date, so a filter on either finds the same orders.
        o.insert("taikh_tahvil", alarm);
        // No link writer is passed, so one visit line can serve for many orders.
        return dental::lab::saveOrder(db, state, o, true).code;
    }
    QStringList asked, told;
    bool answer = true;
    dental::lab::Prompts saved = dental::lab::prompts();
};

}  // namespace clinic::test
