/*
 * Keeps at most one row index in m_pending and hands that row to the window's post callback before
 * the user moves on. User edits mark the row through itemChanged, while fill, setCell and setKey
 * raise m_filling so that program writes mark nothing. Enter, leaving the row, adding a row or the
 * window itself then calls postPending, which clears the mark only when post accepts the row.
 */
#include "patients/history_ui/PostingGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace clinic::patients::history {

QWidget* PostingGrid::EditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    editor = w;
    return w;
}

PostingGrid::PostingGrid(const QString& objectName, const QStringList& titles, QWidget* parent)
    : QTableWidget(0, int(titles.size()), parent) {
    setObjectName(objectName);
    setHorizontalHeaderLabels(titles);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    m_delegate = new EditorDelegate(this);
    setItemDelegate(m_delegate);
    horizontalHeader()->setStretchLastSection(true);
    // Only the last changed row is remembered, so a row has to be posted before another is edited.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item) m_pending = item->row();
    });
}

void PostingGrid::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

void PostingGrid::fill(const std::vector<QStringList>& rows, const QList<qint64>& keys) {
    m_filling = true;
    m_pending = -1;
    // Dropping to zero rows first discards the old items, so setCell makes new ones and the old
    // keys go too.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < columnCount(); ++c) setCell(r, c, c < rows[r].size() ? rows[r][c] : QString());
        setKey(r, r < keys.size() ? keys[r] : 0);
    }
    m_filling = false;
    if (rowCount() > 0) setCurrentCell(0, 0);
}

qint64 PostingGrid::key(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

// The former m_filling is put back, not false, because fill and addRow call this while their own
// guard is still up.
void PostingGrid::setKey(int row, qint64 key) {
    const bool was = m_filling;
    m_filling = true;
    if (!item(row, 0)) setItem(row, 0, new QTableWidgetItem);
    item(row, 0)->setData(Qt::UserRole, key);
    m_filling = was;
}

QString PostingGrid::cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void PostingGrid::setCell(int row, int column, const QString& text) {
    const bool was = m_filling;
    m_filling = true;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    it->setText(text);
    // Flags are set from m_editable at each write, so setEditableColumns must be called before the
    // rows are filled. Changing flags also fires itemChanged, hence the guard around both.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_editable.contains(column)) f |= Qt::ItemIsEditable;
    it->setFlags(f);
    m_filling = was;
}

bool PostingGrid::postPending() {
    if (m_pending < 0) return true;
    // An open cell editor gives its text to the cell first.
    if (state() == QAbstractItemView::EditingState && m_delegate->editor) {
        QWidget* editor = m_delegate->editor;
        commitData(editor);
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Read after the commit above, which can itself mark the edited row through itemChanged.
    const int row = m_pending;
    if (post && !post(row)) return false;
    m_pending = -1;
    return true;
}

void PostingGrid::addRow() {
    if (m_readOnly || !postPending()) return;
    const int row = rowCount();
    m_filling = true;
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c) setCell(row, c, QString());
    setKey(row, 0);
    if (prepareNew) prepareNew(row);
    m_filling = false;
    // Set by hand because the guard hid the writes above, so even an untouched new row is posted.
    // The move below leaves another row than this one and so posts nothing.
    m_pending = row;
    int column = m_editable.isEmpty() ? 0 : m_editable.first();
    setCurrentCell(row, column);
}

void PostingGrid::editCurrent() {
    if (m_readOnly || currentRow() < 0) return;
    int column = currentColumn();
    // With editable columns {0, 3} and the cursor in column 1, editing starts in column 0.
    if (!m_editable.contains(column) && !m_editable.isEmpty()) column = m_editable.first();
    setCurrentCell(currentRow(), column);
    m_pending = currentRow();
    edit(currentIndex());
}

void PostingGrid::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter inside a cell editor reaches here too; the editor's closing posts the row.
        if (state() == QAbstractItemView::EditingState) return;
        if (m_pending >= 0) postPending();
        else editCurrent();
        return;
    case Qt::Key_Insert:
        addRow();
        return;
    case Qt::Key_Down:
        // In an empty grid currentRow() is -1 and rowCount() - 1 is -1 too, so Down adds the first
        // row.
        if (currentRow() == rowCount() - 1 && e->modifiers() == Qt::NoModifier && !m_readOnly) {
            addRow();
            return;
        }
        break;
    case Qt::Key_Escape:
        // The window closes on Esc.
        e->ignore();
        return;
    default:
        break;
    }
    QTableWidget::keyPressEvent(e);
}

void PostingGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The base call ends the editing state first, so postPending finds no open editor to commit a
    // second time.
    QTableWidget::closeEditor(editor, hint);
    // Enter inside the cell editor posts the row, as Enter on the grid does.
    if (hint == QAbstractItemDelegate::SubmitModelCache && m_pending >= 0) postPending();
}

void PostingGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // Moving between cells of the same row posts nothing; only leaving the pending row does.
    if (!m_filling && m_pending >= 0 && previous.isValid() && current.row() != previous.row() &&
        previous.row() == m_pending)
        postPending();
}

}  // namespace clinic::patients::history
