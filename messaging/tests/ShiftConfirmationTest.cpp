// The end-of-shift and end-of-day confirmation goes to the manager through the configured
// provider at once; a provider that cannot be reached stops none of the queueing.
#include "core/db/Schema.h"
#include "messaging/generators/ManagerGenerators.h"
#include "messaging/tests/SmsSendTestFixture.h"

using namespace clinic;
using namespace clinic::messaging;

namespace {

class ShiftConfirmationTest : public test::SmsSendTest {};
CLINIC_ON_ENGINES(ShiftConfirmationTest);

TEST_P(ShiftConfirmationTest, ConfirmationThroughTheProviderThenTheRows) {
    schema::ensureTable(db, "morajeat", {"code_morajeh {ID}", "tarikh VARCHAR(10)", "r_bes {MONEY} DEFAULT 0",
                                         "r_bimeh {MONEY} DEFAULT 0", "code_shift INTEGER", "code_pay INTEGER"});
    // One visit of 30000 in shift 1, the same shift as in state below. It is the amount the day's
    // report shows at the end.
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, r_bes, code_shift, code_pay) VALUES (1, ?, 30000, 1, 1)", {Today});
    setSetting(db, "setting", "SMS_Number_Manager", "09120000000");
    state.Program_Code_Shift = 1;
    state.Program_Name_User = "ali";

    EXPECT_EQ(Add_List_Auto_SMS_Payan_Shift(db, state, Clock::now()), 2);
    // These two are ASSERTs because the lines after them read the first send and the last status,
    // which must exist.
    ASSERT_EQ(standin.sends().size(), 1);
    EXPECT_EQ(standin.sends()[0].fields.value("to"), "09120000000");
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("   تاييده پايان شيفت كاري  ")));

    // With the provider stopped the confirmation cannot go out, yet the day's report still returns
    // 1 and its row is queued.
    standin.stop();
    EXPECT_EQ(Add_List_Auto_SMS_Payan_Roz(db, state, Clock::now()), 1);
    // The day's row carries shift -1, which tells it apart from rows of a real shift such as 1.
    // Its text, with the closing comma, is compared whole.
    EXPECT_EQ(db.scalar("SELECT SMS_MSG FROM auto_sms WHERE code_shift=-1").toString(), "Daryafti Koli=30000,1403/05/10,");
}

}  // namespace
