#include "RegistersFixture.h"
#include "accounts/cheques/ChequeRegister.h"
#include "accounts/deposits/DepositRegister.h"
#include "accounts/deposits_ui/TF_Variz_Be_Hesab_Banki.h"
#include "accounts/cheques_ui/TF_cheque.h"
#include "core/module/Registry.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/SmallScreen.h"
#include "core/tests/RecordingReportHost.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::accounts;

namespace {

using test::RegistersTest;

class RegisterWindowsTest : public RegistersTest {
protected:
    // Every question answered Yes; messages kept.
    template <typename W>
    void answer(W& w) {
        w.ask = [this](const QString& q) { questions << q; return true; };
        w.tell = [this](const QString& t) { told << t; };
    }
    QStringList questions, told;
};
CLINIC_ON_ENGINES(RegisterWindowsTest);

TEST_P(RegisterWindowsTest, ObligedDepositWindowStaysOpenUntilItsRowIsStored) {
    setSetting(db, "settingc", "elzam_sabte_detial_pos_paziresh", 1);
    TF_Variz_Be_Hesab_Banki w(state);
    answer(w);
    w.prepareVisit(900, Money::parse("1250000.5"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.findChild<QPushButton*>("SB_Cancel")->isEnabled());

    // The close box, Esc and Cancel leave it open with nothing stored.
    EXPECT_FALSE(w.close());
    QTest::keyClick(&w, Qt::Key_Escape);
    w.cancelRow();
    static_cast<QDialog&>(w).reject();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.pending());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Variz_Be_Hesab_Banki").toInt(), 0);

    // Enter in the amount box stores (after the question) and, ticked to leave, closes.
    auto* amount = w.findChild<QLineEdit*>("DBE_mablagh");
    EXPECT_EQ(amount->text(), "1250000.5");
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(questions.value(0), QString::fromUtf8("  آيا مورد ذخيره شود ؟ "));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const Row stored = db.first("SELECT * FROM Variz_Be_Hesab_Banki");
    EXPECT_EQ(Money::fromVariant(stored.value("mablagh")), Money::parse("1250000.5"));
    EXPECT_EQ(stored.integer("code_morajeh"), 900);
    EXPECT_EQ(stored.integer("code_user_insert"), 5);
}

TEST_P(RegisterWindowsTest, WithoutTheObligationTheDepositWindowClosesFreely) {
    TF_Variz_Be_Hesab_Banki w(state);
    answer(w);
    w.prepareVisit(900, Money::whole(10));
    w.show();
    EXPECT_TRUE(w.findChild<QPushButton*>("SB_Cancel")->isEnabled());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Variz_Be_Hesab_Banki").toInt(), 0);
}

TEST_P(RegisterWindowsTest, ChequeHandOverEditsTheVisitsChequeThroughTheWindow) {
    qint64 id = 0;
    {
        accounts::registers::RegisterRow row{{"tarikh", "1403/01/01"}, {"code_bank", 3}, {"shobeh", "Vanak"}, {"code_morajeh", 900}};
        id = accounts::registers::store(db, accounts::cheques::kind(), row);
    }
    TF_cheque w(state);
    answer(w);
    w.prepareVisit(900, Money::whole(500000));
    ASSERT_EQ(w.rows().size(), 1u);   // the list shows the visit's cheque
    auto* status = w.findChild<QComboBox*>("DBL_vazeiat");
    status->setFocus();
    QTest::keyClick(status, Qt::Key_Return);
    EXPECT_EQ(questions, QStringList{QString::fromUtf8(" آيا مشخصات چك ذخيره شود؟ ")});
    const Row r = accounts::registers::byId(db, accounts::cheques::kind(), id).at(0);
    EXPECT_EQ(Money::fromVariant(r.value("mablagh")), Money::whole(500000));
    EXPECT_EQ(r.text("shobeh"), "Vanak");
    EXPECT_EQ(r.text("tarikh"), "1403/02/10");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM cheque").toInt(), 1);

    // The party's name shows only once the parties register's table is there.
    auto* party = static_cast<QLineEdit*>(w.box("code_moshtary"));
    auto* partyName = w.findChild<QLabel*>("L_Name_Moshtari");
    party->setText("8");
    EXPECT_TRUE(partyName->text().isEmpty());
    schema::ensureTable(db, "moshtari", {"code_moshtari INTEGER NOT NULL", "name_moshtari VARCHAR(50)"});
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari) VALUES (8, 'Kaveh Supplies')");
    party->setText("۸");
    EXPECT_EQ(partyName->text(), "Kaveh Supplies");
}

TEST_P(RegisterWindowsTest, WindowRefusalsAndNumberSearch) {
    TF_cheque w(state);
    answer(w);
    w.addRow();
    w.showAll();
    w.searchRows();
    // Showing every cheque needs no right; only adding and the advanced search are refused.
    EXPECT_EQ(told, (QStringList{QString::fromUtf8(" شما مجوز اضافه كردن نداريد "), QString::fromUtf8(" عدم مجوز ")}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(w.pending());

    told.clear();
    grantAll();
    w.addRow();
    ASSERT_TRUE(w.pending());
    static_cast<QLineEdit*>(w.box("mablagh"))->setText("12,5x");
    EXPECT_FALSE(w.saveRow());                  // a bad amount is a message, the row stays in edit
    EXPECT_TRUE(w.pending());
    static_cast<QLineEdit*>(w.box("mablagh"))->setText("12,500");
    EXPECT_TRUE(w.saveRow());
    const qint64 id = db.scalar("SELECT max(id) FROM cheque").toLongLong();
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT mablagh FROM cheque WHERE id=?", {id})), Money::whole(12500));

    TF_cheque again(state);
    answer(again);
    auto* number = again.findChild<QLineEdit*>("E_search_id");
    number->setText(QString::number(id + 1));
    again.searchNumber();
    EXPECT_EQ(told.last(), QString::fromUtf8("  با اين شماره چكي وجود ندارد  "));
    number->setText(QString::number(id));
    again.searchNumber();
    ASSERT_EQ(again.rows().size(), 1u);
    again.findChild<QLineEdit*>("E_Sharh")->setText("nothing like this");
    again.searchRows();
    EXPECT_TRUE(again.rows().empty());
    EXPECT_EQ(again.windowTitle(), QString::fromUtf8("  تعداد موارد  پيدا شده = 0"));
}

TEST_P(RegisterWindowsTest, EveryChequeIsShownWithoutTheReportRight) {
    for (const char* day : {"1403/01/01", "1403/01/02"}) {
        accounts::registers::RegisterRow row{{"tarikh", day}, {"mablagh", Money::whole(1000).toVariant()}};
        accounts::registers::store(db, accounts::cheques::kind(), row);
    }
    TF_cheque w(state);   // the fixture's user has no right of the register
    answer(w);
    w.showAll();
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(w.rows().size(), 2u);
    w.searchRows();   // the advanced search stays a report
    EXPECT_EQ(told, QStringList{QString::fromUtf8(" عدم مجوز ")});
}

TEST_P(RegisterWindowsTest, PrintedListShowsTheListedRowsByNameWithTheirTotal) {
    db.exec("INSERT INTO bank (code_bank, name_bank) VALUES (4, 'Melli')");
    for (const char* amount : {"1000000", "250.5"}) {
        accounts::registers::RegisterRow row{{"tarikh", state.Program_Tarikh}, {"code_user_insert", state.Program_Code_User},
                                   {"code_bank", 4}, {"mablagh", Money::parse(amount).toVariant()}};
        accounts::registers::store(db, accounts::cheques::kind(), row);
    }
    test::RecordingReportHost host;
    TF_cheque w(state);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("  دفتر چك تعداد موارد :  2"));
    w.printList();
    ASSERT_EQ(host.previews.size(), 1);
    const report::Rendered& r = host.previews.front();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.html.count("Melli"), 2);
    EXPECT_TRUE(r.html.contains("1,000,250.5"));
    EXPECT_TRUE(r.html.contains(QString::fromUtf8("سرجمع")));
}

// The printed list follows the grid's title sort, and the sum box adds up the rows listed
// now: a delete inside a search takes the deleted amount off and leaves the next row current.
TEST_P(RegisterWindowsTest, PrintAndSumFollowTheListAsShown) {
    grantAll();
    for (const char* amount : {"1000", "3000", "2000"}) {
        accounts::registers::RegisterRow row{{"tarikh", state.Program_Tarikh}, {"code_user_insert", state.Program_Code_User},
                                   {"mablagh", Money::parse(amount).toVariant()}};
        accounts::registers::store(db, accounts::cheques::kind(), row);
    }
    test::RecordingReportHost host;
    TF_cheque w(state);
    answer(w);
    w.searchRows();
    auto* grid = w.findChild<QTableWidget*>("DBGrid1");
    auto* sum = w.findChild<QLineEdit*>("E_Sum");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(sum->text(), Money::whole(6000).toDisplayText());
    int amounts = -1;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->item(0, c) && grid->item(0, c)->text() == Money::whole(1000).toDisplayText()) amounts = c;
    ASSERT_GE(amounts, 0);
    grid->sortItems(amounts, Qt::DescendingOrder);
    w.printList();
    ASSERT_EQ(host.previews.size(), 1);
    const QString html = host.previews.front().html;
    const auto at = [&](qint64 m) { return html.indexOf(Money::whole(m).toDisplayText()); };
    EXPECT_TRUE(at(3000) >= 0 && at(3000) < at(2000) && at(2000) < at(1000)) << "in the grid's order";

    grid->setCurrentCell(0, 0);   // 3,000
    w.deleteRow();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(sum->text(), Money::whole(3000).toDisplayText()) << "the rows listed now";
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->item(0, amounts)->text(), Money::whole(2000).toDisplayText()) << "the sort stays";
    EXPECT_EQ(Money::parse(static_cast<QLineEdit*>(w.box("mablagh"))->text()), Money::whole(2000));
}

// The sum box keeps the last advanced search's total: every cheque, a number search and a store
// over those lists add nothing into it.
TEST_P(RegisterWindowsTest, SumBoxKeepsTheLastSearchsTotalOverListsThatAreNoSearch) {
    grantAll();
    qint64 other = 0;
    for (const auto& [amount, tarikh] : {std::pair{"1000", "1403/02/10"}, {"3000", "1403/02/10"}, {"2000", "1403/01/05"}}) {
        accounts::registers::RegisterRow row{{"tarikh", QString::fromUtf8(tarikh)}, {"code_user_insert", state.Program_Code_User},
                                             {"mablagh", Money::parse(amount).toVariant()}};
        accounts::registers::store(db, accounts::cheques::kind(), row);
        other = db.scalar("SELECT max(id) FROM cheque").toLongLong();
    }
    TF_cheque w(state);
    answer(w);
    auto* sum = w.findChild<QLineEdit*>("E_Sum");
    w.findChild<QLineEdit*>("E_Az_Tarikh")->setText("1403/02/10");
    w.searchRows();
    ASSERT_EQ(w.rows().size(), 2u);
    const QString searched = Money::whole(4000).toDisplayText();
    ASSERT_EQ(sum->text(), searched);

    w.showAll();
    ASSERT_EQ(w.rows().size(), 3u);
    EXPECT_EQ(sum->text(), searched) << "every cheque";
    w.findChild<QLineEdit*>("E_search_id")->setText(QString::number(other));
    w.searchNumber();
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(sum->text(), searched) << "a number search";
    w.showAll();
    w.addRow();
    static_cast<QLineEdit*>(w.box("mablagh"))->setText("500");
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    ASSERT_TRUE(w.saveRow());
    ASSERT_EQ(w.rows().size(), 4u);
    EXPECT_EQ(sum->text(), searched) << "a store over every cheque";

    // The next search gives the box its own total, the new cheque of the day among it.
    w.searchRows();
    EXPECT_EQ(sum->text(), Money::whole(4500).toDisplayText());
}

TEST_P(RegisterWindowsTest, PayeePickerHandsBackTheCurrentNameHoweverItCloses) {
    accounts::cheques::addPayee(db, "Pars Dental");
    accounts::cheques::addPayee(db, "Razi Lab");
    grantAll();
    TF_cheque w(state);
    answer(w);
    w.addRow();
    QTimer::singleShot(0, [] {
        auto* picker = QApplication::activeModalWidget();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->objectName(), "TF_DarVajhCheque");
        auto* grid = picker->findChild<QTableWidget*>("DBGrid1");
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    w.findChild<QPushButton*>("BB_Select_DarVajhe")->click();
    EXPECT_EQ(static_cast<QLineEdit*>(w.box("vajh"))->text(), "Razi Lab");
}

TEST(RegisterMenu, BothRegistersOpenFromTheirMenuEntries) {
    // The catalog opens N_Daftar_Check (and BB_Check_Alarm with it) and
    // N_List_Variz_Be_Hesab_Banki by these window classes.
    EXPECT_TRUE(modules::hasWindow("TF_cheque"));
    EXPECT_TRUE(modules::hasWindow("TF_Variz_Be_Hesab_Banki"));
}

// The cheque register prints its list from either page under the list's own name; the
// deposit register carries the cheque panel's leaf button, off, since a deposit has no leaf.
TEST_P(RegisterWindowsTest, PrintButtonsOfTheChequeAndDepositRegisters) {
    TF_cheque cheques(state);
    for (const char* name : {"SB_Print_List", "SpeedButton2"}) {
        auto* b = cheques.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QStringLiteral("چاپ ليست چكها")) << name;
    }
    TF_Variz_Be_Hesab_Banki deposits(state);
    auto* leaf = deposits.findChild<QPushButton*>("SpeedButton1");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(leaf->isEnabled());
    EXPECT_FALSE(leaf->toolTip().isEmpty());
}



// Two workstations edit one cheque: the later save is refused, and the window leaves edit
// showing the row as the other workstation stored it, not blank boxes still open for typing.
TEST_P(RegisterWindowsTest, AStaleSaveLeavesEditShowingTheRowAsStoredElsewhere) {
    grantAll();
    accounts::registers::RegisterRow first{{"tarikh", "1403/01/01"}, {"sharh", "first"}};
    const qint64 id = accounts::registers::store(db, accounts::cheques::kind(), first);
    TF_cheque w(state);
    answer(w);
    w.showAll();
    ASSERT_EQ(w.rows().size(), 1u);
    // Cancel goes back to the listed row's values, not to blank boxes.
    w.editRow();
    ASSERT_TRUE(w.pending());
    static_cast<QLineEdit*>(w.box("sharh"))->setText("typed, then cancelled");
    w.cancelRow();
    EXPECT_EQ(static_cast<QLineEdit*>(w.box("sharh"))->text(), "first");
    w.editRow();
    ASSERT_TRUE(w.pending()) << told.join('|').toStdString();

    auto other = openSecond();
    auto theirs = accounts::registers::fromRow(accounts::registers::byId(*other, accounts::cheques::kind(), id).front(),
                                               accounts::cheques::kind());
    theirs.insert("sharh", "theirs");
    accounts::registers::store(*other, accounts::cheques::kind(), theirs);

    static_cast<QLineEdit*>(w.box("sharh"))->setText("mine");
    EXPECT_FALSE(w.saveRow());
    EXPECT_FALSE(w.pending());
    EXPECT_FALSE(w.findChild<QPushButton*>("SB_Save")->isEnabled());
    EXPECT_TRUE(static_cast<QLineEdit*>(w.box("sharh"))->isReadOnly());
    EXPECT_EQ(static_cast<QLineEdit*>(w.box("sharh"))->text(), "theirs");
    EXPECT_EQ(static_cast<QLineEdit*>(w.box("tarikh"))->text(), "1403/01/01");
    EXPECT_EQ(accounts::registers::byId(db, accounts::cheques::kind(), id).front().text("sharh"), "theirs");
}

// On a 1366×768 screen both registers fit the screen: their commands and the list of rows
// stay on it, and the detail page scrolls where it is taller than the room left.
TEST_P(RegisterWindowsTest, BothRegistersFitASmallScreen) {
    const test::SmallScreen screen;   // the program's type and screen fit
    const QSize room(1366, 768 - 40);   // the whole screen less a task bar: both are windows of their own
    TF_cheque cheques(state);
    TF_Variz_Be_Hesab_Banki deposits(state);
    for (QDialog* w : std::initializer_list<QDialog*>{&cheques, &deposits}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QCoreApplication::processEvents();
        EXPECT_LE(w->minimumSizeHint().height(), room.height());
        EXPECT_LE(w->minimumSizeHint().width(), room.width());
        w->resize(w->size().boundedTo(room));
        QCoreApplication::processEvents();
        const auto inside = [&](QWidget* c) { return w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())); };
        for (auto* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            EXPECT_TRUE(inside(b)) << b->text().toStdString();
        }
        auto* list = w->findChild<QTableWidget*>("DBGrid1");
        ASSERT_TRUE(list);
        EXPECT_TRUE(inside(list));
        EXPECT_GE(list->height(), list->minimumHeight());
    }
}

}  // namespace

// A click on a list box gives it the focus and opens its list in one go: the white of the box
// in use must not swap the box's style under the opening list (the program fell over).
TEST_P(RegisterWindowsTest, AClickOpensEachListBoxsListWhileARowIsTyped) {
    grantAll();
    TF_cheque cheques(state);
    TF_Variz_Be_Hesab_Banki deposits(state);
    answer(cheques);
    answer(deposits);
    cheques.addRow();
    deposits.addRow();
    for (QDialog* w : std::initializer_list<QDialog*>{&cheques, &deposits}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::setActiveWindow(w);
        int clicked = 0;
        for (auto* box : w->findChildren<QComboBox*>()) {
            if (!box->isVisible() || !box->isEnabled()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            QTest::mouseClick(box, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(box->view()->isVisible());
            box->hidePopup();
            ++clicked;
        }
        EXPECT_GT(clicked, 0);
    }
}

TEST_P(RegisterWindowsTest, ChequeEnterWalksThroughThePayeeButtonAndEveryListTellsItsCount) {
    grantAll();
    for (int visit : {900, 901}) {
        accounts::registers::RegisterRow row{{"tarikh", "1403/01/01"}, {"code_morajeh", visit}};
        accounts::registers::store(db, accounts::cheques::kind(), row);
    }
    TF_cheque w(state);
    answer(w);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("  دفتر چك تعداد موارد :  0"));

    w.addRow();
    auto* voucher = w.box("shomareh_sanad");
    auto* payeeButton = w.findChild<QPushButton*>("BB_Select_DarVajhe");
    voucher->setFocus();
    QTest::keyClick(voucher, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), payeeButton);
    QTest::keyClick(payeeButton, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.box("vajh"));
    // Voucher and account numbers typed in Persian digits are kept in Latin ones.
    static_cast<QLineEdit*>(voucher)->setText(QStringLiteral("۱۲۳"));
    static_cast<QLineEdit*>(w.box("shomareh"))->setText(QStringLiteral("٤٥٦"));
    ASSERT_TRUE(w.saveRow());
    const Row saved = db.first("SELECT shomareh_sanad, shomareh FROM cheque ORDER BY id DESC");
    EXPECT_EQ(saved.text("shomareh_sanad"), "123");
    EXPECT_EQ(saved.text("shomareh"), "456");
    db.exec("DELETE FROM cheque WHERE shomareh_sanad='123'");

    // Every way the list opens writes the count again.
    w.showAll();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("  دفتر چك تعداد موارد :  2"));
    const qint64 first = db.scalar("SELECT min(id) FROM cheque").toLongLong();
    w.findChild<QLineEdit*>("E_search_id")->setText(QString::number(first));
    w.searchNumber();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("  دفتر چك تعداد موارد :  1"));
    w.showAll();
    w.prepareVisit(901, Money::whole(1000));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("  دفتر چك تعداد موارد :  1"));
}
