/*
 * Checks digit grouping and the integer test as plain functions, then the one-value lookups and
 * the reception hooks against a test database. The fixture creates two tables with one row each
 * and collects notices in a list, so a lookup can be shown to stay quiet. The hooks outlive a
 * test, so the one that replaces them resets them before and after.
 */
#include "core/db/Schema.h"
#include "core/log/Notice.h"
#include "core/lookup/Lookups.h"
#include "core/module/ReceptionHooks.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

TEST(RaghamBandi, GroupsDigitsWithTheSignOutside) {
    // Groups are counted from the right and the sign is left out of the count: counting it would
    // turn -123456 into "-,123,456". A fraction is not grouped, and empty text reads as "0".
    const std::vector<std::pair<QString, QString>> cases = {
        {"", "0"}, {"1", "1"}, {"123", "123"}, {"1234", "1,234"}, {"12345", "12,345"}, {"123456", "123,456"},
        {"1234567", "1,234,567"}, {"123456789012", "123,456,789,012"}, {"1234567890123", "1,234,567,890,123"},
        {"-123", "-123"}, {"-1234", "-1,234"}, {"-123456", "-123,456"}, {"+1000", "+1,000"},
        {"1234567.5", "1,234,567.5"}, {"-0", "-0"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Ragham_Bandi(in), out) << in.toStdString();
}

TEST(IsInteger, ThirtyTwoBitRange) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"0", true}, {"42", true}, {"-2147483648", true}, {"2147483647", true}, {"2147483648", false},
        {"", false}, {"12a", false}, {"a12", false}, {"1.5", false},
        // Persian and Arabic-Indic digits are the same digits, with the same limits.
        {"۴۲", true}, {"٤٢", true}, {"-۷", true}, {"۲۱۴۷۴۸۳۶۴۸", false}, {"۱.۵", false}, {"۱۲a", false},
        {"۱٢3", true},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Is_Integer(in), out) << in.toStdString();
}

class LookupsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        notice::setSink([this](const QString& t) { notices << t; });
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL", "name_pezeshk VARCHAR(50)",
                                              "mobil VARCHAR(20)"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL", "name_bakhsh VARCHAR(50)"});
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, mobil) VALUES (7, 'dr', '0935')");
        db.execute("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1, 'one')");
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it is taken off before the fixture and its
        // list are destroyed.
        notice::setSink({});
        DbTest::TearDown();
    }
    QStringList notices;
};

TEST_P(LookupsTest, OneValueLookups) {
    EXPECT_EQ(Mobile_Pezeshk_With_Code(db, 7), "0935");
    EXPECT_EQ(Name_Pezeshk_With_Code(db, 7), "dr");
    EXPECT_EQ(Name_Bakhsh_With_Code(db, 1), "one");
    // No row has code 2: the answer is an empty string, and the next check shows that no notice
    // was raised.
    EXPECT_EQ(Name_Bakhsh_With_Code(db, 2), "");
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(LookupsTest, ReceptionHooksDefaultToNothing) {
    resetReceptionHooks();
    Add_mablagh_takhfif_tavalod(db, state, "1405/01/01");
    Add_Record_Hedyeh_Morajeat(db, state, {});
    EXPECT_EQ(Sabt_Daem_Morajeat(db, state), 0);
    EXPECT_EQ(Bedehi_Bimar(db, 1), Money());
    // Code 3 must come back as 30, which shows that the argument reaches the hook and its result
    // returns.
    receptionHooks().bedehiBimar = [](Database&, qint64 code) { return Money::whole(code * 10); };
    receptionHooks().sabtDaemMorajeat = [](Database&, AppState&) { return 4; };
    EXPECT_EQ(Bedehi_Bimar(db, 3), Money::whole(30));
    EXPECT_EQ(Sabt_Daem_Morajeat(db, state), 4);
    resetReceptionHooks();
}

CLINIC_ON_ENGINES(LookupsTest);

}  // namespace
