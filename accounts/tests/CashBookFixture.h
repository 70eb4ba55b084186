/*
 * Gives the cash-book tests a session, a fixed clock and a few users, so that they can expect
 * exact dates, times and row counts. The base SetUp runs first, and the rights, clock and users
 * are laid on top of it. Tests store rows with put() and look at results through ids() and
 * count(). The clock is set through static calls and outlives the fixture object, so TearDown has
 * to reset it.
 */
#pragma once
// A clerk with every cash-book right on a working day; tests take rights away.
#include "accounts/cashbook/CashBook.h"
#include "accounts/cashbook/CashBookList.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

namespace clinic::test {

class CashBookFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1405/02/10";
        state.Program_Code_User = 4;
        state.Program_Code_Shift = 1;
        for (const char* r : {"ab_insert_darman", "ab_edit_darman", "ab_report_darman", "ab_del_sandogh"})
            state.rights[r] = 1;
        // 30 April 2026 is 1405/02/10, so the clock and Program_Tarikh name the same day.
        Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(11, 0)));
        db.exec("INSERT INTO users (code_user, name_user, active) VALUES (4, 'Sara', 1), (5, 'Reza', 1), (6, 'Old', 0)");
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }
    // A stored row straight into the table, bypassing the rules under test.
    qint64 put(const QString& tarikh, qint64 user, qint64 shift, const char* bed, const char* bes,
               const QString& sharh = {}, qint64 babat = 1) {
        return db.insertReturningId(
            "INSERT INTO hesab_sandogh (tarikh, sharh, bed, bes, code_babat, code_user, code_shift) VALUES (?,?,?,?,?,?,?)",
            {tarikh, sharh, Money::parse(bed).toVariant(), Money::parse(bes).toVariant(), babat, user, shift}, "id");
    }
    std::vector<qint64> ids(const Rows& rows) {
        std::vector<qint64> out;
        for (const Row& r : rows) out.push_back(r.integer("id"));
        return out;
    }
    qint64 count() { return db.scalar("SELECT COUNT(*) FROM hesab_sandogh").toLongLong(); }
};

}  // namespace clinic::test
