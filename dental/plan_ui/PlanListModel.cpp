/*
 * Shows plan lines in a table and sorts them by a clicked title. The rows are held in display
 * order, so sorting rearranges m_rows itself and row numbers are valid only until the next sort or
 * load. setRows starts a new list in the order it arrives, while reloadRows replaces the rows and
 * keeps the chosen sort. Cells, titles and sorting find their field through m_columns.
 */
#include "dental/plan_ui/PlanListModel.h"
#include "core/grid/TitleSort.h"
#include "core/money/Money.h"
#include "dental/plan/PlanLine.h"
#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

namespace clinic::dental {

PlanListModel::PlanListModel(QObject* parent) : QAbstractTableModel(parent) {
    // The order here is the order on screen. Each field must be a column of the store's list
    // select, including the joined names.
    m_columns = {{"name_bimar", QStringLiteral("نام بيمار")},   {"tarikh", QStringLiteral("تاريخ")},
                 {"done", QStringLiteral("انجام")},             {"selected", QStringLiteral("انتخاب")},
                 {"transfer", QStringLiteral("انتقال")},        {"name_darman", QStringLiteral("درمان")},
                 {"sharh_darman", QStringLiteral("شرح")},       {"r_bed", QStringLiteral("قابل پرداخت")},
                 {"r_azad", QStringLiteral("آزاد")},            {"r_bimeh", QStringLiteral("سهم بيمه")},
                 {"r_bimar", QStringLiteral("سهم بيمار")},      {"r_mabeh", QStringLiteral("مابه التفاوت")},
                 {"r_takhfif", QStringLiteral("تخفيف")},        {"r_yaraneh", QStringLiteral("يارانه")},
                 {"r_mokammel", QStringLiteral("تكميلي")},      {"code_bimar", QStringLiteral("كد بيمار")},
                 {"code_darman", QStringLiteral("كد درمان")},   {"code_pezeshk", QStringLiteral("كد پزشك")},
                 {"name_pezeshk", QStringLiteral("پزشك")}};
}

void PlanListModel::setRows(Rows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // -1 means no sorted column: the rows keep the store's order by date and key, and no title is
    // bold.
    m_sorted = -1;
    endResetModel();
}

// Finds a line by its key after a sort or reload has moved it; -1 when it is not in the list.
int PlanListModel::rowOfCode(qint64 code) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].integer("code_tarhe_darman") == code) return int(i);
    return -1;
}

int PlanListModel::columnOf(const QString& field) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field) return int(i);
    return -1;
}

void PlanListModel::sortByColumn(int column) {
    if (column < 0 || column >= columnCount()) return;
    // Must run before m_sorted changes. The first click on a title sorts ascending, the second
    // descending, the third ascending again; a click on another title starts ascending.
    m_descending = m_sorted == column && !m_descending;
    m_sorted = column;
    beginResetModel();
    applySort();
    endResetModel();
    // The bold title depends on m_sorted, so the header has to redraw both the old and the new
    // one.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void PlanListModel::reloadRows(Rows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // Sorted before the reset ends, so views do not see the new rows in unsorted order.
    applySort();
    endResetModel();
}

void PlanListModel::applySort() {
    if (m_sorted < 0 || m_sorted >= columnCount()) return;
    const QString f = m_columns[size_t(m_sorted)].field;
    const bool money = plan::amountColumns().contains(f);
    // Empty cells as one group, first ascending and last descending; amounts by value.
    clinic::ui::sortByTitle(m_rows, f, m_descending, money ? std::optional(clinic::ui::TitleKind::Number) : std::nullopt);
}

QVariant PlanListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Row& r = m_rows[size_t(index.row())];
    const QString& f = m_columns[size_t(index.column())].field;
    // Ignores the column, so a ticked line is yellow across its whole width.
    if (role == Qt::BackgroundRole) return r.flag("selected") ? QBrush(QColor(Qt::yellow)) : QVariant();
    if (role != Qt::DisplayRole) return {};
    // Marks show as a plus or an empty cell rather than 1 and 0.
    if (f == "done" || f == "selected" || f == "transfer") return r.flag(f) ? QStringLiteral("+") : QString();
    if (plan::amountColumns().contains(f)) return Money::fromVariant(r.value(f)).toDisplayText();
    return r.value(f);
}

QVariant PlanListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return m_columns[size_t(section)].title;
    // A section below 0 has already returned, so the unsorted state of -1 matches no title.
    if (role == Qt::FontRole && section == m_sorted) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

}  // namespace clinic::dental
