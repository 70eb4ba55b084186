/*
 * Checks the desk's database procedures: how a procedure is found by name and its parameters are
 * checked, how much of an insurance ceiling is left, how a doctor's appointment slots are
 * generated, and what the booking checks answer by default. The tests seed rows through the
 * fixture's helpers or plain inserts, call a procedure with the shared db and state, then compare
 * the reply or the rows left behind. SetUp has to run first, because the inserts rely on the
 * columns it adds. Slot and booking replies carry their result as text, so a count is compared as
 * a string such as "95".
 */
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "reception/procedures/DeskProcedures.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::procedures;
using namespace clinic::reception::deskprocedures;

namespace {

class ProceduresTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The patients' family link that the ceiling reads (the patients' own step may add more).
        schema::ensureColumns(db, "bimaran", {"code_meli VARCHAR(20)", "unid VARCHAR(20) DEFAULT '' NOT NULL"});
        // The slot test inserts a row that names neither column, so NOT NULL holds only because of
        // the defaults.
        schema::ensureColumns(db, "vaght_dehi", {"meghdar INTEGER DEFAULT 0 NOT NULL", "code_week SMALLINT DEFAULT 0 NOT NULL"});
    }
    void patient(qint64 code, const QString& meli, const QString& unid = {}) {
        // A null QString would be bound as SQL NULL, which the NOT NULL column refuses even though
        // it has a default; an empty string is bound instead.
        db.exec("INSERT INTO bimaran (code_bimar, code_meli, unid) VALUES (?,?,?)", {code, meli, QVariant(unid.isNull() ? QStringLiteral("") : unid)});
    }
    // The period belongs to one patient and one insurer; family marks its ceiling as shared by the
    // relatives linked through unid.
    void period(qint64 patient, qint64 insurer, const char* from, const char* to, qint64 ceiling, bool family) {
        db.exec("INSERT INTO bimeh_bimar (code_bimar, code_bimeh, tarikh_shoro, tarikh_payan, saghf_bimeh, saghf_khanevadeh) "
                "VALUES (?,?,?,?,?,?)",
                {patient, insurer, from, to, Money::whole(ceiling).toVariant(), family ? 1 : 0});
    }
    // Incremented before use, so visits are numbered from 1 and never share a code within a test.
    int m_code = 0;
    void visit(qint64 patient, qint64 insurer, const char* tarikh, qint64 r_bimeh) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_bimeh, tarikh, r_bimeh) VALUES (?,?,?,?,?)",
                {++m_code, patient, insurer, tarikh, Money::whole(r_bimeh).toVariant()});
    }
    Money remaining(qint64 patient, qint64 insurer, const char* day) {
        return Saghf_Mandeh_Bimeh(db, state, QString::number(patient), QString::number(insurer), day);
    }
};
CLINIC_ON_ENGINES(ProceduresTest);

TEST_P(ProceduresTest, NamesResolveWithoutCaseAndGroupNumberUnknownParametersFail) {
    EXPECT_TRUE(isRegistered("_sp_morajeat_befor_Save_;1"));
    EXPECT_TRUE(isRegistered("_SP_MORAJEAT_BEFOR_SAVE_"));
    Params line{{"@code_morajeh", "5"}, {"@code_bimar", "12"}};
    const Approval a = morajeatBeforeSave(db, state, line);
    EXPECT_TRUE(a.allow);
    EXPECT_TRUE(a.message.isEmpty());
    // The same parameters passed a moment ago, so only the added name can cause the error.
    line.set("@no_such_parameter", "1");
    EXPECT_THROW(morajeatBeforeSave(db, state, line), DbError);
}

TEST_P(ProceduresTest, MissingProcedureFailsAndANameFromATableIsNeverRunByTheServer) {
    if (db.engine() == Engine::Postgres) {
        // The function exists on the server but is not one of the program's own procedures, so a
        // successful call shows the fallback to the server.
        db.exec("CREATE FUNCTION centre_report(code_bimar text, OUT s_result text, OUT s_message text) "
                "AS 'SELECT ''1''::text, ''for '' || code_bimar' LANGUAGE sql");
        // The function was created without a group number, so ";1" has to be dropped before the
        // server is asked.
        const Result r = call(db, state, "centre_report;1", {{"@code_bimar", "12"}});
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rowText(0, "s_message"), "for 12");
        // The OUT values come back twice: as columns of the row and as output parameters with the
        // @ prefix.
        EXPECT_EQ(r.out.text("@s_result"), "1");
        EXPECT_THROW(call(db, state, "centre_report", {{"@nope", "1"}}), DbError);
        // Name and parameter are ones the server accepts, so the refusal comes from
        // NameSource::Table alone.
        EXPECT_THROW(call(db, state, "centre_report", {{"@code_bimar", "12"}}, NameSource::Table), DbError);
    } else {
        EXPECT_THROW(call(db, state, "centre_report", {{"@code_bimar", "12"}}), DbError);
    }
    EXPECT_THROW(call(db, state, "x; DROP TABLE darmanha", {}, NameSource::Table), DbError);
    EXPECT_TRUE(db.tableExists("darmanha"));
}

TEST_P(ProceduresTest, ReadBoolean) {
    EXPECT_TRUE(readBoolean("1"));
    EXPECT_TRUE(readBoolean("True"));
    EXPECT_TRUE(readBoolean("-1"));
    EXPECT_FALSE(readBoolean("0"));
    EXPECT_FALSE(readBoolean("false"));
    // Text that is neither a number nor true or false is an error, not a silent false.
    EXPECT_THROW(readBoolean("yes"), DbError);
}

TEST_P(ProceduresTest, RemainingCeilingOfThePatientsPeriod) {
    patient(1, "111");
    period(1, 5, "1405/01/01", "1405/06/31", 100000, false);
    visit(1, 5, "1405/02/10", 30000);
    visit(1, 5, "1405/07/01", 20000);   // after the period
    visit(1, 6, "1405/03/01", 20000);   // another insurer
    // 100,000 less the 30,000 visit leaves 70,000; the other two visits do not count.
    EXPECT_EQ(remaining(1, 5, "1405/03/01"), Money::whole(70000));
    // Now 30,000 + 90,000 = 120,000 is used, 20,000 over the ceiling.
    visit(1, 5, "1405/03/02", 90000);
    EXPECT_EQ(remaining(1, 5, "1405/03/03"), Money());   // overdrawn: nothing left, never below 0
    EXPECT_EQ(remaining(1, 5, "1405/07/02"), Money());   // no period on that day
    EXPECT_EQ(remaining(2, 5, "1405/03/01"), Money());   // unknown patient
}

TEST_P(ProceduresTest, FamilyCeilingCountsTheWholeFamily) {
    patient(10, "900");               // head of the family
    patient(11, "901", "900");        // dependants carry the head's national code in unid
    patient(12, "902", "900");
    patient(13, "903");               // not of the family
    // Only the head has a period. Patient 11 reaches it because unid "900" equals the head's
    // code_meli.
    period(10, 5, "1405/01/01", "1405/12/29", 100000, true);
    visit(10, 5, "1405/02/01", 10000);
    visit(11, 5, "1405/02/01", 20000);
    visit(12, 5, "1405/02/01", 5000);
    visit(13, 5, "1405/02/01", 40000);
    // The family used 10,000 + 20,000 + 5,000 = 35,000, so 65,000 is left whichever member asks;
    // the 40,000 of patient 13 stays out.
    EXPECT_EQ(remaining(11, 5, "1405/05/05"), Money::whole(65000));
    EXPECT_EQ(remaining(10, 5, "1405/05/05"), Money::whole(65000));
    // Patient 13 has an empty unid and no period, so there is no ceiling to draw on.
    EXPECT_EQ(remaining(13, 5, "1405/05/05"), Money());
}

TEST_P(ProceduresTest, SlotCreationSkipsExistingTimesAndNumbersTheDay) {
    db.exec("INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, code_bimar) VALUES (3, '1405/09/23', '06:20', 44)");
    const ReplyRow r = Create_Timeing_Pezeshk(db, state, 3, "1405/09/23");
    EXPECT_EQ(r.s_result, "95");   // 96 times from 06:00 to 21:50, one already there
    EXPECT_TRUE(r.asMessage().startsWith("s_result=95\n\rs_message="));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=3").toInt(), 96);
    // 06:00, 06:10, 06:20: the slot is third in the day. The row that was there beforehand is
    // numbered too, not only the new ones.
    EXPECT_EQ(db.scalar("SELECT code_nobat FROM vaght_dehi WHERE saat='06:20'").toInt(), 3);
    // Times are zero-padded text, so the greatest string is also the latest time.
    EXPECT_EQ(db.scalar("SELECT max(saat) FROM vaght_dehi").toString(), "21:50");
    EXPECT_EQ(Create_Timeing_Pezeshk(db, state, 3, "1405/09/23").s_result, "0");   // twice: nothing new
    EXPECT_EQ(db.scalar("SELECT count(*) FROM vaght_dehi").toInt(), 96);

    // The hours run backwards, from 10:00 to 09:00. The reply is -1, which keeps a refused request
    // apart from 0, where no new slot was needed.
    TimeingRequest bad;
    bad.fday = bad.tday = "1405/09/24";
    bad.StartTime = "10:00";
    bad.EndTime = "09:00";
    bad.amount = "10";
    bad.cp_expert = "3";
    EXPECT_EQ(Create_Timeing_2342(db, state, bad).s_result, "-1");
}

TEST_P(ProceduresTest, SlotGenerationOverARangeFollowsTheCalendarsWeekday) {
    if (!db.tableExists("tarikh")) GTEST_SKIP() << "no calendar table";
    // The weekday code is d % 7, so within the 14 days code 3 falls on the 3rd and the 10th only.
    for (int d = 1; d <= 14; ++d)
        db.exec("INSERT INTO tarikh (tarikh, code_week) VALUES (?,?)",
                {QStringLiteral("1405/10/%1").arg(d, 2, 10, QChar('0')), d % 7});
    TimeingRequest r;
    r.fday = "1405/10/01";
    r.tday = "1405/10/14";
    r.StartTime = "08:00";
    r.EndTime = "14:00";
    r.amount = "20";
    r.c_week = "3";
    r.cp_expert = "4";
    r.cc = "2";
    // 08:00 to 14:00 is 360 minutes, and 360 / 20 = 18 slots, the last at 13:40; a slot at 14:00
    // itself would make 19 a day and 38 in all.
    EXPECT_EQ(Create_Timeing_2341(db, state, r).s_result, "36");   // two days × 18 slots
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT tarikh) FROM vaght_dehi WHERE code_pezeshk=4").toInt(), 2);
}

// Only the patient and doctor codes are filled in; with nothing set up to object, one check
// answers "0" and the other allows the save.
TEST_P(ProceduresTest, BookingChecksAllowByDefault) {
    SlotValues v;
    v.code_bimar = "1";
    v.code_pezeshk = "2";
    EXPECT_EQ(vaghtDehiAlarmBeforeSave(db, state, v).s_result, "0");
    EXPECT_TRUE(vaghtDehiBeforeSave(db, state, v).allow);
}

}  // namespace
