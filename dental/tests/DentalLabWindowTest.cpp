// The order dialog and the register driven as the user drives them: the visit line's
// order and its link, the charge, the lock in both windows, the posting and F9.
#include "DentalLabFixture.h"
#include "core/display/DateBox.h"
#include "core/testing/SmallScreen.h"
#include "core/tests/RecordingReportHost.h"
#include "dental/lab/LabRegister.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/LabOrderPanel.h"
#include "dental/lab_ui/TF_labratvar.h"
#include "dental/lab_ui/TF_labratvar_paziresh.h"
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::lab;

namespace {

class DentalLabWindowTest : public test::DentalLabTest {
protected:
    void SetUp() override {
        DentalLabTest::SetUp();
        savedWriter = TF_labratvar_paziresh::lineLinkWriter();
        savedPicker = tariffPicker();
        TF_labratvar_paziresh::lineLinkWriter() = [this](qint64 line, qint64 code) {
            db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = ?", {code, line});
        };
        tariffPicker() = [this](AppState&, QWidget*) { return chosen; };
    }
    void TearDown() override {
        TF_labratvar_paziresh::lineLinkWriter() = savedWriter;
        tariffPicker() = savedPicker;
        DentalLabTest::TearDown();
    }
    qint64 linked() { return db.scalar("SELECT code_labratvar FROM morajeat WHERE code_morajeh = 41").toLongLong(); }
    void postOrder(qint64 code) {
        const qint64 id = db.insertReturningId("INSERT INTO hesab (sharh) VALUES (?)", {"x"}, "ID");
        db.exec("UPDATE labratvar SET code_sabt_daem_Labratvar = ? WHERE code_labratvar = ?", {id, code});
    }
    static void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    TariffChoice chosen{7, 1};
    std::function<void(qint64, qint64)> savedWriter;
    std::function<TariffChoice(AppState&, QWidget*)> savedPicker;
    test::RecordingReportHost host;
};
CLINIC_ON_ENGINES(DentalLabWindowTest);

TEST_P(DentalLabWindowTest, DialogCreatesLinksReopensAndDeletesTheLinesOrder) {
    qint64 code = 0;
    {
        TF_labratvar_paziresh w(state, 41);
        ASSERT_TRUE(w.isNew());
        type(w.panel()->box("tedad"), "2");
        w.chooseLaboratory();
        EXPECT_EQ(w.panel()->box("r_bes")->text(), Money::whole(300000).toPlainText());
        type(w.panel()->box("tedad"), "3");   // the count alone recomputes the charge
        EXPECT_EQ(w.panel()->box("r_bes")->text(), Money::whole(450000).toPlainText());
        w.panel()->check("d21")->setChecked(true);
        w.save();
        EXPECT_EQ(asked, QStringList{texts::askSave()});
        code = w.order().value("code_labratvar").toLongLong();
        ASSERT_GT(code, 0);
        EXPECT_EQ(linked(), code);
    }
    const Row r = db.first("SELECT code_moshtari, code_tarefeh, tedad, r_bes, d21, d11, code_bimar FROM labratvar");
    EXPECT_EQ(r.integer("code_moshtari"), 7);
    EXPECT_EQ(r.integer("tedad"), 3);
    EXPECT_EQ(Money::fromVariant(r.value("r_bes")), Money::whole(450000));
    EXPECT_EQ(r.integer("d21"), 1);
    EXPECT_EQ(r.integer("d11"), 0);
    EXPECT_EQ(r.integer("code_bimar"), 100);

    TF_labratvar_paziresh again(state, 41);
    EXPECT_FALSE(again.isNew());
    EXPECT_EQ(again.order().value("code_labratvar").toLongLong(), code);
    again.remove();
    EXPECT_EQ(linked(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 0);
}

// The order's dates and the register's filter dates are the one date box: typed as digits,
// they read as the day once the box is left (the filter then finds the order).
TEST_P(DentalLabWindowTest, DatesTypedAsDigitsReadAsTheDayInBothWindows) {
    TF_labratvar_paziresh w(state, 41);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* delivery = w.panel()->box("taikh_tahvil");
    delivery->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(delivery, "14051003");
    w.panel()->box("sharh")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(delivery->text(), "1405/10/03");
    w.close();

    TF_labratvar r(state);
    r.show();
    r.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
    auto* from = r.findChild<QLineEdit*>("E_Az_Alarm");
    auto* to = r.findChild<QLineEdit*>("E_Ta_Alarm");
    ASSERT_TRUE(from && to);
    from->clear();
    from->setFocus(Qt::TabFocusReason);   // filled with the working date, selected: typing replaces it
    QCoreApplication::processEvents();
    QTest::keyClicks(from, "14051001");
    to->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(from->text(), "1405/10/01");
}

// The register opens on the unfinished orders; the total under the list is theirs, not that
// of every order in the table.
// The order dialog and the register walk their boxes on Enter each in their own order, and only
// the last box of each saves.
TEST_P(DentalLabWindowTest, DialogAndRegisterEachWalkTheirOwnEnterOrder) {
    struct Walk { LabOrderPanel::EnterWalk walk; QList<const char*> boxes; const char* saves; };
    const Walk walks[] = {
        {LabOrderPanel::EnterWalk::Dialog, {"code_moshtari", "tarikh", "taikh_tahvil", "sharh"}, "tarikh_alarm"},
        {LabOrderPanel::EnterWalk::Register,
         {"code_moshtari", "code_tarefeh", "r_bes", "tarikh", "taikh_tahvil", "tarikh_alarm"}, "sh_factor"},
    };
    for (const Walk& c : walks) {
        QWidget top;
        auto* panel = new LabOrderPanel(db, c.walk, &top);
        top.show();
        QApplication::setActiveWindow(&top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        int saves = 0;
        QObject::connect(panel, &LabOrderPanel::saveRequested, [&] { ++saves; });
        for (int i = 0; i + 1 < c.boxes.size(); ++i) {
            panel->box(c.boxes[i])->setFocus();
            QTest::keyClick(panel->box(c.boxes[i]), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), panel->box(c.boxes[i + 1])) << c.boxes[i];
        }
        // The register passes through «اتمام», which refuses a tick while the order is only shown.
        if (c.walk == LabOrderPanel::EnterWalk::Register) {
            QTest::keyClick(panel->box("tarikh_alarm"), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), panel->check("etmam"));
            QTest::mouseClick(panel->check("etmam"), Qt::LeftButton);
            QTest::keyClick(panel->check("etmam"), Qt::Key_Space);
            EXPECT_FALSE(panel->check("etmam")->isChecked());
            QTest::keyClick(panel->check("etmam"), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), panel->box("sh_factor"));
        }
        EXPECT_EQ(saves, 0);
        QTest::keyClick(panel->box(c.saves), Qt::Key_Return);
        EXPECT_EQ(saves, 1);
    }
}

TEST_P(DentalLabWindowTest, RegisterOpensWithTheTotalOfTheListedOrders) {
    order(7, true, 11, "1405/02/01", 2);   // finished: 300,000, not listed
    order(7, false, 0, "1405/02/05");      // open: 150,000
    TF_labratvar r(state);
    EXPECT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.totalText(), QStringLiteral("سرجمع :") + " " + Money::whole(150000).toDisplayText());
}

// Only a charge the user typed is kept over the tariff's: a count typed afterwards leaves it,
// and choosing a tariff prices the order again.
TEST_P(DentalLabWindowTest, TypedChargeStaysWhenTheCountChanges) {
    TF_labratvar_paziresh w(state, 41);
    type(w.panel()->box("tedad"), "2");
    w.chooseLaboratory();
    type(w.panel()->box("r_bes"), "200000");
    type(w.panel()->box("tedad"), "3");
    EXPECT_EQ(w.panel()->box("r_bes")->text(), "200000");
    w.save();
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bes FROM labratvar")), Money::whole(200000));
    EXPECT_EQ(db.scalar("SELECT tedad FROM labratvar").toLongLong(), 3);

    TF_labratvar_paziresh again(state, 41);
    again.edit();
    type(again.panel()->box("r_bes"), "100000");
    again.chooseLaboratory();
    EXPECT_EQ(again.panel()->box("r_bes")->text(), Money::whole(450000).toPlainText());
    type(again.panel()->box("tedad"), "4");
    EXPECT_EQ(again.panel()->box("r_bes")->text(), Money::whole(600000).toPlainText());
}

TEST_P(DentalLabWindowTest, PostedOrderIsLockedInBothWindows) {
    const qint64 code = order(7, true, 12, "1405/02/10");
    db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = 41", {code});
    postOrder(code);

    TF_labratvar_paziresh dialog(state, 41);
    dialog.edit();
    EXPECT_FALSE(dialog.editing());
    dialog.remove();
    TF_labratvar reg(state);
    reg.findChild<QCheckBox*>("CB_Etmam")->setChecked(true);
    reg.search();
    ASSERT_EQ(reg.rowCount(), 1);
    reg.selectRow(0);
    reg.edit();
    reg.remove();
    EXPECT_EQ(told, (QStringList{texts::postedNoEdit(), texts::postedNoDelete(), texts::postedNoEdit(),
                                 texts::postedNoDelete()}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 1);
    EXPECT_EQ(linked(), code);
}

TEST_P(DentalLabWindowTest, RegisterDeleteClearsTheLinkAndEditRecomputesOnLeavingTheTariff) {
    const qint64 code = order(7, false, 0, "1405/02/10", 2);
    db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = 41", {code});
    TF_labratvar reg(state);
    EXPECT_EQ(reg.rowCount(), 1);   // opens on the unfinished orders
    EXPECT_TRUE(reg.windowTitle().startsWith(QStringLiteral(" تعداد موارد اتمام نشده :  1")));
    reg.selectRow(0);
    reg.edit();
    LabOrderPanel* panel = reg.findChild<LabOrderPanel*>();
    type(panel->box("code_tarefeh"), "2");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);   // leaving the tariff code
    QCoreApplication::sendEvent(panel->box("code_tarefeh"), &leave);
    EXPECT_EQ(panel->box("r_bes")->text(), Money::whole(180000).toPlainText());
    reg.save();
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bes FROM labratvar")), Money::whole(180000));
    reg.remove();
    EXPECT_EQ(linked(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 0);
}

// On the stock boxes, Enter answers a question that saves with Yes and one that deletes with
// No («خیر»), in the order dialog, the register and the tariff window alike.
TEST_P(DentalLabWindowTest, EnterSavesButNeverDeletes) {
    const qint64 code = order(7, false, 0, "1405/02/10");
    db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = 41", {code});
    const auto scripted = [this](QWidget*, const QString& q) { asked << q; return true; };
    // The window brought to its question by Yes answers, then the stock box put in force.
    const auto stock = [this] { prompts().ask = saved.ask; };
    const struct {
        const char* what;
        std::function<void()> run;
        QMessageBox::StandardButton enterPresses;
    } cases[] = {
        {"dialog save", [&] {
             TF_labratvar_paziresh w(state, 41);
             w.edit();
             stock();
             w.save();
         }, QMessageBox::Yes},
        {"dialog delete", [&] {
             TF_labratvar_paziresh w(state, 41);
             stock();
             w.remove();
         }, QMessageBox::No},
        {"register save", [&] {
             TF_labratvar r(state);
             r.selectRow(0);
             r.edit();
             stock();
             r.save();
         }, QMessageBox::Yes},
        {"register delete", [&] {
             TF_labratvar r(state);
             r.selectRow(0);
             stock();
             r.remove();
         }, QMessageBox::No},
        {"tariff save", [&] {
             TF_Tarif_Tarefeh_Labratvar t(state);
             t.edit();
             stock();
             t.save();
         }, QMessageBox::Yes},
        {"tariff delete", [&] {
             TF_Tarif_Tarefeh_Labratvar t(state);
             stock();
             t.remove();
         }, QMessageBox::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts().ask = scripted;
        // The box is answered No once it shows; one that never closes is closed after a limit.
        QMessageBox::StandardButton seen = QMessageBox::NoButton;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box->defaultButton()) seen = box->standardButton(box->defaultButton());
                box->button(QMessageBox::No)->click();
            } else if (modal && clock.elapsed() > 5000) {
                modal->close();
            }
        });
        poll.start();
        c.run();
        poll.stop();
        EXPECT_EQ(seen, c.enterPresses);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 1) << "every No kept the order";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Tarefeh_Labratvar").toInt(), 3);
}

// A long doctor's name is shown whole in the register's list, not cut to the opening width.
TEST_P(DentalLabWindowTest, RegisterListShowsALongDoctorsNameWhole) {
    const QString name = QStringLiteral("دكتر محمدرضا عبدالحسين زاده");
    db.exec("DELETE FROM pezeshkan WHERE code_pezeshk = 5");
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (5, ?)", {name});
    order(7, false, 0, "1405/02/10");
    TF_labratvar reg(state);
    ASSERT_EQ(reg.rowCount(), 1);
    auto* grid = reg.findChild<QTableView*>("DBG_Labratvar");
    ASSERT_TRUE(grid);
    const int column = int(gridColumns().indexOf("name_pezeshk"));
    ASSERT_GE(column, 0);
    EXPECT_EQ(grid->model()->index(0, column).data().toString(), name);
    EXPECT_GT(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(name));
}

TEST_P(DentalLabWindowTest, RegisterPostsTheFilteredMonthAndF9ClearsTheSearch) {
    const qint64 a = order(7, true, 11, "1405/02/03");
    order(7, true, 0, "1405/02/04");
    TF_labratvar reg(state);
    auto box = [&](const char* name) { return reg.findChild<QLineEdit*>(name); };
    box("E_Az_Alarm")->setText("1405/02/01");
    box("E_Ta_Alarm")->setText("1405/02/31");
    box("E_Code_Moshtari")->setText("7");
    for (const char* c : {"CB_Etmam", "CB_Not_Sabt", "CB_Factor"}) reg.findChild<QCheckBox*>(c)->setChecked(true);
    reg.post();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().startsWith(QStringLiteral(" ثبت سند  به مبلغ   ")));
    EXPECT_EQ(told, QStringList{texts::posted()});
    EXPECT_GT(db.scalar("SELECT code_sabt_daem_Labratvar FROM labratvar WHERE code_labratvar = ?", {a}).toLongLong(), 0);
    EXPECT_EQ(reg.rowCount(), 0);   // the posted order left the not-posted list

    auto* clear = reg.findChild<QPushButton*>("BB_Cancel_Search");
    EXPECT_EQ(clear->shortcut(), QKeySequence(Qt::Key_F9));
    clear->click();
    EXPECT_TRUE(box("E_Az_Alarm")->text().isEmpty());
    EXPECT_TRUE(box("E_Code_Moshtari")->text().isEmpty());
    EXPECT_FALSE(reg.findChild<QCheckBox*>("CB_Etmam")->isChecked());
}

// A save and a delete read again the list the user works in (the search that was run, not
// the boxes changed since), on the order by its code, and the sum under it is its rows'.
TEST_P(DentalLabWindowTest, SaveAndDeleteKeepTheSearchedListAndItsTotal) {
    const qint64 a = order(7, true, 11, "1405/02/03", 2);   // 300,000
    const qint64 b = order(7, true, 12, "1405/02/04");      // 150,000
    order(7, false, 0, "1405/02/05");                       // open: 150,000
    TF_labratvar reg(state);
    reg.show();
    QApplication::setActiveWindow(&reg);
    auto* grid = reg.findChild<QTableView*>("DBG_Labratvar");
    auto listed = [&] {
        QList<qint64> out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, 0).data().toLongLong();
        return out;
    };
    auto current = [&] { return grid->model()->index(grid->currentIndex().row(), 0).data().toLongLong(); };
    auto sum = [](qint64 m) { return QStringLiteral("سرجمع :") + " " + Money::whole(m).toDisplayText(); };
    reg.clearSearch();   // not only today's alarms
    reg.findChild<QCheckBox*>("CB_Etmam")->setChecked(true);
    reg.search();
    reg.sortBy(0);
    reg.sortBy(0);   // codes descending
    ASSERT_EQ(listed(), (QList<qint64>{b, a}));
    reg.selectRow(0);
    reg.sortBy(0);
    EXPECT_EQ(current(), b) << "a title sort keeps the order current";
    // The boxes change, the list on screen is still the finished orders'.
    reg.findChild<QCheckBox*>("CB_Etmam")->setChecked(false);
    reg.findChild<QCheckBox*>("CB_Not_Etmam")->setChecked(true);

    reg.edit();
    type(reg.findChild<LabOrderPanel*>()->box("sharh"), "checked");
    reg.save();
    EXPECT_EQ(listed(), (QList<qint64>{a, b})) << "save: the searched list in its title order";
    EXPECT_EQ(current(), b);
    EXPECT_EQ(reg.totalText(), sum(450000));

    reg.remove();
    EXPECT_EQ(listed(), QList<qint64>{a}) << "delete";
    EXPECT_EQ(current(), a);
    EXPECT_EQ(reg.totalText(), sum(300000)) << "the rows' sum, not the boxes'";
}

TEST_P(DentalLabWindowTest, WindowsRefuseWithoutRights) {
    const qint64 code = order(7, false, 0, "");
    db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = 41", {code});
    for (const char* r : {"ab_insert_labratvar", "ab_edit_labratvar", "ab_del_labratvar", "ab_insert_hesab"})
        state.rights.remove(r);
    TF_labratvar_paziresh dialog(state, 41);
    dialog.edit();
    dialog.remove();
    TF_labratvar reg(state);
    reg.selectRow(0);
    reg.edit();
    reg.remove();
    EXPECT_EQ(told, QStringList(4, texts::noRight()));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 1);
}

}  // namespace

namespace {

// Letters in a number or amount box stop the save with a message, before the question:
// stored, they would have read as 0.
TEST_P(DentalLabWindowTest, LettersInANumberBoxStopTheSave) {
    for (const char* column : {"tedad", "sh_factor", "r_bes", "code_tarefeh"}) {
        TF_labratvar_paziresh w(state, 41);
        type(w.panel()->box("tedad"), "2");
        w.chooseLaboratory();
        type(w.panel()->box(column), "2x");
        told.clear();
        asked.clear();
        w.save();
        EXPECT_EQ(told, QStringList{" عدد وارد نماييد "}) << column;
        EXPECT_TRUE(asked.isEmpty()) << column;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 0) << column;
    }
}



// A bad delivery date must not hold the order hostage: a click on «لغو» gives the entry up
// without the date's refusal, while leaving the box for another box still refuses it.
TEST_P(DentalLabWindowTest, CancelGivesUpABadDateWithoutItsRefusal) {
    QStringList told;
    auto savedTell = display::DateBox::tellHook();
    display::DateBox::tellHook() = [&](QWidget*, const QString& m) { told << m; };
    {
        TF_labratvar_paziresh w(state, 41);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QLineEdit* delivery = w.panel()->box("taikh_tahvil");
        delivery->setFocus(Qt::TabFocusReason);
        type(delivery, "1405/13/40");
        w.panel()->box("sharh")->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(told.size(), 1) << "leaving for another box refuses the date";
        EXPECT_TRUE(delivery->hasFocus());

        auto* cancel = w.findChild<QPushButton*>("BB_Cancel");
        ASSERT_TRUE(cancel->isEnabled());
        cancel->setFocusPolicy(Qt::StrongFocus);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(told.size(), 1) << "no second refusal on cancelling";
        EXPECT_NE(delivery->text(), "1405/13/40") << "the entry is given up";
    }
    display::DateBox::tellHook() = savedTell;
}

// On a 1366×768 screen both laboratory windows fit the screen with their commands on it.
TEST_P(DentalLabWindowTest, BothWindowsFitASmallScreen) {
    const test::SmallScreen screen;   // the program's type and screen fit
    const QSize room(1366, 768 - 40);   // the whole screen less a task bar: both are windows of their own
    TF_labratvar registerWindow(state);
    TF_labratvar_paziresh orderWindow(state, 41);
    for (QDialog* w : std::initializer_list<QDialog*>{&registerWindow, &orderWindow}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QCoreApplication::processEvents();
        EXPECT_LE(w->minimumSizeHint().height(), room.height());
        EXPECT_LE(w->minimumSizeHint().width(), room.width());
        w->resize(w->size().boundedTo(room));
        QCoreApplication::processEvents();
        for (auto* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << b->objectName().toStdString();
        }
    }
}

}  // namespace
