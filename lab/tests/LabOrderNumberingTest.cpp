/*
 * Checks how a laboratory order gets its code, its turn and its printed admission number, and who
 * may save, edit or delete it. turnPeriod reads year and month from the date, saveHeader takes the
 * next turn for that month and department, and admissionNumber joins them into the label. The
 * later tests save from two connections at once and repair rows whose turns were handed out twice.
 */
#include "core/errors/InputError.h"
#include "records/schema/RecordTables.h"
#include "lab/tests/LabOrderTest.h"
#include <atomic>
#include <set>
#include <thread>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;

namespace {

TEST(LabOrderAdmissionNumber, ElevenTimesTheYearPlusTheMonthLess1012ThenTheCounter) {
    struct Case { const char* tarikh; qint64 sal, mah, nobat; const char* number; };
    // For the first row, 11 x 1402 + 5 - 1012 = 14415. The year 02 is taken as 2, not as 1402,
    // which gives -985. An unpadded or empty date yields year and month 0 without an error, hence
    // -1012.
    const Case cases[] = {
        {"1402/05/17", 1402, 5, 7, "14415-7"},
        {" 02/05/17 ", 2, 5, 7, "-985-7"},
        {"1402/5/17", 0, 0, 7, "-1012-7"},
        {"", 0, 0, 1, "-1012-1"},
        // Esfand and the next Farvardin print alike: the number is a label only.
        {"1402/12/29", 1402, 12, 1, "14422-1"},
        {"1403/01/01", 1403, 1, 1, "14422-1"},
    };
    for (const Case& c : cases) {
        const TurnPeriod p = turnPeriod(c.tarikh);
        EXPECT_EQ(p.code_sal, c.sal) << c.tarikh;
        EXPECT_EQ(p.code_mah, c.mah) << c.tarikh;
        EXPECT_EQ(admissionNumber(p.code_sal, p.code_mah, c.nobat), c.number) << c.tarikh;
    }
    // A letter inside the year or month is an error, unlike the unpadded date above, which merely
    // counts as period 0.
    EXPECT_THROW(turnPeriod("14x2/05/17"), InputError);
    EXPECT_THROW(turnPeriod("1402/0a/17"), InputError);
}

class LabOrderNumberingTest : public test::LabOrderTest {};

TEST_P(LabOrderNumberingTest, CountersRunPerDepartmentAndMonthAndCodesFollowTheLargest) {
    // This row makes 50 the largest code, so the first order below gets 51. It carries no turn, so
    // that order is still number 1 of its month.
    db.exec("INSERT INTO noskhehha (code_noskheh, tarikh) VALUES (50, '1402/05/01')");   // an insurance sheet
    struct Step { qint64 dept; const char* tarikh; qint64 code, nobat; const char* number; };
    const Step steps[] = {
        {4, "1402/05/17", 51, 1, "14415-1"},
        {4, "1402/05/20", 52, 2, "14415-2"},
        {4, "1402/06/01", 53, 1, "14416-1"},
        {5, "1402/05/17", 54, 1, "14415-1"},
        // No laboratory department: stored and counted as department 0.
        {0, "1402/05/17", 55, 1, "14415-1"},
        {0, "1402/05/18", 56, 2, "14415-2"},
    };
    for (const Step& s : steps) {
        setDepartment(s.dept);
        const OrderHeader h = savedOrder(2, s.tarikh);
        EXPECT_EQ(h.code_noskheh, s.code) << s.tarikh;
        EXPECT_EQ(h.code_bakhsh, s.dept);
        EXPECT_EQ(h.code_nobat, s.nobat) << s.dept << " " << s.tarikh;
        EXPECT_EQ(h.shomare_nobat, s.number);
        EXPECT_EQ(h.code_user_insert, 3);
        EXPECT_TRUE(h.insert_time.isValid());
    }
    EXPECT_EQ(db.scalar("SELECT code_bakhsh FROM noskhehha WHERE code_noskheh = 55").toLongLong(), 0);

    // Editing keeps the number, even with another date; the edit stamps are written.
    OrderHeader h = header(51);
    ASSERT_TRUE(startEdit(state, h));
    // A new order of this month would start with 14417 (11 x 1402 + 7 - 1012), but the saved one
    // keeps the number it was given in month 5.
    h.tarikh = "1402/07/01";
    h.sabegheh_bimari = "note";
    ASSERT_TRUE(saveHeader(db, state, h).saved());
    EXPECT_EQ(h.shomare_nobat, "14415-1");
    EXPECT_EQ(h.code_nobat, 1);
    EXPECT_EQ(h.code_user_edit, 3);
    EXPECT_EQ(h.sabegheh_bimari, "note");

    // A date the counter cannot read leaves the new header unsaved.
    OrderHeader bad = *newOrder(db, state);
    bad.tarikh = "14x2/05/17";
    EXPECT_THROW(saveHeader(db, state, bad), InputError);
    // The code stays 0, so the header still counts as new after the failure. The 7 rows below are
    // the insurance sheet and the six orders.
    EXPECT_EQ(bad.code_noskheh, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toInt(), 7);
}

TEST_P(LabOrderNumberingTest, TwoWorkstationsSavingAtOnceGetDistinctCodesAndTurns) {
    constexpr int perStation = 8;
    // One slot for each thread, so the vectors need no lock; they are read after both joins. The
    // error count is shared and therefore atomic.
    std::vector<qint64> codes[2], turns[2];
    std::atomic<int> errors{0};
    // Each thread opens its own connection and points its own copy of the state at it, so the two
    // meet only in the database. Exceptions are caught inside because one that leaves a
    // std::thread ends the whole program.
    auto workstation = [&](int k) {
        Database w;
        AppState st = state;
        try {
            w.open(params);
            st.db = &w;
            for (int i = 0; i < perStation; ++i) {
                OrderHeader h = *newOrder(w, st);
                h.code_bimar = 100 + k;
                if (!saveHeader(w, st, h).saved()) ++errors;
                codes[k].push_back(h.code_noskheh);
                turns[k].push_back(h.code_nobat);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    auto second = openSecond();   // the second workstation is up while the first saves
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    EXPECT_EQ(errors, 0);
    std::set<qint64> allCodes(codes[0].begin(), codes[0].end()), allTurns(turns[0].begin(), turns[0].end());
    allCodes.insert(codes[1].begin(), codes[1].end());
    allTurns.insert(turns[1].begin(), turns[1].end());
    EXPECT_EQ(allCodes.size(), size_t(2 * perStation));
    EXPECT_EQ(allTurns.size(), size_t(2 * perStation));
    // Both threads save into the same department and month, so they share one counter. Sixteen
    // distinct turns with smallest 1 and largest 16 mean that no number was skipped.
    EXPECT_EQ(*allTurns.begin(), 1);
    EXPECT_EQ(*allTurns.rbegin(), 2 * perStation);
    EXPECT_EQ(second->scalar("SELECT COUNT(DISTINCT shomare_nobat) FROM noskhehha").toInt(), 2 * perStation);
}

TEST_P(LabOrderNumberingTest, HeaderCommandsNeedTheirRights) {
    OrderHeader h = savedOrder();
    state.rights.clear();
    EXPECT_FALSE(newOrder(db, state).has_value()) << "no right to insert: nothing happens";
    // Built by hand because newOrder refuses without the right, so that saveHeader's own check is
    // reached.
    OrderHeader fresh;
    fresh.tarikh = "1402/05/17";
    EXPECT_EQ(saveHeader(db, state, fresh).refusal, notPermittedText());
    EXPECT_FALSE(startEdit(state, h));
    EXPECT_TRUE(saveHeader(db, state, h).saved()) << "an unchanged header writes nothing and needs no right";
    h.sh_parvandeh = "P-1";
    EXPECT_EQ(saveHeader(db, state, h).refusal, notPermittedText());
    EXPECT_EQ(deleteOrder(db, state, header(h.code_noskheh), {}), notPermittedText());
    EXPECT_EQ(header(h.code_noskheh).sh_parvandeh, "");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toInt(), 1);

    // An insurance sheet listed by the desk's searches is not deleted from here.
    state.rights.insert("ab_del_noskheh", 1);
    db.exec("INSERT INTO noskhehha (code_noskheh, tarikh) VALUES (900, '1402/05/01')");
    EXPECT_EQ(deleteOrder(db, state, header(900), {}), notAnOrderText());
    EXPECT_EQ(deleteOrder(db, state, header(h.code_noskheh), orderLines(db, h.code_noskheh)), "");
    EXPECT_FALSE(loadOrder(db, h.code_noskheh).has_value());
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderNumberingTest);

namespace {

class LabOrderOlderTurnsTest : public clinic::test::LabOrderTest {};

TEST_P(LabOrderOlderTurnsTest, TurnsHandedOutTwiceByTheOlderProgramBecomeDistinct) {
    // The unique index has to go first, or the repeated turns below could not be inserted.
    db.exec("DROP INDEX ux_noskhehha_nobat");
    struct Old { qint64 code; QVariant bakhsh; qint64 nobat; };
    for (const Old& o : {Old{1, 4, 1}, {2, 4, 1}, {3, 4, 2}, {4, 4, 2}, {5, QVariant(), 1}, {6, 0, 1}, {7, 4, 0}, {8, 4, 0}})
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bakhsh, code_sal, code_mah, code_nobat, shomare_nobat) "
                "VALUES (?, ?, 1402, 5, ?, ?)", {o.code, o.bakhsh, o.nobat, "14415-" + QString::number(o.nobat)});
    clinic::records::tables::orderColumns(db);
    std::vector<qint64> turns;
    for (const clinic::Row& r : db.rows("SELECT code_bakhsh, code_nobat, shomare_nobat FROM noskhehha ORDER BY code_noskheh"))
        turns.push_back(r.integer("code_bakhsh") * 100 + r.integer("code_nobat"));
    // Each value is department x 100 + turn. In department 4 the first holders keep 1 and 2, and
    // the repeats take the next free turns, 3 and 4. A null department counts as 0, so orders 5
    // and 6 get 1 and 2. Turn 0 means no turn and may repeat.
    EXPECT_EQ(turns, (std::vector<qint64>{401, 403, 402, 404, 1, 2, 400, 400}));
    // The printed number is left as it was, although the turn behind it is now 3.
    EXPECT_EQ(db.scalar("SELECT shomare_nobat FROM noskhehha WHERE code_noskheh = 2").toString(), "14415-1");
    // orderColumns has put the unique index back: turn 1 of this month and department belongs to
    // order 1, so the update fails.
    EXPECT_THROW(db.exec("UPDATE noskhehha SET code_nobat = 1 WHERE code_noskheh = 2"), clinic::DbError);
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderOlderTurnsTest);
