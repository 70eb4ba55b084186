#include "core/display/WindowReturn.h"
#include "lab/tests/LabDeskFixture.h"
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "lab/orders/LabOrders.h"
#include "core/prompts/Prompts.h"
#include "core/text/NumberInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::lab;
using lab::desk::Command;

namespace {

// The desk's keyboard entry over a laboratory department (3) with insurer 31's tests 40 and 50.
class LabDeskEntryTest : public test::LabDeskFixture {
protected:
    qint64 pickedPatient = 0, pickedDoctor = 0;

    void SetUp() override {
        LabDeskFixture::SetUp();
        for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh", "ab_insert_bimar"})
            state.rights.insert(r, 1);
        tariff(71, "FBS", 40, 2000, 600, 1400);
        tariff(72, "CBC", 50, 3000, 900, 2100);
    }
    void tariff(qint64 code, const char* name, qint64 radif, qint64 azad, qint64 bimar, qint64 bimeh, qint64 insurer = 31) {
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, r_azad, r_bimar, r_bimeh,"
                " r_mabeh, r_takhfif, r_yaraneh, r_mokammel, r_pezeshk, code_ertebat) VALUES (?, ?, ?, 3, ?, ?, ?, ?, 0, 0,"
                " 0, 0, 0, '1')",
                {code, name, insurer, radif, Money::whole(azad).toVariant(), Money::whole(bimar).toVariant(),
                 Money::whole(bimeh).toVariant()});
    }
    TF_Azmayeshgah::Openers openers() {
        TF_Azmayeshgah::Openers o;
        o.pickPatient = [this](AppState& s, QWidget*) { return s.Code_Bimar_Entekhabi = pickedPatient; };
        o.pickDoctor = [this](AppState&, QWidget*) { return pickedDoctor; };
        o.pickService = [](AppState&, QWidget*) {};
        o.openTariff = [](AppState&, QWidget*) {};
        o.openDesk = [](AppState&, QWidget*, const QString&) {};
        return o;
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Keys as the user presses them: each goes to the widget that has the focus then.
    static void press(const QString& keys) {
        for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void pressEnter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
    }
    // The desk's messages as real boxes, closed with Enter as the user closes them.
    void boxedMessages() {
        lab::prompts::setPromptHook({[this](const QString& t) {
                                         told << t;
                                         QTimer::singleShot(0, [] {
                                             if (QWidget* box = QApplication::activeModalWidget())
                                                 QTest::keyClick(box, Qt::Key_Return);
                                         });
                                         prompting::messageBox(QApplication::activeWindow(), t);
                                     },
                                     [this](const QString& t) { asked << t; return answer; }});
    }
    QList<qint64> storedTests(qint64 order) {
        QList<qint64> out;
        for (const Row& r : db.rows("SELECT radif FROM morajeat WHERE code_noskheh = ? ORDER BY code_morajeh", {order}))
            out << r.integer("radif");
        return out;
    }
};

// The desk's dates are the one date box: typed as digits they read as the day on leaving.
TEST_P(LabDeskEntryTest, DatesTypedAsDigitsReadAsTheDayOnLeavingTheBox) {
    TF_Azmayeshgah w(state, nullptr, openers());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.run(Command::Add);
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Insert);
    for (QLineEdit* box : {w.DBE_Tarikh_Noskheh, w.DBE_Tarikh_Etebar_Daftar, w.E_Az_Tarikh}) {
        box->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "14050927");
        w.DBE_Sabegheh_Bimari->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), "1405/09/27") << box->objectName().toStdString();
    }
}

// The answer dates take the working date when entered while an order is edited, not while a
// new order is typed.
TEST_P(LabDeskEntryTest, AnswerDatesFillOnEntryOnlyWhileTheHeaderIsEdited) {
    lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
    h.code_bimar = 501;
    ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    for (const Command c : {Command::Add, Command::Edit}) {
        TF_Azmayeshgah w(state, nullptr, openers());
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.run(c);
        ASSERT_NE(w.mode(), TF_Azmayeshgah::Mode::Browse);
        const bool edited = w.mode() == TF_Azmayeshgah::Mode::Edit;
        for (QLineEdit* box : {w.DBE_Tarikh_Javab, w.DBE_Tarikh_Sabt_Javab}) {
            box->clear();
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(box, &in);
            EXPECT_EQ(box->text(), edited ? state.Program_Tarikh : QString())
                << box->objectName().toStdString() << (edited ? " edited" : " new");
        }
    }
}

// The desk moves to the answer date after a box closes, the edit question (F7) or the doctor
// picker: the focus arrives as the window comes back, and the empty answer date of an edited
// order still takes the working date, as any entry while editing does.
TEST_P(LabDeskEntryTest, AnswerDateReachedAfterABoxFillsWhileEditing) {
    lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
    h.code_bimar = 501;
    ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    const auto closedByEnter = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
    };
    lab::prompts::setPromptHook({[this](const QString& t) { told << t; },
                                 [&, this](const QString& t) {
                                     asked << t;
                                     closedByEnter();
                                     return prompting::questionBox(QApplication::activeWindow(), t);
                                 }});
    TF_Azmayeshgah::Openers o = openers();
    o.pickDoctor = [&](AppState&, QWidget* parent) {
        closedByEnter();
        prompting::messageBox(parent, QStringLiteral("picker"));
        return qint64(8);
    };
    TF_Azmayeshgah w(state, nullptr, o);
    const auto backToTheWindow = [&] {
        // The window comes back as the box closes (offscreen it is brought back here).
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBE_Tarikh_Javab; }, 2000);
        EXPECT_EQ(QApplication::focusWidget(), w.DBE_Tarikh_Javab);
    };
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.currentCode(), h.code_noskheh);
    QTest::keyClick(&w, Qt::Key_F7);
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit) << asked.join('|').toStdString();
    backToTheWindow();
    EXPECT_EQ(w.DBE_Tarikh_Javab->text(), state.Program_Tarikh);
    EXPECT_TRUE(w.DBE_Tarikh_Sabt_Javab->text().isEmpty()) << "the answer-record date fills when entered";

    w.DBE_Tarikh_Javab->clear();
    w.findChild<QPushButton*>("BitBtn_Pezeshk")->click();
    EXPECT_EQ(w.DBE_Code_Pezeshk->text(), "8");
    backToTheWindow();
    EXPECT_EQ(w.DBE_Tarikh_Javab->text(), state.Program_Tarikh);
}

TEST_P(LabDeskEntryTest, UnknownInsuranceNumberRegistersThePatientAndTestsGiveLinesTotalsAndNumber) {
    TF_Azmayeshgah w(state, nullptr, openers());
    w.run(Command::Add);
    ASSERT_EQ(asked, QStringList{lab::orders::addQuestion()});
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Insert);
    EXPECT_EQ(w.focusWidget(), w.DBE_Sh_Parvandeh);
    EXPECT_EQ(w.DBE_Tarikh->text(), "1402/05/17");

    enter(w.DBE_Sh_Parvandeh);
    EXPECT_EQ(w.focusWidget(), w.DBE_Code_Bimeh);
    w.DBE_Code_Bimeh->setText("31");
    enter(w.DBE_Code_Bimeh);
    enter(w.DBLCB_Name_Bimeh);
    EXPECT_EQ(w.focusWidget(), w.DBE_Sh_Bimeh);
    w.DBE_Sh_Bimeh->setText("777");
    EXPECT_TRUE(w.E_Name_Jadid->isHidden());
    enter(w.DBE_Sh_Bimeh);
    EXPECT_FALSE(w.E_Name_Jadid->isHidden());
    EXPECT_FALSE(w.E_Famil_Jadid->isHidden());
    EXPECT_EQ(w.focusWidget(), w.E_Name_Jadid);
    w.E_Name_Jadid->setText("Sara");
    enter(w.E_Name_Jadid);
    w.E_Famil_Jadid->setText("Niki");
    enter(w.E_Famil_Jadid);
    w.DBE_Sen->setText("33");
    enter(w.DBE_Sen);
    w.DBLCB_Gens->setCurrentIndex(w.DBLCB_Gens->findData(2));
    enter(w.DBLCB_Gens);

    const Row p = db.first("SELECT * FROM bimaran WHERE sh_bimeh='777'");
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.text("name"), "Sara");
    EXPECT_EQ(p.text("famil"), "Niki");
    EXPECT_EQ(p.text("pedar"), "000");
    EXPECT_EQ(p.text("tarikh"), "1402/05/17");
    EXPECT_EQ(p.integer("sen"), 33);
    EXPECT_EQ(p.integer("code_gens"), 2);
    EXPECT_EQ(p.integer("code_bimeh"), 31);
    EXPECT_EQ(w.DBE_Code_Bimar->text().toLongLong(), p.integer("code_bimar"));
    EXPECT_EQ(w.focusWidget(), w.DBE_Shomare_Safeh_Noskheh);

    enter(w.DBE_Shomare_Safeh_Noskheh);
    enter(w.DBE_Tarikh_Noskheh);
    enter(w.DBE_Tarikh_Etebar_Daftar);   // a new header goes on to the doctor's code
    EXPECT_EQ(w.focusWidget(), w.DBE_Code_Pezeshk);
    w.DBE_Code_Pezeshk->setText("8");
    enter(w.DBE_Code_Pezeshk);
    EXPECT_EQ(w.DBLCB_Name_Pezeshk->currentText(), "Dr R");
    enter(w.DBE_Sabegheh_Bimari);

    // Entering the lines saved the header: it has its code and admission number, and stays open.
    EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
    ASSERT_GT(w.currentCode(), 0);
    EXPECT_EQ(w.DBE_Shomare_Nobat->text(), "14415-1");
    const Row h = db.first("SELECT * FROM noskhehha WHERE code_noskheh=?", {w.currentCode()});
    EXPECT_EQ(h.integer("code_bimar"), p.integer("code_bimar"));
    EXPECT_EQ(h.integer("code_pezeshk"), 8);
    EXPECT_EQ(h.integer("code_bakhsh"), 3);

    enter(w.DBG_Lines);
    ASSERT_EQ(w.DBG_Lines->rowCount(), 1);
    w.DBG_Lines->item(0, 1)->setText("40");
    enter(w.DBG_Lines);
    ASSERT_EQ(w.DBG_Lines->rowCount(), 2);
    w.DBG_Lines->item(1, 1)->setText("50");
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();

    EXPECT_EQ(w.DBG_Lines->item(0, 2)->text(), "FBS");
    EXPECT_EQ(w.DBG_Lines->item(1, 2)->text(), "CBC");
    EXPECT_EQ(w.DBG_Lines->item(1, 3)->text(), "900");
    EXPECT_EQ(w.L_Tedad_Satr->text(), "2");
    const QList<std::pair<const char*, const char*>> amounts = {
        {"r_noskheh", "5,000"}, {"r_bimeh", "3,500"}, {"r_bimar", "1,500"}, {"r_bimar_kol", "1,500"},
        {"r_azad_kol", "5,000"}, {"r_bed", "1,500"}, {"r_bes", "2,000"}, {"r_mandeh", "-500"}};
    for (const auto& [box, text] : amounts) EXPECT_EQ(w.DBE_Amount[box]->text(), text) << box;
    EXPECT_EQ(db.scalar("SELECT count(*) FROM morajeat WHERE code_noskheh=?", {w.currentCode()}).toLongLong(), 2);

    w.run(Command::Save);
    EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
    EXPECT_EQ(w.DBG_List->item(0, 0)->text().toLongLong(), w.currentCode());
    EXPECT_EQ(w.DBG_List->item(0, 13)->text(), "2,000");   // the paid amount in the list
}

// Esc over an order being typed asks to save it, as the pharmacy desk does. Cancel (or
// closing the question) returns to the order; No removes an order never saved with its lines
// and the payment line its first test wrote, in one go and on record, and leaves a saved
// order as it was stored; Yes saves it.
TEST_P(LabDeskEntryTest, EscOverAnOrderBeingTypedAsksAndNoLeavesNoMoneyBehind) {
    const struct {
        prompting::Choice answer;
        bool saved;       // the order was saved before it was edited again
        bool open;        // the desk stays open
        qint64 orders, lines;
    } cases[] = {
        {prompting::Choice::Cancel, false, true, 1, 2},
        {prompting::Choice::No, false, false, 0, 0},
        {prompting::Choice::Yes, false, false, 1, 2},
        {prompting::Choice::No, true, false, 1, 2},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(int(c.answer)) + (c.saved ? " saved before" : " new");
        db.exec("DELETE FROM natije_azmayeshat");
        db.exec("DELETE FROM morajeat");
        db.exec("DELETE FROM noskhehha");
        db.exec("DELETE FROM List_Del_Edit");
        answer = true;
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
        TF_Azmayeshgah w(state, nullptr, openers());
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.run(Command::Add);
        w.DBE_Code_Bimeh->setText("31");
        enter(w.DBE_Sabegheh_Bimari);
        const qint64 order = w.currentCode();
        ASSERT_GT(order, 0) << what;
        enter(w.DBG_Lines);
        ASSERT_EQ(w.DBG_Lines->rowCount(), 1) << what;
        w.DBG_Lines->item(0, 1)->setText("40");
        // The test and the payment line the desk writes with it: 1,000 taken.
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), 2) << what;
        ASSERT_EQ(Money::fromVariant(db.scalar("SELECT SUM(r_bes) FROM morajeat")), Money::whole(1000)) << what;
        if (c.saved) {
            ASSERT_TRUE(w.mode() == TF_Azmayeshgah::Mode::Edit);
            w.run(Command::Save);
            w.run(Command::Edit);
            ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit) << what;
        }
        QStringList chosen;
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; },
                                     [this](const QString& t) { asked << t; return answer; },
                                     [&](const QString& q) {
                                         chosen << q;
                                         return c.answer;
                                     }});
        QTest::keyClick(w.DBE_Sh_Parvandeh, Qt::Key_Escape);
        EXPECT_EQ(chosen, QStringList{lab::orders::saveQuestion()}) << what;
        EXPECT_EQ(w.isVisible(), c.open) << what;
        if (c.open) {
            EXPECT_NE(w.mode(), TF_Azmayeshgah::Mode::Browse) << what;
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), c.orders) << what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), c.lines) << what;
        const bool removed = c.orders == 0;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE id_delete = ? AND code_system = 6", {order})
                      .toLongLong(),
                  removed ? 1 : 0)
            << what;
        answer = false;
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
        w.close();
    }
}

// F9 over an order being typed cancels it without a question. An order never saved, stored
// only because its first test went in, goes with that test, its result rows and the payment
// line the test wrote, on record, and the desk shows the order it stood on before; an order
// saved before keeps what was stored; a new order cancelled before its lines left nothing.
TEST_P(LabDeskEntryTest, F9OverAnOrderNeverSavedLeavesNoOrderAndNoMoney) {
    const struct {
        const char* what;
        bool saved;   // saved, then edited again
        bool lines;   // its lines were entered
        qint64 orders, lines_left;
    } cases[] = {
        {"new with a test", false, true, 1, 0},
        {"saved before", true, true, 2, 2},
        {"new without lines", false, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"natije_azmayeshat", "morajeat", "noskhehha", "List_Del_Edit"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        lab::orders::OrderHeader before = *lab::orders::newOrder(db, state);
        before.code_bimeh = 31;
        before.code_bimar = 502;
        ASSERT_TRUE(lab::orders::saveHeader(db, state, before).saved());
        answer = true;
        TF_Azmayeshgah w(state, nullptr, openers());
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(w.currentCode(), before.code_noskheh);
        w.run(Command::Add);
        ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Insert);
        w.DBE_Code_Bimeh->setText("31");
        qint64 order = 0;
        if (c.lines) {
            enter(w.DBE_Sabegheh_Bimari);
            order = w.currentCode();
            ASSERT_GT(order, before.code_noskheh);
            enter(w.DBG_Lines);
            ASSERT_EQ(w.DBG_Lines->rowCount(), 1);
            w.DBG_Lines->item(0, 1)->setText("40");
            // The test and the payment line the desk writes with it: 1,000 taken.
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), 2);
            ASSERT_EQ(Money::fromVariant(db.scalar("SELECT SUM(r_bes) FROM morajeat")), Money::whole(1000));
            ASSERT_GT(db.scalar("SELECT COUNT(*) FROM natije_azmayeshat").toLongLong(), 0);
        }
        if (c.saved) {
            w.run(Command::Save);
            w.run(Command::Edit);
            ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
        }
        told.clear();
        asked.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F9);
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
        EXPECT_EQ(w.currentCode(), c.saved ? order : before.code_noskheh);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), c.orders);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), c.lines_left);
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT COALESCE(SUM(r_bes), 0) FROM morajeat")),
                  Money::whole(c.saved ? 1000 : 0));
        if (!c.saved) {
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM natije_azmayeshat").toLongLong(), 0);
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE id_delete = ? AND code_system = 6", {order}).toLongLong(),
                  c.lines && !c.saved ? 1 : 0);
        w.close();
    }
}

// An order only shown takes no typing in its extra, discount or paid box: the typed figure
// would stay on screen while the order keeps its own.
TEST_P(LabDeskEntryTest, AmountBoxesTakeTypingOnlyWhileTheOrderIsOpen) {
    lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
    h.code_bimeh = 31;
    h.code_bimar = 501;
    ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    TF_Azmayeshgah w(state, nullptr, openers());
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
    ASSERT_EQ(w.currentCode(), h.code_noskheh);
    for (const char* box : {"r_mabeh", "r_takhfif", "r_bes"}) {
        SCOPED_TRACE(box);
        QLineEdit* e = w.DBE_Amount[box];
        const QString shown = e->text();
        e->setFocus();
        QTest::keyClicks(e, "700");
        EXPECT_EQ(e->text(), shown);
    }
    w.run(Command::Edit);
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
    QLineEdit* extra = w.DBE_Amount["r_mabeh"];
    extra->setFocus();
    extra->selectAll();
    QTest::keyClicks(extra, "700");
    EXPECT_EQ(extra->text(), "700");
}

// A header amount typed with a comma that groups no thousands («7,5») or a slash («7/5») is
// refused when the box is left, and the order keeps its amount; a grouped one is taken.
TEST_P(LabDeskEntryTest, AHeaderAmountWithAStrayCommaOrASlashIsRefused) {
    lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
    h.code_bimeh = 31;
    h.code_bimar = 501;
    ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    TF_Azmayeshgah w(state, nullptr, openers());
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.run(Command::Edit);
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
    struct Case { const char* typed; const char* shown; };   // shown nullptr: refused
    for (const Case c : {Case{"7,5", nullptr}, Case{"7/5", nullptr}, Case{"7,500", "7,500"}}) {
        SCOPED_TRACE(c.typed);
        told.clear();
        QLineEdit* extra = w.DBE_Amount["r_mabeh"];
        const QString before = extra->text();
        extra->setFocus();
        extra->setText(QString::fromUtf8(c.typed));
        w.DBE_Amount["r_takhfif"]->setFocus();
        if (c.shown) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(extra->text(), c.shown);
        } else {
            EXPECT_EQ(told.size(), 1);
            EXPECT_EQ(extra->text(), before) << "the order keeps its amount";
        }
    }
}

TEST_P(LabDeskEntryTest, FileNumberOfSeveralOrdersTakesTheFirstPatientAndTellsTheCount) {
    for (const auto& [code, patient] : {std::pair{801, 501}, {802, 502}, {803, 502}})
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, sh_parvandeh, tarikh) VALUES (?, ?, 'F-9', '1402/01/01')",
                {code, patient});
    TF_Azmayeshgah w(state, nullptr, openers());
    w.run(Command::Add);
    w.DBE_Sh_Parvandeh->setText("F-9");
    enter(w.DBE_Sh_Parvandeh);
    EXPECT_EQ(told, QStringList{"3  تعداد مراجعات شماره پرونده فوق    "});
    EXPECT_EQ(w.DBE_Code_Bimar->text(), "501");
    EXPECT_EQ(w.DBE_Sen->text(), "40");
    EXPECT_EQ(w.DBLCB_Gens->currentData().toLongLong(), 2);
    EXPECT_EQ(w.focusWidget(), w.DBE_Code_Bimeh);
}

TEST_P(LabDeskEntryTest, NameButtonSetsThePatientButLeavesAgeAndSex) {
    TF_Azmayeshgah w(state, nullptr, openers());
    w.run(Command::Add);
    w.DBE_Sen->setText("5");
    pickedPatient = 502;
    w.findChild<QPushButton*>("BitBtn_Name")->click();
    EXPECT_EQ(w.DBE_Code_Bimar->text(), "502");
    EXPECT_EQ(w.DBE_Name_Bimar->text(), "C D");
    EXPECT_EQ(w.DBE_Sen->text(), "5");
    EXPECT_EQ(w.focusWidget(), w.DBE_Code_Bimeh);
}

// The patient's age and sex reach the order (and its result sheet) on every road to the
// patient; an age typed first stays. A birth date gives the age on the admission date.
TEST_P(LabDeskEntryTest, OrderTakesThePatientsAgeAndSex) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, sen, code_gens, tavalod, code_bimeh, sh_bimeh) "
            "VALUES (503, 'E', 'F', 0, 1, '1367/02/01', 31, 'S-3')");
    struct Case {
        const char* road;
        qint64 patient;
        std::function<void(TF_Azmayeshgah&)> take;
        QString age;
        qint64 sex;
    };
    const std::vector<Case> cases = {
        {"name button", 501, [](TF_Azmayeshgah& w) { w.findChild<QPushButton*>("BitBtn_Name")->click(); }, "40", 2},
        {"name button, birth date", 503, [](TF_Azmayeshgah& w) { w.findChild<QPushButton*>("BitBtn_Name")->click(); },
         "35", 1},
        {"insurance number, birth date", 503,
         [](TF_Azmayeshgah& w) {
             w.DBE_Code_Bimeh->setText("31");
             w.DBE_Sh_Bimeh->setText("S-3");
             enter(w.DBE_Sh_Bimeh);
         },
         "35", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        TF_Azmayeshgah w(state, nullptr, openers());
        w.run(Command::Add);
        pickedPatient = c.patient;
        c.take(w);
        EXPECT_EQ(w.DBE_Code_Bimar->text().toLongLong(), c.patient);
        EXPECT_EQ(w.DBE_Sen->text(), c.age);
        EXPECT_EQ(w.DBLCB_Gens->currentData().toLongLong(), c.sex);
        w.run(Command::Save);
        const Row h = db.first("SELECT sen, code_gens FROM noskhehha WHERE code_noskheh = ?", {w.currentCode()});
        EXPECT_EQ(h.text("sen"), c.age);
        EXPECT_EQ(h.integer("code_gens"), c.sex);
    }
}

TEST_P(LabDeskEntryTest, InsurerCodeThatIsNoNumberLooksNoPatientUp) {
    TF_Azmayeshgah w(state, nullptr, openers());
    w.run(Command::Add);
    w.DBE_Code_Bimeh->setText("3x");
    w.DBE_Sh_Bimeh->setText("777");
    enter(w.DBE_Sh_Bimeh);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("3x"));
    EXPECT_TRUE(w.E_Name_Jadid->isHidden());
    EXPECT_TRUE(w.DBE_Code_Bimar->text().isEmpty());
}

TEST_P(LabDeskEntryTest, RightsGuardAddingAndDeletingOrders) {
    db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bakhsh, tarikh, code_nobat) VALUES (950, 501, 3, '1402/05/17', 1)");
    // An insurance sheet the searches may list is not the laboratory's to delete.
    db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_bakhsh, tarikh) VALUES (940, 501, 3, '1402/05/17')");
    state.rights.insert("ab_insert_noskheh", 0);
    state.rights.insert("ab_del_noskheh", 0);
    TF_Azmayeshgah w(state, nullptr, openers());
    ASSERT_EQ(w.currentCode(), 950);
    w.run(Command::Add);   // no right to insert: nothing at all
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
    w.run(Command::Delete);
    EXPECT_EQ(told, QStringList{" عدم مجوز "});
    EXPECT_TRUE(asked.isEmpty());

    state.rights.insert("ab_del_noskheh", 1);
    answer = false;
    w.run(Command::Delete);
    EXPECT_EQ(asked.takeLast(), lab::orders::deleteQuestion());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM noskhehha WHERE code_noskheh=950").toLongLong(), 1);
    answer = true;
    w.run(Command::Delete);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM noskhehha WHERE code_noskheh=950").toLongLong(), 0);
    EXPECT_EQ(w.currentCode(), 940);   // the list's next order
    told.clear();
    w.run(Command::Delete);
    EXPECT_EQ(told, QStringList{lab::orders::notAnOrderText()});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM noskhehha WHERE code_noskheh=940").toLongLong(), 1);
}

TEST_P(LabDeskEntryTest, PickingAnotherInsurerPricesTheLinesAgainWhenTheUserSaysSo) {
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (32, 'U')");
    tariff(73, "FBS", 40, 2000, 100, 1900, 32);
    lab::orders::OrderHeader h = *lab::orders::newOrder(db, state);
    h.code_bimar = 501;
    h.code_bimeh = 31;
    ASSERT_TRUE(lab::orders::saveHeader(db, state, h).saved());
    lab::orders::OrderLine line;
    line.code_noskheh = h.code_noskheh;
    ASSERT_TRUE(lab::orders::priceLine(db, h, line, 40).priced());
    ASSERT_TRUE(lab::orders::saveLine(db, state, line).saved());

    TF_Azmayeshgah w(state, nullptr, openers());
    ASSERT_EQ(w.currentCode(), h.code_noskheh);
    EXPECT_EQ(w.DBG_Lines->item(0, 3)->text(), "600");
    w.run(Command::Edit);
    ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
    // Entering the answer date of an open header fills in the working date.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.DBE_Tarikh_Javab, &in);
    EXPECT_EQ(w.DBE_Tarikh_Javab->text(), "1402/05/17");

    asked.clear();
    w.DBLCB_Name_Bimeh->setCurrentIndex(w.DBLCB_Name_Bimeh->findData("32"));
    emit w.DBLCB_Name_Bimeh->activated(w.DBLCB_Name_Bimeh->currentIndex());
    EXPECT_EQ(asked, QStringList{lab::orders::repriceQuestion()});
    EXPECT_EQ(w.DBE_Code_Bimeh->text(), "32");
    EXPECT_EQ(w.DBG_Lines->item(0, 3)->text(), "100");
    EXPECT_EQ(w.DBE_Amount["r_bimar_kol"]->text(), "100");
    EXPECT_EQ(db.scalar("SELECT code_bimeh FROM morajeat WHERE code_noskheh=?", {h.code_noskheh}).toLongLong(), 32);
}

// The lines typed as the user types them, with the messages as real boxes: after the doctor is
// picked the first number lands in the order's first line; Enter after a found test opens a
// new line, so the next number never replaces it; a number not in the tariff is told and stays
// on its own line, and the test typed over it there is added, the lines before it untouched.
TEST_P(LabDeskEntryTest, EveryTypedTestTakesALineOfItsOwn) {
    tariff(73, "TSH", 60, 4000, 1200, 2800);
    boxedMessages();
    pickedPatient = 501;
    pickedDoctor = 8;
    TF_Azmayeshgah w(state, nullptr, openers());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.run(Command::Add);
    w.DBE_Code_Bimeh->setText("31");
    w.findChild<QPushButton*>("BitBtn_Name")->click();
    w.findChild<QPushButton*>("BitBtn_Pezeshk")->click();
    ASSERT_EQ(QApplication::focusWidget(), w.DBE_Tarikh_Javab);
    pressEnter();   // on to the lines: the order is saved and its first line opened
    ASSERT_EQ(QApplication::focusWidget(), w.DBG_Lines);
    const qint64 order = w.currentCode();
    ASSERT_GT(order, 0);

    press("40");
    pressEnter();
    press("50");
    pressEnter();
    // The desk stores a typed test once its cell editor has closed: on a loaded machine that
    // comes a little later than the key.
    (void)QTest::qWaitFor([&] { return storedTests(order).size() == 2; }, 5000);
    EXPECT_EQ(storedTests(order), (QList<qint64>{40, 50}));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();

    press("999");
    pressEnter();
    (void)QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(storedTests(order), (QList<qint64>{40, 50}));
    ASSERT_EQ(w.DBG_Lines->rowCount(), 3);
    EXPECT_EQ(w.DBG_Lines->item(2, 1)->text(), "999");

    QTableWidgetItem* typed = w.DBG_Lines->item(2, 1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DBG_Lines->setCurrentItem(typed);
    w.DBG_Lines->editItem(typed);   // as a double click on the cell does
    QTest::qWait(20);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    press("60");
    pressEnter();
    (void)QTest::qWaitFor([&] { return storedTests(order).size() == 3; }, 5000);
    EXPECT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_EQ(storedTests(order), (QList<qint64>{40, 50, 60}));
    ASSERT_GE(w.DBG_Lines->rowCount(), 3);
    EXPECT_EQ(w.DBG_Lines->item(1, 2)->text(), "CBC");
    EXPECT_EQ(w.DBG_Lines->item(2, 2)->text(), "TSH");
}

// A patient picked by name brings the insurance number the claim file names him by; a number
// already typed stays.
TEST_P(LabDeskEntryTest, NameButtonTakesThePatientsInsuranceNumberIntoAnEmptyBox) {
    db.exec("UPDATE bimaran SET sh_bimeh = ' 88-1 ' WHERE code_bimar = 502");
    TF_Azmayeshgah w(state, nullptr, openers());
    w.run(Command::Add);
    pickedPatient = 502;
    w.findChild<QPushButton*>("BitBtn_Name")->click();
    EXPECT_EQ(w.DBE_Sh_Bimeh->text(), "88-1");
    w.DBE_Sh_Bimeh->setText("X9");
    w.findChild<QPushButton*>("BitBtn_Name")->click();
    EXPECT_EQ(w.DBE_Sh_Bimeh->text(), "X9");
}

// Entering the lines saves a new header and keeps it open for its tests; the save command,
// by key or button, closes it: the patient button then changes nothing on the saved order.
TEST_P(LabDeskEntryTest, AfterTheSaveCommandTheHeaderTakesNoPatient) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        pickedPatient = 501;
        pickedDoctor = 8;
        TF_Azmayeshgah w(state, nullptr, openers());
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.run(Command::Add);
        w.DBE_Code_Bimeh->setText("31");
        w.findChild<QPushButton*>("BitBtn_Name")->click();
        w.findChild<QPushButton*>("BitBtn_Pezeshk")->click();
        pressEnter();
        ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Edit);
        press("40");
        pressEnter();
        if (byButton) QTest::mouseClick(w.findChild<QPushButton*>("BitBtn_Save"), Qt::LeftButton);
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QTest::qWait(20);
        EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
        const qint64 order = w.currentCode();
        pickedPatient = 502;
        w.findChild<QPushButton*>("BitBtn_Name")->click();
        QTest::qWait(20);
        EXPECT_EQ(w.DBE_Code_Bimar->text(), "501");
        EXPECT_EQ(db.scalar("SELECT code_bimar FROM noskhehha WHERE code_noskheh = ?", {order}).toLongLong(), 501);
        EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
    }
}

// A message closed with Enter gives the keys back to the desk: its command keys act again
// without a click into the window first.
TEST_P(LabDeskEntryTest, TheSaveKeyActsAfterAMessageCloses) {
    static const bool returning = (display::installWindowReturn(*qApp), true);
    ASSERT_TRUE(returning);
    boxedMessages();
    answer = true;
    pickedPatient = 501;
    TF_Azmayeshgah w(state, nullptr, openers());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.run(Command::Add);
    w.findChild<QPushButton*>("BitBtn_Name")->click();
    w.DBE_Code_Bimeh->setText("x");
    w.DBE_Sh_Bimeh->setText("5");
    w.DBE_Sh_Bimeh->setFocus();
    pressEnter();
    ASSERT_EQ(told.size(), 1);
    QTest::qWait(50);
    w.DBE_Code_Bimeh->setText("31");
    ASSERT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QTest::qWait(20);
    EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse);
    EXPECT_GT(w.currentCode(), 0);
}

CLINIC_ON_ENGINES(LabDeskEntryTest);

}  // namespace

namespace {

// Keys as a Persian keyboard sends them: key events carrying the characters (QTest's own
// key clicks take Latin letters only).
void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The header's codes, page and dates read the same typed in Latin, Persian or Arabic-Indic
// digits, saved by F8 with the focus still in the box or by the save button: the order is
// stored with the doctor, insurer, page and day typed, never with 0 or a Persian date.
TEST_P(LabDeskEntryTest, HeaderCodesAndDatesTypedInAnyDigitsAreStoredAlike) {
    struct Case { const char* box; const char* typed; const char* check; };
    const Case cases[] = {
        {"DBE_Code_Pezeshk", "8", "code_pezeshk=8"},
        {"DBE_Code_Pezeshk", "۸", "code_pezeshk=8"},
        {"DBE_Code_Pezeshk", "٨", "code_pezeshk=8"},
        {"DBE_Code_Bimeh", "۳۱", "code_bimeh=31"},
        {"DBE_Code_Bimeh", "٣١", "code_bimeh=31"},
        {"DBE_Shomare_Safeh_Noskheh", "۱۲", "shomare_safeh_noskheh=12"},
        {"DBE_Shomare_Safeh_Noskheh", "١٢", "shomare_safeh_noskheh=12"},
        {"DBE_Tarikh_Noskheh", "1402/05/16", "tarikh_noskheh='1402/05/16'"},
        {"DBE_Tarikh_Noskheh", "۱۴۰۲/۰۵/۱۶", "tarikh_noskheh='1402/05/16'"},
        {"DBE_Tarikh_Noskheh", "١٤٠٢/٠٥/١٦", "tarikh_noskheh='1402/05/16'"},
        {"DBE_Tarikh", "۱۴۰۲/۰۵/۱۶", "tarikh='1402/05/16'"},
    };
    for (const bool byButton : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + (byButton ? " button" : " F8"));
            db.exec("DELETE FROM noskhehha");
            told.clear();
            TF_Azmayeshgah w(state, nullptr, openers());
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.run(Command::Add);
            ASSERT_EQ(w.mode(), TF_Azmayeshgah::Mode::Insert);
            w.DBE_Code_Bimar->setText("501");
            auto* box = w.findChild<QLineEdit*>(c.box);
            ASSERT_TRUE(box);
            box->setFocus();
            box->selectAll();
            typeInto(box, QString::fromUtf8(c.typed));
            if (byButton) QTest::mouseClick(w.findChild<QPushButton*>("BitBtn_Save"), Qt::LeftButton);
            else QTest::keyClick(box, Qt::Key_F8);
            EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Browse) << told.join('|').toStdString();
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM noskhehha WHERE code_bimar=501 AND ") + c.check)
                          .toLongLong(),
                      1)
                << told.join('|').toStdString();
        }
}

// A code or page that is no whole number is refused with the box's caption and the focus back
// in it; no order is stored with 0 in its place.
TEST_P(LabDeskEntryTest, AHeaderCodeThatIsNoWholeNumberIsRefusedNamingItsBox) {
    struct Case { const char* box; const char* typed; const char* caption; };
    const Case cases[] = {
        {"DBE_Code_Pezeshk", "8.5", "كد پزشك"},
        {"DBE_Code_Pezeshk", "abc", "كد پزشك"},
        {"DBE_Code_Bimeh", "-", "كد بيمه"},
        {"DBE_Shomare_Safeh_Noskheh", "۱.۵", "شماره صفحه نسخه"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        db.exec("DELETE FROM noskhehha");
        told.clear();
        TF_Azmayeshgah w(state, nullptr, openers());
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.run(Command::Add);
        w.DBE_Code_Bimar->setText("501");
        auto* box = w.findChild<QLineEdit*>(c.box);
        box->setFocus();
        box->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_F8);
        QApplication::processEvents();
        EXPECT_EQ(told.value(0), text::notANumberText(QString::fromUtf8(c.caption))) << told.join('|').toStdString();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), 0);
        EXPECT_EQ(w.mode(), TF_Azmayeshgah::Mode::Insert);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

}  // namespace
