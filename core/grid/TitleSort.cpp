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

void TitleSort::clicked(int column, Rows& rows) {
    if (column < 0 || column >= m_fields.size()) return;
    m_ascending = !(column == m_column && m_ascending);
    if (m_column >= 0 && m_grid->horizontalHeaderItem(m_column)) {
        QFont f = m_grid->horizontalHeaderItem(m_column)->font();
        f.setBold(false);
        m_grid->horizontalHeaderItem(m_column)->setFont(f);
    }
    m_column = column;
    if (QTableWidgetItem* title = m_grid->horizontalHeaderItem(column)) {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
    }
    const QString field = m_fields[column];
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) {
        return m_ascending ? titleLess(x.value(field), y.value(field)) : titleLess(y.value(field), x.value(field));
    });
}

}  // namespace clinic::ui
