/*
 * Keeps a list of insurers or departments whose ticks the user turns over row by row or, for
 * insurers, all at once. A change takes one path: a tick function gets the database, then refill
 * reads the list back and rebuilds the grid, so m_rows and the grid share row indexes. Closing
 * runs through done, which fills the current code and the choice before the dialog ends; a caller
 * reads both after that.
 */
#include "reception/pickers_ui/TF_Multi_Select.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::reception::pickers {

namespace {
enum Col { C_Code, C_Name, C_Tick };
}

TF_Multi_Select::TF_Multi_Select(AppState& state, Member member, QWidget* parent)
    : QDialog(parent), m_state(state), m_member(member) {
    const bool insurers = member == Member::Insurers;
    setObjectName(insurers ? "TF_Bimeha" : "TF_bakhshha");
    setWindowTitle(insurers ? QStringLiteral("انتخاب بيمه ها") : QStringLiteral("بخش ها"));
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& text) { prompting::tell(this, text, {.title = windowTitle()}); };

    m_grid = ui::listGrid(insurers ? "DBG_bimeha" : "DBG_Bakhshha",
                          insurers ? QStringList{QStringLiteral("كد"), QStringLiteral("بيمه"), QStringLiteral("انتخاب")}
                                   : QStringList{QStringLiteral("کد"), QStringLiteral("نام"), QStringLiteral("انتخاب")},
                          false);
    m_grid->horizontalHeader()->setSectionResizeMode(C_Name, QHeaderView::Stretch);
    auto* lay = new QVBoxLayout(this);
    // The layout makes the dialog the grid's parent, so Qt frees the grid with the dialog.
    lay->addWidget(m_grid);
    if (insurers) {
        auto* buttons = new QHBoxLayout;
        auto* all = new QPushButton("Select All");
        all->setObjectName("BB_Select_All");
        auto* none = new QPushButton("UnSelect All");
        none->setObjectName("BB_Un_Select_All");
        buttons->addWidget(all);
        buttons->addWidget(none);
        lay->addLayout(buttons);
        connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
        connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    }
    resize(380, 440);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { doubleClicked(row); });
    refill({});
}

// With codes 10, 20, 30 and keepCode 20 the cursor lands on index 1; a code no longer listed
// leaves it on row 0.
void TF_Multi_Select::refill(const QString& keepCode) {
    m_rows = listRows(*m_state.db, m_state, m_member);
    m_grid->setRowCount(int(m_rows.size()));
    int select = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const TickRow& r = m_rows[size_t(i)];
        m_grid->setItem(i, C_Code, new QTableWidgetItem(r.code));
        m_grid->setItem(i, C_Name, new QTableWidgetItem(r.name));
        auto* tick = new QTableWidgetItem(r.ticked ? "*" : "");
        if (m_member == Member::Insurers) {
            QFont bold = tick->font();
            bold.setBold(true);
            tick->setFont(bold);
            tick->setForeground(Qt::red);
        }
        m_grid->setItem(i, C_Tick, tick);
        if (r.code == keepCode) select = i;
    }
    if (!m_rows.empty()) ui::selectGridRow(m_grid, select);
}

void TF_Multi_Select::doubleClicked(int row) {
    if (row < 0 || row >= int(m_rows.size())) return;
    // Copied, not referenced: refill replaces m_rows before it compares codes, and a reference
    // into the old rows would dangle by then.
    const QString code = m_rows[size_t(row)].code;
    toggleTick(*m_state.db, m_state, m_member, code);
    refill(code);
}

void TF_Multi_Select::tickAll(bool on) {
    // Qualified because the member tickAll(bool) hides the free function of the same name inside
    // the class.
    reception::pickers::tickAll(*m_state.db, m_state, m_member, on);
    refill({});
}

bool TF_Multi_Select::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Esc accepts just as Enter does: ticks are turned over at the double-click, so there is
        // nothing left to cancel here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Multi_Select::done(int r) {
    // Whatever closes the list, the choice is read from the ticks as they now stand.
    const int row = m_grid->currentRow();
    // currentRow is -1 when no row is current, which gives an empty code.
    m_currentCode = row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].code : QString();
    m_choice = closingChoice(*m_state.db, m_state, m_member);
    if (!m_choice.message.isEmpty() && !singlePick) tell(m_choice.message);
    // Called last, because QDialog::done emits the finished signals and their listeners may read
    // the choice and the code.
    QDialog::done(r);
}

}  // namespace clinic::reception::pickers
