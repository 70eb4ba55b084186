#pragma once
// A family and its insurers' ceiling periods, as the ceiling tests share them.
//   head 10 (national code 900) with dependants 11 and 12 (unid 900); 13 outside the family;
//   14 whose unid names nobody; 15 with a period of his own.
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class CeilingFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = state.Program_Tarikh_Shift = "1405/05/05";
        for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh"}) state.rights.insert(r, 1);
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (5, 'Insurer A'), (6, 'Insurer B')");
        db.exec("INSERT INTO nesbat (code_nesbat, name_nesbat) VALUES (1, 'Self'), (2, 'Child')");
        patient(10, "900", "", 1);
        patient(11, "901", "900", 2);
        patient(12, "902", "900", 2);
        patient(13, "903", "", 1);
        patient(14, "904", "777", 2);
        patient(15, "905", "", 1);
    }
    void patient(qint64 code, const char* meli, const char* unid, int relation) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_meli, unid, code_nesbat) VALUES (?,?,?,?,?,?)",
                {code, QString("N%1").arg(code), QString("F%1").arg(code), meli, unid, relation});
    }
    qint64 period(qint64 patient, qint64 insurer, const char* from, const char* to, qint64 ceiling, bool family) {
        return db.insertReturningId("INSERT INTO bimeh_bimar (code_bimar, code_bimeh, tarikh_shoro, tarikh_payan, "
                                    "saghf_bimeh, saghf_khanevadeh) VALUES (?,?,?,?,?,?)",
                                    {patient, insurer, from, to, Money::whole(ceiling).toVariant(), family ? 1 : 0},
                                    "code_bb");
    }
    void payment(qint64 code_bb, const char* day, qint64 amount) {
        db.exec("INSERT INTO bimeh_bimar_pardakhti (code_bb, pardakhti_bimeh, pardakhti_tarikh) VALUES (?,?,?)",
                {code_bb, Money::whole(amount).toVariant(), day});
    }
    int m_line = 0;
    // notClaimed: the line is not claimed from the insurer and does not count.
    void visit(qint64 patient, qint64 insurer, const char* day, qint64 share, bool notClaimed = false) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_bimeh, tarikh, r_bimeh, not_bimeh) "
                "VALUES (?,?,?,?,?,?)",
                {++m_line, patient, insurer, day, Money::whole(share).toVariant(), notClaimed ? 1 : 0});
    }
    // The family's year: a family period of 100,000 for insurer 5 with a payment of 15,000;
    // its claimed use 10,000 + 20,000 + 5,000 + 3,000.
    qint64 familyPeriod = 0, ownPeriod = 0;
    void familyYear() {
        familyPeriod = period(10, 5, "1405/01/01", "1405/12/29", 100000, true);
        payment(familyPeriod, "1405/05/01", 15000);
        period(10, 6, "1405/01/01", "1405/12/29", 40000, false);   // the head's alone
        period(12, 5, "1405/07/01", "1405/12/29", 20000, false);   // a dependant's own
        ownPeriod = period(15, 5, "1405/01/01", "1405/06/31", 50000, false);
        payment(ownPeriod, "1405/03/01", 2000);
        period(13, 6, "1405/01/01", "1405/12/29", 1000, false);
        visit(10, 5, "1405/02/01", 10000);
        visit(11, 5, "1405/02/01", 20000);
        visit(12, 5, "1405/02/01", 5000);
        visit(13, 5, "1405/02/01", 40000);             // not of the family
        visit(11, 5, "1405/03/01", 7000, true);        // not claimed from the insurer
        visit(11, 5, "1405/04/01", 3000);
        visit(11, 6, "1405/02/01", 9000);              // another insurer
        visit(10, 5, "1404/12/29", 8000);              // before the period
        visit(15, 5, "1405/02/01", 12000);
        visit(15, 5, "1405/07/01", 1000);              // after his period
        visit(13, 6, "1405/02/01", 5000);              // beyond his ceiling
    }
};

}  // namespace clinic::test
