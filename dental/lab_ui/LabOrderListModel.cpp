/*
 * Holds the listed orders and shows them as a grid, looking each cell up by its column name. The
 * constructor fixes the columns and their titles; setRows then replaces the rows and sortBy
 * reorders the same rows. Both do so between beginResetModel and endResetModel, since the views
 * would otherwise keep indexes to rows that have moved. The sorted column is remembered for its
 * bold title.
 */
#include "dental/lab_ui/LabOrderListModel.h"
#include "core/display/ColumnCaptions.h"
#include "core/report/ReportData.h"
#include <QCollator>
#include <QFont>
#include <QHash>
#include <algorithm>

namespace clinic::dental {

LabOrderListModel::LabOrderListModel(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    // The words the shared captions do not know.
    static const QHash<QString, QString> own{
        {"r_bes", QStringLiteral("هزينه")}, {"etmam", QStringLiteral("اتمام")},
        {"sh_factor", QStringLiteral("شماره فاكتور")}, {"code_sabt_daem_labratvar", QStringLiteral("كد سند")},
        {"name_user_insert", QStringLiteral("كاربر ثبت")}, {"name_user_edit", QStringLiteral("كاربر ويرايش")},
        {"taikh_tahvil", QStringLiteral("تاريخ تحويل")}, {"tarikh_alarm", QStringLiteral("تاريخ الارم")},
        {"name_moshtari", QStringLiteral("لابراتوار")}, {"name_range", QStringLiteral("رنگ")}};
    // Looked up in lower case, because the column list spells code_sabt_daem_Labratvar with a
    // capital and the key here has none.
    for (const QString& c : m_columns) m_titles << own.value(c.toLower(), display::columnCaption(c));
}

void LabOrderListModel::setRows(Rows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void LabOrderListModel::sortBy(int column, bool ascending) {
    if (column < 0 || column >= m_columns.size()) return;
    const QString name = m_columns[column];
    QCollator persian(QLocale(QLocale::Persian, QLocale::Iran));
    // Digits inside text compare by value, so "2" comes before "10".
    persian.setNumericMode(true);
    beginResetModel();
    // Empty values first in ascending order, as the server orders NULLs.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const QVariant va = a.value(name), vb = b.value(name);
        int c;
        // With a empty and b filled, c is 0 - 1 = -1, so a comes first; descending order turns
        // this round and puts the empty ones last.
        if (va.isNull() || vb.isNull()) c = int(!va.isNull()) - int(!vb.isNull());
        else if (va.canConvert<double>() && vb.canConvert<double>() && va.typeId() != QMetaType::QString)
            c = va.toDouble() < vb.toDouble() ? -1 : va.toDouble() > vb.toDouble() ? 1 : 0;
        else c = persian.compare(va.toString(), vb.toString());
        // Equal values yield false both ways, as std::stable_sort requires, and keep their earlier
        // order, so sorting by two columns in turn combines them.
        return ascending ? c < 0 : c > 0;
    });
    m_sorted = column;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

QVariant LabOrderListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const QString& col = m_columns[index.column()];
    return report::displayText(m_rows[size_t(index.row())].value(col), col == "r_bes");
}

QVariant LabOrderListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_titles.size()) return m_titles[section];
    if (o == Qt::Horizontal && role == Qt::FontRole) {
        QFont f;
        // m_sorted starts at -1, so no title is bold before the first sort.
        f.setBold(section == m_sorted);
        return f;
    }
    return QAbstractTableModel::headerData(section, o, role);
}

}  // namespace clinic::dental
