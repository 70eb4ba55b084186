/*
 * Seeds a database test with two doctors and five sheets, and sets the date, user and shift of the
 * program state before each test. Tests derive from it, read the sheets through db, and call
 * addLine when they need lines, which the setup does not add. Expected codes and sums in the tests
 * are worked out from these rows, so a changed value here changes them.
 */
#pragma once
// A handful of sheets that differ in every column the registry filters on.
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class RegistryFixture : public DbTest {
protected:
    void SetUp() override {
        // db and state come from the base class, so its setup runs before either is used.
        DbTest::SetUp();
        state.Program_Tarikh = "1402/05/20";
        state.Program_Code_User = 1;
        state.Program_Name_User = "clerk";
        state.Program_Name_Shift = "عصر";
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, darsad) VALUES (?, ?, ?)", {10, "doc ten", 30.0});
        // Doctor 12 of sheet 4 gets no row, so looking up that name finds nothing.
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, darsad) VALUES (?, ?, ?)", {11, "doc eleven", 0.0});
        // code, sheet date, admission date, doctor, insurer, department, speciality, shift, user, kind, totals
        struct S { int code; const char* date; const char* admitted; QVariant doctor; int insurer, dept, spec, shift, user, kind;
                   int total, insurerShare, patientShare; };
        const S sheets[] = {
            {1, "1402/05/01", "1402/05/02", 10, 5, 1, 7, 2, 1, 2, 1000, 700, 300},
            {2, "1402/05/10", "1402/05/10", 11, 6, 2, 8, 3, 2, 21, 2000, 1400, 600},
            {3, "1402/06/01", "1402/05/31", 10, 5, 3, 7, 1, 1, 2, 500, 350, 150},
            {4, "1402/05/15", "1402/05/15", 12, 7, 1, 8, 2, 2, 2, 1500, 1000, 500},
            {5, "1402/05/20", "1402/05/25", QVariant(), 5, 2, 9, 3, 3, 2, 250, 175, 75},
        };
        // radif is 6 - code, so sheet 1 gets 5 and sheet 5 gets 1: ordering by row number reverses
        // the code order. The empty QVariant of sheet 5 is stored as NULL.
        for (const S& s : sheets)
            db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, tarikh, code_pezeshk, code_bimeh, code_bakhsh, "
                       "code_takhasos, code_shift, code_user_insert, code_noa_khadamat, r_noskheh, r_bimeh, r_bimar, "
                       "code_bimar, radif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {s.code, s.date, s.admitted, s.doctor, s.insurer, s.dept, s.spec, s.shift, s.user, s.kind, s.total,
                        s.insurerShare, s.patientShare, 100 + s.code, 6 - s.code});
    }
    // The patient code follows the sheet's own, 100 + code, and the amounts are fixed, so lines of
    // one sheet differ only in code_morajeh.
    void addLine(qint64 code, qint64 sheet) {
        db.execute("INSERT INTO morajeat (code_morajeh, code_noskheh, code_bimar, tarikh, r_azad, r_bimeh, r_bimar) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {code, sheet, 100 + sheet, "1402/05/20", 900, 600, 300});
    }
    qint64 auditRows() { return db.scalar("SELECT COUNT(*) FROM List_Del_Edit").toLongLong(); }
};

}  // namespace clinic::test
