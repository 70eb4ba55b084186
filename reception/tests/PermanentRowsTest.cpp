#include "ReportMonthFixture.h"
#include "reception/permanent/PermanentMarking.h"
#include "reception/permanent/PermanentRows.h"
#include "reception/visit/PermanentLines.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::permanent;

namespace {

class PermanentRowsTest : public test::ReportMonthTest {
public:
    std::unique_ptr<reception::admission::DeskContext> deskCtx;   // made once the database is open
    QStringList asked;
    bool answer = true;
    int reloads = 0;

    void SetUp() override {
        test::ReportMonthTest::SetUp();
        deskCtx = std::make_unique<reception::admission::DeskContext>(db, state);
    }
    reception::admission::DeskView view() {
        reception::admission::DeskView v{*deskCtx};
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.ask = [this](const QString& q) { asked << q; return answer; };
        v.reloadList = [this] { ++reloads; };
        return v;
    }
    QVariant flag(qint64 code) {
        return db.scalar("SELECT code_sabt_daem_darman FROM morajeat WHERE code_morajeh=?", {code});
    }
    qint64 flagged(const char* condition) {
        return count(QStringLiteral("SELECT COUNT(*) FROM morajeat WHERE %1").arg(condition));
    }
    qint64 audits() { return count("SELECT COUNT(*) FROM List_Del_Edit"); }
};
CLINIC_ON_ENGINES(PermanentRowsTest);

// The listed lines of the month become permanent at once, an empty flag included; the line
// outside the list stays as it was, and an edit opened before cannot save over a marked line.
TEST_P(PermanentRowsTest, MarkingTakesEveryListedLine) {
    month();
    state.rights.insert("ab_sabt_daem_darman", 1);
    const qint64 versionBefore = count("SELECT row_version FROM morajeat WHERE code_morajeh=1");
    auto v = view();
    Mark_Rows_Permanent(v);

    EXPECT_EQ(asked, QStringList{msg::markQuestion()});
    EXPECT_EQ(flagged("code_sabt_daem_darman=1 AND tarikh LIKE '1403/05/%'"), 12);
    EXPECT_TRUE(flag(13).isNull());   // dated outside the listed month
    EXPECT_GT(count("SELECT row_version FROM morajeat WHERE code_morajeh=1"), versionBefore);
    EXPECT_EQ(host.messages, QStringList{msg::marked()});
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);
    EXPECT_EQ(audits(), 1);
}

// Without the right nothing is asked; a "no" changes nothing and says nothing.
TEST_P(PermanentRowsTest, RefusalAndNoLeaveTheLinesAlone) {
    month();
    auto v = view();
    Mark_Rows_Permanent(v);
    Unmark_Rows_Permanent(v);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(host.messages, (QStringList{msg::noRight(), msg::noRight()}));

    host.messages.clear();
    state.rights.insert("ab_sabt_daem_darman", 1);
    answer = false;
    Mark_Rows_Permanent(v);
    EXPECT_EQ(asked, QStringList{msg::markQuestion()});
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(flagged("code_sabt_daem_darman=1"), 0);
    EXPECT_EQ(reloads, 0);
}

// Taking back writes 0, never NULL, on every listed line, but what a refund, a return or a
// year's opening balance made permanent stays permanent.
TEST_P(PermanentRowsTest, TakingBackKeepsRefundsReturnsAndOpeningBalances) {
    month();
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh IN (1,2,3)");
    // 3 refunded, 4 a return's counter line, 12 the refund's counter line (kind 4, paid -200).
    db.exec("UPDATE morajeat SET esterdad=1, code_sabt_daem_darman=1 WHERE code_morajeh IN (3,4)");
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=12");
    db.exec("UPDATE morajeat SET code_darman=0, code_sabt_daem_darman=1, sharh_darman=? WHERE code_morajeh=5",
            {QStringLiteral("[5000]مانده از[1403/05/10]به قبل")});
    // A service line whose description only resembles an opening is not one.
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1, sharh_darman=? WHERE code_morajeh=6",
            {QStringLiteral("[5000]مانده از[1403/05/10]به قبل")});
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=13");   // not listed
    state.rights.insert("ab_bargasht_sabt_daem_darman", 1);
    auto v = view();
    Unmark_Rows_Permanent(v);

    EXPECT_EQ(asked, QStringList{msg::unmarkQuestion()});
    EXPECT_EQ(host.messages, QStringList{msg::unmarked()});
    for (qint64 kept : {3, 4, 5, 12, 13}) EXPECT_EQ(flag(kept).toInt(), 1) << kept;
    for (qint64 freed : {1, 2, 6, 7, 11}) {
        EXPECT_FALSE(flag(freed).isNull()) << freed;
        EXPECT_EQ(flag(freed).toInt(), 0) << freed;
    }
}

// A line that cannot be written leaves every listed line as it was, writes no audit row,
// shows no closing message and gives the desk its prompts back.
TEST_P(PermanentRowsTest, AFailedMarkingWritesNothing) {
    month();
    if (db.engine() == Engine::Sqlite) {
        db.exec("CREATE TRIGGER refuse_line BEFORE UPDATE ON morajeat WHEN NEW.code_morajeh=11"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        db.exec("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN IF NEW.code_morajeh=11 THEN"
                " RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER refuse_line BEFORE UPDATE ON morajeat FOR EACH ROW EXECUTE FUNCTION refuse_line()");
    }
    auto v = view();
    EXPECT_THROW(markListedRows(v), DbError);
    EXPECT_EQ(flagged("code_sabt_daem_darman=1"), 0);
    EXPECT_EQ(audits(), 0);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);
}

// The login marking tells its count only to users who see the alarms.
TEST_P(PermanentRowsTest, LoginMarkingTellsItsCountToAlarmUsers) {
    month();
    state.Program_Tarikh = "1403/05/03";
    state.rights.insert("ab_moshahede_alarm", 1);
    EXPECT_EQ(reception::visit::Sabt_Daem_Morajeat(db, state), 10);   // the lines of 1403/05/02, flags empty
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("10  .مورد ثبت دائم شد ")});
    state.rights.insert("ab_moshahede_alarm", 0);
    state.Program_Tarikh = "1403/05/04";
    EXPECT_EQ(reception::visit::Sabt_Daem_Morajeat(db, state), 2);
    EXPECT_EQ(host.messages.size(), 1);
}

}  // namespace
