/*
 * Checks appending to the ledger and reading back: rows go in through appendLedgerRow and are then
 * fetched with ledgerRow or counted. The expected date, user, shift and insert time come from the
 * session state and the fixed clock prepared before each test. Refusals are checked by exception
 * and by row count, so a throw that still left a row behind would show.
 */
#include "accounts/tests/LedgerFixture.h"
#include "core/errors/InputError.h"

using namespace clinic;
using namespace clinic::accounts;

namespace {

class LedgerAppendTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // These differ from the fixture's user 4, shift 1 and 11:00, and must follow the base
        // SetUp, which would overwrite them.
        state.Program_Code_User = 7;
        state.Program_Code_Shift = 2;
        Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(9, 30)));
    }
    qint64 count() { return db.scalar("SELECT COUNT(*) FROM hesab").toLongLong(); }
};
CLINIC_ON_ENGINES(LedgerAppendTest);

TEST_P(LedgerAppendTest, RowIsWrittenWholeAndReadBackById) {
    LedgerRow row;
    row.codeTafzil = "0012";
    row.bes = Money::parse("1250000.5");
    row.sharh = "لابراتوار";
    row.codeHesab = 31;
    row.codeFac = 0;
    const qint64 id = appendLedgerRow(db, state, row);
    ASSERT_GT(id, 0);
    const auto back = ledgerRow(db, id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->tarikh, "1405/02/10");          // the working date when none is given
    EXPECT_EQ(back->codeTafzil, "0012");            // a leading zero survives: the code is text
    EXPECT_EQ(back->bes, Money::parse("1250000.5"));
    EXPECT_EQ(back->bed, Money());
    EXPECT_EQ(back->codeHesab, 31);
    EXPECT_EQ(back->codeUserInsert, 7);
    EXPECT_EQ(back->codeShift, 2);
    EXPECT_EQ(back->insertTime, QDateTime(QDate(2026, 4, 30), QTime(9, 30)));
    EXPECT_FALSE(ledgerRow(db, id + 1000).has_value());
}

TEST_P(LedgerAppendTest, AmountsNotOnePositiveSideAreRefused) {
    struct Case { const char* bed; const char* bes; bool ok; };
    // One side must be above zero and the other exactly zero: -10/20 fails although its credit
    // alone would pass, and 0.0001 must not be rounded away before the check.
    const Case cases[] = {
        {"0", "0", false}, {"-5", "0", false}, {"0", "-1", false}, {"10", "10", false},
        {"-10", "20", false}, {"0.0001", "0", true}, {"0", "3", true},
    };
    for (const Case& c : cases) {
        LedgerRow row;
        row.codeTafzil = "5";
        row.bed = Money::parse(c.bed);
        row.bes = Money::parse(c.bes);
        const qint64 before = count();
        if (c.ok) {
            EXPECT_GT(appendLedgerRow(db, state, row), 0) << c.bed << "/" << c.bes;
            EXPECT_EQ(count(), before + 1);
        } else {
            EXPECT_THROW(appendLedgerRow(db, state, row), InputError) << c.bed << "/" << c.bes;
            EXPECT_EQ(count(), before);
        }
    }
}

TEST_P(LedgerAppendTest, RefusedRowInsideCallersTransactionLeavesNothing) {
    // A posting of two rows where the second is refused: the caller's transaction rolls back
    // and neither row stays.
    try {
        Transaction t(db);
        LedgerRow good;
        good.codeTafzil = "1";
        good.bed = Money::whole(100);
        appendLedgerRow(db, state, good);
        // The copy's credit is already zero, so clearing the debit makes it 0/0.
        LedgerRow bad = good;
        bad.bed = Money();
        appendLedgerRow(db, state, bad);
        t.commit();
        FAIL() << "the zero row was taken";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), accounts::ledger::amountRefusedText());
    }
    // The first append had succeeded, so only the rollback when t goes out of scope brings this
    // back to zero.
    EXPECT_EQ(count(), 0);
}

}  // namespace
