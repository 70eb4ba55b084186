#include "core/grid/TitleSort.h"
#include "core/money/Money.h"

#include <QHeaderView>
#include <QSqlField>
#include <QTableWidget>
#include <algorithm>

namespace clinic::ui {

TitleSort::TitleSort(QTableWidget* grid, QStringList fields) : m_grid(grid), m_fields(std::move(fields)) {
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Only the sorted title is bold: the selected row must not embolden every title.
    m_grid->horizontalHeader()->setHighlightSections(false);
}

namespace {

bool isNumberType(int id) {
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return id == QMetaType::fromType<Money>().id();
    }
}

bool isEmptyCell(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The figure of a cell: numbers and money as they are, texts as they read (grouped, in any
// digits); none for a text that is no figure.
std::optional<long double> figure(const QVariant& v) {
    const int id = v.typeId();
    if (id == QMetaType::fromType<Money>().id()) return (long double)v.value<Money>().units() / Money::Scale;
    switch (id) {
    case QMetaType::Double: case QMetaType::Float: {
        // To the money type's four decimals where it holds the figure, so 0.1 read as a double
        // and "0.1" read as text sort as one amount.
        const double d = v.toDouble();
        if (d > -9e14 && d < 9e14) return (long double)Money::fromDouble(d).units() / Money::Scale;
        return (long double)d;
    }
    case QMetaType::ULongLong: case QMetaType::ULong: case QMetaType::UInt: return (long double)v.toULongLong();
    default: break;
    }
    if (isNumberType(id)) return (long double)v.toLongLong();
    Money m;
    if (Money::tryParse(v.toString(), m)) return (long double)m.units() / Money::Scale;
    return std::nullopt;
}

}  // namespace

TitleKind titleKind(QMetaType columnType, const QVariantList& cells) {
    if (columnType.isValid() && isNumberType(columnType.id())) return TitleKind::Number;
    bool filled = false, allFigures = true;
    for (const QVariant& v : cells) {
        if (isEmptyCell(v)) continue;
        if (isNumberType(v.typeId())) return TitleKind::Number;
        filled = true;
        if (allFigures && !figure(v)) allFigures = false;
    }
    return filled && allFigures ? TitleKind::Number : TitleKind::Text;
}

TitleKind titleKindOf(const Rows& rows, const QString& field) {
    QMetaType type;
    QVariantList cells;
    cells.reserve(qsizetype(rows.size()));
    for (const Row& r : rows) {
        const int at = r.indexOf(field);
        if (at < 0) continue;
        if (!type.isValid()) type = r.record().field(at).metaType();
        cells << r.at(at);
    }
    return titleKind(type, cells);
}

TitleKey::TitleKey(const QVariant& cell, TitleKind kind) {
    if (cell.isNull()) return;
    if (isEmptyCell(cell)) {
        m_group = Blank;
        return;
    }
    m_group = Filled;
    if (kind == TitleKind::Number) {
        if (const std::optional<long double> f = figure(cell)) {
            m_number = true;
            m_value = *f;
            return;
        }
        m_group = Unreadable;
    }
    m_text = cell.toString();
}

int TitleKey::compare(const TitleKey& o) const {
    if (m_group != o.m_group) return m_group < o.m_group ? -1 : 1;
    if (m_group == Null || m_group == Blank) return 0;
    if (m_number && o.m_number) return m_value < o.m_value ? -1 : (o.m_value < m_value ? 1 : 0);
    return m_text < o.m_text ? -1 : (o.m_text < m_text ? 1 : 0);
}

void sortByTitle(Rows& rows, const QString& field, bool descending, std::optional<TitleKind> kind) {
    const TitleKind k = kind ? *kind : titleKindOf(rows, field);
    std::vector<std::pair<TitleKey, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(TitleKey(rows[i].value(field), k), i);
    std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
        return descending ? b.first < a.first : a.first < b.first;
    });
    Rows sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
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
    sortByTitle(rows, m_fields[m_column], !m_ascending);
}

}  // namespace clinic::ui
