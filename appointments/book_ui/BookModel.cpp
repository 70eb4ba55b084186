/*
 * Feeds a Qt table view with booking rows, using the names in bookColumns() both as the column
 * order and as the keys passed to bookValue and sortBookRows. Rows arrive whole through setRows,
 * are reordered in place by sortByColumn, and are read cell by cell in data. Both changes go
 * through a model reset, so indexes taken earlier are invalid afterwards; rowOfId finds a booking
 * again by its id.
 */
#include "appointments/book_ui/BookModel.h"
#include "core/date/DateText.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

namespace clinic::appointments {

const std::vector<BookColumn>& bookColumns() {
    static const std::vector<BookColumn> c = {
        {"tarikh", "تاريخ"}, {"code_pezeshk", "كد پزشك"}, {"name_pezeshk", "نام پزشك"}, {"lock", "لاك"},
        {"saat", "ساعت"}, {"code_nobat", "نوبت"}, {"meghdar", "مقدار"}, {"code_bimar", "كد بيمار"},
        {"name_bimar", "نام بيمار"}, {"sh_kargozini", "کارگزینی"}, {"shsh", "ش ش "},
        {"name_bimeh_bimar", "بیمه بیمار"}, {"time_come", "ورود"}, {"time_out", "خروج"}, {"tel_bimar", "تلفن"},
        {"sharh", "شرح"}, {"name_darman", "نام درمان"}, {"code_darman", "كد درمان"}, {"done", "انجام شده"},
        {"takhir", "تاخير"}, {"entezar", "انتظار"}, {"canceli", "کنسلی"}, {"not_come", "نيامده"},
        {"bimari_khas", "بيمار خاص"}, {"bedhi", "بدهي"}, {"tarikh_tashkil_parvandeh", "تشکیل پرونده"},
        {"code_bakhsh", "كد بخش"}, {"name_bakhsh", "نام بخش"}, {"code_unit", "كد يونيت"}, {"name_unit", "نام يونيت"},
        {"name_week", "روز"}, {"code_user_insert", "كد ايجاد كننده"}, {"name_user_insert", "نام ايجاد كننده"},
        {"insert_time", "زمان ايجاد"}, {"code_user_edit", "كد ويرايش كننده"}, {"name_user_edit", "نام ويرايش كننده"},
        {"edit_time", "زمان ويرايش"}, {"code_bimeh", "كد بيمه"}, {"name_bimeh", "نام بيمه"},
        {"code_morajeh", "کد مراجعه"}, {"elat_morajeh", "علت مراجعه"},
    };
    return c;
}

void BookModel::setRows(std::vector<BookRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // The new rows keep the caller's order, so the sort mark is dropped. The header signal follows
    // because the bold font in headerData depends on m_sortColumn.
    m_sortColumn = -1;
    m_descending = false;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int BookModel::rowOfId(qint64 id) const {
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[i].slot.id == id) return i;
    return -1;
}

void BookModel::sortByColumn(int column) {
    if (column < 0 || column >= columnCount()) return;
    // Repeated calls on column 3 give ascending, descending, ascending; moving to column 5 starts
    // ascending again.
    const bool descending = column == m_sortColumn && !m_descending;
    beginResetModel();
    sortBookRows(m_rows, bookColumns()[column].name, descending);
    endResetModel();
    m_sortColumn = column;
    m_descending = descending;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant BookModel::data(const QModelIndex& index, int role) const {
    const BookRow* r = at(index.row());
    // An invalid index has row -1 and stops here, before its column -1 could index bookColumns().
    if (!r) return {};
    const QString col = bookColumns()[index.column()].name;
    if (role == Qt::DisplayRole) {
        const QVariant v = bookValue(*r, col);
        // These two are picked by name ahead of the general Bool case below, which would show "+"
        // or nothing.
        if (col == "entezar" || col == "canceli") return v.toBool() ? "True" : "False";
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? "+" : "";
        if (v.typeId() == QMetaType::QDateTime) return date::dateTimeText(v.toDateTime(), true);
        return v;
    }
    if (role == Qt::BackgroundRole) {
        if (r->slot.entezar) return QApplication::palette().color(QPalette::Highlight);
        if (r->slot.canceli) return QColor(Qt::lightGray);
    }
    // Waiting rows take both halves of the palette's highlight pair, so the text keeps its
    // contrast.
    if (role == Qt::ForegroundRole && r->slot.entezar) return QApplication::palette().color(QPalette::HighlightedText);
    return {};
}

QVariant BookModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) return bookColumns()[section].caption;
    if (role == Qt::FontRole && section == m_sortColumn) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

}  // namespace clinic::appointments
