/*
 * Drives the pharmacy desk window TF_Darokhaneh as a user would, with keys, clicks and focus
 * changes, and then checks its boxes, its state and the rows in the database. The desk gets the
 * fixture's AppState, which points at the test database, so what a key writes can be read back
 * with plain SQL. Modal dialogs are avoided: prompts go to hooks that record their text and return
 * a set answer, and the windows the desk opens by name are replaced in the module registry. Tests
 * that send keys first show the window and wait until it is active, because focus and shortcuts
 * depend on that. Hooks and registry entries outlive a single window, so tests and TearDown put
 * them back.
 */
#include "warehouse/tests/PharmacyFixture.h"
#include "warehouse/pharmacy/PharmacyTexts.h"
#include "warehouse/pharmacy_ui/DeskPrompts.h"
#include "warehouse/pharmacy_ui/TF_Darokhaneh.h"
#include "core/display/DateBox.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace clinic::test {
using namespace clinic::warehouse;
namespace {

// Adds to the database fixture the hooks that stand in for the user's answers, and short helpers
// for finding and filling the desk's boxes.
class PharmacyWindow : public PharmacyTest {
protected:
    // The base goes first. state.db has to be set before a test builds a desk, since the desk is
    // handed this state.
    void SetUp() override {
        PharmacyTest::SetUp();
        state.db = &db;
        // The first function receives messages, the second yes/no questions. Returning true
        // answers Yes to every question, so a test that needs another answer installs its own
        // hook.
        warehouse::pharmacy::prompts::setPromptHook({[this](const QString& m) { told << m; }, [this](const QString& q) {
                                       asked << q;
                                       return true;
                                   }});
        // The patient registry would open modally; here it closes without a choice.
        modules::addWindow("TF_Bimaran", [](AppState&, QWidget*) -> QWidget* { return nullptr; });
    }
    // The prompt hook captures this fixture, so it is emptied before the fixture goes; a later
    // prompt would otherwise call into a destroyed object.
    void TearDown() override {
        modules::addWindow("TF_Bimaran", {});
        warehouse::pharmacy::prompts::setPromptHook({});
        PharmacyTest::TearDown();
    }
    // Looks a child up by object name. A missing one is recorded as a failure under its name and
    // null is returned; EXPECT is used because ASSERT works only in functions returning void.
    template <typename W>
    W* find(TF_Darokhaneh& w, const char* name) {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Focus moves first, so the box left behind handles its loss of focus before the new text is
    // entered. setText replaces the whole content at once, and Return then submits it.
    void type(TF_Darokhaneh& w, const char* box, const QString& text) {
        QLineEdit* e = find<QLineEdit>(w, box);
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Messages and questions in the order they came. They start empty for each test and grow until
    // a test clears them, so checks on an exact list need a clear() first.
    QStringList told, asked;
};

// Esc while a sheet is being typed asks first, as the other desks do: Yes saves it and
// closes, No drops it and closes; a browsing desk closes at once.
TEST_P(PharmacyWindow, EscWhileASheetIsTypedAsksToSaveItFirst) {
    // Each pass builds its own window, because either answer closes it.
    for (const bool save : {true, false}) {
        warehouse::TF_Darokhaneh w(state);
        w.show();
        // Without an active window focus changes may not take effect and shortcuts may not fire,
        // so the wait is an ASSERT: the rest would mean nothing.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F5);
        ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding);
        find<QLineEdit>(w, "DBE_Code_Bimeh")->setText("2");
        // Each pass has its own file number, so the row saved as F-1 cannot be counted in the pass
        // that must leave no F-2.
        find<QLineEdit>(w, "DBE_Sh_Parvandeh")->setText(save ? "F-1" : "F-2");
        asked.clear();
        // Only the save question gets the answer under test; another question would get Yes, but
        // would still show up in asked and fail the comparison below.
        warehouse::pharmacy::prompts::setPromptHook({[this](const QString& m) { told << m; }, [&](const QString& q) {
                                                         asked << q;
                                                         return q == warehouse::pharmacy::texts::SaveQuestion ? save : true;
                                                     }});
        QTest::keyClick(find<QLineEdit>(w, "DBE_Sh_Parvandeh"), Qt::Key_Escape);
        EXPECT_EQ(asked, QStringList{warehouse::pharmacy::texts::SaveQuestion}) << save;
        EXPECT_FALSE(w.isVisible()) << save;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha WHERE sh_parvandeh = ?", {save ? "F-1" : "F-2"}).toLongLong(),
                  save ? 1 : 0);
    }
    // The second half: nothing is being typed here, so Esc must close the desk without a question.
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    asked.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(w.isVisible());
}

// The answers to "save?" on Esc over a sheet being added, stored once the bar-code box was
// entered: Cancel (or closing the question) returns to the sheet as it stands; No removes it
// with everything it wrote, its drug and payment lines too, and leaves a record of it; Yes
// keeps it.
TEST_P(PharmacyWindow, EscOverANewSheetReturnsToItOrRemovesItOrSavesIt) {
    // Each row is one answer with the state expected after it. Two lines stand for one drug and
    // its payment, so Cancel and Yes with a drug leave 1 sheet and 2 lines, while No leaves 0 and
    // 0.
    const struct {
        prompting::Choice answer;
        bool withDrug, open;
        qint64 sheets, lines;   // rows left in noskhehha and morajeat
    } cases[] = {
        {prompting::Choice::Cancel, true, true, 1, 2},
        {prompting::Choice::No, false, false, 0, 0},
        {prompting::Choice::No, true, false, 0, 0},
        {prompting::Choice::Yes, true, false, 1, 2},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(int(c.answer)) + (c.withDrug ? " with a drug" : " empty");
        // The cases share one database and the counts below cover whole tables, so rows left by
        // the case before would spoil them.
        db.exec("DELETE FROM morajeat");
        db.exec("DELETE FROM noskhehha");
        db.exec("DELETE FROM List_Del_Edit");
        // The case before ended with a hook that answers No, so Yes is restored for filling the
        // sheet.
        warehouse::pharmacy::prompts::setPromptHook({[this](const QString& m) { told << m; }, [this](const QString& q) {
                                                         asked << q;
                                                         return true;
                                                     }});
        warehouse::TF_Darokhaneh w(state);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F5);
        ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding);
        find<QLineEdit>(w, "DBE_Code_Bimeh")->setText("2");
        find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();   // stores the header
        // Taken before Esc, because after No the deleted sheet can be traced only by this number.
        const qint64 sheet = w.currentSheet();
        ASSERT_NE(sheet, 0) << what;
        if (c.withDrug) {
            type(w, "E_BarCode_Seach", "6260000000011");
            type(w, "E_Tedad", "2");
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), 2) << what << ": the drug and its payment";
        }
        QStringList chosen;
        // The third function answers questions that offer more than yes and no. It records into
        // its own list, so the check on chosen proves that the save question came this way and
        // came once.
        warehouse::pharmacy::prompts::setPromptHook({[this](const QString& m) { told << m; },
                                                     [this](const QString& q) {
                                                         asked << q;
                                                         return true;
                                                     },
                                                     [&](const QString& q) {
                                                         chosen << q;
                                                         return c.answer;
                                                     }});
        QTest::keyClick(find<QLineEdit>(w, "E_BarCode_Seach"), Qt::Key_Escape);
        EXPECT_EQ(chosen, QStringList{warehouse::pharmacy::texts::SaveQuestion}) << what;
        EXPECT_EQ(w.isVisible(), c.open) << what;
        // Cancel must leave the same sheet still being added, not a fresh one; for the other
        // answers the window is gone and only the tables are checked.
        if (c.open) {
            EXPECT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding) << what;
            EXPECT_EQ(w.currentSheet(), sheet) << what;
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), c.sheets) << what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), c.lines) << what;
        // Only No leaves a deletion record, exactly one under the sheet's number, whether or not
        // the sheet had a drug.
        const bool removed = c.answer == prompting::Choice::No;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE id_delete = ? AND code_system = 4", {sheet})
                      .toLongLong(),
                  removed ? 1 : 0)
            << what;
        // After Cancel the desk is still adding, so close() may ask again; this hook answers No.
        // It also replaces the one that refers to chosen and c, which end with this pass.
        warehouse::pharmacy::prompts::setPromptHook({[this](const QString& m) { told << m; }, [this](const QString& q) {
                                                         asked << q;
                                                         return false;
                                                     }});
        w.close();
    }
}

// Follows one sheet from F5 through a drug line to F8, then withdraws the right to edit and tries
// F7. The lines may be edited only between F5 and F8.
TEST_P(PharmacyWindow, SheetByBarCodeAndCountThenEditRefusedWithoutTheRight) {
    ASSERT_TRUE(modules::hasWindow("TF_Darokhaneh"));
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(w.linesEditable());
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding);
    EXPECT_TRUE(w.linesEditable());
    find<QLineEdit>(w, "DBE_Code_Bimeh")->setText("2");
    find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();   // stores the header before its first line
    ASSERT_NE(w.currentSheet(), 0);
    type(w, "E_BarCode_Seach", "6260000000011");
    EXPECT_EQ(find<QLineEdit>(w, "E_Name_Darman_Search")->text(), "Drug 101");
    // A count with a stray letter is refused as a whole, not read as 2. The empty table also shows
    // that the bar code alone writes no line; the count does.
    type(w, "E_Tedad", "2x");
    EXPECT_EQ(told.value(0), warehouse::pharmacy::texts::CountNotWhole);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), 0);
    // The drug chosen by bar code survives the refused count, so only the count is entered again.
    find<QLineEdit>(w, "E_Tedad")->setText("2");
    QTest::keyClick(find<QLineEdit>(w, "E_Tedad"), Qt::Key_Return);
    EXPECT_EQ(find<QTableWidget>(w, "DBG_Morajeat")->rowCount(), 1);
    // The patient's share of one unit of drug 101 is 3,000 under insurer 2, so two units make
    // 6,000, which the desk offers as the paid amount.
    EXPECT_EQ(find<QLineEdit>(w, "DBE_r_bes")->text(), "6,000");
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Browsing);
    EXPECT_FALSE(w.linesEditable());

    // Set after the desk was built: the right is looked up when F7 is pressed, not when the window
    // opens, and 0 counts as not having it.
    state.rights.insert("ab_edit_noskheh", 0);
    told.clear();
    asked.clear();
    QTest::keyClick(&w, Qt::Key_F7);
    EXPECT_EQ(told, QStringList{warehouse::pharmacy::texts::NoRight});
    EXPECT_TRUE(asked.isEmpty());   // refused before the question
    EXPECT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Browsing);
}

// The sheet's paid amount is read with its thousands grouped; a comma that groups none
// («5,5») or a slash («5/5») is refused and the sheet keeps what it had.
TEST_P(PharmacyWindow, APaidAmountWithAStrayCommaOrASlashIsRefused) {
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding);
    find<QLineEdit>(w, "DBE_Code_Bimeh")->setText("2");
    find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();
    type(w, "E_BarCode_Seach", "6260000000011");
    type(w, "E_Tedad", "2");
    ASSERT_EQ(find<QLineEdit>(w, "DBE_r_bes")->text(), "6,000");
    struct Case { const char* typed; const char* shown; };
    // The two refused texts come first, while the sheet still holds 6,000 to fall back to. 5,500
    // comes last because it is accepted and changes the amount held.
    for (const Case c : {Case{"5,5", "6,000"}, Case{"5/5", "6,000"}, Case{"5,500", "5,500"}}) {
        SCOPED_TRACE(c.typed);
        told.clear();
        type(w, "DBE_r_bes", QString::fromUtf8(c.typed));
        // A refusal tells exactly one message, an accepted amount none.
        EXPECT_EQ(told.size(), QString(c.shown) == "5,500" ? 0 : 1) << told.join('|').toStdString();
        EXPECT_EQ(find<QLineEdit>(w, "DBE_r_bes")->text(), c.shown);
    }
    find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();   // left before the window goes
}

// Enter in the count adds the drug last chosen however it was chosen: here the picker of the
// «انتخاب» button, after a bar code chose another; the name box shows the picked drug.
TEST_P(PharmacyWindow, CountAddsTheDrugLastChosenByAnyWay) {
    // The registry is shared by the whole program, so the real picker is kept and put back below;
    // another test checks that it is registered.
    const WindowFactory picker = modules::window("TF_Select_Darman");
    // Acts as a picker in which drug 102 was chosen: it leaves the choice in the AppState fields,
    // where the desk reads it, and returns null because there is no window to show.
    modules::addWindow("TF_Select_Darman", [](AppState& s, QWidget*) -> QWidget* {
        s.Code_Darman_Entekhabi = 102;
        s.service.Name_Darman_Entekhabi = "Drug 102";
        s.service.Not_Bimeh_Entekhabi = false;
        return nullptr;
    });
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    find<QLineEdit>(w, "DBE_Code_Bimeh")->setText("2");
    find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();
    type(w, "E_BarCode_Seach", "6260000000011");
    EXPECT_EQ(find<QLineEdit>(w, "E_Name_Darman_Search")->text(), "Drug 101");
    find<QPushButton>(w, "B_Select")->click();
    EXPECT_EQ(find<QLineEdit>(w, "E_Name_Darman_Search")->text(), "Drug 102");
    // Both drugs have been chosen by now, 101 by bar code and 102 by picker; the line written must
    // be for 102.
    type(w, "E_Tedad", "1");
    modules::addWindow("TF_Select_Darman", picker);
    // The sheet's drug line (a payment line, if any, carries no sheet number).
    EXPECT_EQ(db.scalar("SELECT code_darman FROM morajeat WHERE code_noskheh = ?", {w.currentSheet()}).toLongLong(), 102);
}

// Enter walks the header; it is never also a click of a button of the desk (the patient
// picker used to open over every box left with Enter).
TEST_P(PharmacyWindow, EnterWalksTheHeaderAndFindsThePatientByInsuranceNumber) {
    // Insurer 2 and this number are what the header is given below; the age 41 and patient code 40
    // are never chosen by hand, so seeing them proves the patient was found.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_bimeh, sh_bimeh, sen, code_gens) VALUES (40, 'Ali',"
            " 'Rezaei', 2, '123456789', 41, 1)");
    int pickerOpened = 0;
    modules::addWindow("TF_Bimaran", [&pickerOpened](AppState&, QWidget*) -> QWidget* {
        ++pickerOpened;
        return nullptr;
    });
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Adding);
    // Each Enter must move the focus one box on: file number, insurer code, insurer name,
    // insurance number, age.
    type(w, "DBE_Sh_Parvandeh", "F100");
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "DBE_Code_Bimeh"));
    type(w, "DBE_Code_Bimeh", "2");
    QWidget* insurer = find<QWidget>(w, "DBLCB_Name_Bimeh");
    EXPECT_EQ(QApplication::focusWidget(), insurer);
    QTest::keyClick(insurer, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "DBE_Sh_Bimeh"));
    type(w, "DBE_Sh_Bimeh", "123456789");
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "DBE_Sen"));
    // The age is filled in by the search on the insurance number, before anything is typed into
    // this box.
    EXPECT_EQ(find<QLineEdit>(w, "DBE_Sen")->text(), "41");
    type(w, "DBE_Sen", "41");
    EXPECT_EQ(pickerOpened, 0);
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    find<QLineEdit>(w, "E_BarCode_Seach")->setFocus();   // stores the header
    ASSERT_NE(w.currentSheet(), 0);
    // Read back from the table, not the boxes, to show that the patient found was stored with the
    // sheet.
    const Row sheet = db.first("SELECT code_bimar, sh_parvandeh, code_bimeh FROM noskhehha WHERE code_noskheh = ?",
                               {w.currentSheet()});
    EXPECT_EQ(sheet.integer("code_bimar"), 40);
    EXPECT_EQ(sheet.text("sh_parvandeh"), "F100");
    EXPECT_EQ(sheet.integer("code_bimeh"), 2);
}

// Every window the warehouse desks open by name is one the program registers; a missing one
// only tells "not available" to the user at the moment it is needed.
TEST(WarehouseNamedWindows, EveryWindowTheDesksOpenIsRegistered) {
    for (const char* name : {"TF_Select_Darman", "TF_Tarif_Darman", "TF_Tarif_Pezeshk"})
        EXPECT_TRUE(modules::hasWindow(QString::fromLatin1(name))) << name;
    // These names are held as hooks, which the registry answers for separately from windows.
    for (const char* name : {"TF_Kala", "TF_Kardex_Kala", "TF_List_Code_Ertebat", "TF_Moshtari_Kholase",
                             "TF_Select_Anbar", "TF_Vahed_Kala", "TF_bakhshha", "TF_goroh_kala"})
        EXPECT_TRUE(modules::hasHook(QString::fromLatin1(name))) << name;
}

// Opened as small as it may be, the sheet's lines show several rows, not one, on a 1366×768 screen.
TEST_P(PharmacyWindow, TheLinesGridShowsSeveralRowsWithoutMaximising) {
    warehouse::TF_Darokhaneh w(state);
    // Sized before it is shown, so the layout is measured at its tightest. No keys are sent, so
    // waiting for exposure is enough.
    w.resize(w.minimumSizeHint());   // as small as its layout lets it open
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Tab 1 holds the sheet with its lines, tab 0 the list of sheets.
    w.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* lines = w.findChild<QTableWidget*>("DBG_Morajeat");
    ASSERT_TRUE(lines);
    // Room for six rows of default height, the header included. The window's own minimum must stay
    // within 768 - 48 = 720 pixels.
    EXPECT_GE(lines->height(), 6 * lines->verticalHeader()->defaultSectionSize());
    EXPECT_LE(w.minimumSizeHint().height(), 768 - 48);
}

TEST_P(PharmacyWindow, CommandsCarryTheirNamesAndKeys) {
    warehouse::TF_Darokhaneh w(state);
    // An empty key sequence means that the command must carry no shortcut at all.
    const struct {
        const char* name;
        QKeySequence key;
    } items[] = {{"N_Add", Qt::Key_F5},  {"N_add_daro", QKeySequence(Qt::ALT | Qt::Key_F5)},
                 {"N_Del", Qt::Key_F6},  {"N_edit", Qt::Key_F7},
                 {"N_Save", Qt::Key_F8}, {"N_Cancel", Qt::Key_F9},
                 {"N_Print_Ghabz", QKeySequence(Qt::ALT | Qt::Key_P)},
                 {"N_Print_Mabalegh_On_Noskheh_1", QKeySequence(Qt::ALT | Qt::Key_G)},
                 {"N_Print_Mabalegh_On_Noskheh__2", QKeySequence()}};
    for (const auto& i : items) {
        // findChild sees only objects owned by the menu. An action can be shown in a menu and
        // owned by another object, so the menu's action list is searched next.
        QAction* a = w.commandsMenu()->findChild<QAction*>(QString::fromLatin1(i.name));
        if (!a)
            for (QAction* x : w.commandsMenu()->actions())
                if (x->objectName() == i.name) a = x;
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->shortcut(), i.key) << i.name;
    }
    for (const char* b : {"BB_Add_Bimar", "BB_Del", "BB_Edit", "BB_Save", "BB_Cancel", "BB_Print", "B_Select", "B_List",
                          "BB_Report", "BB_Select_Bimar", "BB_Select_Pezeshk"})
        EXPECT_NE(w.findChild<QPushButton*>(QString::fromLatin1(b)), nullptr) << b;
    // The catalogue button needs its right.
    w.findChild<QPushButton*>("B_List")->click();
    EXPECT_EQ(told, QStringList{warehouse::pharmacy::texts::CatalogueNoRight});
}

TEST_P(PharmacyWindow, FreeTickInTheGridRepricesAndTheListTabFindsAndDeletes) {
    // The sheet is saved again with an insurance number, so that the list tab has something to
    // search for.
    warehouse::pharmacy::Sheet s = savedSheet(2, 0);
    s.sh_bimeh = "C-5";
    ASSERT_EQ(warehouse::pharmacy::saveSheet(db, state, warehouse::pharmacy::Mode::Adding, s), QString());
    const qint64 l = add(s.code_noskheh, 101, 1);   // patient 3000 of 12000
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.currentSheet(), s.code_noskheh);
    QTest::keyClick(&w, Qt::Key_F7);
    ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Editing);
    auto* lines = find<QTableWidget>(w, "DBG_Morajeat");
    // Column 0 holds the free tick. Setting it reprices the line at once: the patient's part goes
    // from 3,000 to the full 12,000, in the table and in the total box.
    lines->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(money(line(l), "r_bimar"), W(12000));
    EXPECT_EQ(find<QLineEdit>(w, "DBE_r_bimar_kol")->text(), "12,000");
    // Column 4 holds the count. A word is refused and the stored count stays 1.
    lines->item(0, 4)->setText("two");
    EXPECT_EQ(told.value(0), warehouse::pharmacy::texts::CountNotWhole);
    EXPECT_EQ(line(l).integer("tedad_darman"), 1);
    QTest::keyClick(&w, Qt::Key_F8);

    auto* tabs = w.findChild<QTabWidget*>();
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(w.linesEditable());
    type(w, "E_Sh_Bimeh", "C-5");
    EXPECT_EQ(find<QTableWidget>(w, "DBG_Noskhehha")->rowCount(), 1);
    type(w, "E_Sh_Bimeh", "none");
    EXPECT_EQ(find<QTableWidget>(w, "DBG_Noskhehha")->rowCount(), 0);
    // The search before emptied the list; searching by sheet number brings the sheet back and
    // makes it current, which F6 needs to delete the right one.
    type(w, "E_Code_Noskheh", QString::number(s.code_noskheh));
    ASSERT_EQ(w.currentSheet(), s.code_noskheh);
    QTest::keyClick(&w, Qt::Key_F6);
    // SetUp's hook answers Yes, so the deletion goes ahead and takes the sheet's lines with it.
    EXPECT_EQ(asked.last(), warehouse::pharmacy::texts::DeleteQuestion);
    EXPECT_FALSE(warehouse::pharmacy::loadSheet(db, s.code_noskheh).has_value());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong(), 0);
}

// Saving, cancelling and deleting keep the searched list of older sheets, not the newest
// sheets: the sheet worked on stays current, a deleted one leaves its place to the next.
TEST_P(PharmacyWindow, WritesKeepTheSearchedListAndTheSheet) {
    // Stores a sheet for insurer 2 under the given insurance number and returns its sheet number.
    auto insured = [&](const char* number) {
        warehouse::pharmacy::Sheet s = *warehouse::pharmacy::newSheet(db, state);
        s.code_bimeh = 2;
        s.sh_bimeh = QString::fromLatin1(number);
        EXPECT_EQ(warehouse::pharmacy::saveSheet(db, state, warehouse::pharmacy::Mode::Adding, s), QString());
        return s.code_noskheh;
    };
    const qint64 first = insured("OLD"), second = insured("OLD");
    // The newest sheet does not match the search, so a desk that reloaded the newest sheets after
    // a write would show it and fail.
    insured("NEW");
    warehouse::TF_Darokhaneh w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* list = find<QTableWidget>(w, "DBG_Noskhehha");
    // Reads the sheet number kept in each row's first cell, so the checks don't depend on the
    // order of the rows.
    auto listed = [&] {
        QList<qint64> out;
        for (int r = 0; r < list->rowCount(); ++r) out << list->item(r, 0)->data(Qt::UserRole).toLongLong();
        return out;
    };
    w.findChild<QTabWidget*>()->setCurrentIndex(0);
    type(w, "E_Sh_Bimeh", "OLD");
    ASSERT_EQ(listed().size(), 2);
    // F8 saves the edit and F9 cancels it; both must leave the list and the current sheet alone.
    for (const Qt::Key ends : {Qt::Key_F8, Qt::Key_F9}) {
        // The row is looked up afresh in each pass, as the write before may have filled the list
        // anew.
        list->setCurrentCell(int(listed().indexOf(first)), 0);
        QTest::keyClick(&w, Qt::Key_F7);
        ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Editing);
        QTest::keyClick(&w, ends);
        ASSERT_EQ(w.deskState(), TF_Darokhaneh::DeskState::Browsing) << told.join('|').toStdString();
        EXPECT_EQ(listed().size(), 2) << ends;
        EXPECT_TRUE(listed().contains(first) && listed().contains(second)) << ends;
        EXPECT_EQ(w.currentSheet(), first) << ends;
        EXPECT_EQ(list->item(list->currentRow(), 0)->data(Qt::UserRole).toLongLong(), first) << ends;
    }
    const int at = list->currentRow();
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_EQ(listed(), QList<qint64>{second}) << "the searched list, less the deleted sheet";
    EXPECT_EQ(w.currentSheet(), second);
    // One row is left, so its index 0 is the highest possible: whether the deleted sheet stood in
    // row 0 or row 1, min(at, 0) gives 0.
    EXPECT_EQ(list->currentRow(), std::min(at, 0));
}

// A date typed into the list's date box replaces the one it holds (the working date an empty
// box takes on entry), is written back as a date, and a text that is no day is refused by name.
TEST_P(PharmacyWindow, TypedDatesReplaceWhatTheBoxHoldsAndAreChecked) {
    QStringList refused;
    // This hook is shared by all date boxes and the new one refers to a local list, so the old one
    // is kept and put back at the end. The inner block destroys the window before that happens.
    auto savedHook = display::DateBox::tellHook();
    display::DateBox::tellHook() = [&](QWidget*, const QString& m) { refused << m; };
    state.Program_Tarikh = "1405/09/25";
    {
        warehouse::TF_Darokhaneh w(state);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.findChild<QTabWidget*>()->setCurrentIndex(0);
        auto* from = find<QLineEdit>(w, "E_Az_Tarikh");
        auto* patient = find<QLineEdit>(w, "E_Code_Bimar");
        const struct {
            const char* typed;
            const char* shown;   // after leaving the box
            bool refused;
        } cases[] = {{"14050920", "1405/09/20", false}, {"1405/13/45", "1405/13/45", true}};
        for (const auto& c : cases) {
            // Emptied while the focus goes elsewhere, so that the click is a real entry into an
            // empty box and fills in the working date.
            from->clear();
            refused.clear();
            patient->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(from, Qt::LeftButton);
            // Lets work queued by the entry finish before the first key arrives.
            QCoreApplication::processEvents();
            EXPECT_EQ(from->text(), "1405/09/25");
            // Real key presses, unlike setText, go in at the cursor or over a selection, so this
            // shows that the date filled in is replaced and not typed into.
            QTest::keyClicks(from, QString::fromLatin1(c.typed));
            EXPECT_EQ(from->text(), QString::fromLatin1(c.typed));
            patient->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(from->text(), QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_EQ(refused.size(), c.refused ? 1 : 0) << c.typed;
            if (c.refused) {
                // The message has to carry the box's caption, so that the user knows which date is
                // meant.
                EXPECT_TRUE(refused.value(0).contains(QStringLiteral("از تاريخ")));
            }
        }
    }
    display::DateBox::tellHook() = savedHook;
}

// TEST_P bodies run only once they are instantiated, which this does for the whole PharmacyWindow
// suite.
CLINIC_ON_ENGINES(PharmacyWindow);

}  // namespace
}  // namespace clinic::test
