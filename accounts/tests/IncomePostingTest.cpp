#include "accounts/posting/IncomePosting.h"
#include "accounts/ledger/LedgerEntry.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/app/PostLogin.h"
#include "core/db/Schema.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"

using namespace clinic;

namespace {

const QString kYesterday = "1405/02/09";

class IncomePostingTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // The visit table belongs to reception; the posting reads only these columns.
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "tarikh VARCHAR(10)",
                                             "r_bed {MONEY} DEFAULT 0 NOT NULL", "r_bes {MONEY} DEFAULT 0 NOT NULL"});
        setSetting(db, "setting", "Code_Hesab_Daramad", 3);
        setSetting(db, "setting", "Code_Tafzil_Daramad", "9001");
        setSetting(db, "setting", "Code_Babat_Daramad", 5);
        setSetting(db, "setting", "Code_Babat_Item_Daramad", 51);
        notice::setSink([this](const QString& t) { notices << t; });
    }
    void TearDown() override {
        notice::setSink({});
        LedgerFixture::TearDown();
    }
    void visit(const QString& tarikh, const char* bes, const char* bed = "0") {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, r_bed, r_bes) VALUES (?,?,?,?)",
                {++n, tarikh, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
    }
    // Automatic rows as (date, credit) pairs, oldest first.
    QStringList automaticRows() {
        QStringList out;
        for (const Row& r : db.rows("SELECT tarikh, bes FROM hesab WHERE sabte_auto=1 ORDER BY tarikh, id"))
            out << r.text("tarikh") + "=" + Money::fromVariant(r.value("bes")).toPlainText();
        return out;
    }
    void autoRow(const QString& tarikh, const char* bes, qint64 codeHesab = 3) {
        LedgerRow r;
        r.tarikh = tarikh;
        r.codeHesab = codeHesab;
        r.codeTafzil = "9001";
        r.bes = Money::parse(bes);
        r.sabteAuto = true;
        appendLedgerRow(db, state, r);
    }
    qint64 n = 0;
    QStringList notices;
};
CLINIC_ON_ENGINES(IncomePostingTest);

// The post-login step's call books yesterday's payments, refunds included, as one credit row
// of the income account; a second workstation logging in afterwards adds nothing and says
// nothing.
TEST_P(IncomePostingTest, TwoWorkstationsPostTheDayOnce) {
    visit(kYesterday, "150000");
    visit(kYesterday, "50000.5", "80000");
    visit(kYesterday, "-20000");   // a refund
    visit("1405/02/10", "999");    // today's lines wait for tomorrow

    bool found = false;
    modules::callHook(IncomePostingHook, state, {kYesterday, 77}, &found);
    ASSERT_TRUE(found);
    const Row r = db.first("SELECT * FROM hesab");
    EXPECT_EQ(r.text("tarikh"), kYesterday);
    EXPECT_EQ(Money::fromVariant(r.value("bes")), Money::parse("180000.5"));
    EXPECT_EQ(Money::fromVariant(r.value("bed")), Money());
    EXPECT_EQ(r.integer("code_hesab"), 3);
    EXPECT_EQ(r.text("code_tafzil"), "9001");
    EXPECT_EQ(r.integer("code_babat"), 5);
    EXPECT_EQ(r.integer("code_babat_item"), 51);
    EXPECT_EQ(r.integer("code_pay"), 1);
    EXPECT_EQ(r.integer("code_user_insert"), 4);   // the logged-in user, not the argument
    EXPECT_EQ(r.text("sharh"), QStringLiteral(" در آمد پذيرش 1405/02/09"));
    EXPECT_TRUE(r.flag("sabte_auto"));
    EXPECT_FALSE(r.flag("adam_namayesh_dar_tafkik_be_hesab"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("  ثبت سند مالي بابت دريافتي  در تاريخ   1405/02/09   به مبلغ  "
                                                  "180000.5  انجام شد ")});

    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    EXPECT_EQ(income::postIncome(*second, other, kYesterday), 0);
    EXPECT_EQ(automaticRows(), QStringList{"1405/02/09=180000.5"});
    EXPECT_EQ(notices.size(), 1);
}

// Even when both workstations passed the test for an existing row, the database keeps one
// automatic row per date, account and detail code; hand-made rows of the same key stay free.
TEST_P(IncomePostingTest, DatabaseRefusesASecondAutomaticRow) {
    autoRow(kYesterday, "100");
    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    LedgerRow dup;
    dup.tarikh = kYesterday;
    dup.codeHesab = 3;
    dup.codeTafzil = "9001";
    dup.bes = Money::parse("100");
    dup.sabteAuto = true;
    EXPECT_THROW(appendLedgerRow(*second, other, dup), DbError);
    dup.sabteAuto = false;
    EXPECT_NO_THROW(appendLedgerRow(*second, other, dup));
    dup.sabteAuto = true;
    dup.codeTafzil = "9002";   // another detail code is another key
    EXPECT_NO_THROW(appendLedgerRow(*second, other, dup));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toInt(), 3);

    // A ledger that already holds a doubled day gets the index too: the later row of the
    // pair stays, as an ordinary row.
    db.exec("DROP INDEX ux_hesab_auto_income");
    const qint64 doubled = appendLedgerRow(db, state, dup);
    income::automaticRowIndex(db);
    EXPECT_EQ(db.scalar("SELECT sabte_auto FROM hesab WHERE id=?", {doubled}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE sabte_auto=1").toInt(), 2);
    EXPECT_THROW(appendLedgerRow(db, state, dup), DbError);
}

// Which days a login posts: yesterday, and each day after the latest automatic row that
// took money and has no row yet.
TEST_P(IncomePostingTest, MissedDaysAfterTheLatestAutomaticRow) {
    struct Case {
        const char* name;
        QStringList existing;   // automatic rows of the income account before the login
        QStringList visits;     // "date=amount" payments
        QStringList expected;   // automatic rows afterwards
    };
    const Case cases[] = {
        {"no automatic row yet: only yesterday",
         {},
         {"1405/02/05=10", "1405/02/08=20", "1405/02/09=30"},
         {"1405/02/09=30"}},
        {"days since the latest row, skipping days without income; none before it",
         {"1405/02/03=10", "1405/02/05=10"},
         {"1405/02/04=99", "1405/02/06=40", "1405/02/07=-5", "1405/02/08=50", "1405/02/09=70"},
         {"1405/02/03=10", "1405/02/05=10", "1405/02/06=40", "1405/02/08=50", "1405/02/09=70"}},
        {"yesterday already posted: the days before it are still filled",
         {"1405/02/06=1", "1405/02/09=2"},
         {"1405/02/07=30", "1405/02/09=80"},
         {"1405/02/06=1", "1405/02/07=30", "1405/02/09=2"}},
        {"yesterday without income posts nothing for it",
         {"1405/02/07=1"},
         {"1405/02/08=25", "1405/02/09=-25"},
         {"1405/02/07=1", "1405/02/08=25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM hesab");
        db.exec("DELETE FROM morajeat");
        for (const QString& e : c.existing) autoRow(e.section('=', 0, 0), e.section('=', 1).toLatin1().constData());
        for (const QString& v : c.visits) visit(v.section('=', 0, 0), v.section('=', 1).toLatin1().constData());
        income::postIncome(db, state, kYesterday);
        EXPECT_EQ(automaticRows(), c.expected);
    }
    // Another account's automatic rows do not count as this account's latest.
    db.exec("DELETE FROM hesab");
    db.exec("DELETE FROM morajeat");
    autoRow("1405/02/05", "1", 8);
    visit("1405/02/06", "40");
    visit(kYesterday, "70");
    income::postIncome(db, state, kYesterday);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE code_hesab=3").toInt(), 1);
}

// The automatic row is the only record that the day is done: deleting it lets the next
// login post the day again, with the income as it then stands.
TEST_P(IncomePostingTest, DeletingTheRowAllowsANewPosting) {
    visit(kYesterday, "100");
    EXPECT_EQ(income::postIncome(db, state, kYesterday), 1);
    visit(kYesterday, "25");
    EXPECT_EQ(income::postIncome(db, state, kYesterday), 0);   // later lines are not carried over
    const qint64 id = db.scalar("SELECT id FROM hesab").toLongLong();
    ASSERT_TRUE(ledger::deleteRow(db, state, id));
    EXPECT_EQ(income::postIncome(db, state, kYesterday), 1);
    EXPECT_EQ(automaticRows(), QStringList{"1405/02/09=125"});
}

}  // namespace
