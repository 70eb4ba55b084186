// The inpatient windows driven through their controls: an episode added, picked, saved by Enter
// in the last payer, its services added, recounted, removed, printed and the episode deleted;
// the refusals of the edit; the standard services of a type kept in the settings window.
#include "InpatientFixture.h"
#include "core/display/DateBox.h"
#include "insurance/inpatient_ui/TF_Bastari.h"
#include "insurance/inpatient_ui/TF_Tanzimat_Bastari.h"
#include "core/module/Registry.h"
#include "core/settings/SettingsReaders.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::inpatient;

namespace {

class InpatientWindowTest : public test::InpatientTest {
protected:
    void pickService(qint64 code) {
        state.Code_Darman_Entekhabi = code;
        state.Code_Bimeh_Entekhabi = 2;
        state.reception.Code_Bakhsh_Entekhabi = 3;
        state.Code_Pezeshk_Entekhabi = Treating;
    }
    TF_Bastari::Openers openers() {
        TF_Bastari::Openers o;
        o.pickPatient = [](AppState& s, QWidget*) { return s.Code_Bimar_Entekhabi = Patient; };
        o.pickDoctor = [](AppState& s, QWidget*) { return s.Code_Pezeshk_Entekhabi = Treating; };
        o.pickService = [this](AppState&, QWidget*) { pickService(nextService); };
        o.preview = [this](const report::Rendered& r) { previews << r.title; };
        o.prompts = prompts;
        return o;
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    qint64 nextService = 11;
    QStringList previews;
};
CLINIC_ON_ENGINES(InpatientWindowTest);

TEST_P(InpatientWindowTest, WindowsAreRegisteredUnderTheMenusNames) {
    EXPECT_TRUE(modules::hasWindow("TF_Bastari"));
    EXPECT_TRUE(modules::hasWindow("TF_Tanzimat_Bastari"));
}

TEST_P(InpatientWindowTest, EpisodeFromAddToDelete) {
    TF_Bastari win(state, nullptr, openers());
    EXPECT_EQ(win.windowTitle(), QStringLiteral("بستري"));
    click(win.BB_Add);
    ASSERT_EQ(win.mode(), TF_Bastari::Mode::Insert);
    EXPECT_EQ(win.DBLCB_Bimeh->currentData().toLongLong(), 10);
    EXPECT_EQ(win.DBE_Code_Bakhsh_Bastari->text(), "1");
    click(win.BB_Bimar);
    click(win.BB_Pezeshk_Moalej);
    EXPECT_EQ(win.DBE_Name_Bimar->text(), "Sara Karimi");
    EXPECT_EQ(win.DBE_Name_Pezeshk_Moalej->text(), "Dr Treating");
    win.DBE_Sh_Parvandeh->setText("F-9");
    win.DBE_Code_Otagh->setText("12");
    // Enter in the last payer saves.
    win.DBLCB_Mokammel->setFocus();
    QTest::keyClick(win.DBLCB_Mokammel, Qt::Key_Return);
    EXPECT_EQ(asked.last(), msg::AskSave);
    ASSERT_EQ(win.mode(), TF_Bastari::Mode::Browse);
    const qint64 code = win.current().code();
    ASSERT_GT(code, 0);
    EXPECT_EQ(win.DBG_Bastari->rowCount(), 1);
    const Episode stored = loadEpisode(db, code);
    EXPECT_EQ(stored.text("sh_parvandeh"), "F-9");
    EXPECT_EQ(stored.integer("code_otagh"), 12);
    EXPECT_EQ(stored.integer("code_bimeh"), 10);
    EXPECT_EQ(stored.integer("code_pezeshk_moalej"), Treating);

    // A service from the picker, then its count typed in the grid.
    click(win.BB_Add_Darman);
    ASSERT_EQ(win.DBG_Darmanha->rowCount(), 1);
    win.DBG_Darmanha->item(0, 2)->setText("2");
    EXPECT_EQ(win.DBG_Darmanha->item(0, 3)->text(), "600");
    EXPECT_EQ(win.DBG_Darmanha->item(0, 7)->text(), "200");
    EXPECT_EQ(money("SELECT r_bimeh FROM morajeat WHERE code_bastari=?", {code}), w(400));
    // Amounts are grouped by thousands, as everywhere else.
    win.DBG_Darmanha->item(0, 2)->setText("20");
    EXPECT_EQ(win.DBG_Darmanha->item(0, 3)->text(), "6,000");

    click(win.BB_Print);
    EXPECT_EQ(previews, QStringList{QStringLiteral("صورت حساب بستري")});

    // Either delete button of the service panel asks, then empties the episode.
    answer = false;
    click(win.BB_Del_Sorathesab);
    EXPECT_EQ(win.DBG_Darmanha->rowCount(), 1);
    answer = true;
    click(win.BB_Remove_All);
    EXPECT_EQ(win.DBG_Darmanha->rowCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);

    click(win.BB_Add_Darman);
    click(win.BB_Delete);
    EXPECT_EQ(asked.last(), msg::AskDelete);
    EXPECT_EQ(win.DBG_Bastari->rowCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bastari"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

// The admission and discharge dates are the program's one date box: typed as digits, they
// read as the day once the box is left, as in every other window.
TEST_P(InpatientWindowTest, DatesTypedAsDigitsReadAsTheDayOnLeavingTheBox) {
    TF_Bastari win(state, nullptr, openers());
    win.show();
    win.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    click(win.BB_Add);
    ASSERT_EQ(win.mode(), TF_Bastari::Mode::Insert);
    for (QLineEdit* box : {win.DBE_Tarikh, win.DBE_Tarikh_Tarkhis}) {
        box->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "14050927");
        win.DBE_Sh_Parvandeh->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), "1405/09/27") << box->objectName().toStdString();
    }
}

// Opened as small as it may be, the stay's services show several rows, not one.
TEST_P(InpatientWindowTest, TheServicesGridShowsSeveralRowsWithoutMaximising) {
    TF_Bastari win(state, nullptr, openers());
    win.resize(win.minimumSizeHint());   // as small as its layout lets it open
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    auto* lines = win.findChild<QTableWidget*>("DBG_Darmanha");
    ASSERT_TRUE(lines);
    EXPECT_GE(lines->height(), 5 * lines->verticalHeader()->defaultSectionSize());
    EXPECT_LE(win.minimumSizeHint().height(), 768 - 48);
}

TEST_P(InpatientWindowTest, EditNeedsItsRight) {
    episode();
    TF_Bastari win(state, nullptr, openers());
    state.rights["ab_edit_bastari"] = 0;
    click(win.BB_Edit);
    EXPECT_EQ(told, QStringList{msg::NoEditRight});
    EXPECT_EQ(win.mode(), TF_Bastari::Mode::Browse);
    EXPECT_TRUE(win.DBE_Sh_Parvandeh->isReadOnly());
    state.rights["ab_edit_bastari"] = 1;
    click(win.BB_Edit_Darman);
    EXPECT_EQ(asked.last(), msg::AskEdit);
    EXPECT_EQ(win.mode(), TF_Bastari::Mode::Edit);
    EXPECT_FALSE(win.DBE_Sh_Parvandeh->isReadOnly());
    // A patient code typed and left by Enter shows its patient.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (101, 'Ali', 'Ahmadi', 1)");
    win.DBE_Code_Bimar->setText("101");
    QTest::keyClick(win.DBE_Code_Bimar, Qt::Key_Return);
    EXPECT_EQ(win.DBE_Name_Bimar->text(), "Ali Ahmadi");
}

TEST_P(InpatientWindowTest, SettingsWindowKeepsATypesStandardServices) {
    setSetting(db, "setting", "code_noa_bastari", Type);
    TF_Tanzimat_Bastari::Openers o;
    o.pickService = [this](AppState&, QWidget*) { pickService(nextService); };
    o.prompts = prompts;
    TF_Tanzimat_Bastari win(state, nullptr, o);
    EXPECT_EQ(win.windowTitle(), QStringLiteral("تنظيمات بستري"));
    EXPECT_EQ(win.type(), Type);
    click(win.BB_Add);
    nextService = 12;
    click(win.BB_Add);
    EXPECT_EQ(asked, (QStringList{msg::AskNewItem, msg::AskNewItem}));
    ASSERT_EQ(win.DBG_Darmanhay_Bastari->rowCount(), 2);
    EXPECT_EQ(win.DBG_Darmanhay_Bastari->item(1, 0)->text(), "2");
    EXPECT_EQ(win.DBG_Darmanhay_Bastari->item(1, 1)->text(), "Nursing");
    EXPECT_EQ(win.DBG_Darmanhay_Bastari->item(1, 5)->text(), "1,000") << "grouped by thousands";
    // The unit free price typed in the grid is what a new episode's line gets.
    win.DBG_Darmanhay_Bastari->item(1, 5)->setText("1200");
    EXPECT_EQ(money("SELECT r_azad FROM darmanhay_bastari WHERE code_darman=12"), w(1200));
    win.DBG_Darmanhay_Bastari->setCurrentCell(0, 0);
    click(win.BB_Delete);
    EXPECT_EQ(win.DBG_Darmanhay_Bastari->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanhay_bastari"), 1);

    // No type: the list is refused.
    win.DBLCB_Noa_Bastari->setCurrentIndex(0);
    told.clear();
    click(win.BB_Report);
    EXPECT_EQ(told, QStringList{msg::InvalidType});
}

}  // namespace
