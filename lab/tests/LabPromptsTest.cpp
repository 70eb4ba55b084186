#include "lab/orders/LabOrders.h"
#include "lab/prompts_ui/Prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

using namespace clinic;

// The button Enter presses on the laboratory's questions: Yes where Yes adds, edits or
// prints, No only where Yes removes or overwrites what is stored, as in every other window.
TEST(LabPromptsTest, EnterAnswersYesUnlessYesRemovesSomething) {
    lab::prompts::setPromptHook({});
    const struct {
        const char* name;
        std::function<bool()> ask;
        QMessageBox::StandardButton enterPresses;
    } cases[] = {
        {"add", [] { return lab::prompts::ask(nullptr, lab::orders::addQuestion()); }, QMessageBox::Yes},
        {"edit", [] { return lab::prompts::ask(nullptr, lab::orders::editQuestion()); }, QMessageBox::Yes},
        {"delete", [] { return lab::prompts::askRemoving(nullptr, lab::orders::deleteQuestion()); }, QMessageBox::No},
        {"delete row", [] { return lab::prompts::askDeleteRow(nullptr); }, QMessageBox::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox::StandardButton seen = QMessageBox::NoButton;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (box->defaultButton()) seen = box->standardButton(box->defaultButton());
            box->button(QMessageBox::No)->click();
        });
        EXPECT_FALSE(c.ask());
        EXPECT_EQ(seen, c.enterPresses);
    }
}
