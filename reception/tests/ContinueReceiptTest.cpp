#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/ContinueReceipt.h"
#include "reception/admission_ui/TF_Pardakhti.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/visit/VisitStore.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

// A saved line of patient 100 (insurer 2, department 1, doctor 5, assistant 4) to continue
// the receipt from; the cash desk's service is 99.
class ContinueReceiptTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        set("settinga", "code_darman_daryaft_sandogh", 99);
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        l.set("code_dastyar", 4);
        const SaveOutcome o = saveLine(ctx, l, true);
        ASSERT_TRUE(o.saved()) << o.message.toStdString();
        from = *reception::visit::load(db, o.code);
    }
    qint64 lines() { return count("SELECT COUNT(*) FROM morajeat"); }
    VisitLine from;
};
CLINIC_ON_ENGINES(ContinueReceiptTest);

TEST_P(ContinueReceiptTest, PaymentLineOrNothing) {
    struct Case {
        const char* name;
        const char* amount;
        qint64 codePay;
        bool refundRight;
        std::optional<SaveStatus> status;   // nullopt: nothing written, nothing said
        QString message;
    } cases[] = {
        {"amount 0", "0", 1, true, std::nullopt, {}},
        {"kind 0", "5000", 0, true, std::nullopt, {}},
        // The right by its name in the users window, never by its column.
        {"money handed back without the right", "-50000", 1, false, SaveStatus::Refused,
         QStringLiteral(" عدم مجوز \n\rاسترداد قبض همه کاربران")},
        {"money handed back", "-50000", 1, true, SaveStatus::Saved, {}},
        {"a further payment", "80000", 3, false, SaveStatus::Saved, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refundRight) state.rights.insert("ab_esterdad_paziresh_all", 1);
        else state.rights.remove("ab_esterdad_paziresh_all");
        state.Code_Dastyar_Entekhabi = 0;
        DeskContext ctx = desk();
        const qint64 before = lines();
        const std::optional<SaveOutcome> o = Continue_Receipt(ctx, from, {Money::parse(c.amount), c.codePay});
        ASSERT_EQ(o.has_value(), c.status.has_value());
        if (!o) {
            EXPECT_EQ(lines(), before);
            continue;
        }
        EXPECT_EQ(o->status, *c.status);
        EXPECT_EQ(o->message, c.message);
        if (o->status != SaveStatus::Saved) {
            EXPECT_EQ(lines(), before);
            continue;
        }
        const VisitLine p = *reception::visit::load(db, o->code);
        EXPECT_EQ(p.money("r_bes"), Money::parse(c.amount));
        EXPECT_EQ(p.integer("code_pay"), c.codePay);
        EXPECT_EQ(p.integer("code_darman"), 99);
        EXPECT_EQ(p.text("sharh_darman"), msg::received());
        EXPECT_EQ(p.integer("tedad_darman"), 1);
        EXPECT_EQ(p.text("tarikh"), "1403/05/10");
        EXPECT_EQ(p.integer("code_user_insert"), 3);
        for (const char* a : {"r_azad", "r_bimar", "r_bimeh", "r_bed", "r_takhfif"}) EXPECT_TRUE(p.money(a).isZero()) << a;
        for (const char* k : {"code_bimar", "code_bimeh", "code_bakhsh", "code_pezeshk", "code_dastyar"})
            EXPECT_EQ(p.integer(k), from.integer(k)) << k;
        // The picker hand-back values keep the codes of the line the receipt was taken from.
        EXPECT_EQ(state.Code_Dastyar_Entekhabi, 4);
        EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, from.integer("code_bakhsh"));
        // Written as a new line is: the patient's balance copy follows at once.
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT s_r_bes FROM bimaran WHERE code_bimar=100")),
                  Money::fromVariant(db.scalar("SELECT SUM(r_bes) FROM morajeat WHERE code_bimar=100")));
    }
}

TEST_P(ContinueReceiptTest, NeedsTheRightAndASavedLineOfAPatient) {
    DeskContext ctx = desk();
    EXPECT_EQ(continueReceiptRefusal(ctx, false, from), QString());
    EXPECT_EQ(continueReceiptRefusal(ctx, true, from), msg::noSavedLine());
    EXPECT_EQ(continueReceiptRefusal(ctx, false, VisitLine{}), msg::noSavedLine());
    state.rights.remove("ab_insert_darman");
    EXPECT_EQ(continueReceiptRefusal(ctx, false, from), msg::noPermission());
}

// A new line's kind follows its paid amount when the kind box is entered; an edited line
// keeps its own.
TEST_P(ContinueReceiptTest, KindBoxOnEntering) {
    for (const auto& [paid, inserting, kind] :
         {std::tuple{"0", true, 0}, std::tuple{"500", true, 1}, std::tuple{"0", false, 2}, std::tuple{"500", false, 2}}) {
        VisitLine l;
        l.setMoney("r_bes", Money::parse(paid));
        l.set("code_pay", 2);
        payKindOnEnter(l, inserting);
        EXPECT_EQ(l.integer("code_pay"), kind) << paid << inserting;
    }
}

// The dialog proposes the settings' kind; another kind chosen is this payment's only, and
// the dialog hands its answer back however it is closed. Letters keep it open.
TEST_P(ContinueReceiptTest, DialogProposesTheSettingsKindAndNeverChangesIt) {
    set("setting", "Code_Pay", 3);
    {
        TF_Pardakhti d(db);
        QStringList told;
        d.tell = [&](const QString& t) { told << t; };
        d.show();
        auto* amount = d.findChild<QLineEdit*>("E_Mablagh");
        auto* kind = d.findChild<QComboBox*>("DBLCB_Name_Pay");
        EXPECT_EQ(amount->text(), "0");
        EXPECT_EQ(kind->currentData().toLongLong(), 3);
        amount->setText("12a");
        d.reject();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(told.size(), 1);
        amount->setText(" -50000 ");
        kind->setCurrentIndex(kind->findData(2));
        d.reject();   // the close box or Esc
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.payment().amount, Money::whole(-50000));
        EXPECT_EQ(d.payment().codePay, 2);
    }
    EXPECT_EQ(count("SELECT Code_Pay FROM setting"), 3);
    TF_Pardakhti again(db);
    EXPECT_EQ(again.findChild<QComboBox*>("DBLCB_Name_Pay")->currentData().toLongLong(), 3);
}

// From the desk: the payment line joins the list and the save's own steps follow (the
// receipt is offered).
TEST_P(ContinueReceiptTest, DeskPostsThePaymentAndOffersTheReceipt) {
    set("setting", "print_ghabz_bimar", 1);
    set("setting", "show_list_on_open_paziresh", 1);   // the day's lines, the saved one among them
    state.rights.insert("ab_show_list_paziresh", 1);
    TF_Paziresh w(state);
    QStringList asked, told;
    w.ask = [&](const QString& q) { asked << q; return false; };
    w.tell = [&](const QString& t) { told << t; };
    w.askPayment = [] { return std::optional<Payment>(Payment{Money::whole(70000), 1}); };
    w.show();
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ASSERT_EQ(w.currentLine().code(), from.code());
    w.Continue_Receipt();
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(asked, QStringList{msg::AskReceipt});
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=99 AND code_pay=1 AND r_bes=70000"), 1);
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
}

}  // namespace
