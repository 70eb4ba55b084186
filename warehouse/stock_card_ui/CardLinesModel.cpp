/*
 * Feeds the card's grid from one column table, which gives each column its title, its row field
 * and the way it is shown and sorted. setPages takes over a page cursor and hands the base model
 * functions that read from it. displayValue then turns a held row's raw value into money text or a
 * looked-up name. A title click reads the remaining pages before it sorts, and setPages clears the
 * sort mark for the new card.
 */
#include "warehouse/stock_card_ui/CardLinesModel.h"
#include "core/money/Money.h"

#include <QCollator>
#include <algorithm>

namespace clinic::warehouse {

namespace {
// Decides both the display in displayValue and the sort key in titleClicked. Number is shown as
// plain text but still compared by value.
enum class Kind { Text, Number, Quantity, Amount, NoaAnbar, Anbar, Party, Unit, Goods, Group, Class, User };
struct Column {
    const char* title;
    const char* field;
    Kind kind;
};
// The position in this list is the model's column number. Fields, titles and kinds are all taken
// from it, so they stay aligned when an entry is added or moved.
const std::vector<Column>& gridColumns() {
    static const std::vector<Column> cols{
        {"تاريخ", "Tarikh", Kind::Text},
        {"شماره سند", "Num_Anbar_Hdr", Kind::Number},
        {"نوع", "Code_Noa_Anbar", Kind::NoaAnbar},
        {"انبار", "Code_Anbar", Kind::Anbar},
        {"طرف حساب", "Code_Tafzil", Kind::Party},
        {"كد كالا", "Code_Kala", Kind::Number},
        {"نام كالا", "name_kala", Kind::Goods},
        {"وارده", "qin", Kind::Quantity},
        {"صادره", "qout", Kind::Quantity},
        {"مانده", "mandeh", Kind::Quantity},
        {"واحد", "Code_Unit", Kind::Unit},
        {"في", "Fi", Kind::Amount},
        {"مبلغ", "Jam", Kind::Amount},
        {"انقضاء", "Exp_Tarikh", Kind::Text},
        {"شرح", "Sharh", Kind::Text},
        {"گروه", "code_goroh_kala", Kind::Group},
        {"طبقه", "code_tabagheh_kala", Kind::Class},
        {"كاربر", "Code_User_Insert", Kind::User},
        {"رديف", "radif", Kind::Number},
    };
    return cols;
}

QStringList fieldsOf() {
    QStringList out;
    for (const Column& c : gridColumns()) out << QString::fromLatin1(c.field);
    return out;
}
QStringList titlesOf() {
    QStringList out;
    for (const Column& c : gridColumns()) out << QString::fromUtf8(c.title);
    return out;
}
constexpr int PageSize = 500;
}  // namespace

CardLinesModel::CardLinesModel(QObject* parent) : clinic::PagedListModel(fieldsOf(), titlesOf(), parent) {
    setPageSize(PageSize);
}

void CardLinesModel::setPages(std::unique_ptr<CardPages> pages, std::shared_ptr<const WarehouseNames> names,
                              const QString& goodsName) {
    m_names = std::move(names);
    m_goodsName = goodsName;
    m_pages = std::move(pages);
    setSortedColumn(-1);
    // A null cursor is allowed and simply empties the grid.
    if (!m_pages) {
        resetRows({});
        return;
    }
    // The card's cursor carries the running balance on, so its pages are read in order.
    CardPages* cursor = m_pages.get();
    // The functions hold a bare pointer into m_pages, so the cursor has to live as long as the
    // base model may call them. The first argument is ignored because the cursor keeps its own
    // place.
    resetAppending([cursor](qint64, int n) { return cursor->next(n); }, -1, [cursor] { return cursor->atEnd(); });
}

QVariant CardLinesModel::displayValue(const Row& r, int column) const {
    const Column& c = gridColumns()[size_t(column)];
    const QVariant v = r.value(QString::fromLatin1(c.field));
    switch (c.kind) {
    case Kind::Quantity:
    case Kind::Amount: return Money::fromVariant(v).toDisplayText();
    // Rows without a name_kala field get the one name handed to setPages.
    case Kind::Goods: return r.has("name_kala") ? v.toString() : m_goodsName;
    default: break;
    }
    if (!m_names) return v.toString();
    switch (c.kind) {
    case Kind::NoaAnbar: return m_names->kinds.name(v);
    case Kind::Anbar: return m_names->stores.name(v);
    case Kind::Party: return m_names->parties.name(v);
    case Kind::Unit: return m_names->units.name(v);
    case Kind::Group: return m_names->groups.name(v);
    case Kind::Class: return m_names->classes.name(v);
    case Kind::User: return m_names->users.name(v);
    default: return v.toString();
    }
}

QVariant CardLinesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return clinic::PagedListModel::headerData(section, o, role);
}

void CardLinesModel::titleClicked(int column) {
    if (column < 0 || column >= columnCount()) return;
    // Sorting only the pages held so far would leave later lines appended after the sorted ones.
    allLines();
    const bool ascending = nextAscending(column);
    const Kind kind = gridColumns()[size_t(column)].kind;
    const bool numeric = kind == Kind::Number || kind == Kind::Quantity || kind == Kind::Amount;
    QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
    const QString name = field(column);
    // Numeric kinds compare as Money, so 9 comes before 10, where text would put 10 first. The
    // other kinds compare the shown text, so a store column sorts by name and not by code, in
    // Persian letter order.
    sortHeld(
        [&](const Row& r) {
            return numeric ? QVariant::fromValue(Money::fromVariant(r.value(name))) : QVariant(displayValue(r, column).toString());
        },
        [&](const QVariant& a, const QVariant& b) {
            if (numeric) return a.value<Money>() < b.value<Money>();
            return collator.compare(a.toString(), b.toString()) < 0;
        },
        ascending);
    setSortedColumn(column, ascending);
}

}  // namespace clinic::warehouse
