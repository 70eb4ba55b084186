/*
 * Gives each ledger test a database, a session state and a fixed clock. Its book helper adds rows
 * through appendLedgerRow, so the amount checks and stamps apply to seeded rows as well.
 */
#pragma once
// A small ledger with a clerk who holds every ledger right; tests take rights away.
#include "accounts/ledger/LedgerEntry.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

namespace clinic::test {

class LedgerFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1405/02/10";
        state.Program_Code_User = 4;
        state.Program_Code_Shift = 1;
        for (const char* r : {"ab_hesabdari", "ab_insert_hesab", "ab_edit_hesab", "ab_del_hesab"}) state.rights[r] = 1;
        // The same day as 1405/02/10 in the Persian calendar, so the clock and the working date
        // agree.
        Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(11, 0)));
    }
    void TearDown() override {
        // The clock is set through static calls, so without this the fixed time would outlast the
        // test.
        Clock::reset();
        DbTest::TearDown();
    }
    qint64 book(const QString& tafzil, const char* bed, const char* bes, qint64 sanad = 0,
                const QString& tarikh = "1405/02/10", const QString& sharh = {}) {
        accounts::LedgerRow r;
        r.codeTafzil = tafzil;
        r.bed = Money::parse(bed);
        r.bes = Money::parse(bes);
        r.shomareSanad = sanad;
        r.tarikh = tarikh;
        r.sharh = sharh;
        return accounts::appendLedgerRow(db, state, r);
    }
};

}  // namespace clinic::test
