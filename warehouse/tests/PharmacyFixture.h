/*
 * Builds the ready-made pharmacy that the sheet, month and search tests start from. SetUp lets
 * DbTest prepare the database first, then fills the application state and inserts the drugs. A
 * test then usually calls savedSheet, passes its code_noskheh to add, and reads the stored row
 * back through line and money. Everything goes through the shared db and state, so a test that
 * changes the date, a right or the department setting changes it for the calls that follow.
 */
#pragma once
// A pharmacy with department 9, insurer 2 and its catalogue of three drugs, a user holding
// the sheet rights, the working date 1403/02/10.
#include "core/testing/TestDatabase.h"
#include "warehouse/pharmacy/PharmacyLines.h"

namespace clinic::test {

inline Money W(qint64 whole) { return Money::whole(whole); }

class PharmacyTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh", "ab_insert_bimar"})
            state.rights.insert(r, 1);
        state.Program_Tarikh = "1403/02/10";
        state.Program_Code_User = 5;
        state.Program_Code_Shift = 1;
        // New sheets take their department from this setting; a test that wants a sheet of another
        // department changes it before savedSheet.
        db.exec("UPDATE setting SET code_bakhsh_darokhaneh = 9");
        // code, insurer, department, row number, link code, bar code, free price, patient, insurer share
        drug(101, 2, 9, 1, "50011", "6260000000011", 12000, 3000, 9000);
        // The insurer pays nothing here, so the patient's share is the whole 5400.
        drug(102, 2, 9, 2, "50012", "6260000000012", 5400, 5400, 0);
        drug(103, 2, 9, 3, "50013", "6260000000013", 7000, 2100, 4900);
    }
    void drug(qint64 code, qint64 insurer, qint64 dept, qint64 radif, const QString& link, const QString& bar,
              qint64 azad, qint64 bimar, qint64 bimeh) {
        // code_daro is fixed at 2, which the pending issue query counts on; a test that needs
        // subsidy or supplementary amounts updates the row afterwards.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, code_ertebat, barcode,"
                " code_daro, not_bimeh, r_azad, r_bimar, r_bimeh, r_takhfif, r_mabeh, r_yaraneh, r_mokammel, r_pezeshk)"
                " VALUES (?,?,?,?,?,?,?,2,0,?,?,?,0,0,0,0,0)",
                {code, "Drug " + QString::number(code), insurer, dept, radif, link, bar, W(azad).toVariant(),
                 W(bimar).toVariant(), W(bimeh).toVariant()});
    }
    warehouse::pharmacy::Sheet savedSheet(qint64 insurer = 2, qint64 patient = 0) {
        // newSheet gives no sheet without the ab_insert_noskheh right, so that right must be
        // granted here.
        warehouse::pharmacy::Sheet s = *warehouse::pharmacy::newSheet(db, state);
        s.code_bimeh = insurer;
        s.code_bimar = patient;
        EXPECT_EQ(warehouse::pharmacy::saveSheet(db, state, warehouse::pharmacy::Mode::Adding, s), QString());
        return s;
    }
    // Posts a new line, since code_morajeh stays unset, and returns its code. A refusal fails the
    // test but does not stop it: the caller then gets 0.
    qint64 add(qint64 sheet, qint64 drug, qint64 count, bool free = false) {
        warehouse::pharmacy::LineInput in;
        in.code_darman = drug;
        in.tedad = count;
        in.not_bimeh = free;
        const warehouse::pharmacy::LinePost p = warehouse::pharmacy::postLine(db, state, warehouse::pharmacy::Mode::Adding, sheet, in);
        EXPECT_TRUE(p.posted()) << p.refusal.toStdString();
        return p.codes.empty() ? 0 : p.codes.front();
    }
    Row line(qint64 code) { return db.first("SELECT * FROM morajeat WHERE code_morajeh = ?", {code}); }
    Money money(const Row& r, const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); }
};

}  // namespace clinic::test
