#include "accounts/posting/IncomePosting.h"
#include "accounts/ledger/LedgerEntry.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/app/PostLogin.h"
#include "core/audit/AuditLog.h"
#include "core/db/Schema.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/AtOnce.h"

#include <QMutex>
#include <atomic>

using namespace clinic;
using namespace clinic::accounts;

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
    EXPECT_EQ(accounts::income::postIncome(*second, other, kYesterday), 0);
    EXPECT_EQ(automaticRows(), QStringList{"1405/02/09=180000.5"});
    EXPECT_EQ(notices.size(), 1);
}

// Even when both workstations passed the test for an existing row, the database keeps one
// income row per date and account, whatever its detail code (NULL included); hand-made rows
// and warehouse documents' automatic rows of the same key stay free.
TEST_P(IncomePostingTest, DatabaseRefusesASecondAutomaticRow) {
    autoRow(kYesterday, "100");
    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    struct Case {
        const char* name;
        bool sabteAuto;
        QString codeTafzil;
        qint64 codeHesab, codeFac;
        bool refused;
    };
    const Case cases[] = {
        {"the same key", true, "9001", 3, 0, true},
        {"another detail code", true, "9002", 3, 0, true},
        {"an empty detail code", true, "", 3, 0, true},
        {"a NULL detail code", true, QString(), 3, 0, true},
        {"a hand-made row", false, "9001", 3, 0, false},
        {"a warehouse document's row", true, "9001", 3, 55, false},
        {"another account", true, "9001", 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRow dup;
        dup.tarikh = kYesterday;
        dup.codeHesab = c.codeHesab;
        dup.codeTafzil = c.codeTafzil;
        dup.codeFac = c.codeFac;
        dup.bes = Money::parse("100");
        dup.sabteAuto = c.sabteAuto;
        if (c.refused) EXPECT_THROW(appendLedgerRow(*second, other, dup), DbError);
        else EXPECT_NO_THROW(appendLedgerRow(*second, other, dup));
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toInt(), 4);
    // Detail codes are written as text, never NULL.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE code_tafzil IS NULL").toInt(), 0);

    // A ledger that already holds a doubled day (the first guard let a NULL detail code
    // through) gets the guard too: the later row of the pair stays, as an ordinary row.
    db.exec("DROP INDEX ux_hesab_income_day");
    db.exec("INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sabte_auto, code_fac) "
            "VALUES (?, 3, NULL, 0, 100, 1, 0)", {kYesterday});
    const qint64 doubled = db.scalar("SELECT MAX(id) FROM hesab").toLongLong();
    accounts::income::automaticRowIndex(db);
    EXPECT_EQ(db.scalar("SELECT sabte_auto FROM hesab WHERE id=?", {doubled}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE sabte_auto=1 AND code_fac=0").toInt(), 2);
    LedgerRow again;
    again.tarikh = kYesterday;
    again.codeHesab = 3;
    again.bes = Money::parse("1");
    again.sabteAuto = true;
    EXPECT_THROW(appendLedgerRow(db, state, again), DbError);
}

// Ten workstations logging in at the same moment post each day once, with the day's
// payments, and only the one that wrote a day says so; the detail code is written as set
// (an empty one as empty text). Days missed since the latest posting are filled the same
// way, whatever the setting holds.
TEST_P(IncomePostingTest, TenWorkstationsAtOncePostEachDayOnce) {
    const QStringList days = {"1405/02/05", "1405/02/06", "1405/02/08", kYesterday};
    const struct {
        const char* name;
        QVariant detailCode;
        QString written;
    } cases[] = {{"detail code set", "9001", "9001"}, {"detail code NULL", QVariant(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM hesab");
        db.exec("DELETE FROM morajeat");
        db.exec("UPDATE setting SET Code_Tafzil_Daramad=?", {c.detailCode.isNull() ? QVariant(QMetaType(QMetaType::QString)) : c.detailCode});
        autoRow("1405/02/04", "1");   // the latest posting before the missed days
        for (const QString& d : days) {
            visit(d, "1000");
            visit(d, "250.5");
        }
        QStringList shown;
        QMutex shownLock;
        notice::setSink([&](const QString& t) {
            QMutexLocker lock(&shownLock);
            shown << t;
        });
        constexpr int kDesks = 10;
        std::atomic<int> posted{0};
        const std::vector<std::string> errors = test::atOnce(params, state, kDesks, [&](Database& conn, AppState& s, int) {
            posted += accounts::income::postIncome(conn, s, kYesterday);
        });
        notice::setSink([this](const QString& t) { notices << t; });
        EXPECT_EQ(errors, std::vector<std::string>(kDesks));
        QStringList expected{"1405/02/04=1"};
        for (const QString& d : days) expected << d + "=1250.5";
        EXPECT_EQ(automaticRows(), expected);
        EXPECT_EQ(posted, int(days.size()));
        EXPECT_EQ(shown.size(), days.size());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE tarikh>? AND (code_tafzil IS NULL OR code_tafzil<>?)",
                            {"1405/02/04", c.written})
                      .toInt(),
                  0);
    }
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
        accounts::income::postIncome(db, state, kYesterday);
        EXPECT_EQ(automaticRows(), c.expected);
    }
    // Another account's automatic rows do not count as this account's latest.
    db.exec("DELETE FROM hesab");
    db.exec("DELETE FROM morajeat");
    autoRow("1405/02/05", "1", 8);
    visit("1405/02/06", "40");
    visit(kYesterday, "70");
    accounts::income::postIncome(db, state, kYesterday);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE code_hesab=3").toInt(), 1);
}

// The automatic row is the only record that the day is done: deleting it lets the next
// login post the day again, with the income as it then stands.
TEST_P(IncomePostingTest, DeletingTheRowAllowsANewPosting) {
    visit(kYesterday, "100");
    EXPECT_EQ(accounts::income::postIncome(db, state, kYesterday), 1);
    visit(kYesterday, "25");
    EXPECT_EQ(accounts::income::postIncome(db, state, kYesterday), 0);   // later lines are not carried over
    const qint64 id = db.scalar("SELECT id FROM hesab").toLongLong();
    ASSERT_TRUE(accounts::ledger::deleteRow(db, state, id));
    EXPECT_EQ(accounts::income::postIncome(db, state, kYesterday), 1);
    EXPECT_EQ(automaticRows(), QStringList{"1405/02/09=125"});
}

// A database where older versions posted a day's income at three logins and another day's
// at two (before the once-per-day guard): the upgrade leaves one credit per day and account,
// the day's income. Rows a person wrote stay; an extra row already put into a voucher is
// reversed, not removed; the audit log lists each step.
TEST_P(IncomePostingTest, UpgradeUndoesIncomePostedMoreThanOnceByOlderVersions) {
    const QString thrice = "1405/02/07", twice = "1405/02/08";
    visit(thrice, "1000");
    visit(thrice, "250.5");
    visit(twice, "400");
    db.exec("DROP INDEX ux_hesab_income_day");
    auto older = [&](const QString& day, qint64 voucher) {
        db.exec("INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sharh, code_pay, code_babat,"
                " code_babat_item, shomare_sanad, code_fac, sabte_auto) VALUES (?, 3, '9001', 0, ?, ?, 1, 5, 51, ?, 0, 1)",
                {day, accounts::income::dayIncome(db, day).toVariant(), accounts::income::descriptionOf(day), voucher});
    };
    for (int i = 0; i < 3; ++i) older(thrice, 0);
    older(twice, 0);
    older(twice, 12);
    // A person's own credit of the same amount on that day, with words of their own.
    db.exec("INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sharh, code_pay, code_fac, sabte_auto)"
            " VALUES (?, 3, '9001', 0, 400, 'cash from the bank', 1, 0, 0)", {twice});
    auto credit = [&](const QString& day) {
        return Money::fromVariant(
            db.scalar("SELECT SUM(bes) - SUM(bed) FROM hesab WHERE tarikh=? AND code_hesab=3 AND sharh<>?",
                      {day, "cash from the bank"}));
    };
    EXPECT_EQ(credit(thrice), Money::parse("3751.5"));

    // The upgrade: the guard's step and the undoing, as the program runs them on opening.
    db.exec("DELETE FROM schema_migrations WHERE subsystem='accounts' AND number IN (92, 97)");
    schema::migrate(db);

    EXPECT_EQ(credit(thrice), accounts::income::dayIncome(db, thrice));
    EXPECT_EQ(credit(twice), accounts::income::dayIncome(db, twice));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE tarikh=?", {thrice}).toInt(), 1);
    EXPECT_EQ(automaticRows(), (QStringList{thrice + "=1250.5", twice + "=400"}));
    // The voucher's row stays, with its reversing debit beside it; the person's row stays.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE shomare_sanad=12").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE tarikh=? AND bed=400", {twice}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE sharh='cash from the bank'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE code_system=? AND code_amaliat=?",
                        {audit::Accounting, audit::Delete}).toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE code_system=? AND code_amaliat=?",
                        {audit::Accounting, audit::Edit}).toInt(), 1);
    // Run again, it finds nothing more to undo.
    const int audited = db.scalar("SELECT COUNT(*) FROM List_Del_Edit").toInt();
    const int rows = db.scalar("SELECT COUNT(*) FROM hesab").toInt();
    accounts::income::removeRepeatedIncome(db);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit").toInt(), audited);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toInt(), rows);
}

}  // namespace
