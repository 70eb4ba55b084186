#include "core/prompts/Prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace clinic;

namespace {

// What the box on the screen showed, read while it is open, and the button pressed on it.
struct Seen {
    bool shown = false;
    QString title;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

void pressWhenShown(QMessageBox::StandardButton press, Seen& seen) {
    QTimer::singleShot(0, [press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.direction = box->layoutDirection();
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        box->button(press)->click();
    });
}

// The stock question box: right to left, the caption asked for, No under Enter only when
// the look says so, and the answer is the button pressed.
TEST(PromptsTest, StockQuestionBoxShowsTheLookAndAnswersThePressedButton) {
    struct Case {
        prompting::Look look;
        QMessageBox::StandardButton press;
        bool answer;
        QMessageBox::StandardButton defaultButton;
    };
    const Case cases[] = {
            {{}, QMessageBox::Yes, true, QMessageBox::Yes},
            {{}, QMessageBox::No, false, QMessageBox::Yes},
            {{.title = "Lab", .noByDefault = true}, QMessageBox::Yes, true, QMessageBox::No},
            {{.title = "Lab", .noByDefault = true}, QMessageBox::No, false, QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.look.title + (c.look.noByDefault ? " no " : " yes ") + QString::number(c.press)).toStdString());
        Seen seen;
        pressWhenShown(c.press, seen);
        EXPECT_EQ(prompting::ask(nullptr, "q?", c.look), c.answer);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, c.look.title);
        EXPECT_EQ(seen.direction, Qt::RightToLeft);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        // No accelerator: "&" before a Persian letter breaks the joined word apart on screen.
        EXPECT_TRUE(seen.buttons.contains(QString::fromUtf8("بله")) && seen.buttons.contains(QString::fromUtf8("خیر")))
            << seen.buttons.join('|').toStdString();
    }
}

// Yes / No / Cancel: each button is its answer, Esc is Cancel; scripted prompts record the
// question and answer Yes or No as told, or the choice set.
TEST(PromptsTest, ChoiceBoxAnswersYesNoOrCancel) {
    const std::pair<QMessageBox::StandardButton, prompting::Choice> cases[] = {
        {QMessageBox::Yes, prompting::Choice::Yes}, {QMessageBox::No, prompting::Choice::No},
        {QMessageBox::Cancel, prompting::Choice::Cancel}};
    for (const auto& [press, choice] : cases) {
        Seen seen;
        pressWhenShown(press, seen);
        EXPECT_EQ(prompting::choose(nullptr, "q?"), choice);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.direction, Qt::RightToLeft);
        EXPECT_TRUE(seen.buttons.contains(QString::fromUtf8("انصراف")));
    }
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(prompting::choose(nullptr, "q?"), prompting::Choice::Cancel);

    prompting::ScriptedPrompts scripted(false);
    EXPECT_EQ(prompting::choose(nullptr, "a"), prompting::Choice::No);
    scripted.answerChoice(prompting::Choice::Cancel);
    EXPECT_EQ(prompting::choose(nullptr, "b"), prompting::Choice::Cancel);
    EXPECT_EQ(scripted.questions, (QStringList{"a", "b"}));
}

// While a test answers, a look never brings a box back: the questions and messages asked
// with one reach the answers like the bare ones, in order, and the stock boxes return after.
TEST(PromptsTest, ScriptedAnswersTakeQuestionsAskedWithALook) {
    Seen seen;
    {
        prompting::ScriptedPrompts scripted(false);
        pressWhenShown(QMessageBox::Yes, seen);
        EXPECT_FALSE(prompting::ask(nullptr, "a", {.title = "T", .noByDefault = true}));
        scripted.answer(true);
        EXPECT_TRUE(prompting::ask(nullptr, "b"));
        EXPECT_TRUE(prompting::boundTo(nullptr, {.title = "T"}).ask("c"));
        prompting::tell(nullptr, "d", {.title = "T"});
        prompting::boundTo(nullptr).tell("e");
        EXPECT_EQ(scripted.questions, (QStringList{"a", "b", "c"}));
        EXPECT_EQ(scripted.messages, (QStringList{"d", "e"}));
        QApplication::processEvents();
    }
    EXPECT_FALSE(seen.shown);
    Seen after;
    pressWhenShown(QMessageBox::Ok, after);
    prompting::tell(nullptr, "f", {.title = "T"});
    EXPECT_TRUE(after.shown);
    EXPECT_EQ(after.title, "T");
}

// A warning is a box of its own: the triangle, or the stop sign for a failure, right to left;
// while a test answers, warnings are kept apart from the plain messages, and a switch that
// never set one still shows the stock box.
TEST(PromptsTest, WarningsShowTheirIconAndAreRecordedApart) {
    for (const bool critical : {false, true}) {
        Seen seen;
        pressWhenShown(QMessageBox::Ok, seen);
        prompting::warn(nullptr, "w", {.title = "T", .critical = critical});
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "T");
        EXPECT_EQ(seen.direction, Qt::RightToLeft);
        EXPECT_EQ(seen.icon, critical ? QMessageBox::Critical : QMessageBox::Warning);
    }
    {
        prompting::ScriptedPrompts scripted;
        Seen seen;
        pressWhenShown(QMessageBox::Ok, seen);
        prompting::tell(nullptr, "told");
        prompting::warn(nullptr, "warned", {.critical = true});
        EXPECT_EQ(scripted.messages, QStringList{"told"});
        EXPECT_EQ(scripted.warnings, QStringList{"warned"});
        QApplication::processEvents();
        EXPECT_FALSE(seen.shown);
    }
    const prompting::Prompts saved = prompting::prompts();
    prompting::prompts() = {saved.ask, saved.tell, {}};
    Seen seen;
    pressWhenShown(QMessageBox::Ok, seen);
    prompting::warn(nullptr, "x");
    prompting::prompts() = saved;
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

}  // namespace
