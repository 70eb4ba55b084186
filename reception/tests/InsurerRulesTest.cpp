#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/insurer_rules/InsurerRules.h"
#include "reception/visit/VisitStore.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission_ui/RestrictionPrompt.h"
#include "core/app_ui/MainForm.h"
#include "core/date/DateText.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using namespace clinic::reception::insurerrules;
using clinic::reception::visit::VisitLine;

namespace {

// Saved lines of three patients under insurer 2 (the whole-price insurers 1 and 10 are there
// too), a service with a tariff share and a ceiling per patient, and a calendar around the
// working date 1403/05/10.
class InsurerRulesTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (102,'Reza','Karimi',1,2)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (103,'Mina','Nori',1,2)");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (1,'Azad')");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (10,'Azad 2')");
        db.exec("UPDATE darmanha SET r_bimeh=? WHERE code_darman=7", {Money::whole(400000).toVariant()});
        db.exec("INSERT INTO darmanha_sharayet_bimeh (code_darman, saghfe_r) VALUES (7, ?)",
                {Money::whole(1000000).toVariant()});
        for (QString d = "1403/04/01"; d <= "1403/05/31"; d = date::addDays(d, 1))
            db.exec("INSERT INTO tarikh (tarikh) VALUES (?)", {d});
    }
    // A saved line; returns its code.
    qint64 saved(qint64 bimar, qint64 darman, qint64 bimeh, qint64 amount, const QString& tarikh = "1403/05/01",
                 const QString& staff = {}, const QString& link = "0", qint64 doctor = 5, qint64 tedad = 1) {
        const qint64 code = ++m_code;
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, code_bimeh, code_pezeshk, code_ertebat,"
                " sh_kargozini, tarikh, tedad_darman, r_bimeh, row_version) VALUES (?,?,?,?,?,?,?,?,?,?,0)",
                {code, bimar, darman, bimeh, doctor, link, staff, tarikh, tedad, Money::whole(amount).toVariant()});
        return code;
    }
    VisitLine stored(qint64 code) { return *reception::visit::load(db, code); }
    // While alive, the desk's service picker hands back service 8 of insurer 2,
    // department 2 and doctor 5.
    struct PickedService {
        DeskPickers keep = pickers();
        PickedService() {
            pickers().service = [](AppState& s, QWidget*) {
                s.Code_Darman_Entekhabi = 8;
                s.Code_Bimeh_Entekhabi = 2;
                s.reception.Code_Bakhsh_Entekhabi = 2;
                s.Code_Pezeshk_Entekhabi = 5;
            };
        }
        ~PickedService() { pickers() = keep; }
    };
    qint64 m_code = 500;
};
CLINIC_ON_ENGINES(InsurerRulesTest);

// The tariff share is the share of one service: a line of two may carry twice it. The
// ceiling of the service counts the patient's other lines on any date and with any insurer;
// a patient with no other line of the service is not held to it.
TEST_P(InsurerRulesTest, TariffShareTimesCountAndServiceCeiling) {
    saved(100, 7, 2, 400000, "1402/01/01");
    saved(100, 7, 10, 300000);
    saved(100, 8, 2, 900000);   // another service does not count
    struct Case {
        const char* name;
        qint64 darman, bimar, amount, tedad;
        QString message;   // empty: passes
    } cases[] = {
        {"service not in the list", 77, 100, 1000, 1, insurerrules::msg::ServiceNotFound},
        {"nothing for the insurer", 7, 100, 0, 1, insurerrules::msg::AmountZero},
        {"exactly up to the ceiling", 7, 100, 300000, 1, {}},
        {"one above the ceiling", 7, 100, 300001, 1, insurerrules::msg::AboveServiceCeiling},
        {"above one share", 7, 102, 400001, 1, insurerrules::msg::AboveTariff},
        {"two shares for a count of two", 7, 102, 800000, 2, {}},
        {"above two shares", 7, 102, 800001, 2, insurerrules::msg::AboveTariff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TariffCheck r = check_sharayet_bimeh(db, state, c.darman, c.bimar, Money::whole(c.amount), c.tedad);
        EXPECT_EQ(r.pass, c.message.isEmpty());
        EXPECT_EQ(r.message, c.message);
    }
    // A ceiling of 0 is no ceiling.
    db.exec("UPDATE darmanha_sharayet_bimeh SET saghfe_r=0");
    EXPECT_TRUE(check_sharayet_bimeh(db, state, 7, 100, Money::whole(400000), 1).pass);
}

// Every ceiling sum leaves out the line being edited: an edit is measured against the
// other lines, never against its own saved amount.
TEST_P(InsurerRulesTest, CeilingsLeaveOutTheEditedLine) {
    const qint64 a = saved(100, 7, 2, 400000, "1403/02/01", "S1");
    const qint64 b = saved(100, 7, 2, 300000, "1403/03/01", "S1");
    saved(100, 8, 2, 1000, "1402/11/01", "S1");    // outside the period
    saved(102, 8, 2, 2000, "1403/03/01", "S1");    // same staff number: the family
    saved(103, 8, 2, 50000, "1403/03/01", "S2");   // another family
    db.exec("UPDATE bimeha SET saghfe_khanevadeh=1, r_saghfe_khanevadeh=?, saghfe_shakhs=1, r_saghfe_shakhs=?"
            " WHERE code_bimeh=2", {Money::whole(1000000).toVariant(), Money::whole(800000).toVariant()});

    // Service ceiling 1,000,000: 700,000 used; editing b leaves 400,000 used.
    EXPECT_FALSE(check_sharayet_bimeh(db, state, 7, 100, Money::whole(300001), 1).pass);
    EXPECT_TRUE(check_sharayet_bimeh(db, state, 7, 100, Money::whole(600000), 2, b).pass);
    EXPECT_FALSE(check_sharayet_bimeh(db, state, 7, 100, Money::whole(600001), 2, b).pass);

    struct Case {
        const char* name;
        std::optional<qint64> edited;
        Money period, family, person;
    } cases[] = {
        {"a new line", {}, Money::whole(300000), Money::whole(1000000 - 703000), Money::whole(800000 - 701000)},
        {"editing a", a, Money::whole(700000), Money::whole(1000000 - 303000), Money::whole(800000 - 301000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check_saghf_bimeh_bimar_and_tarikh(db, state, 100, 2, "1403/01/01", "1403/12/29",
                                                     Money::whole(1000000), c.edited), c.period);
        // Just within both ceilings, then one above the personal and one above the family one.
        EXPECT_FALSE(check_sharayet_saghfe_bimeh(db, state, 100, 2, "S1", c.person, c.edited).exceeded);
        const CeilingCheck person = check_sharayet_saghfe_bimeh(db, state, 100, 2, "S1", c.person + Money::whole(1), c.edited);
        EXPECT_EQ(person.messages, QStringList{insurerrules::msg::PersonCeilingPrefix + c.person.toDisplayText()});
        const CeilingCheck both = check_sharayet_saghfe_bimeh(db, state, 100, 2, "S1", c.family + Money::whole(1), c.edited);
        EXPECT_TRUE(both.exceeded);
        EXPECT_EQ(both.messages, (QStringList{insurerrules::msg::FamilyCeilingPrefix + c.family.toDisplayText(),
                                              insurerrules::msg::PersonCeilingPrefix + c.person.toDisplayText()}));
    }
}

// The save refuses by the patient's own period ceiling, counting the other lines only.
TEST_P(InsurerRulesTest, SavingAnEditedLineMeetsThePeriodCeilingWithoutItsOwnAmount) {
    const qint64 a = saved(100, 8, 2, 3000, "1403/04/01");
    saved(100, 8, 2, 1000, "1403/04/02");
    db.exec("UPDATE bimaran SET saghfe_bimeh=5000, tarikh_bimeh_from='1403/01/01', tarikh_bimeh_to='1403/12/29'"
            " WHERE code_bimar=100");
    DeskContext ctx = desk();
    for (const auto& [amount, status] : {std::pair{4001, SaveStatus::Refused}, std::pair{4000, SaveStatus::Saved}}) {
        SCOPED_TRACE(amount);
        VisitLine l = stored(a);
        l.setMoney("r_bimeh", Money::whole(amount));
        const SaveOutcome o = saveLine(ctx, l, false);
        EXPECT_EQ(o.status, status);
        if (status == SaveStatus::Refused) {
            EXPECT_EQ(o.message, admission::msg::periodCeiling("1403/01/01", "1403/12/29", "5,000", "4,000"));
        }
    }
    EXPECT_EQ(stored(a).money("r_bimeh"), Money::whole(4000));
}

// The insurer's ceiling of the database's operation: an edited line's own saved share is
// not counted against it when it lay in the period, under the same patient and insurer.
TEST_P(InsurerRulesTest, InsurerCeilingLeavesOutTheEditedLine) {
    db.exec("UPDATE bimeha SET check_saghf_on_paziresh=1 WHERE code_bimeh=2");
    db.exec("INSERT INTO bimeh_bimar (code_bimeh, code_bimar, tarikh_shoro, tarikh_payan, saghf_bimeh)"
            " VALUES (2, 100, '1403/01/01', '1403/12/29', ?)", {Money::whole(10000).toVariant()});
    const qint64 a = saved(100, 8, 2, 6000, "1403/04/01");
    const qint64 old = saved(100, 8, 2, 500, "1402/12/01");   // before the period: never counted
    saved(100, 8, 2, 3000, "1403/04/02");
    // Within the period but never claimed: its share is not in the ceiling's use.
    const qint64 unclaimed = saved(100, 8, 2, 30000, "1403/04/03");
    db.exec("UPDATE morajeat SET not_bimeh=1 WHERE code_morajeh=?", {unclaimed});
    struct Case {
        const char* name;
        std::optional<qint64> edit;   // nullopt: a new line of 1403/05/10
        qint64 share;
        SaveStatus status;
        qint64 shareAfter;            // the share the refusal leaves on the line
        bool claim = false;           // the edit charges the insurer with the line
    } cases[] = {
        {"new line within", {}, 1000, SaveStatus::Saved, 1000},
        {"new line above", {}, 1001, SaveStatus::Refused, 1000},
        {"edited line within what the others leave", a, 7000, SaveStatus::Saved, 7000},
        {"edited line above it", a, 7001, SaveStatus::Refused, 7000},
        // Now the period is full (7000 + 3000): the old line brought into it gets nothing.
        {"edited line from before the period", old, 1, SaveStatus::Refused, 0},
        {"unclaimed line in the period, claimed", unclaimed, 1, SaveStatus::Refused, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeskContext ctx = desk();
        VisitLine l = c.edit ? stored(*c.edit) : line(ctx, 100, 8);
        if (c.edit) l.set("tarikh", "1403/05/10");
        if (c.claim) l.set("not_bimeh", 0);
        l.setMoney("r_azad", Money::whole(c.share + 100));
        l.setMoney("r_bimeh", Money::whole(c.share));
        const SaveOutcome o = saveLine(ctx, l, !c.edit);
        EXPECT_EQ(o.status, c.status) << o.message.toStdString();
        EXPECT_EQ(l.money("r_bimeh"), Money::whole(c.shareAfter));
        if (o.saved() && !c.edit) db.exec("DELETE FROM morajeat WHERE code_morajeh=?", {o.code});
    }
}

// The save shows why the insurer's rules refused, then the refusal itself.
TEST_P(InsurerRulesTest, SaveNamesTheRuleThatRefused) {
    set("setting", "check_sharayet_bimeh", 1);
    DeskContext ctx = desk();
    VisitLine l = line(ctx);
    l.setMoney("r_bimeh", Money::whole(400001));
    SaveOutcome o = saveLine(ctx, l, true);
    EXPECT_EQ(o.status, SaveStatus::Refused);
    EXPECT_EQ(o.message, admission::msg::InsurerRulesBreach);
    EXPECT_EQ(o.notices, QStringList{insurerrules::msg::AboveTariff});
    l.setMoney("r_bimeh", Money::whole(400000));
    o = saveLine(ctx, l, true);
    EXPECT_EQ(o.status, SaveStatus::Saved);
    EXPECT_EQ(o.notices, QStringList{admission::msg::InsurerRulesPass});
}

// The paid-amount proposal's warnings: what is missing for the check, or the ceilings
// exceeded followed by the request to check them. Never for an insurer without ceilings.
TEST_P(InsurerRulesTest, PaidAmountWarnings) {
    saved(100, 8, 2, 7000, "1403/04/01", "S1");
    DeskContext ctx = desk();
    VisitLine l = line(ctx, 100, 8);
    l.set("sh_kargozini", "S1");
    l.setMoney("r_bimeh", Money::whole(5000));
    EXPECT_TRUE(ceilingWarnings(ctx, l).isEmpty());
    db.exec("UPDATE bimeha SET saghfe_shakhs=1, r_saghfe_shakhs=? WHERE code_bimeh=2", {Money::whole(10000).toVariant()});
    struct Case {
        const char* name;
        qint64 bimar;
        QString staff;
        qint64 amount;
        QStringList warnings;
    } cases[] = {
        {"within", 100, "S1", 3000, {}},
        {"above", 100, "S1", 3001, {insurerrules::msg::PersonCeilingPrefix + "3,000", insurerrules::msg::CheckCeilings}},
        {"nothing to check with", 0, " ", 0, {insurerrules::msg::NoPatientCode, insurerrules::msg::NoStaffNumber, insurerrules::msg::ZeroForCeiling}},
        {"no staff number", 100, "", 3001, {insurerrules::msg::NoStaffNumber}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l.set("code_bimar", c.bimar);
        l.set("sh_kargozini", c.staff);
        l.setMoney("r_bimeh", Money::whole(c.amount));
        EXPECT_EQ(ceilingWarnings(ctx, l), c.warnings);
    }
}

// Rule: at most twice with the same doctor within 30 calendar days. The working date is
// 1403/05/10; month 4 has 31 days.
TEST_P(InsurerRulesTest, RepeatRestrictionDays) {
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES ('R1',30,2,'twice a month')");
    struct Case {
        const char* name;
        std::vector<std::tuple<QString, qint64, qint64, qint64>> earlier;   // date, doctor, insurer, count
        QString insurer;
        bool broken;
        bool editFirst = false;
    } cases[] = {
        {"twice ten days ago", {{"1403/04/31", 5, 2, 1}, {"1403/04/31", 5, 2, 1}}, "2", true},
        {"once, with a count of two", {{"1403/05/01", 5, 2, 2}}, "2", true},
        {"once only", {{"1403/05/01", 5, 2, 1}}, "2", false},
        {"last one 29 days ago", {{"1403/04/01", 5, 2, 1}, {"1403/04/12", 5, 2, 1}}, "2", true},
        {"last one 30 days ago", {{"1403/04/01", 5, 2, 1}, {"1403/04/11", 5, 2, 1}}, "2", false},
        {"another doctor", {{"1403/05/01", 5, 2, 1}, {"1403/05/01", 6, 2, 1}}, "2", false},
        {"earlier lines of a whole-price insurer", {{"1403/05/01", 5, 10, 1}, {"1403/05/01", 5, 1, 1}}, "2", false},
        {"a whole-price insurer now", {{"1403/05/01", 5, 2, 1}, {"1403/05/01", 5, 2, 1}}, "10", false},
        {"no insurer typed", {{"1403/05/01", 5, 2, 1}, {"1403/05/01", 5, 2, 1}}, "", true},
        {"editing one of the two", {{"1403/05/01", 5, 2, 1}, {"1403/05/01", 5, 2, 1}}, "2", false, true},
        {"no earlier line", {}, "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM morajeat");
        std::optional<qint64> first;
        for (const auto& [d, doctor, insurer, tedad] : c.earlier) {
            const qint64 code = saved(100, 8, insurer, 0, d, {}, "R1", doctor, tedad);
            if (!first) first = code;
        }
        const RestrictionCheck r = check_darmanha_restriction(db, "R1", 5, c.insurer, 100, "1403/05/10",
                                                              c.editFirst ? first : std::nullopt);
        EXPECT_EQ(r.broken, c.broken);
        EXPECT_EQ(r.description, c.broken ? "twice a month" : "");
        if (c.broken) {
            EXPECT_TRUE(r.message.startsWith("twice a month\r\n\r\n\r\n\r\n"));
        }
    }
}

// A line that broke a restriction is not saved until the acceptance word was typed for it;
// the acceptance is audited with the user and the restriction.
TEST_P(InsurerRulesTest, HeldLineSavesOnlyAfterAcceptance) {
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES ('R1',30,1,'once a month')");
    db.exec("UPDATE darmanha SET code_ertebat='R1' WHERE code_darman=8");
    saved(100, 8, 2, 0, "1403/05/01", {}, "R1");
    DeskContext ctx = desk();
    VisitLine l = line(ctx, 100, 8);
    ASSERT_EQ(l.text("code_ertebat"), "R1");
    EXPECT_TRUE(holdForRestriction(ctx, l).broken);
    const SaveOutcome refused = saveLine(ctx, l, true);
    EXPECT_EQ(refused.status, SaveStatus::Refused);
    EXPECT_EQ(refused.message, restrictionRefusal(l));
    EXPECT_TRUE(refused.message.startsWith("once a month"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);

    acceptRestriction(ctx, l);
    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(audit.integer("code_user"), 3);
    EXPECT_TRUE(audit.text("sharh").contains("once a month"));
    EXPECT_TRUE(audit.text("sharh").contains("reception"));
    // The fill run again for the same line keeps the acceptance.
    holdForRestriction(ctx, l);
    EXPECT_TRUE(saveLine(ctx, l, true).saved());
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 1);
}

// At the desk: leaving the count of a line that breaks a restriction shows the warning and
// waits for the word; a save before it is refused and asks again; after it the line saves.
TEST_P(InsurerRulesTest, DeskHoldsTheLineUntilTheWordIsTyped) {
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES ('R1',30,1,'once a month')");
    db.exec("UPDATE darmanha SET code_ertebat='R1' WHERE code_darman=8");
    saved(100, 8, 2, 0, "1403/05/01", {}, "R1");
    PickedService picked;
    TF_Paziresh w(state);
    QStringList told;
    std::vector<std::function<void()>> waiting;
    w.ask = [](const QString& q) { return q != admission::msg::AskReceipt; };
    w.tell = [&](const QString& t) { told << t; };
    w.askAcceptance = [&](const QString& warning, std::function<void()> onAccept) {
        EXPECT_EQ(warning, "once a month");
        waiting.push_back(std::move(onAccept));
    };
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    w.findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();   // leaving the count prices the line
    ASSERT_EQ(waiting.size(), 1u) << told.join('|').toStdString();
    EXPECT_TRUE(told.value(0).startsWith("once a month"));

    w.Save_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(waiting.size(), 2u);   // the refusal asks for the word again

    waiting.back()();
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit WHERE code_user=3"), 1);
    w.Save_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 2);

    // Entering the paid amount of a line whose insurer keeps a personal ceiling warns of
    // what the check lacks, once, and lets the line go on.
    db.exec("UPDATE bimeha SET saghfe_shakhs=1, r_saghfe_shakhs=100 WHERE code_bimeh=2");
    db.exec("DELETE FROM darmanha_restriction");
    w.Add_Morajeh();
    told.clear();
    w.findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    w.findChild<QLineEdit*>("DBE_r_bes")->setFocus();
    EXPECT_EQ(told, (QStringList{insurerrules::msg::NoStaffNumber, insurerrules::msg::ZeroForCeiling}));
    w.Save_Morajeh();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 3);
}

}  // namespace

namespace {

// Under the debug switch the restriction's counting statement is shown and kept in the SQL
// text log.
TEST_P(InsurerRulesTest, DebugSwitchShowsAndKeepsTheRestrictionStatement) {
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES ('R1',30,1,'once a month')");
    db.exec("UPDATE darmanha SET code_ertebat='R1' WHERE code_darman=8");
    saved(100, 8, 2, 0, "1403/05/01", {}, "R1");
    state.Program_Debug = true;
    PickedService picked;
    TF_Paziresh w(state);
    QStringList told;
    w.ask = [](const QString&) { return false; };
    w.tell = [&](const QString& t) { told << t; };
    w.askAcceptance = [](const QString&, std::function<void()>) {};
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    w.findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.first().startsWith("SELECT SUM(tedad_darman)")) << told.join('|').toStdString();
    EXPECT_TRUE(told.first().contains("R1, 5, 100")) << told.first().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM sql_text_log"), 1);
    EXPECT_TRUE(told.value(1).startsWith("once a month"));
}

// With the whole-balance proposal on, entering the paid box of a patient who already owes
// proposes the balance plus the line and the payment button says so until the box is left.
TEST_P(InsurerRulesTest, PaymentButtonTellsOfTheWholeBalanceProposal) {
    db.exec("UPDATE setting SET Mandeh_Kol_Dar_Pardakhti_Paziresh=1");
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, code_bimeh, code_pezeshk, tarikh,"
            " tedad_darman, r_bed, r_bes, row_version) VALUES (900,100,8,2,5,'1403/05/01',1,?,0,0)",
            {Money::whole(70000).toVariant()});
    PickedService picked;
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return false; };
    w.tell = [](const QString&) {};
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    auto* pay = w.findChild<QPushButton*>("B_Pardakhti");
    w.findChild<QLineEdit*>("DBE_r_bes")->setFocus();
    EXPECT_EQ(pay->text(), QString::fromUtf8("مانده كل:"));
    EXPECT_TRUE(pay->font().bold());
    w.findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    EXPECT_EQ(pay->text(), QString::fromUtf8("پرداختی:"));
    EXPECT_FALSE(pay->font().bold());
}

// The main window's confirmation box hands the work back to the desk: after the word to the
// line's description, after any other text to its count (the box stays for another try).
TEST(RestrictionPromptTest, EnterMovesTheFocusToTheDesksDescriptionOrCount) {
    AppState state;
    MainForm main(state);
    auto* desk = new QWidget(&main);
    auto* count = new QLineEdit(desk);
    count->setObjectName("DBE_tedad_darman");
    auto* description = new QLineEdit(desk);
    description->setObjectName("DBE_sharh_darman");
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    int accepted = 0;
    askRestrictionAcceptance(desk, "once a month", [&] { ++accepted; });
    ASSERT_TRUE(main.E_Taeid_Hoshdar->hasFocus());

    QTest::keyClicks(main.E_Taeid_Hoshdar, "no");
    QTest::keyClick(main.E_Taeid_Hoshdar, Qt::Key_Return);
    EXPECT_TRUE(count->hasFocus());
    EXPECT_TRUE(main.E_Taeid_Hoshdar->isVisible());
    EXPECT_EQ(accepted, 0);

    main.E_Taeid_Hoshdar->setText("gsod ludv");
    QTest::keyClick(main.E_Taeid_Hoshdar, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(description->hasFocus());
    EXPECT_FALSE(main.E_Taeid_Hoshdar->isVisible());
}

}  // namespace
