/*
 * Drives the quick-entry window through its own buttons, boxes and labels, and checks the results
 * in the grid and the database. SetUp saves the button codes before a window is built, since the
 * window shows them on opening. Messages are caught by replacing tell with a function that
 * collects them.
 */
#include "core/testing/TestDatabase.h"
#include "warehouse/quick_entry/PickList.h"
#include "warehouse/quick_entry_ui/TF_Sabte_Sarei_Anbar.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace clinic::test {
namespace {

using namespace clinic::warehouse;

class QuickEntryWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The window is given only the state, so this pointer is its way to the database.
        state.db = &db;
        state.Program_Code_User = 1;
        state.Computer_Name = "desk-1";
        db.exec("INSERT INTO kala (code_kala, name_kala, fi, fi_forosh) VALUES (7, 'tablet', 1200, 2000)");
        ButtonGoods codes{};
        codes[0] = 7;    // 101
        codes[1] = 55;   // 102: goods no longer in the register
        saveButtonGoods(db, codes);
    }
};
CLINIC_ON_ENGINES(QuickEntryWindowTest);

TEST_P(QuickEntryWindowTest, OpensEmptyWithPicturesLabelsAndItsMessages) {
    // Opening the window has to clear this pick, which was made under the same user and computer
    // name.
    PickList(db, state).press(7);   // left from an earlier sale
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(TF_Sabte_Sarei_Anbar::pictureFolder());
    ASSERT_TRUE(picture.save(TF_Sabte_Sarei_Anbar::pictureFolder() + "b_101.bmp"));

    QStringList told;
    TF_Sabte_Sarei_Anbar w(state);
    w.tell = [&](const QString& t) { told << t; };
    // tell is replaced after construction, yet the message about button 102 is still caught: it
    // comes once events are processed.
    QApplication::processEvents();
    EXPECT_EQ(w.pickGrid()->rowCount(), 0);
    EXPECT_FALSE(w.button(101)->icon().isNull());
    EXPECT_TRUE(w.button(103)->icon().isNull());   // no file: no picture, still a button
    EXPECT_EQ(w.buttonLabel(101)->text(), "2,000");
    EXPECT_EQ(told, QStringList{" . کد  کالا ی مربوطه در جدول کالا ها پیدا نشد  102"});

    w.button(101)->click();
    w.button(102)->click();   // still adds a pick for the missing code
    w.button(101)->click();
    EXPECT_EQ(w.pickGrid()->rowCount(), 2);
    EXPECT_EQ(w.findChild<QLabel*>("s_tedad")->text(), "3");
    // Two presses of code 7 make 2 × 2000; the missing code adds to the count but nothing to the
    // price.
    EXPECT_EQ(w.findChild<QLabel*>("s_price")->text(), "4,000");
    w.pickGrid()->selectRow(0);
    w.pickGrid()->setCurrentCell(0, 0);
    w.findChild<QPushButton*>("BB_Delete")->click();
    // Delete takes away the whole row, although it held two pieces.
    EXPECT_EQ(w.pickGrid()->rowCount(), 1);
    w.findChild<QPushButton*>("BB_Delete_All")->click();
    EXPECT_EQ(w.pickGrid()->rowCount(), 0);
}

TEST_P(QuickEntryWindowTest, ButtonSettingsSaveAndRefuseLetters) {
    QStringList told;
    TF_Sabte_Sarei_Anbar w(state);
    w.tell = [&](const QString& t) { told << t; };
    EXPECT_TRUE(w.buttonBox(101)->isReadOnly());
    w.findChild<QPushButton*>("BB_Edit")->click();
    w.buttonBox(105)->setText("7");
    // One bad box stops the whole save, so the valid 7 in box 105 is not stored either.
    w.buttonBox(106)->setText("x");
    w.findChild<QPushButton*>("BB_Save")->click();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(buttonGoods(db)[4], 0);   // nothing saved
    w.buttonBox(106)->setText("");
    // Box 105 is not typed again: the refused save left its text in place.
    w.findChild<QPushButton*>("BB_Save")->click();
    EXPECT_EQ(buttonGoods(db)[4], 7);
    EXPECT_TRUE(w.buttonBox(101)->isReadOnly());
    // The saved code works at once, without reopening the window.
    w.button(105)->click();
    EXPECT_EQ(w.pickGrid()->rowCount(), 1);
}

}  // namespace
}  // namespace clinic::test
