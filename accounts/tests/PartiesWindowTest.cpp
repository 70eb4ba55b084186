/*
 * Drives the party register's window as a user does, with clicks, keys and text in its boxes, and
 * checks the grid, the caption, the messages and the database afterwards. Widgets are found by
 * their object names, so renaming one in the window breaks the test that looks it up. The fixture
 * answers every question with yes and collects questions and messages, which tells a refusal
 * before the question from one after it. Parties are put in the database before the window opens,
 * because it lists them on opening. Closing the window hands the current party back through the
 * shared state.
 */
#include "PartiesFixture.h"
#include "accounts/parties/Parties.h"
#include "accounts/parties/PartyFiles.h"
#include "accounts/parties/PartyPicker.h"
#include "accounts/parties/PartyRegister.h"
#include "accounts/parties_ui/TF_Moshtari.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/db/Schema.h"
#include "core/money/Money.h"

#include <QAction>
#include <QComboBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::parties;

namespace {

class PartiesWindowTest : public test::PartiesTest {
protected:
    std::unique_ptr<TF_Moshtari> open() {
        auto w = std::make_unique<TF_Moshtari>(state);
        w->ask = [this](const QString& q) { asked << q; return true; };
        w->tell = [this](const QString& t) { told << t; };
        w->show();
        // Qt gives keyboard focus only inside the active window. Without this the tests that check
        // hasFocus would depend on the desktop they run on.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // Line edits are the usual case, so the type is named only for other widgets. A name that is
    // not found gives null.
    template <class T = QLineEdit>
    static T* child(QWidget& w, const char* name) { return w.findChild<T*>(name); }
    QStringList asked, told;
};
CLINIC_ON_ENGINES(PartiesWindowTest);

// The class and job boxes and the grid's columns name the patients' classes and jobs, as
// the patients' desk keeps them.
TEST_P(PartiesWindowTest, ClassesAndJobsAreThePatients) {
    // Inserted as 2 and then 1, with names that sort the other way round from the codes, so the
    // expected Silver, Gold can only be the order of the codes.
    db.exec("INSERT INTO tabagheh (code_tabagheh, name_tabagheh) VALUES (2, 'Gold'), (1, 'Silver')");
    db.exec("INSERT INTO job (code_job, name_job) VALUES (7, 'Nurse')");
    party(1, "Old");
    db.exec("UPDATE moshtari SET code_tabagheh=2, code_job=7 WHERE code_moshtari=1");
    auto w = open();
    const auto items = [&](const char* box) {
        QStringList out;
        auto* c = child<QComboBox>(*w, box);
        // A missing box gives an empty list, so the comparison fails instead of the test crashing.
        for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i) + "=" + c->itemData(i).toString();
        return out;
    };
    // The first entry has no text and the value 0: no class chosen.
    EXPECT_EQ(items("DBLCB_S_Tabagheh"), (QStringList{"=0", "Silver=1", "Gold=2"}));
    EXPECT_EQ(items("DBLCB_S_Job"), (QStringList{"=0", "Nurse=7"}));
    auto* grid = child<QTableWidget>(*w, "DBGrid1");
    ASSERT_EQ(grid->rowCount(), 1);
    QStringList row;
    // The whole row is searched for the names, so the test does not depend on where the columns
    // stand.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (const auto* item = grid->item(0, c)) row << item->text();
    EXPECT_TRUE(row.contains("Nurse")) << row.join('|').toStdString();
    EXPECT_TRUE(row.contains("Gold")) << row.join('|').toStdString();
}

TEST_P(PartiesWindowTest, AddingAPartyThroughTheDetailPage) {
    party(1, "Old");
    auto w = open();
    child<QPushButton>(*w, "SB_Add")->click();
    EXPECT_EQ(asked, QStringList{texts::AddQuestion});
    EXPECT_EQ(child<QTabWidget>(*w, "PageControl1")->currentIndex(), 1);
    // Party 1 exists, so the next code offered is 2.
    EXPECT_EQ(child(*w, "DBE_Code_Moshtari")->text(), "2");
    child(*w, "DBE_Name_Moshtari")->setText("Lab Negin");
    child(*w, "DBE_Daraje")->setText("2");
    // Typed with thousands separators; the stored amount is compared as 1500000 further down.
    child(*w, "DBE_Hoghogh_Payeh")->setText("1,500,000");
    // Entering the empty detail-account box fills it with the code.
    child(*w, "DBE_Code_Tafzil")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(child(*w, "DBE_Code_Tafzil")->text(), "2");
    // F8 saves, whichever box has the focus. Afterwards no edit may be pending and no message
    // shown, or the database checks would only report a save that did not happen.
    QTest::keyClick(child(*w, "DBE_Name_Moshtari"), Qt::Key_F8);
    EXPECT_FALSE(w->pending());
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    const Row r = db.first("SELECT * FROM moshtari WHERE code_moshtari=2");
    EXPECT_EQ(r.text("name_moshtari"), "Lab Negin");
    EXPECT_EQ(r.text("code_tafzil"), "2");
    EXPECT_EQ(r.integer("daraje"), 2);
    EXPECT_EQ(Money::fromVariant(r.value("hoghogh_payeh")), Money::whole(1500000));

    // The stored row is current; Enter in the grid closes the window and hands it back.
    QTest::keyClick(child<QTableWidget>(*w, "DBGrid1"), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    // The window was opened on party 1, so a 2 here shows that saving made the new party the
    // current one.
    EXPECT_EQ(state.Code_Moshtari_Entekhabi, 2);
    EXPECT_EQ(state.accounts.Name_Moshtari_Entekhabi, "Lab Negin");
}

TEST_P(PartiesWindowTest, RefusalsAndTheInUseMessage) {
    party(1, "Staff", {}, {}, "3001", Staff);
    schema::ensureTable(db, "Karkerd_Personel", {"id {ID}", "code_moshtari INTEGER"});
    db.exec("INSERT INTO Karkerd_Personel (code_moshtari) VALUES (1)");
    // The right to delete stays, so the delete below gets past the rights check and is stopped by
    // the work record alone.
    grant({"AB_insert_moshtari", "AB_edit_moshtari"}, false);
    auto w = open();
    for (const char* b : {"SB_Add", "SB_Edit"}) child<QPushButton>(*w, b)->click();
    EXPECT_EQ(told, (QStringList{texts::NoAddRight, texts::NoEditRight}));
    EXPECT_TRUE(asked.isEmpty()) << "refused before any question";
    told.clear();
    child<QPushButton>(*w, "SB_Del")->click();
    // Both questions are answered with yes, and the party is still kept: the user's word that it
    // has no transactions does not replace the check.
    EXPECT_EQ(asked, (QStringList{texts::DeleteQuestion, texts::NotInTransactionsQuestion}));
    EXPECT_EQ(told, QStringList{lookups::kRefusedInUse});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), 1);
}

TEST_P(PartiesWindowTest, EnterInTheSearchAreaSearchesAFilledBoxAndMovesOnFromAnEmptyOne) {
    party(1, "Zahra", "09120000001");
    party(2, "Amir", "09120000002");
    auto w = open();
    child(*w, "E_S_Name")->setFocus();
    // The name box is empty, so Enter searches nothing and passes the focus to the next box.
    QTest::keyClick(child(*w, "E_S_Name"), Qt::Key_Return);
    EXPECT_TRUE(child(*w, "E_S_Tel")->hasFocus());
    child(*w, "E_S_Tel")->clear();
    child(*w, "E_S_Mobil")->setText("0002");
    child(*w, "E_S_Mobil")->setFocus();
    QTest::keyClick(child(*w, "E_S_Mobil"), Qt::Key_Return);
    EXPECT_TRUE(child<QTableWidget>(*w, "DBGrid1")->hasFocus());
    // "0002" occurs only in Amir's number. After the search the focus is in the grid, ready to
    // pick the row.
    EXPECT_EQ(child<QTableWidget>(*w, "DBGrid1")->rowCount(), 1);
    EXPECT_TRUE(w->windowTitle().endsWith("1"));
    w->close();
    // Closing hands back the row the search left current, without Enter in the grid.
    EXPECT_EQ(state.Code_Moshtari_Entekhabi, 2);
}

TEST_P(PartiesWindowTest, TitlesSortByValueAndShowAllEmptiesTheSearch) {
    // As text these codes would sort 10, 100, 9, so sorting by text and by value cannot be
    // confused.
    party(9, "Beta");
    party(10, "Alpha");
    party(100, "Gamma");
    auto w = open();
    auto* grid = child<QTableWidget>(*w, "DBGrid1");
    auto column = [grid](int c) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, c)->text();
        return out;
    };
    emit grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(0), (QStringList{"9", "10", "100"})) << "codes by value, not as text";
    EXPECT_TRUE(grid->horizontalHeaderItem(0)->font().bold());
    // A second click on the same title turns the order round; a click on another title starts
    // ascending again and takes the bold type with it.
    emit grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(0), (QStringList{"100", "10", "9"}));
    emit grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(1), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_FALSE(grid->horizontalHeaderItem(0)->font().bold());

    child(*w, "E_S_Name")->setText("Beta");
    ASSERT_TRUE(w->runSearch());
    EXPECT_EQ(grid->rowCount(), 1);
    child<QPushButton>(*w, "BB_All")->click();
    EXPECT_EQ(asked, QStringList{texts::ShowAllQuestion});
    EXPECT_TRUE(child(*w, "E_S_Name")->text().isEmpty());
    // The grid was sorted by name, which would give 10, 9, 100. Showing all drops that order along
    // with the search text and returns to the codes.
    EXPECT_EQ(column(0), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(grid->currentRow(), 2) << "the last row";
    // The count of all, then the move to the last row names that row.
    EXPECT_EQ(w->windowTitle(), texts::RowsCaption + "3  Gamma  ");
}

// Inside a search, a save, a delete and a stale refusal keep the search's list in its title
// order and the party by his code (the row that took his place once he is gone), not every
// party with the old row number current.
TEST_P(PartiesWindowTest, WritesInsideASearchKeepItsListAndThePartyByCode) {
    party(1, "Ali A");
    party(2, "Ali B");
    party(3, "Zed");
    // Party 4 belongs in the search but was added last, and Zed stays outside it. A reload that
    // forgets the search or the order then gives a visibly different list.
    party(4, "Ali C");
    auto w = open();
    auto* grid = child<QTableWidget>(*w, "DBGrid1");
    auto listed = [grid] {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->text();
        return out;
    };
    auto current = [grid] { return grid->currentRow() < 0 ? QString() : grid->item(grid->currentRow(), 0)->text(); };
    child(*w, "E_S_Name")->setText("Ali");
    ASSERT_TRUE(w->runSearch());
    emit grid->horizontalHeader()->sectionClicked(1);
    emit grid->horizontalHeader()->sectionClicked(1);   // names descending
    ASSERT_EQ(listed(), (QStringList{"4", "2", "1"}));
    // Row 1 is party 2, the middle of three, so there is a row on either side when it is deleted.
    grid->setCurrentCell(1, 0);

    child<QPushButton>(*w, "SB_Edit")->click();
    ASSERT_TRUE(w->pending());
    child(*w, "DBE_Tel")->setText("555");
    QTest::keyClick(child(*w, "DBE_Tel"), Qt::Key_F8);
    ASSERT_FALSE(w->pending()) << told.join('|').toStdString();
    EXPECT_EQ(listed(), (QStringList{"4", "2", "1"})) << "save";
    // Reading the list again after a save must find the party by its code; otherwise the cursor
    // would fall back to some other row.
    EXPECT_EQ(current(), "2") << "save";
    // The detail page follows the cursor, so its boxes must show the same party as the current
    // row.
    EXPECT_EQ(child(*w, "DBE_Name_Moshtari")->text(), "Ali B");

    child<QPushButton>(*w, "SB_Del")->click();
    EXPECT_EQ(listed(), (QStringList{"4", "1"})) << "delete";
    // Party 2 stood in row 1. Once it is gone party 1 moves up into that row and becomes current.
    EXPECT_EQ(current(), "1") << "delete: the row that took the party's place";

    // Deleted on another workstation: the edit is refused and the list read again.
    grid->setCurrentCell(0, 0);
    // Deleted behind the window's back, so the grid still shows party 4 when Edit is clicked.
    db.exec("DELETE FROM moshtari WHERE code_moshtari=4");
    told.clear();
    child<QPushButton>(*w, "SB_Edit")->click();
    EXPECT_EQ(told.size(), 1);
    // The refusal must not leave the window in edit mode, where the boxes would belong to a party
    // that no longer exists.
    EXPECT_FALSE(w->pending());
    EXPECT_EQ(listed(), QStringList{"1"}) << "stale refusal";
    EXPECT_EQ(current(), "1");
    EXPECT_EQ(child(*w, "DBE_Name_Moshtari")->text(), "Ali A");
}

TEST_P(PartiesWindowTest, ThePictureBoxShowsTheCurrentPartysPictureOrNothing) {
    party(1, "With picture");
    party(2, "Without");
    // Pictures go under the test's own home folder, so nothing is written to a real picture
    // folder.
    state.Program_Path_Picture = home->path() + "/Picture";
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString jpeg = home->path() + "/p.jpg";
    ASSERT_TRUE(img.save(jpeg, "JPEG"));
    // Stored before the window opens, for party 1 only; party 2 has none, so the test can move
    // from a picture to nothing.
    addPicture(state, 1, jpeg);
    auto w = open();
    auto* grid = child<QTableWidget>(*w, "DBGrid1");
    auto* box = child<QLabel>(*w, "Image1");
    child<QTabWidget>(*w, "PageControl1")->setCurrentIndex(1);
    grid->setCurrentCell(0, 0);
    EXPECT_FALSE(box->pixmap().isNull());
    grid->setCurrentCell(1, 0);
    EXPECT_TRUE(box->pixmap().isNull()) << "no other party's face beside this name";
    EXPECT_EQ(w->windowTitle(), texts::RowsCaption + "2  Without  ");
    // Deleting a picture the party does not have says nothing.
    w->findChild<QAction*>("N_Del_Picture")->trigger();
    EXPECT_TRUE(told.isEmpty());
    grid->setCurrentCell(0, 0);
    w->findChild<QAction*>("N_Del_Picture")->trigger();
    // Only the deletion that removed something is reported, and the box is emptied at once,
    // without moving to another row.
    EXPECT_EQ(told, QStringList{texts::PictureDeleted});
    EXPECT_TRUE(box->pixmap().isNull());
}

// A click on a list box of the search area gives it the focus and opens its list in one go:
// the white of the box in use must not swap the box's style under the opening list (the
// program fell over).
TEST_P(PartiesWindowTest, AClickOpensTheSearchListBoxesLists) {
    auto w = open();
    for (const char* name : {"DBLCB_S_Tabagheh", "DBLCB_S_Job"}) {
        SCOPED_TRACE(name);
        auto* box = child<QComboBox>(*w, name);
        ASSERT_TRUE(box);
        // A real mouse click, not showPopup: the focus change and the opening of the list must
        // happen within the same click.
        QTest::mouseClick(box, Qt::LeftButton);
        // Lets the events queued by the click run, so that a list closed again right after opening
        // is noticed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->view()->isVisible());
        // Closes the list, so the click on the next box is not swallowed by an open popup.
        box->hidePopup();
    }
}

}  // namespace
