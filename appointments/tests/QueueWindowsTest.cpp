/*
 * Opens the two queue windows over a small stored day and reads what they show through their
 * grids, labels and buttons, found by object name. The fixture stores the turns first and the
 * windows read them when built, shown, stepped or refreshed, so a change in the database appears
 * only after one of these. The last test opens the waiting-room display through the menu and
 * follows it from its opening to its deletion.
 */
#include "appointments/queue_ui/TF_Vaght_Namayesh.h"
#include "appointments/queue_ui/TF_Vaght_Namayesh_Koli.h"
#include "appointments/tests/QueueFixture.h"
#include "core/module/Registry.h"
#include "core/settings/SettingsReaders.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace clinic;
using namespace clinic::appointments;

namespace {

// Doctor 7 has more turns than the display can hold and fewer than the day queue offers, so one
// day covers both the cut and the empty positions. Doctor 8 has one turn without a patient file on
// this day and one with a file on the next.
class QueueWindowsTest : public test::QueueTest {
public:
    void SetUp() override {
        QueueTest::SetUp();
        // The waiting-room display is given no date of its own, only the state, so its day has to
        // come from here.
        state.Program_Tarikh = Day;
        // Turn i is at hour i + 7 with patient i: the first at 08:00, the tenth at 17:00. The hour
        // is padded to two digits to match the stored form.
        for (int i = 1; i <= 10; ++i) turn(7, QString("%1:00").arg(i + 7, 2, 10, QChar('0')), i, i);
        turn(8, "09:00", 0, 4);
        turn(8, "10:00", 20, 5, {}, "1405/01/03");
    }
    // A cell without an item reads as empty text, so an expected "" accepts both a missing and a
    // blank cell.
    static QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
};
CLINIC_ON_ENGINES(QueueWindowsTest);

TEST_P(QueueWindowsTest, DayQueueShowsFifteenNamesPerDoctorAndStepsThroughTheCalendar) {
    TF_Vaght_Namayesh_Koli w(state, "1405/01/02");
    auto* grid = w.findChild<QTableWidget*>("DBG_vaght_namayesh");
    ASSERT_TRUE(grid);
    // One column for the doctor and fifteen for turns, so turn n stands in column n.
    ASSERT_EQ(grid->columnCount(), 16);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("پزشك"));
    EXPECT_EQ(grid->horizontalHeaderItem(15)->text(), QStringLiteral("نوبت 15"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(grid, 0, 0), "Dr Seven");
    EXPECT_EQ(cell(grid, 0, 1), "N1  F1");
    EXPECT_EQ(cell(grid, 0, 10), "N10  F10");
    EXPECT_EQ(cell(grid, 0, 11), "") << "a position without a turn shows no name";
    EXPECT_EQ(cell(grid, 1, 1), "") << "a turn without a patient file";
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(0, 255, 255));
    EXPECT_NE(grid->item(0, 1)->background().color(), grid->item(0, 2)->background().color());
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_tarikh")->text(), "1405/01/02");

    // Only doctor 8 has a turn on the next day. The grid pointer stays in use after the step,
    // which relies on the window refilling its table and not replacing it.
    w.findChild<QPushButton*>("BB_Next_1")->click();
    EXPECT_EQ(w.currentDate(), "1405/01/03");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(cell(grid, 0, 0), "Dr Eight");
    auto* prior = w.findChild<QAction*>("N_Prior");
    ASSERT_TRUE(prior);
    EXPECT_EQ(prior->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Down));
    prior->trigger();
    EXPECT_EQ(w.currentDate(), "1405/01/02");
    w.findChild<QPushButton*>("BB_Next_30")->click();
    EXPECT_EQ(w.currentDate(), "1405/01/21") << "the calendar's last day at most";
    // Seven days back from the 21st, where the step of thirty had stopped, gives the 14th.
    // Counting from the unreached target would give another date.
    w.findChild<QPushButton*>("BB_Prior_7")->click();
    EXPECT_EQ(w.currentDate(), "1405/01/14");
}

TEST_P(QueueWindowsTest, DisplayShowsTheVisitedAndSevenWaitingTurnsWithoutTakingTheFocus) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    // Two bytes stand before the JPEG, so the picture has to be found inside the stored value.
    // Doctor 8 gets no picture row, which the check of the second image uses.
    db.exec("INSERT INTO pezeshkan_tasvir (code_pezeshk, tasvir_pezeshk) VALUES (?,?)", {7, QByteArray("xx") + jpeg});

    TF_Vaght_Namayesh w(state);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    auto* timer = w.findChild<QTimer*>("Timer_Vaght_Namayesh");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_TRUE(timer->isActive());
    // Before the window is shown isVisible is false for whatever it contains. isVisibleTo asks
    // whether the frame would appear with its window, so it tells a frame that is hidden itself.
    EXPECT_FALSE(w.findChild<QFrame*>("P_Tasvir_1")->isVisibleTo(&w)) << "hidden until shown";

    w.show();
    auto* grid = w.findChild<QTableWidget*>("DBG_vaght_namayesh");
    // One doctor column and eight pairs of name and number: turn k of this day has its name in
    // column 2k - 1 and its number in 2k. Turn 8 therefore fills columns 15 and 16, and nothing is
    // left for turn 9.
    ASSERT_EQ(grid->columnCount(), 17);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("در حال ويزيت"));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("انتظار"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(grid, 0, 1), "N1  F1");
    EXPECT_EQ(cell(grid, 0, 2), "1");
    EXPECT_EQ(cell(grid, 0, 15), "N8  F8");
    EXPECT_EQ(cell(grid, 0, 16), "8") << "the ninth and tenth are not shown";
    EXPECT_EQ(cell(grid, 1, 1), "");
    EXPECT_EQ(cell(grid, 1, 2), "4") << "a turn without a file shows its number";
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(255, 255, 0));

    EXPECT_TRUE(w.findChild<QFrame*>("P_Tasvir_1")->isVisible());
    EXPECT_TRUE(w.findChild<QFrame*>("P_Tasvir_2")->isVisible());
    EXPECT_FALSE(w.findChild<QFrame*>("P_Tasvir_3")->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>("Name_P_1")->text(), "Dr Seven");
    EXPECT_EQ(w.findChild<QLabel*>("Takhasos_P_2")->text(), "Skin");
    EXPECT_FALSE(w.findChild<QLabel*>("Image1")->pixmap().isNull());
    EXPECT_FALSE(w.findChild<QLabel*>("Image2")->isVisible()) << "no picture row";

    // Doctor seven's day ends: his line and his place in the strip go at the next rebuild.
    db.exec("UPDATE vaght_dehi SET done=1 WHERE code_pezeshk=7");
    // The button rebuilds at once, so the test does not wait for the ten-second timer. Doctor 8
    // moves up into the first place and the second frame must hide again.
    w.findChild<QPushButton*>("BB_Refresh")->click();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(w.findChild<QLabel*>("Name_P_1")->text(), "Dr Eight");
    EXPECT_FALSE(w.findChild<QFrame*>("P_Tasvir_2")->isVisible());

    // Stands in for the font dialog; returning true means the choice was accepted.
    w.chooseFont = [](QFont& f) {
        f.setPointSize(21);
        return true;
    };
    w.changeListFont();
    EXPECT_EQ(settingText(db, "setting", "font_size_namayesh_vaght"), "21");
    // A second window shows that the size comes from the stored setting and not from the first
    // window's own font.
    TF_Vaght_Namayesh again(state);
    again.show();
    EXPECT_EQ(again.findChild<QTableWidget*>("DBG_vaght_namayesh")->font().pointSize(), 21);
}

TEST_P(QueueWindowsTest, TheMenuShowsOneDisplayBesideTheDesk) {
    const auto entries = modules::menuEntries();
    const MenuEntry* e = modules::findMenuEntry(entries, "N_Vaghtha_Namayesh");
    ASSERT_TRUE(e && e->open) << "the entry opens the display itself, not modally";
    QWidget desk;
    desk.show();
    e->open(state, &desk);
    // The direct call stands for a second opening and must return the display the menu entry made,
    // not a new one.
    QPointer<TF_Vaght_Namayesh> shown = appointments::showWaitingRoomDisplay(state, &desk);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    EXPECT_TRUE(shown->isWindow());
    // Qt ends the program when the last window with this attribute closes. The display goes
    // without it, so an open display does not keep the program running after the desk has closed.
    EXPECT_FALSE(shown->testAttribute(Qt::WA_QuitOnClose));
    int displays = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) displays += qobject_cast<TF_Vaght_Namayesh*>(w) != nullptr;
    EXPECT_EQ(displays, 1) << "a second opening brings the same display back";
    shown->close();
    // Closing only schedules the deletion. The event has to be delivered by hand here, as no event
    // loop is running, before the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

}  // namespace
