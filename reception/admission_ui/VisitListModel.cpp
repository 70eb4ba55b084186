/*
 * Holds a list of visit lines for a table view, either handed over whole by setRows or drawn piece
 * by piece from m_pages by setPages. Reading on goes through readMore, whether the view scrolls,
 * reach looks for a line or a sort needs the full list. The position in m_columns ties together a
 * column's title, field, money display and sort. A title sort reorders m_rows itself, so row
 * numbers held from before a sort or a new list no longer point at the same lines.
 */
#include "reception/admission_ui/VisitListModel.h"
#include "core/grid/TitleSort.h"
#include "core/money/Money.h"
#include <QFont>
#include <algorithm>

namespace clinic::reception::admission {

VisitListModel::VisitListModel(QObject* parent) : QAbstractTableModel(parent) {
    // The flag marks a money column: data shows it through Money and sortBy compares it as a
    // number. The order here is the column order, and fields() asks for each field named here.
    m_columns = {
        {"code_morajeh", QStringLiteral("كد مراجعه"), false}, {"tarikh", QStringLiteral("تاريخ"), false},
        {"code_bimar", QStringLiteral("كد بيمار"), false}, {"name_bimar", QStringLiteral("نام بيمار"), false},
        {"bimar_sarpaei", QStringLiteral("بيمار سرپايي"), false}, {"select_print", QStringLiteral("چاپ"), false},
        {"name_darman", QStringLiteral("درمان"), false}, {"tedad_darman", QStringLiteral("تعداد"), false},
        {"name_bimeh", QStringLiteral("بيمه"), false}, {"name_bakhsh", QStringLiteral("بخش"), false},
        {"name_pezeshk", QStringLiteral("پزشك"), false}, {"code_nobat", QStringLiteral("نوبت"), false},
        {"zarib_k", QStringLiteral("ضريب"), false}, {"r_bed", QStringLiteral("قابل پرداخت"), true},
        {"r_bed_tas", QStringLiteral("تسويه"), false}, {"r_bes", QStringLiteral("پرداختي"), true},
        {"tash", QStringLiteral("تشخيص"), false}, {"r_mandeh", QStringLiteral("مانده"), true},
        {"code_pay", QStringLiteral("كد پرداخت"), false}, {"Name_Pay", QStringLiteral("نوع پرداخت"), false},
        {"r_azad", QStringLiteral("هزينه"), true}, {"r_bimar", QStringLiteral("سهم بيمار"), true},
        {"r_bimeh", QStringLiteral("سهم بيمه"), true}, {"r_bimeh_tas", QStringLiteral("وصول بيمه"), false},
        {"r_mabeh", QStringLiteral("مابه التفاوت"), true}, {"r_yaraneh", QStringLiteral("يارانه"), true},
        {"r_takhfif", QStringLiteral("تخفيف"), true}, {"sharh_darman", QStringLiteral("شرح"), false},
        {"name_user_insert", QStringLiteral("كاربر"), false}, {"name_sandogh", QStringLiteral("صندوقدار"), false},
    };
}

void VisitListModel::sortByColumn(int column) {
    // The first click on column 3 sorts ascending, the second finds 3 == 3 and not descending and
    // so turns it round, the third ascends again. Another column starts ascending.
    sortBy(column, m_sorted == column && !m_descending);
}

void VisitListModel::sortBy(int column, bool descending) {
    if (column < 0 || column >= int(m_columns.size())) return;
    // Taken before m_sorted is overwritten, since it tells whether m_rows still stands in the
    // list's own order and may be copied to m_listed.
    const bool wasSorted = m_sorted >= 0;
    m_descending = descending;
    m_sorted = column;
    const Col c = m_columns[size_t(column)];
    // Must come before beginResetModel, because readMore announces its own row inserts and these
    // may not fall inside a reset. It also makes m_listed complete: after a first sort no page is
    // left to add.
    readAll();
    beginResetModel();
    // Each title sort starts from the list's own order, so equal cells (the empty ones among
    // them) stand in that order, as the prints' ORDER BY lists them after the title.
    if (wasSorted) m_rows = m_listed;
    else m_listed = m_rows;
    // Amounts by value whatever the engine hands back; empty cells as one group, first
    // ascending and last descending, as the prints' ORDER BY places them.
    clinic::ui::sortByTitle(m_rows, c.field, m_descending, c.money ? std::optional(clinic::ui::TitleKind::Number) : std::nullopt);
    endResetModel();
    // The bold title moves from the old sorted column to the new one, so the whole header is
    // announced.
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void VisitListModel::setRows(Rows rows) {
    beginResetModel();
    // With -1 no title is bold and the next click ascends, whatever m_descending still holds.
    m_sorted = -1;
    // Without pages hasMore() is false, so the view asks for nothing further.
    m_pages.reset();
    m_rows = std::move(rows);
    m_listed.clear();
    endResetModel();
}

void VisitListModel::setPages(RowPages pages, int atLeast) {
    beginResetModel();
    m_sorted = -1;   // read in the list's own order: the caller sorts again where it keeps a title sort
    m_pages.emplace(std::move(pages));
    // With atLeast 0 this reads 100 rows, with 250 it reads 250. It assigns m_rows directly
    // because the reset already covers the change.
    m_rows = m_pages->next(std::max(PageSize, atLeast));
    m_listed.clear();
    endResetModel();
}

void VisitListModel::readMore(int count) {
    if (!hasMore()) return;
    Rows more = m_pages->next(count);
    // An empty page would give beginInsertRows a last row below the first, which is not a valid
    // range.
    if (more.empty()) return;
    const int first = int(m_rows.size());
    // The last row is inclusive: 100 rows held and 40 read announce rows 100 to 139.
    beginInsertRows({}, first, first + int(more.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    endInsertRows();
}

void VisitListModel::fetchMore(const QModelIndex& parent) {
    // The table is flat, so only the invisible root can gain rows.
    if (!parent.isValid()) readMore(PageSize);
}

void VisitListModel::readAll() {
    while (hasMore()) readMore(5000);
}

int VisitListModel::reach(qint64 code) {
    if (const int r = rowOfCode(code); r >= 0) return r;
    while (hasMore()) {
        // Only rows added by this page are searched, as the earlier ones have already been ruled
        // out.
        const size_t from = m_rows.size();
        readMore(PageSize);
        for (size_t i = from; i < m_rows.size(); ++i)
            if (m_rows[i].integer("code_morajeh") == code) return int(i);
    }
    return -1;
}

QStringList VisitListModel::fields() const {
    // row_version has no column of its own, so it is asked for here.
    QStringList out{QStringLiteral("code_bimar"), QStringLiteral("row_version")};
    for (const Col& c : m_columns) out << c.field;
    return out;
}

int VisitListModel::rowOfCode(qint64 code) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].integer("code_morajeh") == code) return int(i);
    return -1;
}

int VisitListModel::columnOf(const QString& field) const {
    // Case is ignored, so "name_pay" finds the Name_Pay column.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant VisitListModel::data(const QModelIndex& index, int role) const {
    // The edit role returns the stored value, while the display role may turn it into money text
    // or a walk-in's name.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Col& c = m_columns[size_t(index.column())];
    const Row& row = m_rows[size_t(index.row())];
    const QVariant v = row.value(c.field);
    if (role == Qt::DisplayRole && c.money) return Money::fromVariant(v).toDisplayText();
    // A walk-in has no file: the patient's column names him by the name typed for him, so
    // he is never a blank row where the walk-in column is hidden.
    if (role == Qt::DisplayRole && c.field == QLatin1String("name_bimar") && row.integer("code_bimar") == 0 &&
        v.toString().trimmed().isEmpty())
        return row.value("bimar_sarpaei");
    return v;
}

QVariant VisitListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::FontRole && o == Qt::Horizontal && section == m_sorted) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return m_columns[size_t(section)].title;
    // Row numbers are shown from 1, so row 0 reads 1.
    return section + 1;
}

}  // namespace clinic::reception::admission
