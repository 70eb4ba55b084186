/*
 * Shows and edits the lines of one side table for one bill. load() reads the stored lines into a
 * table widget and keeps each line's key, version and changed flag on its first cell. Typing sets
 * that flag, and post() saves the flagged lines and writes key and version back. m_loading is
 * raised while the code itself fills cells, so that its own writes are not taken for typing.
 * Lookup columns have to be set before load(), which then keeps the code beside the name it shows.
 */
#include "insurance/hospital_bill_ui/SideGrid.h"

#include "insurance/hospital_bill/HospitalBills.h"
#include "core/db/RowVersion.h"
#include "insurance/hospital_bill/SideRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::insurance::hospital {

namespace {
// Key, changed flag and version sit on the cell in column 0 and stand for the whole line. A key of
// 0 marks a line that is not stored yet.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int DirtyRole = Qt::UserRole + 2;
constexpr int VersionRole = Qt::UserRole + 3;
constexpr int CodeRole = Qt::UserRole + 4;   // a lookup cell's stored code

// Codes are compared as text: 3 in the lookup matches "3" but not "03". An empty code matches
// nothing and comes back empty.
QString nameOf(const SideGrid::Choices& choices, const QString& code) {
    for (const auto& [c, name] : choices)
        if (QString::number(c) == code) return name;
    // A code the lookup no longer holds is still shown, so nothing stored is hidden.
    return code;
}

// Chooses a lookup cell's value by name; the cell keeps the code beside the name it shows.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(SideGrid::Choices choices, QObject* parent)
        : QStyledItemDelegate(parent), m_choices(std::move(choices)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItem(QString(), QString());
        for (const auto& [code, name] : m_choices) box->addItem(name, QString::number(code));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // findData gives -1 for a code that is not in the list; max turns it into 0, the empty
        // choice.
        box->setCurrentIndex(std::max(0, box->findData(index.data(CodeRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // Each write that changes the cell raises itemChanged, which flags the line for post().
        // The code is what gets saved; the name is for display.
        model->setData(index, box->currentData().toString(), CodeRole);
        model->setData(index, box->currentText(), Qt::DisplayRole);
    }

private:
    SideGrid::Choices m_choices;
};
}  // namespace

// The table description is kept by reference, so it must outlive the grid.
SideGrid::SideGrid(Database& db, const SideTable& table, const QStringList& titles, QWidget* parent)
    : QWidget(parent), m_db(db), m_table(table) {
    // The window cuts the five characters "grid_" off this name to get the table's name back, so
    // the prefix must keep its length.
    setObjectName("grid_" + table.table);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(0, int(table.columns.size()), this);
    m_grid->setObjectName("DBGrid_" + table.table);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("اضافه"), this);
    add->setObjectName("add_" + table.table);
    auto* del = new QPushButton(QStringLiteral("حذف"), this);
    del->setObjectName("del_" + table.table);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    v->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &SideGrid::addLine);
    connect(del, &QPushButton::clicked, this, &SideGrid::deleteLine);
    // A change in any cell flags the line on column 0. Setting the flag raises itemChanged once
    // more, and it ends there because the value is then the same.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_loading) return;
        if (QTableWidgetItem* first = m_grid->item(it->row(), 0)) first->setData(DirtyRole, true);
    });
}

// Empties the grid before reading, so typed lines have to be posted first if they are to be kept.
// A billId of 0 just leaves the grid empty.
void SideGrid::load(qint64 billId) {
    m_bill = billId;
    m_loading = true;
    m_grid->setRowCount(0);
    const QString key = m_table.key.isEmpty() ? QStringLiteral("id") : m_table.key;
    if (billId > 0)
        for (const Row& r : sideRows(m_db, m_table.table, billId)) {
            const int line = m_grid->rowCount();
            m_grid->insertRow(line);
            for (int c = 0; c < m_table.columns.size(); ++c) {
                const QString text = r.text(m_table.columns[c]);
                auto* it = new QTableWidgetItem(text);
                if (const auto l = m_lookups.find(c); l != m_lookups.end()) {
                    it->setData(CodeRole, text);
                    it->setText(nameOf(l->second, text));
                }
                if (c == 0) {
                    it->setData(KeyRole, r.integer(key));
                    it->setData(VersionRole, r.integer(rowversion::Column));
                }
                m_grid->setItem(line, c, it);
            }
        }
    m_loading = false;
}

// Needs a stored bill, since the line is saved under the bill's id.
void SideGrid::addLine() {
    if (m_bill <= 0) return;
    // The form header is one row per bill.
    if (m_table.key.isEmpty() && m_grid->rowCount() > 0) return;
    m_loading = true;
    const int line = m_grid->rowCount();
    m_grid->insertRow(line);
    for (int c = 0; c < m_table.columns.size(); ++c) m_grid->setItem(line, c, new QTableWidgetItem);
    m_grid->item(line, 0)->setData(KeyRole, 0);
    // A new line counts as changed from the start, so post() saves it even when nothing was typed.
    m_grid->item(line, 0)->setData(DirtyRole, true);
    m_loading = false;
    // The new line is typed into at once, not after a double click.
    m_grid->setCurrentCell(line, 0);
    m_grid->setFocus();
    m_grid->editItem(m_grid->item(line, 0));
}

void SideGrid::deleteLine() {
    const int line = m_grid->currentRow();
    if (line < 0) return;
    // A line with key 0 exists just in the grid and is removed there. A stored line is deleted in
    // the database first and leaves the grid when that went through.
    const qint64 key = m_grid->item(line, 0)->data(KeyRole).toLongLong();
    if (key > 0) {
        try {
            deleteSideRow(m_db, m_table.table, key, m_grid->item(line, 0)->data(VersionRole).toLongLong());
        } catch (const StaleRowError& e) {
            emit refused(e.message());
            load(m_bill);
            return;
        }
    }
    m_grid->removeRow(line);
}

// New lines are left out: they have no stored version to compare.
std::map<qint64, qint64> SideGrid::shown() const {
    std::map<qint64, qint64> out;
    for (int line = 0; line < m_grid->rowCount(); ++line)
        if (const QTableWidgetItem* first = m_grid->item(line, 0); first && first->data(KeyRole).toLongLong() > 0)
            out.emplace(first->data(KeyRole).toLongLong(), first->data(VersionRole).toLongLong());
    return out;
}

QString SideGrid::table() const { return m_table.table; }

void SideGrid::setLookup(const QString& column, const Choices& choices) {
    const int c = int(m_table.columns.indexOf(column));
    if (c < 0) return;
    // load() and stored() both decide by this map. A column added after loading would have cells
    // without a code, and stored() would read them as empty.
    m_lookups[c] = choices;
    m_grid->setItemDelegateForColumn(c, new ChoiceDelegate(choices, m_grid));
}

QString SideGrid::stored(int line, int column) const {
    const QTableWidgetItem* it = m_grid->item(line, column);
    if (!it) return {};
    if (m_lookups.count(column)) return it->data(CodeRole).toString().trimmed();
    return it->text().trimmed();
}

// Works line by line, so one refused line does not stop the others. The reload waits until the
// loop is done, because it rebuilds the very rows being walked.
QStringList SideGrid::post() {
    QStringList refusals;
    bool stale = false;
    for (int line = 0; line < m_grid->rowCount(); ++line) {
        QTableWidgetItem* first = m_grid->item(line, 0);
        if (!first || !first->data(DirtyRole).toBool()) continue;
        SideValues values;
        for (int c = 0; c < m_table.columns.size(); ++c)
            values.insert(m_table.columns[c], stored(line, c));
        // Both are handed to the save and written back to the cell afterwards, so the next post or
        // delete uses what the save left in them.
        qint64 key = first->data(KeyRole).toLongLong();
        qint64 version = first->data(VersionRole).toLongLong();
        try {
            // A warning comes with a line written all the same.
            if (const QString warning = saveSideRow(m_db, m_table.table, m_bill, key, version, values); !warning.isEmpty())
                refusals << warning;
        } catch (const StaleRowError& e) {
            refusals << e.message();
            stale = true;
            continue;
        }
        // Without this guard, clearing the flag would raise itemChanged and set it again.
        m_loading = true;
        first->setData(KeyRole, key);
        first->setData(VersionRole, version);
        first->setData(DirtyRole, false);
        m_loading = false;
    }
    // Lines changed elsewhere are shown as stored now.
    if (stale) load(m_bill);
    return refusals;
}

}  // namespace clinic::insurance::hospital
