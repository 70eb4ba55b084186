#include "accounts/terminal/TerminalReply.h"
#include "AdmissionFixture.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/admission/DeskPickers.h"
#include "reception/cashdesk/CashDesk.h"
#include "reception/cashdesk/CashDeskPrints.h"
#include "reception/cashdesk_ui/TF_Sandogh.h"
#include "reception/cashdesk_ui/TF_Select_Bakhsh.h"
#include "core/text/NumberInput.h"
#include "core/audit/AuditLog.h"
#include "core/module/Registry.h"
#include "core/report/ReportTemplates.h"
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::cashdesk;

namespace {

constexpr qint64 kPayService = 90;   // the cash desk's service code in these tests

class CashDeskTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.db = &db;
        set("settinga", "code_darman_daryaft_sandogh", kPayService);
        db.exec("DELETE FROM bakhshha");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1,'Dental'),(2,'Lab')");
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (6,'Dr B',1)");
        db.exec("DELETE FROM pay");
        db.exec("INSERT INTO pay (Code_Pay, Name_Pay) VALUES (1,'cash'),(3,'card')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (102,'Reza','Karimi',1)");
        next = 1000;
    }
    // A service line as admission leaves it: something to pay, maybe something paid.
    qint64 owe(qint64 bimar, const char* bed, const char* bes = "0", qint64 bakhsh = 1, qint64 pezeshk = 5,
               const QString& tarikh = "1403/05/10") {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_bakhsh, code_pezeshk, code_darman, r_bed,"
                " r_bes, row_version) VALUES (?,?,?,?,?,7,?,?,0)",
                {++next, bimar, tarikh, bakhsh, pezeshk, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
        return next;
    }
    Payment payment(qint64 bimar, const char* amount, qint64 bakhsh = 1, qint64 pezeshk = 5) {
        Payment p;
        p.code_bimar = bimar;
        p.code_bakhsh = bakhsh;
        p.code_pezeshk = pezeshk;
        p.code_pay = 3;
        p.amount = Money::parse(amount);
        return p;
    }
    Money balance(qint64 bimar) { return accounts::mandehBimar(db, bimar); }
    qint64 payments() { return count("SELECT COUNT(*) FROM morajeat WHERE code_darman=?", {kPayService}); }
    qint64 audits() { return count("SELECT COUNT(*) FROM List_Del_Edit"); }
    qint64 next = 1000;
};
CLINIC_ON_ENGINES(CashDeskTest);

// Who may pay how much against a debt of 100000: the balance test, the prepayment switch,
// the rights, and what a refused payment leaves (nothing).
TEST_P(CashDeskTest, PaymentsAgainstTheBalance) {
    struct Case {
        const char* name;
        const char* amount;
        bool prepayment;
        std::vector<const char*> withoutRights, withRights;
        QString refusal;
        const char* balanceAfter;
    };
    const Case cases[] = {
        {"more than owed", "150000", false, {}, {}, msg::OverBalance, "100000"},
        {"prepayment", "150000", true, {}, {}, {}, "-50000"},
        {"all of it", "100000", false, {}, {}, {}, "0"},
        {"part of it", "40000", false, {}, {}, {}, "60000"},
        {"no right to add lines", "40000", false, {"ab_insert_darman"}, {}, msg::NoRight, "100000"},
        {"money back without the refund right", "-20000", false, {}, {}, msg::NoRight, "100000"},
        {"money back", "-20000", false, {}, {"ab_esterdad_paziresh_all"}, {}, "120000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM morajeat");
        owe(100, "100000");
        reception::balance::linesChanged(db, 100);
        const AppState saved = state;
        for (const char* r : c.withoutRights) state.rights.remove(r);
        for (const char* r : c.withRights) state.rights.insert(r, 1);
        DeskSettings set = loadSettings(db);
        set.prepayment = c.prepayment;
        const PaymentResult r = recordPayment(db, state, set, payment(100, c.amount));
        state = saved;
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.code_morajeh != 0, c.refusal.isEmpty());
        EXPECT_EQ(payments(), c.refusal.isEmpty() ? 1 : 0);
        EXPECT_EQ(balance(100), Money::parse(c.balanceAfter));
        // The patient's copy of the balance moves with the lines.
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bedehi FROM bimaran WHERE code_bimar=100")),
                  Money::parse(c.balanceAfter));
    }
}

// The payment line carries exactly what the desk knows: cashier, working date, shift, pay
// kind, doctor and department, the amount in r_bes and nothing payable.
TEST_P(CashDeskTest, APaymentLineCarriesTheDeskValues) {
    owe(100, "80000", "0", 2, 6);
    state.Program_Code_User = 7;
    state.Program_Code_Shift = 2;
    state.Program_Tarikh = "1403/05/11";
    const PaymentResult r = recordPayment(db, state, loadSettings(db), payment(100, "80000", 2, 6));
    ASSERT_GT(r.code_morajeh, 0);
    const Row l = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {r.code_morajeh});
    const std::pair<const char*, qint64> ints[] = {{"code_bimar", 100}, {"code_bimeh", 0}, {"code_bakhsh", 2},
                                                   {"code_darman", kPayService}, {"tedad_darman", 1},
                                                   {"code_pezeshk", 6}, {"code_sandogh", 7}, {"code_user_insert", 7},
                                                   {"code_shift", 2}, {"code_pay", 3}};
    for (const auto& [col, v] : ints) EXPECT_EQ(l.integer(col), v) << col;
    for (const char* m : {"r_pezeshk", "r_bed", "r_azad", "r_bimar", "r_bimeh"})
        EXPECT_EQ(Money::fromVariant(l[m]), Money()) << m;
    EXPECT_EQ(Money::fromVariant(l["r_bes"]), Money::whole(80000));
    EXPECT_EQ(l.text("sharh_darman"), msg::PaymentText);
    EXPECT_EQ(l.text("tarikh"), "1403/05/11");
    EXPECT_FALSE(l["sandogh_time"].isNull());
    EXPECT_EQ(l["sandogh_time"], l["insert_time"]);
}

// Two cashiers take the same debt at once: the second waits for the first and then finds
// nothing left to take.
TEST_P(CashDeskTest, ASecondPaymentOfTheSameDebtAtAnotherDeskIsRefused) {
    owe(100, "100000");
    const DeskSettings set = loadSettings(db);
    db.begin();
    ASSERT_GT(recordPayment(db, state, set, payment(100, "100000")).code_morajeh, 0);
    std::atomic<bool> started = false;
    PaymentResult second;
    std::thread desk2([&] {
        auto other = openSecond();   // a connection belongs to the thread that opens it
        // The second desk passed its own check before the first desk's payment was stored.
        EXPECT_FALSE(exceedsBalance(*other, payment(100, "100000")));
        started = true;
        second = recordPayment(*other, state, set, payment(100, "100000"));
    });
    while (!started) QThread::msleep(5);
    QThread::msleep(300);   // the second desk is waiting for this one
    db.commit();
    desk2.join();
    EXPECT_EQ(second.code_morajeh, 0);
    EXPECT_EQ(second.refusal, msg::OverBalance);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(balance(100), Money());
}

// Deleting a receipt: only a cash-desk payment that is not permanent, only with the right,
// and always with its audit row; the balance comes back.
TEST_P(CashDeskTest, DeletingAPaymentLeavesAnAuditRow) {
    owe(100, "100000");
    const qint64 service = owe(100, "5000");
    const DeskSettings set = loadSettings(db);
    // The card terminal took 60000 before the cashier recorded it.
    const qint64 reply = accounts::terminal::storeReply(db, state, {true, "6037", Money::whole(60000), "d"});
    auto linked = [&] { return db.scalar("SELECT code_morajeh FROM pos_tarakonesh WHERE id=?", {reply}).toLongLong(); };
    const qint64 pay = recordPayment(db, state, set, payment(100, "60000")).code_morajeh;
    EXPECT_EQ(linked(), pay);
    const qint64 permanent = recordPayment(db, state, set, payment(100, "10000")).code_morajeh;
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=?", {permanent});
    ASSERT_EQ(balance(100), Money::whole(35000));

    EXPECT_EQ(deletePayment(db, state, set, pay), 0) << "no right";
    state.rights.insert("ab_del_sandogh", 1);
    EXPECT_EQ(deletePayment(db, state, set, permanent), 0);
    EXPECT_EQ(deletePayment(db, state, set, service), 0) << "not a payment of the desk";
    EXPECT_EQ(audits(), 0);
    EXPECT_EQ(payments(), 2);

    EXPECT_EQ(deletePayment(db, state, set, pay), 1);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(balance(100), Money::whole(95000));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bedehi FROM bimaran WHERE code_bimar=100")), Money::whole(95000));
    const Row a = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(a.integer("id_delete"), pay);
    EXPECT_EQ(a.integer("code_amaliat"), audit::Delete);
    EXPECT_EQ(a.integer("code_user"), state.Program_Code_User);
    EXPECT_TRUE(a.text("sharh").contains("60000"));
    EXPECT_EQ(linked(), 0) << "the terminal's money is free for the line recorded in its place";
    const qint64 again = recordPayment(db, state, set, payment(100, "60000")).code_morajeh;
    EXPECT_EQ(linked(), again);
}

// The day's lists: what is payable, who owes on the day, the cashier's receipts, and a
// patient's balances per doctor and department.
TEST_P(CashDeskTest, TheDayListsAndTheBalancesByDoctorAndDepartment) {
    const qint64 unpaid = owe(100, "50000", "0", 1, 5);
    owe(100, "30000", "10000", 2, 6);                      // partly paid on the line: not payable
    owe(100, "20000", "0", 2, 5, "1403/05/09");            // another day
    const qint64 other = owe(102, "7000", "0", 1, 6);
    owe(101, "9000", "9000");                              // paid in full
    const DeskSettings set = loadSettings(db);
    recordPayment(db, state, set, payment(102, "7000", 1, 6));
    state.Program_Code_User = 4;
    recordPayment(db, state, set, payment(100, "5000", 2, 6));   // another cashier
    state.Program_Code_User = 3;
    state.Program_Tarikh = "1403/05/09";
    recordPayment(db, state, set, payment(100, "1000", 2, 5));   // another day
    state.Program_Tarikh = "1403/05/10";

    std::vector<qint64> codes;
    for (const PayableLine& l : payableLines(db, "1403/05/10")) codes.push_back(l.code_morajeh);
    EXPECT_EQ(codes, (std::vector<qint64>{other, unpaid})) << "newest first, a paid service line stays";
    EXPECT_EQ(payableLines(db, "1403/05/10")[1].name_bimar, "Ali Rezaei");
    EXPECT_EQ(payableLines(db, "1403/05/10")[1].name_pezeshk, "Dr A");

    // Patient 102 paid the day's debt and left; 100 owes 50000 + 20000 - 5000 on the day.
    const auto owing = debtors(db, "1403/05/10");
    ASSERT_EQ(owing.size(), 1u);
    EXPECT_EQ(owing[0].code_bimar, 100);
    EXPECT_EQ(owing[0].mandeh, Money::whole(65000));

    const DayReceipts mine = receipts(db, "1403/05/10", kPayService, 3);
    ASSERT_EQ(mine.rows.size(), 1u);
    EXPECT_EQ(mine.rows[0].code_bimar, 102);
    EXPECT_EQ(mine.rows[0].name_pay, "card");
    EXPECT_EQ(mine.total, Money::whole(7000));

    // Patient 100 over all days: doctor 5: 50000+20000-1000, doctor 6: 20000-5000;
    // department 1: 50000, department 2: 20000+20000-5000-1000.
    using accounts::BalanceGroup;
    auto pairs = [&](BalanceGroup g) {
        std::vector<std::pair<qint64, Money>> out;
        for (const auto& b : balancesBy(db, 100, g)) out.emplace_back(b.code, b.sums.mandeh());
        return out;
    };
    EXPECT_EQ(pairs(BalanceGroup::Doctor), (std::vector<std::pair<qint64, Money>>{{5, Money::whole(69000)},
                                                                                  {6, Money::whole(15000)}}));
    EXPECT_EQ(pairs(BalanceGroup::Department), (std::vector<std::pair<qint64, Money>>{{1, Money::whole(50000)},
                                                                                      {2, Money::whole(34000)}}));
    // A doctor whose lines are settled does not appear.
    EXPECT_TRUE(balancesBy(db, 102, BalanceGroup::Doctor).empty());
}

TEST(CashDeskAmountHint, MaskGroupsByThreesFromFourToEighteenCharacters) {
    const std::pair<int, const char*> masks[] = {
        {0, ""}, {3, ""}, {4, "9,999;0;"}, {5, "99,999;0;"}, {6, "999,999;0;"}, {7, "9,999,999;0;"},
        {18, "999,999,999,999,999,999;0;"}, {19, ""}};
    for (const auto& [n, mask] : masks) EXPECT_EQ(amountMask(n), QString::fromLatin1(mask)) << n;
    EXPECT_EQ(amountHint("123"), "123");
    EXPECT_EQ(amountHint("1234567"), "1,234,567");
    EXPECT_EQ(amountHint("1234567890123456789"), "1234567890123456789");
}

// The receipt goes out as a PDF with the centre's header, the patient, doctor, department
// and amount; the day list numbers the receipts and totals them.
TEST_P(CashDeskTest, TheReceiptAndTheDayList) {
    set("setting", "onvan", QStringLiteral("درمانگاه نمونه"));
    set("setting", "onvan_balay_ghabz", QStringLiteral("با سپاس"));
    owe(100, "2000000");
    const DeskSettings s = loadSettings(db);
    const qint64 first = recordPayment(db, state, s, payment(100, "1234567", 2, 6)).code_morajeh;
    recordPayment(db, state, s, payment(100, "1000", 1, 5));

    const QString pdf = home->path() + "/ghabz_sandogh.pdf";
    ASSERT_TRUE(printReceipt(db, state, first, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    const report::Rendered receipt = report::renderFile(report::templatePath(ReceiptTemplate),
                                                        receiptData(db, state, first));
    ASSERT_TRUE(receipt.ok) << receipt.error.toStdString();
    for (const QString& shown : {QStringLiteral("درمانگاه نمونه"), QStringLiteral("با سپاس"), QStringLiteral("قبض صندوق"),
                                 QStringLiteral("1,234,567"), QStringLiteral("Ali Rezaei"), QStringLiteral("Lab"),
                                 QStringLiteral("Dr B"), QStringLiteral("reception"), QStringLiteral("1403/05/10"),
                                 QString::number(first)})
        EXPECT_TRUE(receipt.html.contains(shown)) << shown.toStdString();

    const report::Rendered list = report::renderFile(report::templatePath(DayListTemplate),
                                                     dayListData(db, state, receipts(db, "1403/05/10", kPayService, 3)));
    ASSERT_TRUE(list.ok) << list.error.toStdString();
    EXPECT_TRUE(list.html.contains("1,235,567")) << "the total";
    EXPECT_TRUE(list.html.contains("<td>2</td>")) << "numbered lines";
    EXPECT_TRUE(list.html.contains("morning"));
}

// A cashier at the window: loads a patient by code, declines and then confirms a payment,
// gets the receipt, and may not delete without the right.
class CashDeskWindowTest : public CashDeskTest {
protected:
    void SetUp() override {
        CashDeskTest::SetUp();
        saved = reception::admission::pickers();
        reception::admission::pickers().doctor = [](AppState& s, QWidget*) {
            s.Code_Pezeshk_Entekhabi = 5;
            s.Name_Pezeshk_Entekhabi = "Dr A";
        };
    }
    void TearDown() override {
        reception::admission::pickers() = saved;
        CashDeskTest::TearDown();
    }
    std::unique_ptr<TF_Sandogh> open() {
        auto w = std::make_unique<TF_Sandogh>(state);
        w->tell = [this](const QString& t) { told << t; };
        w->ask = [this](const QString& t) {
            asked << t;
            return answer;
        };
        w->receiptPdf = home->path() + "/receipt.pdf";
        w->creditDiscount = [this](qint64 code) { credited.push_back(code); };
        return w;
    }
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    reception::admission::DeskPickers saved;
    QStringList told, asked;
    std::vector<qint64> credited;
    bool answer = false;
};
CLINIC_ON_ENGINES(CashDeskWindowTest);

TEST_P(CashDeskWindowTest, TakingAndDeletingAPaymentAtTheWindow) {
    owe(100, "100000");
    auto w = open();
    auto* debtorsGrid = child<QTableWidget>(*w, "DBG_Morajeat");
    ASSERT_EQ(debtorsGrid->rowCount(), 1);
    EXPECT_EQ(debtorsGrid->item(0, 1)->text(), "100");
    EXPECT_EQ(child<QTableWidget>(*w, "DBGrid_DS_All_Morajeat")->rowCount(), 1);

    // Enter on the code: the patient, the doctor picker, the whole balance proposed.
    auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
    code->setText("100");
    enter(code);
    EXPECT_EQ(child<QLineEdit>(*w, "DBE_name")->text(), "Ali");
    EXPECT_EQ(child<QLineEdit>(*w, "E_Selected_Code_Pezeshk")->text(), "5");
    auto* amount = child<QLineEdit>(*w, "E_r_bes");
    EXPECT_EQ(amount->text(), "100000");
    EXPECT_EQ(child<QTableWidget>(*w, "DBG_Q_SB_Pezeshk")->rowCount(), 1) << "balances by doctor shown on loading";
    EXPECT_EQ(child<QTableWidget>(*w, "DBG_Q_SB_Bakhsh")->rowCount(), 1) << "balances by department shown on loading";
    child<QLineEdit>(*w, "E_Code_Bakhsh")->setText("1");
    auto* payBox = child<QComboBox>(*w, "DBLCB_Name_Pay");

    // Enter walks on from the amount to the terminal button, whose Enter sends the amount.
    QStringList sent;
    w->sendToTerminal = [&](const QString& a) { sent << a; };
    enter(amount);
    auto* send = child<QPushButton>(*w, "BB_Send_Pos");
    ASSERT_EQ(w->focusWidget(), send);
    enter(send);
    EXPECT_EQ(sent, QStringList{"100000"});

    // More than owed, prepayment off: refused before the question.
    amount->setText("150000");
    enter(payBox);
    EXPECT_EQ(told, QStringList{msg::OverBalance});
    EXPECT_TRUE(asked.isEmpty());

    // Declined: nothing written, the amount stays.
    amount->setText("100000");
    enter(payBox);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], msg::confirm("100,000", 100)) << "the amount with its digits grouped";
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(amount->text(), "100000");

    answer = true;
    enter(payBox);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(balance(100), Money());
    EXPECT_TRUE(QFile::exists(home->path() + "/receipt.pdf")) << "printed after the payment";
    auto* receiptsGrid = child<QTableWidget>(*w, "DBG_Morajeat_Sandogh");
    ASSERT_EQ(receiptsGrid->rowCount(), 1);
    EXPECT_EQ(child<QLineEdit>(*w, "DBE_s_r_bes")->text(), Money::whole(100000).toDisplayText());
    EXPECT_EQ(debtorsGrid->rowCount(), 0) << "the day's debt is paid";
    EXPECT_EQ(child<QTableWidget>(*w, "DBGrid_DS_All_Morajeat")->rowCount(), 1) << "the service line stays payable";
    EXPECT_TRUE(credited.empty()) << "credit discounts are off";

    told.clear();
    w->Del_Daryaft_Sandogh();
    EXPECT_EQ(told, (QStringList{msg::NoDeleteRight, msg::NoRightShort}));
    EXPECT_EQ(payments(), 1);
    told.clear();
    state.rights.insert("ab_del_sandogh", 1);
    const qint64 receipt = receiptsGrid->item(0, 0)->text().toLongLong();
    asked.clear();
    answer = false;
    w->Del_Daryaft_Sandogh();
    EXPECT_EQ(asked, QStringList{msg::confirmDelete(receipt)});
    EXPECT_EQ(payments(), 1) << "declined: the payment stays";
    answer = true;
    w->Del_Daryaft_Sandogh();
    EXPECT_EQ(told, QStringList{msg::Deleted});
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(child<QLineEdit>(*w, "DBE_S_Mandeh")->text(), Money::whole(100000).toDisplayText())
        << "the loaded patient's balance follows the deletion";
    EXPECT_EQ(receiptsGrid->rowCount(), 0);
    EXPECT_EQ(debtorsGrid->rowCount(), 1);

    // Without the right to take payments every key in the pay-kind box is refused.
    told.clear();
    state.rights.remove("ab_insert_darman");
    QTest::keyClick(payBox, Qt::Key_Down);
    EXPECT_EQ(told, QStringList{msg::NoRight});
}

// Leaving the amount warns when it is more than the patient owes, whatever digits the code
// and the amount were typed in.
TEST_P(CashDeskWindowTest, LeavingTheAmountWarnsOfMoreThanOwedInPersianDigitsToo) {
    owe(100, "100000");
    auto w = open();
    auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
    auto* amount = child<QLineEdit>(*w, "E_r_bes");
    const struct {
        const char* code;
        const char* amount;
        bool warned;
    } cases[] = {
        {"100", "150000", true},      {"100", "50000", false},
        {"۱۰۰", "۱۵۰۰۰۰", true}, {"۱۰۰", "۵۰۰۰۰", false},
        {"۱۰۰", "150000", true},   {"100", "۱۰۰۰۰۰", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.amount);
        told.clear();
        code->setText(QString::fromUtf8(c.code));
        amount->setText(QString::fromUtf8(c.amount));
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(amount, &left);
        EXPECT_EQ(told, c.warned ? QStringList{msg::OverBalance} : QStringList{});
    }
}

// The card is charged only for a payment the desk will record: the payment step's checks
// come first. A reply of the terminal that no payment line took stays in sight at the desk
// until a payment records it.
TEST_P(CashDeskWindowTest, TheCardIsChargedOnlyForAPaymentTheDeskWillRecord) {
    owe(100, "100000");
    auto w = open();
    QStringList sent;
    w->sendToTerminal = [&](const QString& a) { sent << a; };
    auto* amount = child<QLineEdit>(*w, "E_r_bes");
    auto* send = child<QPushButton>(*w, "BB_Send_Pos");

    amount->setText("50000");
    send->click();
    EXPECT_EQ(told, QStringList{msg::ChoosePatient}) << "no patient loaded";
    auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
    code->setText("100");
    enter(code);
    child<QLineEdit>(*w, "E_Code_Bakhsh")->setText("1");

    struct Case { const char* amount; bool prepay; bool right; bool sends; QString told; };
    const Case cases[] = {
        {"150000", false, true, false, msg::OverBalance},
        {"۱۵۰۰۰۰", false, true, false, msg::OverBalance},
        {"150000", true, true, true, {}},
        {"100000", false, false, false, msg::NoRight},
        {"100000", false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        told.clear();
        sent.clear();
        child<QCheckBox>(*w, "DBCB_Enable_Pish_Pardakht")->setChecked(c.prepay);
        if (c.right) state.rights.insert("ab_insert_darman", 1);
        else state.rights.remove("ab_insert_darman");
        amount->setText(QString::fromUtf8(c.amount));
        send->click();
        EXPECT_EQ(sent.size(), c.sends ? 1 : 0);
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        EXPECT_EQ(payments(), 0);
    }
    state.rights.insert("ab_insert_darman", 1);

    // The terminal took 100000 for this workstation; the desk shows it until it is recorded.
    state.Computer_Name = "DESK-1";
    accounts::terminal::TerminalReply reply;
    reply.paid = true;
    reply.amount = Money::whole(100000);
    reply.card = "6037-****-1234";
    accounts::terminal::storeReply(db, state, reply);
    auto again = open();
    auto* kept = child<QLabel>(*again, "L_Pos_Kept");
    EXPECT_FALSE(kept->isHidden());
    EXPECT_TRUE(kept->text().contains("100,000")) << kept->text().toStdString();
    EXPECT_TRUE(kept->text().contains("6037-****-1234"));
    code = child<QLineEdit>(*again, "E_Code_Bimar");
    code->setText("100");
    enter(code);
    child<QLineEdit>(*again, "E_Code_Bakhsh")->setText("1");
    child<QLineEdit>(*again, "E_r_bes")->setText("100000");
    answer = true;
    enter(child<QComboBox>(*again, "DBLCB_Name_Pay"));
    EXPECT_EQ(payments(), 1);
    EXPECT_TRUE(kept->isHidden()) << "the payment line took the reply";
}

// The credit discount after a payment: only with both switches on, and only for a user who
// may use admission.
TEST_P(CashDeskWindowTest, ACreditDiscountFollowsAPaymentUnderItsSwitchesAndRight) {
    owe(100, "100000");
    set("settinga", "auto_save_takhfif_etebari", 1);
    set("settinga", "active_takhfif_etebari", 1);
    answer = true;
    auto w = open();
    auto pay = [&] {
        auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
        code->setText("100");
        enter(code);
        child<QLineEdit>(*w, "E_r_bes")->setText("1000");
        enter(child<QComboBox>(*w, "DBLCB_Name_Pay"));
    };
    state.rights.remove("show_paziresh");
    pay();
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(told, QStringList{msg::NoRightShort});
    EXPECT_TRUE(credited.empty());
    state.rights.insert("show_paziresh", 1);
    pay();
    EXPECT_EQ(credited, std::vector<qint64>{100});
}

TEST_P(CashDeskWindowTest, DepartmentPickerRefreshIntervalAndTheMenuWindow) {
    // Escape still hands back the row under the cursor.
    {
        TF_Select_Bakhsh picker(state);
        auto* grid = picker.findChild<QTableWidget*>("DBGrid1");
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 2);
    }
    auto w = open();
    w->show();
    auto* timer = w->findChild<QTimer*>("Timer_Refresh_Morajeat");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10000);
    auto* interval = child<QLineEdit>(*w, "E_Timer_Auo_Refresh");
    for (const char* typed : {"0", "x"}) {
        timer->start(10000);
        interval->setText(typed);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(interval, &out);
        EXPECT_FALSE(timer->isActive()) << typed;
    }
    // The catalog's entry opens this window.
    ASSERT_TRUE(modules::hasWindow("TF_Sandogh"));
    std::unique_ptr<QWidget> made(modules::window("TF_Sandogh")(state, nullptr));
    EXPECT_NE(qobject_cast<TF_Sandogh*>(made.get()), nullptr);
}

// "پیش پرداخت" counts for the next payment at once and is stored when the window closes;
// "نمایش لیست" is for administrators only.
TEST_P(CashDeskWindowTest, ThePrepaymentSwitchActsAtOnceAndIsStoredOnClose) {
    owe(100, "100000");
    answer = true;
    auto w = open();
    EXPECT_FALSE(child<QCheckBox>(*w, "DBCB_Show_List_bedehi_sandogh")->isEnabled());
    auto* prepay = child<QCheckBox>(*w, "DBCB_Enable_Pish_Pardakht");
    prepay->setChecked(true);
    auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
    code->setText("100");
    enter(code);
    child<QLineEdit>(*w, "E_r_bes")->setText("150000");
    enter(child<QComboBox>(*w, "DBLCB_Name_Pay"));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(balance(100), Money::whole(-50000));
    EXPECT_EQ(count("SELECT Enable_Pish_Pardakht FROM settingb"), 0) << "stored only when the window closes";
    w->close();
    EXPECT_EQ(count("SELECT Enable_Pish_Pardakht FROM settingb"), 1);

    state.Program_admin = true;
    auto again = open();
    EXPECT_TRUE(child<QCheckBox>(*again, "DBCB_Show_List_bedehi_sandogh")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(*again, "DBCB_Enable_Pish_Pardakht")->isChecked());
}

}  // namespace

namespace {

// The amount a cashier types is read in Latin, Persian or Arabic-Indic digits alike; a
// fraction is refused as an amount that must be whole (not as "type a number"), letters by the
// box's caption, and nothing is recorded for either.
TEST_P(CashDeskWindowTest, TheAmountIsReadInAnyDigitsAndAFractionIsRefusedAsNotWhole) {
    owe(100, "100000");
    auto w = open();
    auto* code = child<QLineEdit>(*w, "E_Code_Bimar");
    code->setText("100");
    enter(code);
    child<QLineEdit>(*w, "E_Code_Bakhsh")->setText("1");
    auto* amount = child<QLineEdit>(*w, "E_r_bes");
    auto* payBox = child<QComboBox>(*w, "DBLCB_Name_Pay");
    struct Case { const char* typed; QString told; const char* stored; };
    const Case cases[] = {
        {"40000", {}, "40000"},
        {"۴۰۰۰۰", {}, "40000"},
        {"٤٠٠٠٠", {}, "40000"},
        {"40000.5", msg::AmountNotWhole, nullptr},
        {"۴۰۰۰۰.۵", msg::AmountNotWhole, nullptr},
        {"abc", text::notANumberText(QStringLiteral("مبلغ")), nullptr},
    };
    answer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        db.exec("DELETE FROM morajeat WHERE code_darman=?", {kPayService});
        told.clear();
        amount->setText(QString::fromUtf8(c.typed));
        enter(payBox);
        if (c.stored) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=? AND r_bes=?",
                            {kPayService, Money::parse(c.stored).toVariant()}),
                      1);
        } else {
            EXPECT_EQ(told.value(0), c.told);
            EXPECT_EQ(payments(), 0);
        }
    }
}

}  // namespace
