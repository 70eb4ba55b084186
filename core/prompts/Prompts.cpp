/*
 * Shows questions and notices through one replaceable set of functions. ask(), tell(), warn() and
 * choose() consult the set held by prompts(): a stock entry, or an empty `warn` or `choose`, leads
 * to the matching box with the caller's look, and a replacement gets only the parent and the text.
 * `ask` and `tell` are called without a test for empty, so they must stay filled. ScriptedPrompts
 * swaps the whole set and puts it back when destroyed, so nested ones must end in reverse order.
 */
#include "core/prompts/Prompts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

namespace clinic::prompting {

namespace {
using AskFn = bool (*)(QWidget*, const QString&);
using TellFn = void (*)(QWidget*, const QString&);

// The box functions take a look as third argument, which a pointer of type AskFn or TellFn cannot
// leave to its default; these wrappers have the exact signature.
bool stockAsk(QWidget* parent, const QString& question) { return questionBox(parent, question); }
void stockTell(QWidget* parent, const QString& text) { messageBox(parent, text); }
void stockWarn(QWidget* parent, const QString& text) { warningBox(parent, text); }

// A look only shapes the stock boxes; a replaced switch gets the bare question.
template <class Fn, class F>
bool isStock(const F& f, Fn stock) {
    // target() answers only for exactly the stored type, which is why prompts() stores the
    // wrappers cast to AskFn and TellFn. A lambda gives null and so counts as replaced.
    const Fn* target = f.template target<Fn>();
    return target && *target == stock;
}
}  // namespace

Prompts& prompts() {
    // `choose` is left empty here, which sends choose() to choiceBox().
    static Prompts p{AskFn(&stockAsk), TellFn(&stockTell), TellFn(&stockWarn)};
    return p;
}

bool ask(QWidget* parent, const QString& question, const Look& look) {
    const Prompts& p = prompts();
    if (isStock(p.ask, AskFn(&stockAsk))) return questionBox(parent, question, look);
    return p.ask(parent, question);
}

void tell(QWidget* parent, const QString& text, const Look& look) {
    const Prompts& p = prompts();
    if (isStock(p.tell, TellFn(&stockTell))) return messageBox(parent, text, look);
    p.tell(parent, text);
}

void warn(QWidget* parent, const QString& text, const Look& look) {
    const Prompts& p = prompts();
    // An empty function is not stock to isStock(), and calling it would throw, so it is tested
    // first.
    if (!p.warn || isStock(p.warn, TellFn(&stockWarn))) return warningBox(parent, text, look);
    p.warn(parent, text);
}

Choice choose(QWidget* parent, const QString& question, const Look& look) {
    const Prompts& p = prompts();
    if (!p.choose) return choiceBox(parent, question, look);
    return p.choose(parent, question);
}

Plain boundTo(QWidget* parent, const Look& look) {
    // The functors may outlive the window: the QPointer then turns null and the box opens without
    // a parent instead of using a dead one.
    const QPointer<QWidget> window(parent);
    return {[window, look](const QString& q) { return ask(window.data(), q, look); },
            [window, look](const QString& t) { tell(window.data(), t, look); }};
}

namespace {
// Persian captions without an accelerator: the underline of "&بله" splits the joined letters.
// Enter presses Yes unless the look says No, in every window alike.
void captionButtons(QMessageBox& box, const Look& look) {
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "بله"}, {QMessageBox::No, "خیر"}, {QMessageBox::Cancel, "انصراف"}, {QMessageBox::Ok, "تأیید"}};
    // button() gives null for a button the box lacks, so one table serves all the boxes.
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(caption));
    if (box.button(QMessageBox::Yes)) box.setDefaultButton(look.noByDefault ? QMessageBox::No : QMessageBox::Yes);
    box.setLayoutDirection(Qt::RightToLeft);
}
}  // namespace

bool questionBox(QWidget* parent, const QString& question, const Look& look) {
    QMessageBox box(QMessageBox::Question, look.title, question, QMessageBox::Yes | QMessageBox::No, parent);
    captionButtons(box, look);
    // Closing the box without pressing Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

Choice choiceBox(QWidget* parent, const QString& question, const Look& look) {
    QMessageBox box(QMessageBox::Question, look.title, question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    captionButtons(box, look);
    box.setEscapeButton(QMessageBox::Cancel);
    const int r = box.exec();
    return r == QMessageBox::Yes ? Choice::Yes : r == QMessageBox::No ? Choice::No : Choice::Cancel;
}

void messageBox(QWidget* parent, const QString& text, const Look& look) {
    QMessageBox box(QMessageBox::Information, look.title, text, QMessageBox::Ok, parent);
    captionButtons(box, look);
    box.exec();
}

void warningBox(QWidget* parent, const QString& text, const Look& look) {
    QMessageBox box(look.critical ? QMessageBox::Critical : QMessageBox::Warning, look.title, text, QMessageBox::Ok,
                    parent);
    captionButtons(box, look);
    box.exec();
}

// The set in force is saved before the body replaces it. The lambdas hold `this` and read the
// answer when called, so a later answer() or answerChoice() takes effect at the next question.
ScriptedPrompts::ScriptedPrompts(bool answer) : m_saved(prompts()), m_answer(answer) {
    prompts().ask = [this](QWidget*, const QString& q) {
        questions << q;
        return m_answer;
    };
    prompts().tell = [this](QWidget*, const QString& t) { messages << t; };
    prompts().warn = [this](QWidget*, const QString& t) { warnings << t; };
    prompts().choose = [this](QWidget*, const QString& q) {
        questions << q;
        if (m_chosen) return m_choice;
        return m_answer ? Choice::Yes : Choice::No;
    };
}

ScriptedPrompts::~ScriptedPrompts() { prompts() = m_saved; }

}  // namespace clinic::prompting
