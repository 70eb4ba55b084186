/*
 * SetUp fills the desk state and inserts rows under fixed codes, and the derived tests refer to
 * those codes, so a changed code or price here shifts expected figures elsewhere. Amounts enter
 * the SQL through m() as Money variants. planLine stores its lines through newLine and insertLine
 * instead of raw SQL, and count() reads the outcome back from the same db.
 */
#pragma once
// A plan desk on a fresh database: a dentist with the plan's and admission's rights, one
// doctor, two patients, two services of the catalogue and the working date.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"
#include "dental/plan/PlanStore.h"
#include "reception/admission/AdmissionServices.h"

namespace clinic::test {

class PlanTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        reception::admission::resetServices();
        // User 3, shift 1 and shobeh 2 differ from one another, so a visit line that swapped two
        // of these columns would fail the transfer test.
        state.Program_Code_User = 3;
        state.Program_Code_Shift = 1;
        state.Program_code_shobeh = 2;
        state.Program_Tarikh = "1404/02/10";
        state.Computer_Name = "desk-1";
        for (const char* r : {"show_paziresh", "ab_insert_darman", "ab_edit_darman", "ab_insert_tarhe_darman_s",
                              "ab_edit_tarhe_darman_s", "ab_del_tarhe_darman_s", "ab_taeid_tarhe_darman_s",
                              "ab_b_taeid_tarhe_darman_s"})
            state.rights.insert(r, 1);
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, code_takhasos) VALUES (5,'Dr A',1,40,2)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (100,'Ali','Rezaei',1,2)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (101,'Sara','Ahmadi',1,2)");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (2,'Tamin')");
        // Service 7: every share of its own, so a column mixed up shows.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, r_azad, r_bimar, r_bimeh,"
                " r_pezeshk, r_mokammel, r_yaraneh, r_takhfif, r_mabeh, meghdar) VALUES (7,'Filling',2,1,?,?,?,?,?,?,?,?,30)",
                {m("1000"), m("300"), m("700"), m("400"), m("50"), m("20"), m("10"), m("5")});
        // The patient's share is the whole price and the other shares are left out, so the payable
        // is 5000. Together with 225 for service 7 that makes the 5225 the basket test expects.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, r_azad, r_bimar, r_bimeh, meghdar)"
                " VALUES (8,'Crown',2,1,?,?,?,60)", {m("5000"), m("5000"), m("0")});
    }
    static QVariant m(const char* text) { return Money::parse(text).toVariant(); }
    // A stored plan line of the patient, priced by hand.
    qint64 planLine(qint64 bimar, const char* rBed, bool done = false, bool selected = false, qint64 darman = 7) {
        dental::plan::PlanLine l = dental::plan::newLine(state, bimar);
        l.set("code_darman", darman);
        l.set("code_pezeshk", 5);
        l.set("code_bimeh", 2);
        l.set("code_bakhsh", 1);
        l.set("tedad_darman", 1);
        // One amount goes into r_azad, r_bimar and r_bed, with no catalogue pricing, so "250"
        // totals to 250 in all three columns whatever the service costs.
        l.setMoney("r_azad", Money::parse(rBed));
        l.setMoney("r_bimar", Money::parse(rBed));
        l.setMoney("r_bed", Money::parse(rBed));
        l.set("done", done ? 1 : 0);
        l.set("selected", selected ? 1 : 0);
        return dental::plan::insertLine(db, l);
    }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toLongLong(); }
};

}  // namespace clinic::test
