#include "warehouse/stock_card_ui/CardLinesModel.h"
#include "core/money/Money.h"

#include <QCollator>
#include <QFont>
#include <algorithm>

namespace clinic::warehouse {

namespace {
enum class Kind { Text, Number, Quantity, Amount, NoaAnbar, Anbar, Party, Unit, Goods, Group, Class, User };
struct Column {
    const char* title;
    const char* field;
    Kind kind;
};
const std::vector<Column>& columns() {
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
}  // namespace

CardLinesModel::CardLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

int CardLinesModel::columnCount(const QModelIndex&) const { return int(columns().size()); }

QString CardLinesModel::field(int column) const {
    return column >= 0 && column < columnCount() ? QString::fromLatin1(columns()[size_t(column)].field) : QString();
}

namespace {
constexpr int PageSize = 500;
}

void CardLinesModel::setPages(std::unique_ptr<CardPages> pages, std::shared_ptr<const WarehouseNames> names,
                              const QString& goodsName) {
    beginResetModel();
    m_pages = std::move(pages);
    m_rows = m_pages ? m_pages->next(PageSize) : Rows();
    m_names = std::move(names);
    m_goodsName = goodsName;
    m_sortColumn = -1;
    m_ascending = true;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool CardLinesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_pages && !m_pages->atEnd();
}

void CardLinesModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    Rows more = m_pages->next(PageSize);
    if (more.empty()) return;
    beginInsertRows({}, rowCount(), rowCount() + int(more.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    endInsertRows();
}

const Rows& CardLinesModel::allLines() {
    while (canFetchMore({})) fetchMore({});
    return m_rows;
}

QVariant CardLinesModel::display(const Row& r, int column) const {
    const Column& c = columns()[size_t(column)];
    const QVariant v = r.value(QString::fromLatin1(c.field));
    switch (c.kind) {
    case Kind::Quantity:
    case Kind::Amount: return Money::fromVariant(v).toDisplayText();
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

QVariant CardLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return display(m_rows[size_t(index.row())], index.column());
    if (role == Qt::EditRole) return m_rows[size_t(index.row())].value(field(index.column()));
    return {};
}

QVariant CardLinesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(columns()[size_t(section)].title);
    if (role == Qt::FontRole && section == m_sortColumn) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

void CardLinesModel::titleClicked(int column) {
    if (column < 0 || column >= columnCount()) return;
    allLines();
    m_ascending = !(column == m_sortColumn && m_ascending);
    m_sortColumn = column;
    const Kind kind = columns()[size_t(column)].kind;
    const bool numeric = kind == Kind::Number || kind == Kind::Quantity || kind == Kind::Amount;
    QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
    std::vector<std::pair<QVariant, size_t>> keys;
    keys.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keys.emplace_back(numeric ? QVariant::fromValue(Money::fromVariant(m_rows[i].value(field(column))))
                                  : QVariant(display(m_rows[i], column).toString()),
                          i);
    auto less = [&](const auto& a, const auto& b) {
        if (numeric) return a.first.template value<Money>() < b.first.template value<Money>();
        return collator.compare(a.first.toString(), b.first.toString()) < 0;
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return m_ascending ? less(a, b) : less(b, a);
    });
    beginResetModel();
    Rows sorted;
    sorted.reserve(m_rows.size());
    for (const auto& k : keys) sorted.push_back(std::move(m_rows[k.second]));
    m_rows = std::move(sorted);
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace clinic::warehouse
