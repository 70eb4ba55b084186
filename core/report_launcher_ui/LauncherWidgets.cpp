/*
 * Shows a result table in Qt views, keeps window positions in small text files, and offers a list
 * with ticks for choosing several codes. The model owns its table and replaces it whole. The place
 * functions are a pair: what savePlace writes line by line, restorePlace must read in the same
 * order.
 */
#include "core/report_launcher_ui/LauncherWidgets.h"
#include "core/text/TypedNumber.h"
#include "core/report/ReportData.h"
#include "core/report_launcher/ReportLaunch.h"
#include "core/state/Paths.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace clinic::reportlauncher {

void DataTableModel::setTable(DataTable t) {
    // The reset pair makes attached views and proxies drop their old indexes; without it they
    // would keep pointing into the replaced table.
    beginResetModel();
    m_table = std::move(t);
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int DataTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_table.rowCount(); }
int DataTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_table.fieldCount(); }

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const QVariant& v = m_table.row(index.row()).value(index.column());
    if (role == Qt::DisplayRole) return report::displayText(v, m_table.isMoneyField(index.column()));
    // The raw value, without the money formatting of the display text.
    if (role == Qt::EditRole) return v;
    return {};
}

QVariant DataTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return section < m_table.fieldCount() ? m_table.fields().at(section) : QVariant();
    return section + 1;
}

void restorePlace(QWidget* w, const QString& name) {
    QFile f(placeFile(name));
    // With no file yet the window keeps its present size, so callers set their default size before
    // calling this.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    if (lines.size() < 4) return;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = int(clinic::text::wholeNumber(lines[i], &ok));
        if (!ok) return;   // a damaged file leaves the window where it is
    }
    w->setGeometry(v[1], v[0], v[3], v[2]);
}

void savePlace(const QWidget* w, const QString& name) {
    const QString file = placeFile(name);
    if (!paths::makePrivateFolder(QFileInfo(file).path())) return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    const QRect g = w->geometry();
    // The temporary stream flushes when the statement ends, before f closes.
    QTextStream(&f) << g.top() << '\n' << g.left() << '\n' << g.height() << '\n' << g.width() << '\n';
}

MultiPickDialog::MultiPickDialog(const QString& title, const Rows& rows, const QString& codeColumn,
                                 const QString& nameColumn, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    for (const Row& r : rows) {
        auto* item = new QListWidgetItem(r.text(nameColumn), m_list);
        item->setData(Qt::UserRole, r.integer(codeColumn));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a tick box only once it has a check state, so the unticked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_list);
    lay->addWidget(buttons);
    resize(360, 420);
}

QList<qint64> MultiPickDialog::codes() const {
    QList<qint64> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) out << m_list->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

// Walks the list in the same order as codes(), so entry i of both answers belongs to the same row.
QStringList MultiPickDialog::names() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) out << m_list->item(i)->text();
    return out;
}

}  // namespace clinic::reportlauncher
