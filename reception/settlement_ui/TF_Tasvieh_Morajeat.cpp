/*
 * Shows one patient's visit lines in three grids and settles the selected unsettled one. A patient
 * comes in by typed code and Enter, by the picker button, or from the shared state at opening, and
 * each way ends in loadPatient, which refills the grids and remembers the patient. settleCurrent
 * turns the selected grid row into a visit code through m_unsettled, has the line settled and
 * loads the same patient again. The screen is thus always rebuilt from the database and not
 * patched in place.
 */
#include "reception/settlement_ui/TF_Tasvieh_Morajeat.h"
#include "patients/registry_ui/PatientWindows.h"
#include "core/prompts/Prompts.h"
#include "core/display/ListGrid.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::reception::settlement {

namespace {
// The item has no owner until setItem hands it to a grid, so each result must go straight into
// one.
QTableWidgetItem* cell(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setTextAlignment(Qt::AlignCenter);
    return it;
}
}  // namespace

// Builds the widgets first and loads a patient last, because loadPatient fills the three grids and
// needs them to exist. The dialog keeps a reference to the state, which must outlive it.
TF_Tasvieh_Morajeat::TF_Tasvieh_Morajeat(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Tasvieh_Morajeat");
    setWindowTitle(QStringLiteral("تسویه مراجعات"));
    setLayoutDirection(Qt::RightToLeft);
    // Set as a replaceable function, so a caller can take the messages without a box being shown.
    // The title is read at the time of the message, so after a load it is the patient's caption.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("کد بیمار :"), this));
    E_Code_Bimar = new QLineEdit(this);
    E_Code_Bimar->setObjectName("E_Code_Bimar");
    E_Code_Bimar->installEventFilter(this);
    top->addWidget(E_Code_Bimar);
    auto* pick = new QPushButton("...", this);
    pick->setObjectName("BB_Select_Bimar");
    connect(pick, &QPushButton::clicked, this, [this] {
        // The shared choice is cleared before the picker opens. A result of zero or less leaves
        // the typed code and the loaded patient as they were.
        m_state.Code_Bimar_Entekhabi = 0;
        const qint64 code = patients::pickPatient(m_state, this);
        if (code > 0) {
            E_Code_Bimar->setText(QString::number(code));
            loadPatient(code);
        }
        E_Code_Bimar->setFocus();
    });
    top->addWidget(pick);
    auto* settle = new QPushButton(QStringLiteral("تسویه "), this);
    settle->setObjectName("BB_Tasvieh");
    connect(settle, &QPushButton::clicked, this, [this] {
        // The button settles for users who may add visit lines only.
        if (m_state.right("AB_Insert_Darman")) settleCurrent();
    });
    top->addWidget(settle);
    top->addStretch();
    v->addLayout(top);

    auto lists = new QHBoxLayout;
    // The layout makes the grid a child of its group box, which replaces the dialog as its parent.
    auto group = [&](const QString& title, QTableWidget* grid) {
        auto* g = new QGroupBox(title, this);
        auto* gl = new QVBoxLayout(g);
        gl->addWidget(grid);
        return g;
    };
    const QStringList short_ = {QStringLiteral("کد"), QStringLiteral("تاریخ"), QStringLiteral("درمان"),
                                QStringLiteral("قابل پرداخت")};
    // These four headings must match the order in which fill() writes the short form, and the
    // eight of DBG_All the order of the full form.
    DBG_Unsettled = ui::listGrid("DBG_Unsettled", short_, true, this);
    DBG_Settled = ui::listGrid("DBG_Settled", short_, true, this);
    lists->addWidget(group(QStringLiteral("تسویه نشده ها"), DBG_Unsettled));
    lists->addWidget(group(QStringLiteral("تسویه شده ها"), DBG_Settled));
    v->addLayout(lists, 1);
    DBG_All = ui::listGrid("DBG_All",
                           {QStringLiteral("کد"), QStringLiteral("تاریخ"), QStringLiteral("درمان"), QStringLiteral("بخش"),
                            QStringLiteral("پزشک"), QStringLiteral("قابل پرداخت"), QStringLiteral("تسویه"),
                            QStringLiteral("پرداختی")},
                           true, this);
    v->addWidget(DBG_All, 1);
    // A double click settles like the button, under the same right.
    connect(DBG_Unsettled, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_state.right("AB_Insert_Darman")) settleCurrent();
    });

    // Adding the action to the dialog makes Escape work, and the context menu policy below also
    // offers it on a right click.
    auto* exit = new QAction(QStringLiteral("خروج"), this);
    exit->setShortcut(Qt::Key_Escape);
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    addAction(exit);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setWindowState(windowState() | Qt::WindowMaximized);
    if (m_state.Code_Bimar_Entekhabi != 0) {
        E_Code_Bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
        loadPatient(m_state.Code_Bimar_Entekhabi);
    }
}

// The running column number serves both forms: r_bed lands in column 3 of the short one and in
// column 5 of the full one, after the two extra names. A new column has to be added at the same
// place in the headings.
void TF_Tasvieh_Morajeat::fill(QTableWidget* grid, const std::vector<SettlementLine>& lines, bool full) {
    grid->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const SettlementLine& l = lines[size_t(r)];
        int c = 0;
        grid->setItem(r, c++, cell(QString::number(l.code_morajeh)));
        grid->setItem(r, c++, cell(l.tarikh));
        grid->setItem(r, c++, cell(l.name_darman));
        if (full) {
            grid->setItem(r, c++, cell(l.name_bakhsh));
            grid->setItem(r, c++, cell(l.name_pezeshk));
        }
        grid->setItem(r, c++, cell(l.r_bed.toDisplayText()));
        if (full) {
            grid->setItem(r, c++, cell(l.r_bed_tas ? "+" : QString()));
            grid->setItem(r, c++, cell(l.r_bes.toDisplayText()));
        }
    }
    // Selects the first row, so the settle button has a line to act on right after loading. It
    // also means that the next unsettled line is selected after each settlement.
    if (!lines.empty()) grid->setCurrentCell(0, 0);
}

void TF_Tasvieh_Morajeat::loadPatient(qint64 code_bimar) {
    m_patient = code_bimar;
    const SettlementLists s = Load_Tasvieh_Bimar(*m_state.db, code_bimar);
    // Kept beside the grid because settleCurrent uses the grid's row number as an index here; the
    // two must stay in the same order.
    m_unsettled = s.unsettled;
    fill(DBG_Unsettled, s.unsettled, false);
    fill(DBG_Settled, s.settled, false);
    fill(DBG_All, s.all, true);
    setWindowTitle(s.caption);
}

// Does not check the user's right itself; the button and the double click do so before calling.
// Without a selected row, or with an empty list, nothing happens.
void TF_Tasvieh_Morajeat::settleCurrent() {
    const int r = DBG_Unsettled->currentRow();
    if (m_unsettled.empty() || r < 0 || r >= int(m_unsettled.size())) return;
    Tasvieh_Morajeh(*m_state.db, m_state, m_unsettled[size_t(r)].code_morajeh);
    // Reloads whether or not a payment was written, so a line settled meanwhile at another desk
    // also leaves the unsettled list.
    loadPatient(m_patient);
}

bool TF_Tasvieh_Morajeat::eventFilter(QObject* o, QEvent* e) {
    if (o == E_Code_Bimar && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            try {
                const qint64 code = text::readInteger(E_Code_Bimar->text(), QStringLiteral("کد بیمار"), 0, {});
                // A code of 0 loads nothing and keeps the present patient on the screen.
                if (code != 0) loadPatient(code);
            } catch (const InputError& err) {
                tell(err.message());
            }
            // Enter is consumed even after a wrong entry; passed on, it would reach the dialog and
            // could press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::reception::settlement
