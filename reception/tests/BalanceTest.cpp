/*
 * Checks the running balance of a patient's lines and the copies of his totals kept on the bimaran
 * row. Lines go in by plain SQL without r_mandeh or tash, so a balance found there later was
 * written by the function under test. The same arithmetic is exercised at three levels: on amounts
 * in memory, in a list computed for viewing, and in the functions that store results in morajeat
 * and bimaran. Results of the writing functions are mostly read back from the tables, so the tests
 * see what was stored.
 */
#include "AdmissionFixture.h"
#include "core/maintenance/DynamicsOperation.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/balance/PatientVisits.h"
#include "reception/balance/RunningBalance.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::balance;

namespace {

class BalanceTest : public test::AdmissionTest {
protected:
    // Leaves r_mandeh and tash out of the insert and updates no copy; a test must call a balance
    // function before reading either. Amounts are text so that fractions such as 0.25 can be
    // given.
    void add(qint64 code, qint64 bimar, const char* tarikh, const char* bed, const char* bes, qint64 bakhsh = 1) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_bakhsh, code_pezeshk, r_bed, r_bes)"
                " VALUES (?,?,?,?,5,?,?)",
                {code, bimar, tarikh, bakhsh, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
    }
    // The column name is spliced into the SQL because a bound parameter can't stand for an
    // identifier, so pass literals only; the patient's code is bound.
    Money copy(const char* column, qint64 bimar = 100) {
        return Money::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM bimaran WHERE code_bimar=?").arg(column), {bimar}));
    }
};
CLINIC_ON_ENGINES(BalanceTest);

TEST_P(BalanceTest, RunningBalanceMarksEachLine) {
    const std::vector<LineAmounts> lines = {{1, Money::whole(100), Money(), {}, {}},
                                            {2, Money(), Money::whole(120), {}, {}},
                                            {3, Money::whole(50), Money(), {}, {}},
                                            {4, Money(), Money::whole(30), {}, {}}};
    // The balance is kept without its sign and tash carries the side: 100 - 120 = -20 comes out as
    // 20 with the credit mark, then +50 gives 30 on the debit side and -30 settles to zero, which
    // has a mark of its own.
    const auto steps = runningBalance(lines);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].mandeh, Money::whole(100));
    EXPECT_EQ(steps[0].tash, QStringLiteral("بد"));
    EXPECT_EQ(steps[1].mandeh, Money::whole(20));
    EXPECT_EQ(steps[1].tash, QStringLiteral("بس"));
    EXPECT_EQ(steps[2].mandeh, Money::whole(30));
    EXPECT_EQ(steps[2].tash, QStringLiteral("بد"));
    EXPECT_EQ(steps[3].mandeh, Money());
    EXPECT_EQ(steps[3].tash, QStringLiteral("صف"));
}

TEST_P(BalanceTest, PatientListShowsTheRunningBalanceAndWritesNothing) {
    add(1, 100, "1403/01/02", "100", "0", 1);
    add(2, 100, "1403/02/01", "0", "120", 2);
    add(3, 100, "1403/01/05", "50", "0", 1);
    add(4, 200, "1403/01/01", "999", "0", 1);
    // Another workstation is in the middle of a write on this patient: viewing still opens
    // at once (it takes no write lock and touches no row).
    auto other = openSecond();
    // The other connection rolls back later on this same thread, so a blocked read would wait
    // forever; the timeout turns that into an error.
    if (GetParam() == Engine::Postgres) db.exec("SET lock_timeout = '2s'");
    other->begin();
    // Setting the name to itself changes no data but makes the transaction hold the row.
    other->exec("UPDATE bimaran SET name=name WHERE code_bimar=100");
    const PatientVisits v = Show_Morajeat_Bimar(db, state, 100, {}, true);
    other->rollback();
    ASSERT_EQ(v.lines.size(), 3u);
    // Ordered by date: 100, +50, -120.
    EXPECT_EQ(v.lines[0].integer("code_morajeh"), 1);
    EXPECT_EQ(v.lines[1].integer("code_morajeh"), 3);
    EXPECT_EQ(Money::fromVariant(v.lines[1]["r_mandeh"]), Money::whole(150));
    EXPECT_EQ(Money::fromVariant(v.lines[2]["r_mandeh"]), Money::whole(30));
    EXPECT_EQ(v.lines[2].text("tash"), QStringLiteral("بد"));
    // The balances checked above exist only in the returned lines; the table keeps none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_mandeh IS NOT NULL AND r_mandeh <> 0"), 0);
    EXPECT_EQ(copy("s_r_bed"), Money());

    // A user limited to department 1 sees its lines only, with the running balance from the
    // first of them, but the sums cover everything.
    state.rights.insert("restricted_code_bakhsh", 1);
    const PatientVisits limited = Show_Morajeat_Bimar(db, state, 100, "1403/01/03", true);
    ASSERT_EQ(limited.lines.size(), 1u);
    EXPECT_EQ(limited.lines[0].integer("code_morajeh"), 3);
    EXPECT_EQ(Money::fromVariant(limited.lines[0]["r_mandeh"]), Money::whole(50));
    EXPECT_EQ(Money::fromVariant(limited.sums["s_r_mandeh"]), Money::whole(30));
    state.rights.remove("restricted_code_bakhsh");
    state.rights.insert("restricted_code_bakhshha", "code_bakhsh=2 or code_bakhsh=3");
    EXPECT_EQ(Show_Morajeat_Bimar(db, state, 100, {}, false).lines.size(), 1u);
}

TEST_P(BalanceTest, AChangeOfLinesWritesTheRunningBalanceAndTheCopies) {
    add(1, 100, "1403/01/02", "100", "0");
    add(2, 100, "1403/02/01", "0", "120");
    add(3, 100, "1403/01/05", "50", "0");
    add(4, 200, "1403/01/01", "999", "0");
    // A net of -30 brings the balance from 30 to exactly zero, and both totals reach 150.25, so a
    // lost fraction would show.
    add(5, 100, "1403/02/02", "0.25", "30.25");
    linesChanged(db, 100);
    struct Expected { qint64 code; const char* mandeh; const char* tash; };
    for (const Expected& e : {Expected{1, "100", "بد"}, {3, "150", "بد"}, {2, "30", "بد"}, {5, "0", "صف"}}) {
        const Row r = db.first("SELECT r_mandeh, tash FROM morajeat WHERE code_morajeh=?", {e.code});
        EXPECT_EQ(Money::fromVariant(r["r_mandeh"]), Money::parse(e.mandeh)) << e.code;
        EXPECT_EQ(r.text("tash"), QString::fromUtf8(e.tash)) << e.code;
    }
    EXPECT_TRUE(db.first("SELECT tash FROM morajeat WHERE code_morajeh=4").text("tash").isEmpty()) << "another patient";
    EXPECT_EQ(copy("bedehi"), Money());
    EXPECT_EQ(copy("s_r_bed"), Money::parse("150.25"));
    EXPECT_EQ(copy("s_r_bes"), Money::parse("150.25"));
    EXPECT_EQ(db.scalar("SELECT Last_Tarikh FROM bimaran WHERE code_bimar=100").toString(), "1403/02/02");
    EXPECT_EQ(writeRunningBalances(db, 100), 0) << "nothing left to write";
    // A line dated before the others moves every later balance.
    add(6, 100, "1403/01/01", "0", "200");
    // Starting from -200, the balances become -200, -100, -50, -170 and -200, so the four old
    // lines and the new one are all written.
    EXPECT_EQ(writeRunningBalances(db, 100), 5);
    EXPECT_EQ(db.first("SELECT tash FROM morajeat WHERE code_morajeh=1").text("tash"), QStringLiteral("بس"));
}

// A delete on one desk and a save on another, both of one patient, at the same time: the
// copies end as the sums of the lines that remain, whichever desk writes them last.
TEST_P(BalanceTest, CopiesStayRightWhenTwoDesksChangeOnePatient) {
    add(1, 100, "1403/01/02", "50000", "0");
    db.begin();
    db.exec("DELETE FROM morajeat WHERE code_morajeh=1");
    // Runs inside the open transaction, so the delete and the new copies become visible to the
    // other desk together at the commit.
    Update_Bedehi_Bimar(db, 100);
    std::atomic<bool> started = false;
    std::thread desk2([&] {
        auto other = openSecond();   // a connection belongs to the thread that opens it
        // Set after the connection is open, so the pause below isn't used up by connecting.
        started = true;
        Transaction tx(*other);
        other->exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_bakhsh, code_pezeshk, r_bed, r_bes)"
                    " VALUES (2,100,'1403/01/03',1,5,50000,0)");
        // The sum must leave out the line deleted by the first desk; counting it as well would
        // store 100000 instead of 50000.
        Update_Bedehi_Bimar(*other, 100);
        tx.commit();
    });
    while (!started) QThread::msleep(5);
    QThread::msleep(300);   // the second desk is waiting for this one
    // Must come before the join: the second desk may be waiting for this transaction, and joining
    // first would leave each waiting for the other.
    db.commit();
    desk2.join();
    EXPECT_EQ(copy("s_r_bed"), Money::whole(50000));
    EXPECT_EQ(copy("bedehi"), Money::whole(50000));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(r_bed) FROM morajeat WHERE code_bimar=100")), Money::whole(50000));
}

TEST_P(BalanceTest, CopiesOfPatientsWithoutLinesAndFromADate) {
    // Plants wrong figures, so a refresh that skips a patient without lines is noticed.
    db.exec("UPDATE bimaran SET bedehi=5, s_r_bed=5, s_r_bes=5, Last_Tarikh='1400/01/01' WHERE code_bimar=100");
    Update_Bedehi_Bimar(db, 100);
    EXPECT_EQ(copy("bedehi"), Money());
    EXPECT_EQ(copy("s_r_bed"), Money());
    // A NULL date passes as well as an empty one, since both convert to an empty string.
    EXPECT_EQ(db.scalar("SELECT Last_Tarikh FROM bimaran WHERE code_bimar=100").toString(), "");

    add(1, 100, "1400/06/30", "100000", "0");
    add(2, 100, "1400/07/01", "200000", "50000");
    // bedehi takes in every line, 100000 + 200000 - 50000 = 250000, while bedehi_roz counts from
    // the given date on, that day included: 150000.
    update_bedehi_roz_bimaran(db, "1400/07/01");
    EXPECT_EQ(copy("bedehi"), Money::whole(250000));
    EXPECT_EQ(copy("bedehi_roz"), Money::whole(150000));

    add(3, 100, "1400/08/01", "500000", "200000");
    // A negative charge lowers the debt: 250000 + 300000 - 50000 = 500000.
    add(4, 100, "1400/08/02", "-50000", "0");
    Update_Bedehi_Bimar_Gozaresh(db, 100);
    EXPECT_EQ(copy("bedehi"), Money::whole(500000));
    EXPECT_EQ(Bedehi_Bimar(db, 100), Money::whole(500000));
    EXPECT_EQ(Ghabel_Pardakht_Bimar_Roz(db, 100, "1400/08/01"), Money::whole(500000));
    EXPECT_EQ(Darsad_Pezeshk(db, 5), 40);
    EXPECT_EQ(Darsad_Pezeshk(db, 6), 0);
    Update_Bedehi_Bimar_Gozaresh(db, 12345);   // no such patient: nothing happens
}

}  // namespace

namespace {

TEST_P(BalanceTest, MaintenanceJobRefreshesEveryPatientsCopiesAtOnce) {
    // No WHERE here: every patient starts with wrong copies, so the zeros of patient 101 below
    // prove that the job reached him too.
    db.exec("UPDATE bimaran SET bedehi=5, s_r_bed=5, s_r_bes=5, Last_Tarikh='1400/01/01'");
    add(1, 100, "1400/06/30", "100000", "0");
    add(2, 100, "1400/07/01", "200000", "50000");
    const maintenance::JobAnswer a = maintenance::Run_Dynamics_Operation(db, state, maintenance::jobs::RefreshPatientBalances);
    EXPECT_EQ(a.s_result, "1") << a.s_message.toStdString();
    EXPECT_EQ(copy("bedehi"), Money::whole(250000));
    EXPECT_EQ(copy("s_r_bed"), Money::whole(300000));
    EXPECT_EQ(copy("s_r_bes"), Money::whole(50000));
    EXPECT_EQ(db.scalar("SELECT Last_Tarikh FROM bimaran WHERE code_bimar=100").toString(), "1400/07/01");
    // A patient without lines gets zeros and no date.
    EXPECT_EQ(copy("bedehi", 101), Money());
    EXPECT_EQ(copy("s_r_bed", 101), Money());
    EXPECT_EQ(db.scalar("SELECT Last_Tarikh FROM bimaran WHERE code_bimar=101").toString(), "");
}

}  // namespace
