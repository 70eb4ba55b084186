#pragma once
// A day of a small centre for the work summaries: two users' shifts of visit lines and
// ledger rows on 1405/02/10, a line of the day before, messages and booked appointments
// around the day. The tables other subsystems own get only the columns the summaries read.
#include "accounts/summaries/WorkSummary.h"
#include "core/calendar/CalendarYear.h"
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class WorkSummaryFixture : public DbTest {
protected:
    static constexpr const char* Day = "1405/02/10";
    static constexpr qint64 DeskDepartment = 9;

    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = Day;
        state.Program_Code_User = 4;
        state.Program_Code_Shift = 1;
        state.rights["ab_view_sarjame_darman_print"] = 1;
        QStringList visit = {"code_morajeh INTEGER NOT NULL", "tarikh VARCHAR(10)", "code_user_insert INTEGER",
                             "code_shift INTEGER", "code_bakhsh INTEGER", "code_darman INTEGER",
                             "code_pay INTEGER", "tedad_darman INTEGER DEFAULT 1"};
        for (const char* m : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_takhfif_p", "r_bed", "r_bes",
                              "r_mokammel", "r_yaraneh", "r_pezeshk"})
            visit << QString(m) + " {MONEY} DEFAULT 0 NOT NULL";
        schema::ensureTable(db, "morajeat", visit);
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL", "name_bakhsh VARCHAR(100)"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL", "name_darman VARCHAR(100)"});
        schema::ensureTable(db, "vaght_dehi", {"id {ID}", "tarikh VARCHAR(10)", "code_bimar INTEGER", "canceli INTEGER"});
        schema::ensureTable(db, "auto_sms", {"id {ID}", "tarikh VARCHAR(10)", "SendAnswer INTEGER DEFAULT 0"});
        schema::ensureColumns(db, "settinga", {"code_bakhsh_sandogh INTEGER"});
        schema::ensureSingleRow(db, "settinga");
        db.exec("UPDATE settinga SET code_bakhsh_sandogh=?", {DeskDepartment});
        ASSERT_TRUE(calendar::generateYear(db, "1405", 1).ok);
    }

    struct Visit {
        qint64 user, shift, bakhsh, darman, pay;
        const char *azad, *bimar, *bimeh, *bed, *bes;
        const char* tarikh = Day;
        qint64 tedad = 1;
    };
    void visit(const Visit& v) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_user_insert, code_shift, code_bakhsh, code_darman,"
                " code_pay, tedad_darman, r_azad, r_bimar, r_bimeh, r_bed, r_bes) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {++m_code, v.tarikh, v.user, v.shift, v.bakhsh, v.darman, v.pay, v.tedad, money(v.azad),
                 money(v.bimar), money(v.bimeh), money(v.bed), money(v.bes)});
    }
    struct Ledger {
        qint64 user, shift, pay, babat;
        const char *bed, *bes;
        int automatic = 0, hidden = 0;
    };
    void ledger(const Ledger& l) {
        db.exec("INSERT INTO hesab (tarikh, code_user_insert, code_shift, code_pay, code_babat, bed, bes, sabte_auto,"
                " adam_namayesh_dar_tafkik_be_hesab) VALUES (?,?,?,?,?,?,?,?,?)",
                {Day, l.user, l.shift, l.pay, l.babat, money(l.bed), money(l.bes), l.automatic, l.hidden});
    }
    static QVariant money(const char* text) { return Money::parse(text).toVariant(); }

    // The day: user 4 on shift 1 and user 5 on shift 2, and one line of the day before.
    void fillDay() {
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1, 'Dental'), (2, 'Lab'), (9, 'Desk')");
        db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (900, 'DeskPayment')");
        db.exec("INSERT INTO babat (code_babat, name_babat) VALUES (2, 'Rent'), (3, 'Supplies'), (4, 'Bank')");
        visit({4, 1, 1, 100, 1, "1000", "700", "300", "700", "700"});          // cash, paid in full
        visit({4, 1, 2, 200, 2, "2000", "2000", "0", "2000", "1500", Day, 2});  // cheque, part paid
        visit({4, 1, DeskDepartment, 900, 3, "0", "0", "0", "0", "400"});       // old debt paid by card
        visit({5, 2, DeskDepartment, 900, 1, "0", "0", "0", "0", "-250"});      // cash handed back
        visit({5, 2, 2, 200, 4, "500", "500", "0", "500", "-100"});             // refund kind on a payable line
        visit({4, 1, 1, 100, 1, "999", "999", "0", "999", "999", "1405/02/09"});
        ledger({4, 1, 1, 2, "300", "0"});                      // finance paid out
        ledger({4, 1, 5, 3, "0", "800"});                      // an expense payable
        ledger({5, 2, 1, 2, "5000", "0", 1});                  // the automatic income posting
        ledger({5, 2, 2, 4, "200", "0", 0, 1});                // kept out of the split by heading
        for (const auto& [tarikh, answer] : {std::pair{"1405/02/10", 1}, {"1405/02/10", 7}, {"1405/02/10", 0},
                                             {"1405/02/09", 1}})
            db.exec("INSERT INTO auto_sms (tarikh, SendAnswer) VALUES (?,?)", {tarikh, answer});
        for (const auto& [tarikh, bimar] : {std::pair{"1405/02/11", 5}, {"1405/02/11", 6}, {"1405/02/11", 0},
                                            {"1405/02/12", 7}, {"1405/02/14", 8}})
            db.exec("INSERT INTO vaght_dehi (tarikh, code_bimar) VALUES (?,?)", {tarikh, bimar});
    }

    qint64 m_code = 0;
};

}  // namespace clinic::test
