/*
 * Shows rota rows in a table and reports edits for a window to save. What the columns don't show
 * travels in item data: the stored id and version sit on the turn cell, the doctor's code on the
 * doctor cell. showRows puts them there, rowAt gathers them into a row again, and setSaved renews
 * id and version after a save. Changing an item raises rowEdited, so the methods that fill cells
 * themselves hold m_filling up meanwhile. The doctors must be set before rows are shown, since
 * names are looked up during the fill.
 */
#include "staff/rota_ui/RotaGrid.h"
#include "core/grid/NumberCell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace clinic::staff {

namespace {

constexpr int kCodeRole = Qt::UserRole;       // the doctor's code in the doctor column
constexpr int kIdRole = Qt::UserRole + 1;     // the stored row's id, on the turn column
constexpr int kVersionRole = Qt::UserRole + 2;   // its row_version as read, on the turn column

// The doctor column: a list of the active doctors' names; the code goes with the name.
class DoctorDelegate : public QStyledItemDelegate {
public:
    explicit DoctorDelegate(RotaGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        // The map is walked by key, so the names are listed in order of code, not alphabetically.
        for (const auto& [code, name] : m_grid->doctors()) box->addItem(name, code);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // A code outside the list gives -1 and the box opens with nothing chosen; setModelData
        // then leaves the cell alone unless a name is picked.
        box->setCurrentIndex(box->findData(index.data(kCodeRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        if (box->currentIndex() < 0) return;
        // The code goes in before the name: a write can raise rowEdited, and its handler reads the
        // doctor from kCodeRole. With the name first, an existing row would first be saved with
        // its old doctor.
        model->setData(index, box->currentData(), kCodeRole);
        model->setData(index, box->currentText(), Qt::DisplayRole);
    }

private:
    RotaGrid* m_grid;
};

}  // namespace

RotaGrid::RotaGrid(const QString& objectName, bool withCount, QWidget* parent)
    : QTableWidget(0, withCount ? 3 : 2, parent) {
    setObjectName(objectName);
    QStringList titles{QStringLiteral("نوبت"), QStringLiteral("نام پزشك")};
    if (withCount) titles << QStringLiteral("تعداد");
    setHorizontalHeaderLabels(titles);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the general mode, which would otherwise override it.
    horizontalHeader()->setSectionResizeMode(C_Doctor, QHeaderView::Stretch);
    setItemDelegateForColumn(C_Doctor, new DoctorDelegate(this));
    // The turn and the count are typed in any digits; «1.5» or «7a» is refused naming the column.
    grid::editNumbers(this, C_Nobat, grid::CellNumber::Whole);
    if (withCount) grid::editNumbers(this, C_Tedad, grid::CellNumber::Whole);
    setEditable(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_filling) emit rowEdited(it->row());
    });
}

void RotaGrid::setEditable(bool editable) {
    // Also read by keyPressEvent, so a read-only grid neither adds rows nor asks to delete them.
    m_editable = editable;
    // Double-click never edits: on a day list it picks the doctor.
    setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void RotaGrid::setDoctors(std::map<qint64, QString> names) { m_names = std::move(names); }

// The table owns the new item and deletes the one it replaces, with any id and version that one
// held.
void RotaGrid::setCell(int row, int col, const QVariant& shown, qint64 value) {
    auto* it = new QTableWidgetItem;
    it->setData(Qt::DisplayRole, shown);
    it->setData(kCodeRole, value);
    setItem(row, col, it);
}

void RotaGrid::showRows(const std::vector<staff::rota::RotaRow>& rows) {
    m_filling = true;
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const staff::rota::RotaRow& r = rows[size_t(i)];
        setCell(i, C_Nobat, r.nobat, r.nobat);
        item(i, C_Nobat)->setData(kIdRole, r.id);
        item(i, C_Nobat)->setData(kVersionRole, r.version);
        // A doctor no longer active keeps the row but shows no name.
        const auto name = m_names.find(r.code_pezeshk);
        // The code is stored even when the name is blank, so changing the turn of such a row still
        // saves it with its doctor.
        setCell(i, C_Doctor, name == m_names.end() ? QString() : name->second, r.code_pezeshk);
        if (columnCount() > C_Tedad) setCell(i, C_Tedad, r.tedad, r.tedad);
    }
    m_filling = false;
    if (!rows.empty()) setCurrentCell(0, C_Nobat);
}

// A row outside the grid gives a default RotaRow. A blank row has no id stored, so its id and
// version read as 0, which marks it as not yet saved.
staff::rota::RotaRow RotaGrid::rowAt(int row) const {
    staff::rota::RotaRow r;
    if (row < 0 || row >= rowCount()) return r;
    auto number = [&](int col) { return grid::wholeCell(model()->index(row, col)).value_or(0); };
    r.nobat = number(C_Nobat);
    if (const QTableWidgetItem* id = item(row, C_Nobat)) {
        r.id = id->data(kIdRole).toLongLong();
        r.version = id->data(kVersionRole).toLongLong();
    }
    r.code_pezeshk = doctorAt(row);
    if (columnCount() > C_Tedad) r.tedad = number(C_Tedad);
    return r;
}

qint64 RotaGrid::doctorAt(int row) const {
    const QTableWidgetItem* d = row >= 0 && row < rowCount() ? item(row, C_Doctor) : nullptr;
    return d ? d->data(kCodeRole).toLongLong() : 0;
}

void RotaGrid::setSaved(int row, const staff::rota::RotaRow& saved) {
    // Runs inside the handling of rowEdited; without the flag, storing the new version would raise
    // it again and save the row once more.
    m_filling = true;
    if (QTableWidgetItem* it = item(row, C_Nobat)) {
        it->setData(kIdRole, saved.id);
        it->setData(kVersionRole, saved.version);
    }
    m_filling = false;
}

void RotaGrid::appendBlankRow() {
    m_filling = true;
    const int row = rowCount();
    setRowCount(row + 1);
    // Turn, doctor and count start at 0, and nothing is posted while the doctor is 0.
    setCell(row, C_Nobat, 0, 0);
    setCell(row, C_Doctor, QString(), 0);
    if (columnCount() > C_Tedad) setCell(row, C_Tedad, 0, 0);
    m_filling = false;
    setCurrentCell(row, C_Nobat);
}

void RotaGrid::keyPressEvent(QKeyEvent* e) {
    if (m_editable && state() != QAbstractItemView::EditingState) {
        // Down past the last row adds one, unless that row is a new one still without a doctor.
        const bool pastEnd = rowCount() == 0 || (currentRow() == rowCount() - 1 && doctorAt(currentRow()) > 0);
        // With three rows and a doctor in the last, Down on row 2 adds row 3; Down again there
        // adds nothing until a doctor is chosen. Insert has no such condition, and it too adds at
        // the end, wherever the cursor is.
        if (e->key() == Qt::Key_Insert || (e->key() == Qt::Key_Down && pastEnd)) {
            appendBlankRow();
            return;
        }
        if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier) && currentRow() >= 0) {
            // The row stays in place here; the receiver asks, deletes and reloads.
            emit deleteRequested(currentRow());
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

}  // namespace clinic::staff
