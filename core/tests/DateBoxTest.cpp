// The one date box: what it takes, how it writes a date back, what it refuses, and that
// typing into it replaces the date it holds.
#include "core/date/PartialDate.h"
#include "core/date/TypedDate.h"
#include "core/display/DateBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace clinic;

TEST(DateBox, TypedDatesAreReadAsTheCalendarHasThem) {
    const struct {
        const char* typed;
        const char* date;   // "" : no date
    } cases[] = {
        {"1380/05/12", "1380/05/12"},
        {"13800512", "1380/05/12"},
        {" 1380/5/2 ", "1380/05/02"},
        {"800512", "1380/05/12"},
        {"۱۳۸۰/۰۵/۱۲", "1380/05/12"},
        {"1380-05-12", "1380/05/12"},
        {"1399/12/30", "1399/12/30"},   // a leap year's last day
        {"1403/12/30", "1403/12/30"},
        {"1400/12/30", ""},             // a common year has 29 days in Esfand
        {"1404/12/30", ""},
        {"1380/13/01", ""},
        {"1380/07/31", ""},             // the second half of the year has 30-day months
        {"1380/00/10", ""},
        {"1380//0/5/", ""},
        {"1405/09/2514050925", ""},
        {"1380/05", ""},
        {"abcd/ef/gh", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(date::fromTyped(QString::fromUtf8(c.typed)), QString(c.date)) << c.typed;
}

// A date typed in part (a calendar's "go to a day", a referral's "yy/mm/dd", a search bound)
// is matched against days kept in Latin digits: the digits fold, the date box's separators
// become "/", and nothing is filled in, so "1403/05/1" still begins 1403/05/10.
TEST(PartialDate, DigitsAndSeparatorsFoldNothingIsFilledIn) {
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"1403/05/1", "1403/05/1"},
        {"۱۴۰۳/۰۵/۱", "1403/05/1"},
        {"١٤٠٣/٠٥/١", "1403/05/1"},
        {" ۰۳/۰۵/۱۰ ", "03/05/10"},
        {"۱۴۰۳-۰۵-۱۰", "1403/05/10"},
        {"1403.5", "1403/5"},
        {"۱۴۰۳۰۵۱۰", "14030510"},
        {"۱۴۰۳/ab", "1403/ab"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(date::partial(QString::fromUtf8(c.typed)), QString(c.read)) << c.typed;
}

namespace {
struct Window {
    QWidget w;
    display::DateBox* date = new display::DateBox(QStringLiteral("از تاريخ"), &w);
    QLineEdit* other = new QLineEdit(&w);
    Window() {
        auto* l = new QHBoxLayout(&w);
        l->addWidget(date);
        l->addWidget(other);
        w.show();
        w.activateWindow();
    }
};
}  // namespace

TEST(DateBox, TypingReplacesTheDateAndTheResultIsChecked) {
    QStringList told;
    auto saved = display::DateBox::tellHook();
    display::DateBox::tellHook() = [&](QWidget*, const QString& m) { told << m; };
    {
        Window win;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&win.w));
        win.date->setFillOnEntry([] { return QStringLiteral("1405/09/25"); });
        // Entered empty: filled with the working date, which typing then replaces.
        win.other->setFocus();
        QTest::mouseClick(win.date, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(win.date->text(), "1405/09/25");
        QTest::keyClicks(win.date, "13800512");
        EXPECT_EQ(win.date->text(), "13800512");
        win.other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(win.date->text(), "1380/05/12") << "written back as a date";
        EXPECT_TRUE(told.isEmpty());

        // Entered again holding a date: typing replaces it too.
        QTest::mouseClick(win.date, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(win.date, "1404/12/30");
        EXPECT_EQ(win.date->text(), "1404/12/30");
        win.other->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.front(), display::wrongDateText(QStringLiteral("از تاريخ"), "1404/12/30"));
        EXPECT_TRUE(win.date->hasFocus()) << "the box keeps the focus to be corrected";
        EXPECT_FALSE(win.date->isAcceptable());
        EXPECT_TRUE(win.date->date().isEmpty());

        // Letters never get in.
        win.date->clear();
        QTest::keyClicks(win.date, "14a05/0b1/01");
        EXPECT_EQ(win.date->text(), "1405/01/01");
    }
    display::DateBox::tellHook() = saved;
}

// A form's date boxes checked at save: the first that holds no date tells its refusal and
// takes the focus back, whichever box the user left it from.
TEST(DateBox, DatesAreCheckedAgainAtSave) {
    QStringList told;
    Window win;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win.w));
    auto* second = new display::DateBox(QStringLiteral("تا تاريخ"), &win.w);
    win.w.layout()->addWidget(second);
    second->show();
    const auto tell = [&](const QString& m) { told << m; };
    EXPECT_TRUE(display::datesAcceptable({win.date, second}, tell)) << "empty boxes pass";
    win.date->setText("1380/05/12");
    second->setText("1380/13/01");
    win.other->setFocus();
    EXPECT_FALSE(display::datesAcceptable({win.date, second}, tell));
    EXPECT_EQ(told, QStringList{display::wrongDateText(QStringLiteral("تا تاريخ"), "1380/13/01")});
    EXPECT_TRUE(second->hasFocus());
    second->setText("1380/12/29");
    EXPECT_TRUE(display::datesAcceptable({win.date, second}, tell));
}
