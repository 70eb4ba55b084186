/*
 * Fills a three-column grid with assistants and hands the chosen one back through the shared
 * AppState when the dialog ends. The constructor shows the opening list and typing replaces it
 * with search results; both go through show(), which keeps m_rows and the grid in step so that one
 * row number indexes either. Ticking a row stores the tick and loads the same list again. accept()
 * and reject() both end in done(), where closePicker receives the current row.
 */
#include "staff/assistants_ui/TForm_Dastyaran.h"
#include "core/db/Database.h"
#include "core/display/SelectGridRow.h"
#include "core/state/AppState.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::staff {

using ui::selectGridRow;

namespace {
// Column numbers of the grid; their order must match the header labels and the count of 3 set in
// the constructor.
enum Col { C_Code, C_Name, C_Tick };
}

TForm_Dastyaran::TForm_Dastyaran(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TForm_Dastyaran");
    setWindowTitle(QStringLiteral("لیست دستیاران"));
    setLayoutDirection(Qt::RightToLeft);
    E_Search = new QLineEdit;
    E_Search->setObjectName("E_Search");
    E_Search->setPlaceholderText("Search Code and Name");
    DBG_Dastyaran = new QTableWidget(0, 3);
    DBG_Dastyaran->setObjectName("DBG_Dastyaran");
    DBG_Dastyaran->setHorizontalHeaderLabels({QStringLiteral("کد"), QStringLiteral("نام"), QStringLiteral("انتخاب")});
    DBG_Dastyaran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Dastyaran->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Dastyaran->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Dastyaran->verticalHeader()->setVisible(false);
    DBG_Dastyaran->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBG_Dastyaran->horizontalHeader()->setSectionResizeMode(C_Name, QHeaderView::Stretch);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(E_Search);
    lay->addWidget(DBG_Dastyaran);
    resize(420, 460);

    E_Search->installEventFilter(this);
    DBG_Dastyaran->installEventFilter(this);
    connect(E_Search, &QLineEdit::textChanged, this, [this] { runSearch(); });
    connect(DBG_Dastyaran, &QTableWidget::cellDoubleClicked, this, &TForm_Dastyaran::doubleClicked);
    show(staff::assistants::openingList(*m_state.db, m_state));
}

// keepCode is the assistant whose row should be current afterwards; when no row has that code, the
// first one is selected. The grid owns its items and deletes those that setItem replaces.
void TForm_Dastyaran::show(const std::vector<staff::assistants::Assistant>& list, qint64 keepCode) {
    m_rows = list;
    DBG_Dastyaran->setRowCount(int(m_rows.size()));
    int select = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const auto& a = m_rows[size_t(i)];
        DBG_Dastyaran->setItem(i, C_Code, new QTableWidgetItem(QString::number(a.code_dastyar)));
        DBG_Dastyaran->setItem(i, C_Name, new QTableWidgetItem(a.name_dastyar));
        DBG_Dastyaran->setItem(i, C_Tick, new QTableWidgetItem(a.ticked ? "*" : ""));
        if (a.code_dastyar == keepCode) select = i;
    }
    if (!m_rows.empty()) selectGridRow(DBG_Dastyaran, select);
}

const staff::assistants::Assistant* TForm_Dastyaran::current() const {
    const int row = DBG_Dastyaran->currentRow();
    if (m_rows.empty()) return nullptr;
    // currentRow() is -1 when no row is current, and the clamp turns that into row 0. The pointer
    // leads into m_rows, so it holds only until the next show().
    return &m_rows[size_t(std::clamp(row, 0, int(m_rows.size()) - 1))];
}

void TForm_Dastyaran::runSearch() {
    // Stays true once set: clearing the box runs a search for the empty text and does not return
    // to the opening list.
    m_searched = true;
    show(staff::assistants::search(*m_state.db, m_state, E_Search->text()));
}

void TForm_Dastyaran::doubleClicked(int row, int column) {
    if (row < 0 || row >= int(m_rows.size())) return;
    if (column != C_Tick) {
        accept();
        return;
    }
    // Copied out first, because show() replaces m_rows below.
    const qint64 code = m_rows[size_t(row)].code_dastyar;
    staff::assistants::toggleTick(*m_state.db, m_state, code);
    // The same list again, so the tick shows its stored state and the row stays current.
    const auto list = m_searched ? staff::assistants::search(*m_state.db, m_state, E_Search->text())
                                 : staff::assistants::openingList(*m_state.db, m_state);
    show(list, code);
}

bool TForm_Dastyaran::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == E_Search) {
            // With an empty list the focus stays in the box, but the key is consumed all the same,
            // so Enter here never reaches QDialog's own key handling.
            if (!m_rows.empty()) DBG_Dastyaran->setFocus();
            return true;
        }
        // Escape in the grid accepts, just as Enter does. In the search box Escape is left to
        // QDialog, whose reject() also ends in done().
        if ((enter || k->key() == Qt::Key_Escape) && o == DBG_Dastyaran) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TForm_Dastyaran::done(int r) {
    // Whatever closes the window, the row under the cursor is handed back.
    staff::assistants::closePicker(m_state, current());
    QDialog::done(r);
}

}  // namespace clinic::staff
