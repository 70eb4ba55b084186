/*
 * Lets the user edit one department's questions in a PostingGrid, each row carrying its question's
 * code as the key. Load_Tarikhche posts any pending row, reads the chosen department and refills
 * the grid; choosing a department, the search button and leaving the combo all lead there. The
 * grid calls postRow to store a row, and closing the dialog goes through done, which posts first.
 */
#include "patients/history_ui/TF_Tanzimat_Tarikhche.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"

#include "core/state/AppState.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/history_ui/DepartmentCombo.h"
#include "patients/history_ui/PostingGrid.h"

#include <QEvent>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::patients::history {

namespace {
// The values are grid column indexes, so they must follow the order of the titles and of the texts
// built in Load_Tarikhche.
enum Column { Radif, Name };
}

// state.db is dereferenced here, so it must be set before the window is made, and both references
// must outlive it.
TF_Tanzimat_Tarikhche::TF_Tanzimat_Tarikhche(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tanzimat_Tarikhche");
    setWindowTitle(QString::fromUtf8("تنظيمات تاريخچه پزشكي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 480);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8("بخش :"), this);
    label->setObjectName("Label_Bakhsh");
    m_department = new QComboBox(this);
    m_department->setObjectName("DBLCB_code_bakhsh");
    m_department->setMinimumWidth(220);
    auto* search = new QPushButton(QString::fromUtf8("جستجو"), this);
    search->setObjectName("BB_Search");
    // In a dialog a push button is auto-default, and Enter would press it instead of serving the
    // grid.
    search->setAutoDefault(false);
    top->addWidget(label);
    top->addWidget(m_department);
    top->addWidget(search);
    top->addStretch();

    m_grid = new PostingGrid("DBGrid1", {QString::fromUtf8("رديف"), QString::fromUtf8("نام تاريخچه")}, this);
    m_grid->setEditableColumns({Radif, Name});
    m_grid->setColumnWidth(Radif, 80);
    m_grid->post = [this](int row) { return postRow(row); };

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);

    // Closing up the list and leaving the box both read the questions again, even when
    // the department stayed the same (another user may have typed meanwhile).
    connect(m_department, &QComboBox::activated, this, [this] { Load_Tarikhche(); });
    m_department->installEventFilter(this);
    connect(search, &QPushButton::clicked, this, [this] { Load_Tarikhche(); });

    // The combo must be filled before the load, which reads the department from it.
    fillDepartments(m_department, m_db, defaultDepartment(m_db));
    Load_Tarikhche();
}

void TF_Tanzimat_Tarikhche::Load_Tarikhche() {
    // fill forgets the pending row, so it is posted first; if that is refused the grid stays as it
    // is, with the typed text.
    if (!m_grid->postPending()) return;
    const qint64 department = chosenDepartment(m_department);
    if (department <= 0) {
        clinical::tell(this, noDepartmentText());
        return;
    }
    std::vector<QStringList> rows;
    QList<qint64> keys;
    for (const Question& q : questions(m_db, department)) {
        rows.push_back({QString::number(q.radif), q.name});
        keys << q.code;
    }
    m_grid->fill(rows, keys);
}

bool TF_Tanzimat_Tarikhche::postRow(int row) {
    const qint64 department = chosenDepartment(m_department);
    if (department <= 0) {
        clinical::tell(this, noDepartmentText());
        return false;
    }
    Question q;
    // The key is 0 for a row added in the grid and the question's code for one that was loaded.
    q.code = m_grid->key(row);
    try {
        // readCode throws InputError on text it cannot accept; the row then stays pending and the
        // user can correct it.
        q.radif = int(clinic::text::readCode(m_grid->cell(row, Radif), QStringLiteral("رديف"), 0, {}));
    } catch (const InputError& e) {
        clinical::tell(this, e.message());
        return false;
    }
    q.name = m_grid->cell(row, Name);
    // Keeps the returned key on the row, so posting the same row again no longer passes 0.
    m_grid->setKey(row, saveQuestion(m_db, department, q));
    return true;
}

// Both accepting and rejecting a QDialog end in done, so one override covers the ways out.
void TF_Tanzimat_Tarikhche::done(int r) {
    // A question still being typed is stored on closing.
    m_grid->postPending();
    QDialog::done(r);
}

bool TF_Tanzimat_Tarikhche::eventFilter(QObject* watched, QEvent* event) {
    // The combo's own list taking the focus, or another window becoming active, is no leaving.
    if (watched == m_department && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // The view test covers the moment when the drop-down list is open; reloading then would
        // happen before a department is picked.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && !m_department->view()->isVisible())
            Load_Tarikhche();
    }
    // The event is passed on, so the combo still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::patients::history
