#pragma once
// A few laboratory orders with their headers and result rows, for the worklist tests.
//   101  patient 1, turn 5, 1403/05/01: Ferritin (441, class 905), CBC (301, class 904)
//   102  patient 2, turn 6, 1403/05/01: FBS (1), BUN (7), both class 901
//   103  patient 3, turn 7, 1403/05/02: Ferritin
//   104  patient 1, turn 8, 1403/05/03: panel 300 with members CBC and PT (338), class 904
//   105  patient 2, turn 9, 1403/05/03: a Ferritin row of another patient (3)
//   106  patient 3, turn 9, 1403/05/04: urine test 500, class 906
//   107  no header, 1403/05/01: Ferritin
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class WorklistFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.exec("UPDATE setting SET code_bakhsh_azmayeshgah=4");
        db.exec("DELETE FROM gens");
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (1, 'Male'), (2, 'Female')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (1, 'Ali', 'Ahmadi'), (2, 'Sara', 'Karimi'), "
                "(3, 'Reza', 'Nouri')");
        const std::vector<std::pair<int, const char*>> names = {
            {441, "Ferritin"}, {301, "CBC"}, {338, "PT"}, {300, "Panel"}, {1, "FBS"}, {7, "BUN"}, {500, "Urine"}};
        int code = 1;
        for (const auto& [radif, name] : names)
            db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif) VALUES (?,?,?,?,?)",
                    {code++, name, 10, 4, radif});
        header(101, 1, 1, 30, "5");
        header(102, 2, 2, 25, "6");
        header(103, 3, 1, 40, "7");
        header(104, 1, 1, 30, "8");
        header(105, 2, 2, 25, "9");
        header(106, 3, 1, 40, "9");
        result(101, 1, "1403/05/01", 441, 441, 905);
        result(101, 1, "1403/05/01", 301, 301, 904);
        result(102, 2, "1403/05/01", 1, 1, 901);
        result(102, 2, "1403/05/01", 7, 7, 901);
        result(103, 3, "1403/05/02", 441, 441, 905);
        result(104, 1, "1403/05/03", 300, 301, 904);
        result(104, 1, "1403/05/03", 300, 338, 904);
        result(105, 3, "1403/05/03", 441, 441, 905);
        result(106, 3, "1403/05/04", 500, 500, 906);
        result(107, 1, "1403/05/01", 441, 441, 905);
    }
    void header(int code, int patient, int sex, int age, const char* turn) {
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_gens, sen, shomare_nobat) VALUES (?,?,?,?,?)",
                {code, patient, sex, age, turn});
    }
    void result(int code, int patient, const char* date, int parent, int child, int tabagheh) {
        db.exec("INSERT INTO natije_azmayeshat (code_noskheh, code_bimar, tarikh, parent_radif, child_radif, code_tabagheh) "
                "VALUES (?,?,?,?,?,?)",
                {code, patient, date, parent, child, tabagheh});
    }
};

}  // namespace clinic::test
