#include "core/grid/TitleSort.h"
#include "core/money/Money.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace clinic::ui {

TitleSort::TitleSort(QTableWidget* grid, QStringList fields) : m_grid(grid), m_fields(std::move(fields)) {
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Only the sorted title is bold: the selected row must not embolden every title.
    m_grid->horizontalHeader()->setHighlightSections(false);
}

bool titleLess(const QVariant& a, const QVariant& b) {
    Money ma, mb;
    if (Money::tryParse(a.toString(), ma) && Money::tryParse(b.toString(), mb)) return ma < mb;
    return a.toString() < b.toString();
}

void markSortedTitle(QTableWidget* grid, int previous, int column) {
    if (previous >= 0 && grid->horizontalHeaderItem(previous)) {
        QFont f = grid->horizontalHeaderItem(previous)->font();
        f.setBold(false);
        grid->horizontalHeaderItem(previous)->setFont(f);
    }
    if (QTableWidgetItem* title = grid->horizontalHeaderItem(column)) {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
    }
}

void TitleSort::clicked(int column, Rows& rows) {
    if (column < 0 || column >= m_fields.size()) return;
    m_ascending = !(column == m_column && m_ascending);
    markSortedTitle(m_grid, m_column, column);
    m_column = column;
    apply(rows);
}

void TitleSort::apply(Rows& rows) const {
    if (m_column < 0) return;
    const QString field = m_fields[m_column];
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) {
        return m_ascending ? titleLess(x.value(field), y.value(field)) : titleLess(y.value(field), x.value(field));
    });
}

}  // namespace clinic::ui
