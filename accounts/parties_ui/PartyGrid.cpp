/*
 * Keeps the party rows in m_rows and draws them so that grid row r shows m_rows[r]; look-ups by
 * row or by code rely on that match. Sorting therefore reorders m_rows and draws again through
 * fill, and the table's own sorting is not used. Cursor moves, Enter and title clicks go out as
 * signals for the owning window to act on.
 */
#include "accounts/parties_ui/PartyGrid.h"
#include "core/display/SelectGridRow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace clinic::accounts {

PartyGrid::PartyGrid(const QString& objectName, std::vector<PartyGridColumn> columns, QWidget* parent)
    : QTableWidget(0, int(columns.size()), parent), m_columns(std::move(columns)) {
    setObjectName(objectName);
    QStringList titles;
    for (const auto& c : m_columns) titles << c.title;
    setHorizontalHeaderLabels(titles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setCursor(Qt::PointingHandCursor);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &PartyGrid::sortBy);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit activated(); });
    // The signal also comes when only the column changes; the form depends on the row, so that
    // case is dropped.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) emit rowChanged();
    });
}

void PartyGrid::setRows(Rows rows) {
    m_rows = std::move(rows);
    fill();
    if (!m_rows.empty()) selectIndex(0);
    // Sent even when the cursor did not move, since row 0 may now hold another party or the list
    // may be empty. Listeners can hear it twice for one call.
    emit rowChanged();
}

void PartyGrid::reloadRows(Rows rows) {
    m_rows = std::move(rows);
    // Sorted before drawing, because the rows arrive in the database's order. setRows leaves out
    // this step and keeps the order it is given.
    applySort();
    fill();
    setCurrentCell(-1, -1);
}

const Row* PartyGrid::current() const {
    const int r = QTableWidget::currentRow();
    return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr;
}

void PartyGrid::selectIndex(int row) {
    if (row < 0 || row >= int(m_rows.size())) return;
    ui::selectGridRow(this, row);
}

void PartyGrid::sortBy(int section) {
    if (section < 0 || section >= int(m_columns.size())) return;
    // A second click on the same title turns the direction: with column 2 sorted ascending,
    // clicking 2 gives descending, while clicking 3 gives ascending.
    m_ascending = !(m_sorted == section && m_ascending);
    // The code is noted before the sort, because the cursor keeps its row number while the parties
    // move; the loop below then follows the party.
    const qint64 keep = current() ? current()->integer("code_moshtari") : 0;
    QFont plain = horizontalHeader()->font(), bold = plain;
    bold.setBold(true);
    if (m_sorted >= 0 && horizontalHeaderItem(m_sorted)) horizontalHeaderItem(m_sorted)->setFont(plain);
    if (horizontalHeaderItem(section)) horizontalHeaderItem(section)->setFont(bold);
    m_sorted = section;
    applySort();
    fill();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("code_moshtari") == keep) selectIndex(i);
    emit sorted();
}

int PartyGrid::rowOf(qint64 code) const {
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("code_moshtari") == code) return i;
    return -1;
}

std::optional<qint64> PartyGrid::codeAt(int row) const {
    if (row < 0 || row >= int(m_rows.size())) return std::nullopt;
    return m_rows[size_t(row)].integer("code_moshtari");
}

QString PartyGrid::sortedColumn() const {
    return m_sorted >= 0 && m_sorted < int(m_columns.size()) ? m_columns[size_t(m_sorted)].column : QString();
}

void PartyGrid::applySort() {
    if (m_sorted < 0 || m_sorted >= int(m_columns.size())) return;
    const QString col = m_columns[size_t(m_sorted)].column;
    // Codes and amounts by value, texts as texts.
    auto less = [&col](const Row& a, const Row& b) {
        const QVariant x = a.value(col), y = b.value(col);
        bool okx = false, oky = false;
        const double dx = x.toString().toDouble(&okx), dy = y.toString().toDouble(&oky);
        if (okx && oky) return dx < dy;
        return x.toString() < y.toString();
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal values
    // keep their earlier order in both directions.
    if (m_ascending) std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return less(b, a); });
}

void PartyGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void PartyGrid::fill() {
    // Blocks this grid's signals while it is redrawn, so listeners do not react to a half-filled
    // table.
    const QSignalBlocker block(this);
    clearContents();
    setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Row& row = m_rows[size_t(r)];
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const PartyGridColumn& col = m_columns[size_t(c)];
            // The table takes ownership of the item, and clearContents deletes it at the next
            // filling.
            setItem(r, c, new QTableWidgetItem(col.shown ? col.shown(row) : row.text(col.column)));
        }
    }
}

}  // namespace clinic::accounts
