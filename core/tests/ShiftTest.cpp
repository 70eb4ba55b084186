/*
 * Checks the choice of a work shift and working date at three levels: the plain rules on hours and
 * dates, the text made from the clock, and the window in which a user chooses. The window tests
 * share a fixture that fills the shift table and the starting state, then drive the widgets with
 * simulated keys and clicks and read the results back from the state. Time comes from a settable
 * clock shared between tests, so it must be set before the step that depends on it and reset
 * afterwards.
 */
#include "core/shift/ChooseShift.h"
#include "core/shift/ClockText.h"
#include "core/shift/ShiftChoice.h"
#include "core/shift/ShiftMessages.h"
#include "core/shift_ui/TF_Select_Shift_Tarikh.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::shift;

// Both ends belong to the shift and fractions of a second are ignored: 14:00:00.700 is still
// inside 08:00 to 14:00, while 14:00:01 is outside. A shift whose end is earlier than its start
// wraps round midnight, so 22:00 to 06:00 holds 23:30 and 00:00 but not 12:00. With an empty start
// time, a shift does not cover 09:00 even though its end is 14:00.
TEST(ShiftHours, CoverTheirEndsAndRunPastMidnight) {
    const ShiftRow day{1, "day", "08:00", "14:00"};
    const ShiftRow night{2, "night", "22:00", "06:00"};
    const ShiftRow broken{3, "broken", "", "14:00"};
    struct Case { const ShiftRow* s; QTime now; bool in; };
    const Case cases[] = {
        {&day, QTime(8, 0), true},          {&day, QTime(14, 0), true},
        {&day, QTime(14, 0, 0, 700), true}, {&day, QTime(14, 0, 1), false},
        {&day, QTime(7, 59, 59), false},    {&night, QTime(23, 30), true},
        {&night, QTime(0, 0), true},        {&night, QTime(6, 0), true},
        {&night, QTime(6, 0, 1), false},    {&night, QTime(21, 59), false},
        {&night, QTime(12, 0), false},      {&broken, QTime(9, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(covers(*c.s, c.now), c.in) << c.s->name_shift.toStdString() << " " << c.now.toString().toStdString();
    EXPECT_TRUE(spansMidnight(night));
    EXPECT_FALSE(spansMidnight(day));
}

// The limit is exclusive: 1399/01/01 is refused and 1399/01/02 is the first date accepted. Day
// counts follow the Persian calendar, so 12/30 exists in 1403, a leap year, but not in 1404, and
// month 7 stops at 30. Surrounding spaces and Persian digits are accepted.
TEST(WorkingDate, MustBeARealDayAfterTheFirstWorkingYear) {
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"1399/01/02", true}, {"1399/01/01", false}, {"1400", false}, {"1404/12/30", false},
        {"1403/12/30", true}, {"1403/07/31", false}, {" 1405/01/01 ", true}, {"۱۴۰۵/۰۱/۰۱", true},
        {"1398/05/05", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isAcceptableWorkingDate(QString::fromUtf8(c.text)), c.ok) << c.text;

    // Each call breaks just one rule, so the message shows which check refused it.
    const ShiftRow day{1, "day", "08:00", "14:00"};
    EXPECT_EQ(validate("1404/12/30", &day, QTime(9, 0)).message, msg::badDate());
    EXPECT_EQ(validate("1405/01/01", nullptr, QTime(9, 0)).message, msg::noShift());
    EXPECT_EQ(validate("1405/01/01", &day, QTime(15, 0)).message, msg::outsideShiftHours());
    EXPECT_TRUE(validate("1405/01/01", &day, QTime(9, 0)).ok());
}

TEST(ClockText, ReturnsTheDateAndTimeOfTheClock) {
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 5, 30)));
    EXPECT_EQ(Return_Saat(), "09:05");
    EXPECT_EQ(Return_Tarikh(), "1405/01/01 09:05");
    Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(23, 59)));
    // Only the first ten characters, the date, are compared; this is the last day of a leap year.
    EXPECT_EQ(Return_Tarikh().left(10), "1403/12/30");
    Clock::reset();
}

class ShiftWindowTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Row order matters to the tests: picker index 0 is shift code 1 and index 1 is code 2.
        db.exec("DELETE FROM shiftha");   // the fixture's own shifts, not the new database's
        db.exec("INSERT INTO shiftha (code_shift, name_shift, From_Time, To_Time) VALUES (?,?,?,?)",
                {1, QString::fromUtf8("صبح"), "08:00", "14:00"});
        db.exec("INSERT INTO shiftha (code_shift, name_shift, From_Time, To_Time) VALUES (?,?,?,?)",
                {2, QString::fromUtf8("شب"), "22:00", "06:00"});
        // The middle exit time is empty on purpose, to show that it reaches the state as an empty
        // string.
        db.exec("UPDATE setting SET T_Exit_1=?, T_Exit_2=?, T_Exit_3=?", {"13:55", "", "05:50"});
        state.Program_Tarikh = "1405/01/01";
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }
    // Opens the window as the user sees it; messages are collected instead of shown.
    std::unique_ptr<TF_Select_Shift_Tarikh> open() {
        auto w = std::make_unique<TF_Select_Shift_Tarikh>(state);
        // The sink writes into the fixture's list, so the window must not outlive the fixture;
        // each test holds it in a local pointer.
        w->setMessageSink([this](const QString& m) { messages << m; });
        w->show();
        w->activateWindow();
        // Keyboard focus checks need an active window. ASSERT macros cannot be used here because
        // the function returns a value, so a failed wait is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // Takes a row of the picker, not a shift code.
    void choose(TF_Select_Shift_Tarikh& w, int index) {
        w.shiftPicker()->setFocus();
        w.shiftPicker()->setCurrentIndex(index);
        QTest::keyClick(w.shiftPicker(), Qt::Key_Return);   // moves on to the date box
        EXPECT_TRUE(w.dateBox()->hasFocus());
    }
    QStringList messages;
};
CLINIC_ON_ENGINES(ShiftWindowTest);

TEST_P(ShiftWindowTest, ANightShiftCanBeChosenAfterMidnight) {
    // This is 1405/01/02 by the calendar, yet the state is expected to keep 1405/01/01: confirming
    // leaves the working date as it was and does not take it from the clock.
    Clock::setNow(QDateTime(QDate(2026, 3, 22), QTime(1, 30)));
    auto w = open();
    EXPECT_EQ(w->shiftPicker()->currentIndex(), -1);   // starts empty
    EXPECT_EQ(w->shiftPicker()->count(), 2);
    choose(*w, 1);
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(w->validated());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(state.Program_Code_Shift, 2);
    EXPECT_EQ(state.Program_Name_Shift, QString::fromUtf8("شب"));
    EXPECT_EQ(state.Program_Tarikh, "1405/01/01");
    EXPECT_EQ(state.Program_Tarikh_Shift, "1405/01/01");
    EXPECT_EQ(state.Program_T_Exit_1, "13:55");
    EXPECT_EQ(state.Program_T_Exit_2, "");
    EXPECT_EQ(state.Program_T_Exit_3, "05:50");
}

TEST_P(ShiftWindowTest, RefusesAShiftOutsideItsHoursOrNoShift) {
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(14, 0, 1)));
    auto w = open();
    // Going straight to the date box skips the picker, so the first Return is refused for want of
    // a shift and the second for the hour, one second past the end.
    w->dateBox()->setFocus();
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    choose(*w, 0);
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    EXPECT_EQ(messages, (QStringList{msg::noShift(), msg::outsideShiftHours()}));
    EXPECT_FALSE(w->validated());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->shiftPicker()->hasFocus());

    // The window is still open from the refusals, so this passes only if the time is read again at
    // each confirmation. 14:00:00 is the last second of the shift.
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(14, 0, 0)));
    choose(*w, 0);
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    EXPECT_TRUE(w->validated());
    EXPECT_EQ(state.Program_Code_Shift, 1);
}

// The window shows how to confirm: its button lies inside it, and a click confirms as Enter does.
TEST_P(ShiftWindowTest, TheConfirmButtonShowsAndConfirms) {
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    auto w = open();
    QPushButton* confirm = w->confirmButton();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isVisible());
    // A widget can count as visible while lying outside its window, so the button's rectangle is
    // converted to window coordinates and must fit entirely.
    EXPECT_TRUE(w->rect().contains(QRect(confirm->mapTo(w.get(), QPoint(0, 0)), confirm->size())));
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{msg::noShift()});
    EXPECT_TRUE(w->isVisible());
    w->shiftPicker()->setCurrentIndex(0);
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(w->validated());
    EXPECT_EQ(state.Program_Code_Shift, 1);
}

TEST_P(ShiftWindowTest, TheDateChangesOnlyAfterTheClockIsDoubleClicked) {
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    auto w = open();
    choose(*w, 0);
    QTest::keyClicks(w->dateBox(), "x");
    EXPECT_EQ(w->dateBox()->text(), "1405/01/01");   // read-only until the gesture

    QTest::mouseDClick(w->clockLabel(), Qt::LeftButton);
    // Selecting the old text makes the typed date replace it instead of adding to it.
    w->dateBox()->selectAll();
    QTest::keyClicks(w->dateBox(), "1404/12/30");     // not a day: 1404 has 29 days in Esfand
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{msg::badDate()});
    EXPECT_FALSE(w->validated());

    // The box stays editable after a refusal, so no second double click is needed.
    w->dateBox()->selectAll();
    QTest::keyClicks(w->dateBox(), "1404/12/29");
    QTest::keyClick(w->dateBox(), Qt::Key_Return);
    EXPECT_TRUE(w->validated());
    EXPECT_EQ(state.Program_Tarikh, "1404/12/29");
    EXPECT_EQ(state.Program_Tarikh_Shift, "1404/12/29");
}

TEST_P(ShiftWindowTest, ClosingWithoutAChoiceIsNotValidated) {
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    auto w = open();
    w->close();
    EXPECT_FALSE(w->validated());
    EXPECT_EQ(state.Program_Code_Shift, 0);
}

TEST_P(ShiftWindowTest, SkippedByTheSettingLeavesTodayAndNoShift) {
    db.exec("UPDATE settingd SET no_select_shift=1");
    // Leftover values are planted so that the empty exit time and zero code prove they were
    // cleared. The exit time must not come from the settings table either, which holds 13:55.
    state.Program_T_Exit_1 = "12:00";
    state.Program_Code_Shift = 5;
    EXPECT_TRUE(chooseShiftAndDate(state, nullptr));
    EXPECT_EQ(state.Program_Code_Shift, 0);
    // The clock is not set in this test; the expected date is the one SetUp put in the state.
    EXPECT_EQ(state.Program_Tarikh, "1405/01/01");
    EXPECT_EQ(state.Program_Tarikh_Shift, "1405/01/01");
    EXPECT_EQ(state.Program_T_Exit_1, "");
}
