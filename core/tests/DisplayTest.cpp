// Shared display pieces: which texts are numbers laid out left to right, and the captions
// made for columns that a window gives none.
#include "core/display/BoxEntry.h"
#include "core/display/ColumnCaptions.h"
#include "core/display/FlowRow.h"
#include "core/display/ScreenFit.h"
#include "core/display/MessageLineBreaks.h"
#include "core/display/WheelGuard.h"
#include "core/display/NumberDirection.h"
#include <QMessageBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace clinic::display;

TEST(NumberDirection, NumbersAndTextsApart) {
    struct Case { const char* text; bool number; };
    const Case cases[] = {
        {"-1", true}, {"12,345", true}, {"-1,234,567.25", true}, {"0", true}, {"1405/09/23", false},
        {"-", false}, {"", false}, {"abc", false}, {"1-", false}, {"10 - 2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNumberText(QString::fromUtf8(c.text)), c.number) << c.text;
    EXPECT_TRUE(isNumberText(QString::fromUtf8("-۱۲")));   // Persian digits
    EXPECT_EQ(leftToRight("-1"), QString(QChar(0x200E)) + "-1");
    EXPECT_EQ(leftToRight("15"), "15");
    // Ranges read left to right too; a date or a text with a dash does not.
    for (const char* range : {"70 - 100", "0.5-1.2", "14452-1", "-5 - 5"}) EXPECT_TRUE(isNumberRange(range)) << range;
    for (const char* other : {"12", "1405/09/23", "a - b", "10 -", "- 2"}) EXPECT_FALSE(isNumberRange(other)) << other;
    EXPECT_EQ(leftToRight(QString::fromUtf8("كد -1")), QString::fromUtf8("كد -1"));
}

TEST(ColumnCaptions, WordsPutBackIntoPersian) {
    struct Case { const char* column; const char* caption; };
    const Case cases[] = {
        {"name_pezeshk", "نام پزشك"}, {"code_bakhsh", "كد بخش"}, {"sh_bimeh", "شماره بيمه"},
        {"active", "فعال"}, {"karkerd_sahme_pezeshk", "كاركرد سهم پزشك"}, {"code_kol_2", "كد كل 2"},
        {"name_xyz", "name_xyz"},   // an unknown word: the name stays whole, never half translated
    };
    for (const Case& c : cases) EXPECT_EQ(columnCaption(c.column), QString::fromUtf8(c.caption)) << c.column;
}

TEST(BoxEntry, AFocusGivenByTheProgramSelectsWhatTheBoxHolds) {
    QWidget w;
    auto* a = new QLineEdit("0", &w);
    auto* b = new QLineEdit("3704", &w);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(a);
    layout->addWidget(b);
    qApp->installEventFilter(makeBoxEntrySelection(&w));
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The window's first box holds the focus from the start; the program moves it on.
    b->setFocus();
    ASSERT_TRUE(b->hasFocus());
    QTest::keyClicks(b, "5000");
    EXPECT_EQ(b->text(), "5000") << "typed over the 3704, not after it";
    a->setFocus();
    QTest::keyClicks(a, "12345");
    EXPECT_EQ(a->text(), "12345") << "typed over the 0";
    // A click places the caret: nothing is selected.
    a->clearFocus();
    a->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(a->hasSelectedText());
}

// A wheel turned over a list box to scroll the page changed the box's choice (an order's sex
// from "مرد" to "زن"): a box without the focus leaves the wheel to the page; a box the user
// works in still takes it.
TEST(WheelGuard, AListBoxWithoutTheFocusLeavesTheWheelToThePage) {
    QWidget w;
    auto* other = new QLineEdit(&w);
    auto* sex = new QComboBox(&w);
    sex->addItems({QString::fromUtf8("مرد"), QString::fromUtf8("زن"), QString::fromUtf8("نامشخص")});
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(other);
    layout->addWidget(sex);
    qApp->installEventFilter(makeWheelGuard(&w));
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto turn = [sex] {
        const QPointF at(sex->rect().center());
        QWheelEvent wheel(at, sex->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(sex, &wheel);
        return wheel.isAccepted();
    };
    // The toolkit gave a list box the focus on the wheel, before the wheel reached it.
    EXPECT_NE(sex->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
    other->setFocus();
    ASSERT_FALSE(sex->hasFocus());
    EXPECT_FALSE(turn()) << "left for the page around the box";
    EXPECT_EQ(sex->currentIndex(), 0);
    sex->setFocus();
    ASSERT_TRUE(sex->hasFocus());
    turn();
    EXPECT_EQ(sex->currentIndex(), 1);
}

namespace {
// A window's own way of filling an empty box with the working date as the user enters it.
class FillOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* box = qobject_cast<QLineEdit*>(o);
        if (box && e->type() == QEvent::FocusIn && box->text().isEmpty()) box->setText("1405/09/25");
        return false;
    }
};
}  // namespace

TEST(BoxEntry, ABoxFilledOnEntryTakesWhatIsTypedInsteadOfTheFilledText) {
    QWidget w;
    auto* date = new QLineEdit(&w);
    auto* other = new QLineEdit(&w);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(date);
    layout->addWidget(other);
    date->installEventFilter(new FillOnEntry(&w));
    qApp->installEventFilter(makeBoxEntrySelection(&w));
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Qt::FocusReason how : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        date->clear();
        other->setFocus();
        if (how == Qt::MouseFocusReason)
            QTest::mouseClick(date, Qt::LeftButton);
        else
            date->setFocus(how);
        QCoreApplication::processEvents();
        EXPECT_EQ(date->text(), "1405/09/25");
        QTest::keyClicks(date, "14050920");
        EXPECT_EQ(date->text(), "14050920") << "entered by reason " << int(how);
    }
    // A box its window leaves empty is typed into as it is.
    other->clear();
    QTest::mouseClick(other, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(other, "12");
    EXPECT_EQ(other->text(), "12");
}

TEST(NumberDirection, ABoxHoldingANegativeNumberReadsLeftToRight) {
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* box = new QLineEdit(&w);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(box);
    installNumberDirection(*qApp);
    w.show();
    QTest::keyClicks(box, "-1");
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
    box->setText("abc");
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    box->setText("-25");
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
    for (const char* range : {"< 4.5", "70 - 100"}) {
        box->setText(range);
        EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight) << range;
    }
}

// Signs and ranges around numbers keep their order: a right-to-left line would show "< 4.5" as
// "4.5 >" and "70 - 100" as "100 - 70". Texts with Persian letters keep the window's direction.
TEST(NumberDirection, SignedNumbersAndRangesReadLeftToRight) {
    struct Case { const char* text; bool ltr; };
    const Case cases[] = {
        {"-1", true}, {"70 - 100", true}, {"< 4.5", true}, {">= 5.5 mg/dl", true}, {"1405/09/23", true},
        {"۱۲-", true},   // Persian digits
        {"", false}, {"-", false}, {"mg/dl", false}, {"كد -1", false}, {"< 4.5 ميلي", false},
    };
    for (const Case& c : cases) EXPECT_EQ(readsLeftToRight(QString::fromUtf8(c.text)), c.ltr) << c.text;
}

// The messages' "\n\r" breaks show as one line break each, in the box on screen as well.
TEST(MessageLineBreaks, APairIsOneBreak) {
    EXPECT_EQ(oneBreakPerLine("s_result=0\n\rs_message=x\n\rs_param="), "s_result=0\ns_message=x\ns_param=");
    EXPECT_EQ(oneBreakPerLine("a\r\nb\rc\n\nd"), "a\nb\nc\n\nd");   // an empty line asked for stays

    installMessageLineBreaks(*qApp);
    QMessageBox box(QMessageBox::Information, "t", "one\n\rtwo");
    box.show();
    EXPECT_EQ(box.text(), "one\ntwo");
}

// Long data and long list items do not widen a window past the screen; a row of commands
// wraps onto a second line instead of running off the window's edge.
TEST(ScreenFit, LongTextsAndRowsKeepToTheScreen) {
    installScreenFit(*qApp);
    const QString longText = QString::fromUtf8("نام بسيار طولاني يك بيمار براي آزمايش ").repeated(6);
    QWidget w;
    w.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&w);
    auto* name = new ElidedLabel(&w, 100);
    name->setText(longText);
    auto* list = new QComboBox(&w);
    list->addItem(longText);
    auto* box = new QLineEdit(&w);
    auto* commands = new FlowRow;
    QList<QPushButton*> buttons;
    for (int i = 0; i < 12; ++i) {
        buttons << new QPushButton(QString::fromUtf8("فرمان شماره %1").arg(i), &w);
        commands->addWidget(buttons.last());
    }
    for (QWidget* c : {static_cast<QWidget*>(name), static_cast<QWidget*>(list), static_cast<QWidget*>(box)}) layout->addWidget(c);
    layout->addLayout(commands);
    w.resize(500, 400);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().width(), 500);
    EXPECT_NE(name->shownText(), longText);
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026)));
    EXPECT_GT(box->minimumWidth(), 0);
    EXPECT_LT(box->minimumWidth(), 100) << "a few characters, not the font's widest glyph";
    for (QPushButton* b : buttons)
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    // Right to left: the first command stands on the right.
    EXPECT_GT(buttons.first()->x(), buttons[1]->x());
}

// A window sized for a large screen opens within the screen's work area, frame included; a
// small wish is kept. A grid asked to show rows asks for their room under its header.
TEST(ScreenFit, WindowsKeepToTheScreenAndGridsShowTheirRows) {
    QWidget w;
    const QSize room = w.screen()->availableGeometry().size() - QSize(16, 48);
    clinic::display::fitToScreen(&w, QSize(5000, 5000));
    EXPECT_LE(w.width(), room.width());
    EXPECT_LE(w.height(), room.height());
    clinic::display::fitToScreen(&w, QSize(300, 200));
    EXPECT_EQ(w.size(), QSize(300, 200));

    QTableWidget grid(0, 3);
    const int row = grid.verticalHeader()->defaultSectionSize();
    clinic::display::showAtLeastRows(&grid, 6);
    EXPECT_GE(grid.minimumHeight(), 6 * row + grid.horizontalHeader()->sizeHint().height());
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    lay->addWidget(new QLineEdit);
    lay->addWidget(&grid);
    host.resize(host.minimumSizeHint());
    host.show();
    EXPECT_GE(grid.height(), 6 * row);
    lay->removeWidget(&grid);
    grid.setParent(nullptr);
}
