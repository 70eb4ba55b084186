/*
 * Offers one button per worklist and runs the chosen one for the range in the boxes. A click goes
 * to runList, which asks, builds the rows under this session's key, reads them back and hands the
 * layout to the report host. The build has to come before the reading, because worklistRows
 * returns whatever the session's last build left in the table. The turn range and the text list's
 * name stay in members for later callers.
 */
#include "lab/worklists_ui/TF_List_kar_azmayeshgah.h"
#include "core/date/StoredDate.h"
#include "core/display/DigitBox.h"
#include "core/errors/InputError.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "lab/orders/LabOrders.h"
#include "lab/prompts_ui/Prompts.h"
#include "lab/worklists/WorklistLayouts.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::worklists;

namespace {

QLineEdit* box(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// replace() changes its string in place, so it works on a copy; "Hematology 2" becomes
// "B_Hematology_2".
QString buttonName(const QString& caption) { return QStringLiteral("B_") + QString(caption).replace(' ', '_'); }

// Ends the wait notice however the build leaves.
struct WaitNotice {
    WaitNotice() { report::host().beginWait(); }
    ~WaitNotice() { report::host().endWait(); }
};

}  // namespace

// state.db is dereferenced here, so it must be set before the window is created, and both state
// and database must outlive it. The session key is computed once and stays the same for the
// window's lifetime.
TF_List_kar_azmayeshgah::TF_List_kar_azmayeshgah(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_session(sessionKey(state)) {
    setObjectName("TF_List_kar_azmayeshgah");
    setWindowTitle(QStringLiteral("ليست كار آزمايشگاه"));
    setLayoutDirection(Qt::RightToLeft);

    E_Tarikh_From = box(this, "E_Tarikh_From");
    E_Tarikh_To = box(this, "E_Tarikh_To");
    E_Code_Noskheh_From = box(this, "E_Code_Noskheh_From");
    E_Code_Noskheh_To = box(this, "E_Code_Noskheh_To");
    // Order codes typed in Persian digits are taken as typed and held in Latin ones.
    for (QLineEdit* e : {E_Code_Noskheh_From, E_Code_Noskheh_To}) display::takeDigitsOnly(e, 0, QStringLiteral("-"));
    for (QLineEdit* e : {E_Tarikh_From, E_Tarikh_To, E_Code_Noskheh_To}) e->installEventFilter(this);
    // With the other date box empty, the window opens on a range of just the working day.
    E_Tarikh_From->setText(m_state.Program_Tarikh);

    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("از تاريخ"), E_Tarikh_From);
    inputs->addRow(QStringLiteral("تا تاريخ"), E_Tarikh_To);
    inputs->addRow(QStringLiteral("از كد"), E_Code_Noskheh_From);
    inputs->addRow(QStringLiteral("تا كد"), E_Code_Noskheh_To);

    auto* marks = new QGridLayout;
    auto* texts = new QGridLayout;
    int nMarks = 0, nTexts = 0;
    for (const Worklist& w : allWorklists()) {
        auto* b = new QPushButton(w.button, this);
        b->setObjectName(buttonName(w.button));
        // Push buttons in a QDialog are auto-default, so without this Enter in a box could start a
        // list.
        b->setAutoDefault(false);
        // The pointer leads into the static catalogue, which outlives the window, so the click
        // handler can keep it.
        const Worklist* list = &w;
        connect(b, &QPushButton::clicked, this, [this, list] { runList(*list); });
        m_buttons << b;
        // Each grid fills four to a row with its own counter: the sixth button of a kind, index 5,
        // lands in row 1, column 1.
        if (w.kind == ListKind::Marks) marks->addWidget(b, nMarks / 4, nMarks % 4), ++nMarks;
        else texts->addWidget(b, nTexts / 4, nTexts % 4), ++nTexts;
    }
    auto* markBox = new QGroupBox(this);
    markBox->setLayout(marks);
    auto* textBox = new QGroupBox(this);
    textBox->setLayout(texts);

    auto* main = new QVBoxLayout(this);
    main->addLayout(inputs);
    main->addWidget(textBox);
    main->addWidget(markBox);
}

QPushButton* TF_List_kar_azmayeshgah::button(const QString& caption) const {
    for (QPushButton* b : m_buttons)
        if (b->text() == caption) return b;
    return nullptr;
}

WorklistRange TF_List_kar_azmayeshgah::range() const {
    // The days as the result rows keep them (typed short or in any digits), which the list's
    // heading prints too; the codes as typed, which the range reads.
    return {date::stored(E_Tarikh_From->text()), date::stored(E_Tarikh_To->text()), E_Code_Noskheh_From->text(),
            E_Code_Noskheh_To->text()};
}

bool TF_List_kar_azmayeshgah::runList(const Worklist& list) {
    if (!lab::prompts::ask(this, list.question)) return false;
    const WorklistRange r = range();
    // Created only after the question is answered, so the notice does not stand behind the prompt.
    // It lasts until the function returns, which covers the early return, the preview call and any
    // other exception.
    WaitNotice wait;
    try {
        buildWorklist(m_db, m_session, list, r);
    } catch (const InputError& e) {
        lab::prompts::tell(this, e.message());
        // Still true, because the question was answered Yes. The turn range and list name of the
        // previous run are left as they were.
        return true;
    }
    const DataTable rows = worklistRows(m_db, m_session);
    m_turns = turnRange(rows);
    // A mark list leaves the name of the last text list in place.
    if (list.kind == ListKind::Text) m_listName = list.listName;
    report::host().preview(worklistLayout(list, rows, r, m_turns));
    return true;
}

// Entering a date box while empty brings the working date; entering the last order code
// brings the largest code there is.
bool TF_List_kar_azmayeshgah::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if ((o == E_Tarikh_From || o == E_Tarikh_To)) {
            auto* d = static_cast<QLineEdit*>(o);
            if (d->text().trimmed().isEmpty()) d->setText(m_state.Program_Tarikh);
        } else if (o == E_Code_Noskheh_To) {
            // Unlike the dates, this box is filled on every focus, replacing what it held; when
            // there is no order code it is emptied.
            const std::optional<qint64> top = lab::orders::largestOrderCode(m_db);
            E_Code_Noskheh_To->setText(top ? QString::number(*top) : QString());
        }
    }
    // Passing the event on lets the box still receive its focus after the text was set.
    return QDialog::eventFilter(o, e);
}

void registerWorklistWindow() {
    modules::addWindow("TF_List_kar_azmayeshgah",
                       [](AppState& s, QWidget* p) -> QWidget* { return new TF_List_kar_azmayeshgah(s, p); });
}

}  // namespace clinic::lab
