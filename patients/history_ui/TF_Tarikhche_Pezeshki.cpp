/*
 * Shows and edits one patient's answers for a department in a PostingGrid keyed by answer id. A
 * patient arrives through takePatient, from the first show or the picker, and Load_Tarikhcheha
 * posts the pending row, loads the checklist and refills the grid. Typed numbers and notes are
 * stored by postRow, while the yes mark is changed only by flipCurrent. The name tables m_users,
 * m_shifts and m_questions turn codes into the texts that rowTexts lays out.
 */
#include "patients/history_ui/TF_Tarikhche_Pezeshki.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"

#include "core/date/FaDate.h"
#include "core/state/AppState.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/history_ui/DepartmentCombo.h"
#include "patients/history_ui/PatientBar.h"
#include "patients/history_ui/PostingGrid.h"
#include "patients/history_ui/TF_Tanzimat_Tarikhche.h"
#include "patients/registry_ui/PatientWindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::patients::history {

namespace {

// Column indexes of the grid; the titles in the constructor and the list in rowTexts must keep
// this same order.
enum Column { Radif, QuestionText, Yes, Note, User, Shift, Inserted, Edited };

QString u(const char* s) { return QString::fromUtf8(s); }

// A function-local static, made on first use and shared by all windows of this type. An empty
// function means the real picker is used.
TF_Tarikhche_Pezeshki::Picker& picker() {
    static TF_Tarikhche_Pezeshki::Picker p;
    return p;
}
TF_Tarikhche_Pezeshki::ModalRunner& runner() {
    static TF_Tarikhche_Pezeshki::ModalRunner r;
    return r;
}

// An invalid time, such as that of an answer never edited, shows as an empty cell instead of being
// converted.
QString stampText(const QDateTime& t) {
    return t.isValid() ? TFaDate::CreateByGregorianDate(t).ToString() : QString();
}

}  // namespace

// The hooks belong to the program, not to one window, and stay until this is called again; pass
// empty functions to put the real ones back.
void TF_Tarikhche_Pezeshki::setHooks(Picker p, ModalRunner r) {
    picker() = std::move(p);
    runner() = std::move(r);
}

TF_Tarikhche_Pezeshki::TF_Tarikhche_Pezeshki(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarikhche_Pezeshki");
    setWindowTitle(u("تاريخچه پزشكي بيمار"));
    setLayoutDirection(Qt::RightToLeft);

    const PatientBar bar = makePatientBar(this);
    m_code = bar.code;
    m_name = bar.name;
    auto* departmentLabel = new QLabel(u("بخش :"), this);
    departmentLabel->setObjectName("Label_Bakhsh");
    m_department = new QComboBox(this);
    m_department->setObjectName("DBLCB_code_bakhsh");
    m_department->setMinimumWidth(200);
    auto* search = new QPushButton(u("جستجو"), this);
    search->setObjectName("BB_Search");
    auto* define = new QPushButton(u("تعريف تاريخچه پزشكي"), this);
    define->setObjectName("BB_Tarif_TarikhChe_Pezeshki");

    QHBoxLayout* top = bar.row;
    top->addWidget(departmentLabel);
    top->addWidget(m_department);
    top->addWidget(search);
    top->addWidget(define);

    m_grid = new PostingGrid("DBGrid1",
                             {u("رديف"), u("نام تاريخچه"), u("؟"), u("شرح"), u("كاربر"), u("شيفت"), u("ايجاد"),
                              u("ويرايش")},
                             this);
    // The yes mark is left out, so it cannot be typed over and changes only through the action.
    m_grid->setEditableColumns({Radif, Note});
    m_grid->setColumnWidth(Radif, 50);
    m_grid->setColumnWidth(QuestionText, 260);
    m_grid->setColumnWidth(Yes, 30);
    m_grid->setColumnWidth(Note, 220);
    m_grid->setColumnWidth(Inserted, 130);
    m_grid->setColumnWidth(Edited, 130);
    m_grid->post = [this](int row) { return postRow(row); };
    // Without the edit right the checklist is only read.
    m_grid->setReadOnly(!mayEditChecklist(state));

    m_yesNo = new QAction(u("بله/خير"), this);
    m_yesNo->setObjectName("N_Yes_No");
    m_yesNo->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    // The shortcut works while the focus is on this window or any widget in it, the grid included.
    m_yesNo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_yesNo);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same action is added to the grid because its context menu lists the grid's own actions.
    m_grid->addAction(m_yesNo);
    connect(m_yesNo, &QAction::triggered, this, [this] { flipCurrent(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);

    connect(bar.select, &QPushButton::clicked, this, [this] { choosePatient(); });
    connect(search, &QPushButton::clicked, this, [this] { Load_Tarikhcheha(); });
    connect(m_department, &QComboBox::activated, this, [this] { Load_Tarikhcheha(); });
    connect(define, &QPushButton::clicked, this, [this] { openQuestionEditor(); });

    // The names are read once, before any row is laid out. The checklist itself waits for
    // showEvent, since no patient is known yet.
    m_users = userNames(m_db);
    m_shifts = shiftNames(m_db);
    m_questions = questionTexts(m_db);
    fillDepartments(m_department, m_db, defaultDepartment(m_db));
}

void TF_Tarikhche_Pezeshki::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Show events come again each time the window is hidden and shown; only the first may take the
    // patient from the state, or a later choice would be replaced.
    if (m_shown) return;
    m_shown = true;
    // The patient handed over when the window opened.
    takePatient(m_state.Code_Bimar_Entekhabi);
}

void TF_Tarikhche_Pezeshki::takePatient(qint64 code) {
    // Codes below 1 name no patient of this checklist.
    if (code < 1) return;
    m_patient = code;
    m_code->setText(QString::number(code));
    // The name comes from the state, not from the code, so whoever supplies the code must have set
    // the matching name there first.
    m_name->setText(m_state.Name_Bimar_Entekhabi);
    Load_Tarikhcheha();
}

void TF_Tarikhche_Pezeshki::choosePatient() {
    // A result below 1, as when nothing is picked, is dropped by takePatient and the present
    // patient stays.
    const qint64 code = picker() ? picker()(m_state, this) : pickPatient(m_state, this);
    takePatient(code);
}

void TF_Tarikhche_Pezeshki::Load_Tarikhcheha() {
    if (!m_grid->postPending()) return;
    // Questions written meanwhile in the editor are named too.
    m_questions = questionTexts(m_db);
    // The two callbacks let the loading ask and inform the user through this window without
    // knowing it.
    const ChecklistLoad load = loadChecklist(
        m_db, m_state, chosenDepartment(m_department), m_patient,
        [this](const QString& q) { return clinical::ask(this, q); },
        [this](const QString& t) { clinical::tell(this, t); });
    // With nothing chosen the grid keeps its present rows; other results replace them, even with
    // an empty list.
    if (load.result == LoadResult::NotChosen) return;
    std::vector<QStringList> rows;
    QList<qint64> keys;
    for (const Answer& a : load.rows) {
        rows.push_back(rowTexts(a));
        keys << a.id;
    }
    m_grid->fill(rows, keys);
}

QStringList TF_Tarikhche_Pezeshki::rowTexts(const Answer& a) const {
    // The hash lookups give an empty text for an unknown code, so a missing name leaves a blank
    // cell and does not fail.
    return {QString::number(a.radif), m_questions.value(a.question), a.yes ? u("+") : QString(), a.note,
            m_users.value(a.user), m_shifts.value(a.shift), stampText(a.inserted), stampText(a.edited)};
}

bool TF_Tarikhche_Pezeshki::postRow(int row) {
    const qint64 department = chosenDepartment(m_department);
    if (department < 1 || m_patient < 1) {
        clinical::tell(this, noPatientOrDepartmentText());
        return false;
    }
    const qint64 id = m_grid->key(row);
    int radif = 0;
    try {
        radif = int(clinic::text::readCode(m_grid->cell(row, Radif), QStringLiteral("رديف"), 0, {}));
    } catch (const InputError& e) {
        clinical::tell(this, e.message());
        return false;
    }
    // An id above 0 is an answer already stored; 0 marks a row added in the grid, which goes on to
    // addAnswer below.
    if (id > 0) {
        // The stored answer is read again and only its number and note are replaced, so the yes
        // mark and the other fields keep their present values. The loop variable is a copy because
        // it is altered before saving.
        for (Answer a : answers(m_db, m_patient, department)) {
            if (a.id != id) continue;
            a.radif = radif;
            a.note = m_grid->cell(row, Note);
            saveAnswer(m_db, a);
        }
        return true;
    }
    Answer a;
    a.radif = radif;
    a.note = m_grid->cell(row, Note);
    const qint64 added = addAnswer(m_db, m_state, department, m_patient, a);
    // With the new id as key, the next post of this row updates the answer instead of adding a
    // second one.
    m_grid->setKey(row, added);
    for (const Answer& stored : answers(m_db, m_patient, department)) {
        if (stored.id != added) continue;
        const QStringList texts = rowTexts(stored);
        // User, shift and insert time are taken from the stored answer. setCell works under the
        // grid's guard, so showing them does not mark the row as changed again.
        for (int c : {User, Shift, Inserted}) m_grid->setCell(row, c, texts[c]);
    }
    return true;
}

void TF_Tarikhche_Pezeshki::flipCurrent() {
    if (!mayEditChecklist(m_state)) return;
    const int row = m_grid->currentRow();
    // Posting comes first so that a row just added has its id before the key is read below.
    if (row < 0 || !m_grid->postPending()) return;
    const qint64 id = m_grid->key(row);
    if (!flipYes(m_db, m_state, id)) return;
    // The mark is turned over from what the cell shows: an empty cell becomes + and a + becomes
    // empty. This runs only after flipYes has succeeded.
    const bool yes = m_grid->cell(row, Yes).isEmpty();
    m_grid->setCell(row, Yes, yes ? u("+") : QString());
}

void TF_Tarikhche_Pezeshki::openQuestionEditor() {
    if (!mayEditQuestions(m_state)) {
        clinical::tell(this, noRightText());
        return;
    }
    TF_Tanzimat_Tarikhche editor(m_state, this);
    if (runner()) runner()(editor);
    else editor.exec();
    // Refreshes the names for rows laid out later; those already in the grid change at the next
    // load.
    m_questions = questionTexts(m_db);
}

void TF_Tarikhche_Pezeshki::closeEvent(QCloseEvent* e) {
    // An answer still being typed is stored on closing.
    m_grid->postPending();
    QWidget::closeEvent(e);
}

void TF_Tarikhche_Pezeshki::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // The grid ignores Esc, so it arrives here, and close() passes through closeEvent, where a
        // pending row is posted.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace clinic::patients::history
