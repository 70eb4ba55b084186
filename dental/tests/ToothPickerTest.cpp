/*
 * Two layers are checked here: the plain text functions with tables of cases, and the real dialog
 * on a test database. The dialog tests find controls by object name, tick boxes or type into them,
 * close the picker, and compare result(), which joins tick entries in order and then the extra
 * teeth. The display choices are followed from one dialog through the settings table into a second
 * one on another connection. The last test reaches the picker through its callers, where it runs
 * modally.
 */
#include "core/db/Database.h"
#include "core/text/NumberInput.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "dental/tooth_picker_ui/TForm_Tooth_Number.h"
#include "dental/tooth_picker/ToothTexts.h"
#include "reception/desk_ops/ToothMarks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::dental;

namespace {

TEST(ToothPickerTexts, BoxesCarryTheirToothCodes) {
    const auto& boxes = dental::toothBoxes();
    ASSERT_EQ(boxes.size(), 52u);
    // The list must be sorted by number, so that index i holds box i + 1; the lookups below depend
    // on it.
    for (int i = 0; i < 52; ++i) EXPECT_EQ(boxes[i].number, i + 1);
    // Both ends of each run are listed, so a shifted start or swapped quadrant shows. Quadrant 1
    // starts at box 9, for example, and quadrant 2 at box 1.
    const struct { int box; const char* code; } cases[] = {
        {9, "11"}, {16, "18"}, {1, "21"}, {8, "28"}, {17, "31"}, {24, "38"}, {25, "41"}, {32, "48"},
        {38, "1A"}, {42, "1E"}, {33, "2A"}, {37, "2E"}, {43, "3A"}, {47, "3E"}, {48, "4A"}, {52, "4E"},
    };
    for (const auto& c : cases) EXPECT_EQ(boxes[c.box - 1].code, QString::fromLatin1(c.code)) << c.box;
}

TEST(ToothPickerTexts, TickEntriesInBothNotations) {
    const struct { const char* code; bool quadrant; const char* entry; } cases[] = {
        {"11", false, ",11"}, {"4E", false, ",4E"}, {"11", true, ",UR 1"}, {"1E", true, ",UR E"},
        {"21", true, ",UL 1"}, {"2C", true, ",UL C"}, {"38", true, ",LL 8"}, {"3A", true, ",LL A"},
        {"45", true, ",LR 5"}, {"4E", true, ",LR E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dental::tickEntry(QString::fromLatin1(c.code), c.quadrant), QString::fromLatin1(c.entry)) << c.code;
}

TEST(ToothPickerTexts, ExtraTeethAreCheckedBeforeAnyIsAdded) {
    // bad is the box position counted from 1, or 0 when all boxes were readable. In an entry such
    // as ",EZ27" the first digit is the box and the second is the number typed there.
    const struct { QStringList boxes; bool ok; const char* entries; int bad; } cases[] = {
        {{"", "", "", ""}, true, "", 0},
        {{"5", "", "", ""}, true, ",EZ15", 0},
        {{"", " 7 ", "", ""}, true, ",EZ27", 0},
        {{"12", "0", "-3", "9"}, true, ",EZ49", 0},        // out of 1 .. 9: left out silently
        {{"1", "2", "3", "4"}, true, ",EZ11,EZ22,EZ33,EZ44", 0},
        {{"05", "+6", "", ""}, true, ",EZ15,EZ26", 0},         // the count as read, not as typed
        {{"5", "x", "7", ""}, false, "", 2},               // a bad box keeps even the good ones out
        {{"", "", "", "4.5"}, false, "", 4},
        {{QStringLiteral("۵"), "", QStringLiteral("٣"), ""}, true, ",EZ15,EZ33", 0},   // Persian, Arabic-Indic digits
    };
    for (const auto& c : cases) {
        const dental::ExtraTeeth r = dental::extraTeethEntries(c.boxes);
        EXPECT_EQ(r.ok, c.ok) << c.boxes.join('|').toStdString();
        EXPECT_EQ(r.entries, QString::fromLatin1(c.entries)) << c.boxes.join('|').toStdString();
        EXPECT_EQ(r.badBox, c.bad);
    }
    // The expected message comes from the same function the code uses, so this pins the text
    // passed in and not the wording.
    EXPECT_EQ(dental::extraTeethEntries({"", "x", "", ""}).error, text::notAWholeNumberText("x"));
}

class ToothPickerTest : public test::DbTest {
protected:
    // The helpers take a plain QWidget because the modal test only has the active window, not the
    // dialog's type.
    static QCheckBox* box(QWidget& d, int n) { return d.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n)); }
    static QLineEdit* extra(QWidget& d, int k) { return d.findChild<QLineEdit*>(QStringLiteral("E%1").arg(k)); }
    // Works for push buttons and radio buttons alike. A real click() is needed for the radio
    // buttons, since setChecked() would not emit the idClicked signal the dialog listens to. A
    // failed assertion leaves only this helper, not the calling test.
    static void click(QWidget& d, const char* name) {
        auto* w = d.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        w->click();
    }
};
CLINIC_ON_ENGINES(ToothPickerTest);

// Every tick adds an entry in the notation of that moment, unticking takes nothing back,
// and the extra teeth follow all ticks whatever the order of typing.
TEST_P(ToothPickerTest, GathersTicksThenExtraTeeth) {
    TForm_Tooth_Number d(state);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("انتخاب دندان"));
    extra(d, 2)->setText(" 7 ");
    extra(d, 1)->setText("12");
    box(d, 9)->setChecked(true);     // 11
    box(d, 9)->setChecked(false);
    box(d, 9)->setChecked(true);
    setSetting(db, "settinga", "Show_Tooth_Number_EN", 1);
    box(d, 1)->setChecked(true);     // 21
    click(d, "DBRG_Dental_Ad_Ch_1"); // Child: the primary boxes
    box(d, 38)->setChecked(true);    // 1A
    click(d, "BB_Close");
    // Box 9 was ticked twice, giving ",11,11". After the setting changed, boxes 1 and 38 gave ",UL
    // 1" and ",UR A". The 12 in E1 is out of range and dropped, and the 7 in E2 becomes ",EZ27".
    const QString expected = QStringLiteral(",11,11,UL 1,UR A,EZ27");
    EXPECT_EQ(d.result(), expected);
}

// Every way of closing hands back the same text; Esc and Enter in a box do nothing.
TEST_P(ToothPickerTest, EveryWayOfClosingReturnsTheTeeth) {
    // Each way runs on a fresh dialog after the same preparation, so the results can be compared
    // directly.
    const struct { const char* way; std::function<void(TForm_Tooth_Number&)> close; } ways[] = {
        {"Close", [](TForm_Tooth_Number& d) { click(d, "BB_Close"); }},
        {"close box", [](TForm_Tooth_Number& d) { d.close(); }},
        {"Enter on a tooth box", [](TForm_Tooth_Number& d) { QTest::keyClick(box(d, 9), Qt::Key_Return); }},
        {"Esc without focus", [](TForm_Tooth_Number& d) {
             // The dialog closes on this key only when no control has the focus, so the focus set
             // by the loop has to be dropped first.
             if (QWidget* f = d.focusWidget()) f->clearFocus();
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
        {"Enter without focus", [](TForm_Tooth_Number& d) {
             if (QWidget* f = d.focusWidget()) f->clearFocus();
             QTest::keyClick(&d, Qt::Key_Enter);
         }},
        {"double-click on the teeth", [](TForm_Tooth_Number& d) {
             // The event is sent to the panel itself, where the dialog's event filter picks it up.
             QTest::mouseDClick(d.findChild<QWidget*>("Panel_Tooth"), Qt::LeftButton, {}, QPoint(2, 2));
         }},
    };
    for (const auto& w : ways) {
        TForm_Tooth_Number d(state);
        d.show();
        box(d, 9)->setChecked(true);
        extra(d, 3)->setText("3");
        box(d, 9)->setFocus();
        // These three keys must leave the dialog open. Enter is not tried on the tooth box here,
        // because there it is one of the closing ways.
        QTest::keyClick(box(d, 9), Qt::Key_Escape);
        extra(d, 3)->setFocus();
        QTest::keyClick(extra(d, 3), Qt::Key_Escape);
        QTest::keyClick(extra(d, 3), Qt::Key_Return);
        ASSERT_TRUE(d.isVisible()) << w.way << ": a key in a box closed the picker";
        w.close(d);
        EXPECT_FALSE(d.isVisible()) << w.way;
        EXPECT_EQ(d.result(), QStringLiteral(",11,EZ33")) << w.way;
    }
}

// A box that is not a whole number keeps the picker open on it, adding nothing; once
// corrected, the next closing adds each extra tooth once.
TEST_P(ToothPickerTest, BadExtraToothKeepsThePickerOpen) {
    TForm_Tooth_Number d(state);
    QStringList told;
    // Collects the messages in a list, so that no prompt is opened during the test.
    d.tell = [&](const QString& t) { told << t; };
    d.show();
    box(d, 9)->setChecked(true);
    extra(d, 1)->setText("5");
    extra(d, 4)->setText("a1");
    click(d, "BB_Close");
    // A second attempt by another route meets the same bad box, hence two identical messages
    // below.
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(told, (QStringList{text::notAWholeNumberText("a1"), text::notAWholeNumberText("a1")}));
    // The valid 5 in E1 is held back too, because one bad box rejects the whole set.
    EXPECT_EQ(d.result(), QStringLiteral(",11"));
    extra(d, 4)->setText("2");
    click(d, "BB_Close");
    EXPECT_FALSE(d.isVisible());
    // The failed attempts left the text at ",11", so the good closing appends ",EZ15" and ",EZ42"
    // just once.
    EXPECT_EQ(d.result(), QStringLiteral(",11,EZ15,EZ42"));
}

// The Adult/Child choice shows its set of boxes, keeps the ticks and the text, and is
// stored for every workstation at closing; an untouched choice is never written back.
TEST_P(ToothPickerTest, AdultChildChoiceIsSharedAndStoredAtClosing) {
    // isHidden() reports what was set on the box itself; isVisible() would be false for all of
    // them, as this dialog is never shown.
    auto visible = [](TForm_Tooth_Number& d, int n) { return !box(d, n)->isHidden(); };
    {
        TForm_Tooth_Number d(state);
        // Boxes 1 and 32 are the ends of the permanent range, 33 and 52 those of the primary one.
        EXPECT_TRUE(visible(d, 1) && visible(d, 32));
        EXPECT_FALSE(visible(d, 33) || visible(d, 52));
        box(d, 1)->setChecked(true);
        click(d, "DBRG_Dental_Ad_Ch_1");
        click(d, "DBRadioGroup2_1");
        EXPECT_TRUE(visible(d, 33) && visible(d, 52));
        EXPECT_FALSE(visible(d, 1));
        EXPECT_TRUE(box(d, 1)->isChecked());
        EXPECT_EQ(settingText(db, "settingb", "Dental_Ad_Ch"), "0") << "stored before closing";
        click(d, "BB_Close");
        EXPECT_EQ(d.result(), QStringLiteral(",21"));
    }
    auto other = openSecond();
    EXPECT_EQ(settingText(*other, "settingb", "Dental_Ad_Ch"), "1");
    EXPECT_EQ(settingText(*other, "settingb", "Dental_Uni_Qua"), "1");
    // A second application state on the other connection stands in for another workstation.
    AppState there;
    there.db = other.get();
    {
        TForm_Tooth_Number d(there);
        EXPECT_TRUE(d.findChild<QRadioButton*>("DBRG_Dental_Ad_Ch_1")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("DBRadioGroup2_1")->isChecked());
        EXPECT_TRUE(visible(d, 33));
        // The open dialog still shows Child while the stored value becomes 0. If closing wrote
        // back an untouched choice, the 1 would return and the last check would fail.
        setSetting(db, "settingb", "Dental_Ad_Ch", 0);   // meanwhile, on the first workstation
        click(d, "BB_Close");
    }
    EXPECT_EQ(settingText(db, "settingb", "Dental_Ad_Ch"), "0");
}

// Admission's Ctrl+U and the window opened by name both run the picker modally and hand
// back its text; admission appends it to the description.
TEST_P(ToothPickerTest, CallersGetThePickedTeeth) {
    // Has to be queued before the call under test: that call blocks in the modal dialog's event
    // loop, and the zero timer fires inside it.
    auto pickWhenShown = [](int boxNumber) {
        QTimer::singleShot(0, [boxNumber] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            box(*d, boxNumber)->setChecked(true);
            click(*d, "BB_Close");
        });
    };
    pickWhenShown(9);
    EXPECT_EQ(modules::callHook("TForm_Tooth_Number", state, {QVariant()}).toString(), QStringLiteral(",11"));
    pickWhenShown(25);
    EXPECT_EQ(reception::deskops::withPickedTeeth("x", true, nullptr), QStringLiteral("x,41"));
    // With false the text comes back unchanged. No pick is queued for this call, so an opened
    // dialog would wait for input.
    EXPECT_EQ(reception::deskops::withPickedTeeth("x", false, nullptr), QStringLiteral("x"));
}

}  // namespace
