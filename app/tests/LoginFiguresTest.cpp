// The figures the main window checks after login come from the desks that own the rows, as
// the program registers them: the latest data date is the latest of the visit lines, the
// patients' files, the image bank's pictures and the hospital bills.
#include "app/AllModules.h"
#include "core/app/PostLogin.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

class LoginFiguresTest : public test::DbTest {
protected:
    void SetUp() override {
        registerAllModules();
        DbTest::SetUp();
        state.db = &db;
    }
};
CLINIC_ON_ENGINES(LoginFiguresTest);

TEST_P(LoginFiguresTest, EveryOwnerOfDatedRowsIsAsked) {
    EXPECT_EQ(latestDataDate(state), "");
    struct Case { const char* insert; const char* latest; };
    const Case cases[] = {
        {"INSERT INTO bimaran (code_bimar, tarikh) VALUES (1, '1403/01/05')", "1403/01/05"},
        {"INSERT INTO morajeat (code_morajeh, tarikh) VALUES (1, '1403/02/01')", "1403/02/01"},
        {"INSERT INTO Bimaran_Image (code_bimar, tarikh) VALUES (1, '1403/03/01')", "1403/03/01"},
        {"INSERT INTO sorat_hesabe_bimarestan (tarikh) VALUES ('1403/04/01')", "1403/04/01"},
        {"INSERT INTO morajeat (code_morajeh, tarikh) VALUES (2, '1403/05/01')", "1403/05/01"},
        {"INSERT INTO Bimaran_Image (code_bimar, tarikh) VALUES (1, '1403/01/01')", "1403/05/01"},   // an earlier one
    };
    for (const Case& c : cases) {
        db.exec(c.insert);
        EXPECT_EQ(latestDataDate(state), c.latest) << c.insert;
    }
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, r_bes) VALUES (3, '1403/05/02', -10)");
    EXPECT_EQ(Tedad_Negetive_Payment(state, "1403/05/01", "1403/05/31"), 1);
}

}  // namespace
