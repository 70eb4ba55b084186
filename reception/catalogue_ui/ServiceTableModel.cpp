/*
 * Shows a vector of ServiceRows as a table whose columns are chosen by key. A cell goes from its
 * key through rawValue, which finds the stored value by its position in ServiceRow::columnNames(),
 * to displayText, which formats it or looks a name up from a code. Sorting reorders the stored
 * rows themselves, so rows(), the grid and anything printed from them share one order. setRows
 * replaces the rows and forgets the sort mark, and a caller that wants to keep a sort applies it
 * again afterwards.
 */
#include "reception/catalogue_ui/ServiceTableModel.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"

#include <QCollator>
#include <QFont>
#include <algorithm>

namespace clinic::reception::catalogue {

namespace {
bool isMoneyColumn(const QString& k) { return k.startsWith("r_", Qt::CaseInsensitive) || k == "R_D" || k == "R_A"; }
const QStringList flagColumns = {"motakhases", "not_finished", "nazarsanji", "active", "not_bimeh",
                                 "adam_mohasebe_dar_karkerd"};

// A missing table gives an empty hash, so its names show as blank and no query is run. Should a
// code occur twice, the later name replaces the earlier one.
QHash<qint64, QString> names(Database& db, const QString& table, const QString& code, const QString& name) {
    QHash<qint64, QString> out;
    if (!db.tableExists(table)) return out;
    for (const CodeName& c : codeNames(db, table, code, name)) out.insert(c.code, c.name);
    return out;
}
}  // namespace

ServiceTableModel::ServiceTableModel(QStringList columns, QHash<QString, QString> captions, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_captions(std::move(captions)) {}

// The new rows come in the caller's order, so no title may stay marked as sorted. With the mark at
// -1, the next sortByColumn starts ascending whatever the last direction was.
void ServiceTableModel::setRows(std::vector<ServiceRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_sortColumn = -1;
    endResetModel();
}

// Returns a row number that holds only until the next setRows or sort, or -1 for a code that is
// not in the list.
int ServiceTableModel::indexOfCode(qint64 code_darman) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].code_darman == code_darman) return int(i);
    return -1;
}

// Sends no change signal, so cells already drawn would keep their old names: call it before the
// rows are set.
void ServiceTableModel::setLookups(Database& db) {
    m_insurers = names(db, "bimeha", "code_bimeh", "name_bimeh");
    m_departments = names(db, "bakhshha", "code_bakhsh", "name_bakhsh");
    m_categories = names(db, "tabagheh_darman", "Code_Tabagheh_Darman", "Name_Tabagheh_Darman");
    m_users = names(db, "users", "code_user", "name_user");
}

// A key that is not a catalogue column, such as name_bimeh, gives an invalid QVariant; the sort
// relies on that to recognise looked-up names. Each call builds the whole list of the row's values
// to take one of them.
QVariant ServiceTableModel::rawValue(const ServiceRow& s, const QString& key) {
    const int i = ServiceRow::columnNames().indexOf(key);
    return i < 0 ? QVariant() : s.values()[i];
}

// The looked-up keys come first because rawValue knows nothing of them. A code without a name
// shows as an empty cell.
QString ServiceTableModel::displayText(const ServiceRow& s, const QString& key) const {
    if (key == "name_bimeh") return m_insurers.value(s.code_bimeh);
    if (key == "name_bakhsh") return m_departments.value(s.code_bakhsh);
    if (key == "Name_Tabagheh_Darman") return m_categories.value(s.code_tabagheh_darman);
    if (key == "name_user") return m_users.value(s.code_user);
    const QVariant v = rawValue(s, key);
    if (isMoneyColumn(key)) return Money::fromVariant(v).toDisplayText();
    if (flagColumns.contains(key)) return v.toInt() != 0 ? QStringLiteral("+") : QString();
    if (key == "post_time") return s.post_time.toString("yyyy/MM/dd HH:mm");
    return v.toString();
}

QVariant ServiceTableModel::data(const QModelIndex& index, int role) const {
    const ServiceRow* s = rowAt(index.row());
    if (!s || index.column() >= m_columns.size()) return {};
    const QString key = m_columns[index.column()];
    if (role == Qt::DisplayRole) return displayText(*s, key);
    if (role == Qt::EditRole) return rawValue(*s, key);
    // Without AlignAbsolute, Qt mirrors the alignment with the layout direction, so in a
    // right-to-left grid AlignLeft puts the amounts on the right.
    if (role == Qt::TextAlignmentRole && isMoneyColumn(key)) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ServiceTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section >= m_columns.size()) return {};
    if (role == Qt::FontRole && section == m_sortColumn) {   // the sorted column's title is bold
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole) return {};
    // A caption given to the constructor wins, then the built-in one; a key known to neither is
    // shown as it is.
    return m_captions.value(m_columns[section], caption(m_columns[section]));
}

QString ServiceTableModel::caption(const QString& column) {
    static const QHash<QString, QString> captions = {
    {"code_ertebat", QStringLiteral("كد ارتباط يا خدمت")}, {"r_bed", QStringLiteral("قابل پرداخت")},
    {"name_bimeh", QStringLiteral("بيمه")}, {"name_bakhsh", QStringLiteral("بخش")},
    {"Name_Tabagheh_Darman", QStringLiteral("طبقه")}, {"name_user", QStringLiteral("كاربر")},
    {"code_darman", QStringLiteral("كد درمان")}, {"name_darman", QStringLiteral("نام درمان")},
    {"radif", QStringLiteral("رديف")}, {"barcode", QStringLiteral("باركد")}, {"r_azad", QStringLiteral("هزينه آزاد")},
    {"r_bimar", QStringLiteral("سهم بيمار")}, {"r_bimeh", QStringLiteral("سهم بيمه")},
    {"r_mabeh", QStringLiteral("مابه التفاوت")}, {"r_takhfif", QStringLiteral("تخفيف")},
    {"r_pezeshk", QStringLiteral("مبلغ پزشك")}, {"r_yaraneh", QStringLiteral("يارانه")},
    {"r_mokammel", QStringLiteral("بيمه تكميلي")}, {"zarib_k", QStringLiteral("كا خدمت")},
    {"zarib_k_masraf", QStringLiteral("كا مصرف")}, {"zarib_k_labratvar", QStringLiteral("كا لابراتوار")},
    {"code_noa_khedmat", QStringLiteral("نوع خدمت")}, {"code_daro", QStringLiteral("خدمت يا دارو")},
    {"meghdar", QStringLiteral("مدت (دقيقه)")}, {"code_alarm", QStringLiteral("كد هشدار")},
    {"not_finished", QStringLiteral("درمان ناتمام")}, {"motakhases", QStringLiteral("متخصص")},
    {"active", QStringLiteral("فعال")}, {"not_bimeh", QStringLiteral("غير بيمه اي")},
    {"adam_mohasebe_dar_karkerd", QStringLiteral("عدم محاسبه در كاركرد")}, {"nazarsanji", QStringLiteral("نظرسنجي")},
    {"code_user", QStringLiteral("كد كاربر")}, {"post_time", QStringLiteral("زمان ثبت")},
    {"sub_code_1", QStringLiteral("خدمت همراه 1")}, {"sub_code_2", QStringLiteral("خدمت همراه 2")},
    {"sub_code_3", QStringLiteral("خدمت همراه 3")}, {"code_kol", QStringLiteral("كد كل")},
    {"code_goroh", QStringLiteral("كد گروه")}, {"code_moein", QStringLiteral("كد معين")},
    {"code_tafzil", QStringLiteral("كد تفصيلي")}, {"orderw", QStringLiteral("سنجاق")}};
    return captions.value(column, column);
}

// Clicks on the same title alternate between ascending and descending; a click on another title
// starts ascending.
void ServiceTableModel::sortByColumn(int column) {
    sortBy(column, !(m_sortColumn == column && m_ascending));
}

void ServiceTableModel::sortBy(int column, bool ascending) {
    if (column < 0 || column >= m_columns.size()) return;
    m_ascending = ascending;
    m_sortColumn = column;
    const QString key = m_columns[column];
    // Numeric mode compares runs of digits by value, so a text "2" comes before "10".
    QCollator coll(QLocale(QLocale::Persian));
    coll.setNumericMode(true);
    // A model reset makes the grid drop its current row, so the window has to select its service
    // again after a sort.
    beginResetModel();
    // The sort is stable: rows equal in this column keep their earlier order, so sorting by name
    // and then by department leaves the names in order within each department.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ServiceRow& a, const ServiceRow& b) {
        const QVariant va = rawValue(a, key), vb = rawValue(b, key);
        int c;
        // Amounts compare as Money. Texts, and keys without a raw value such as the looked-up
        // names, compare by the collator as they are displayed; the remaining values compare as
        // variants.
        if (isMoneyColumn(key)) c = Money::fromVariant(va) < Money::fromVariant(vb) ? -1 : (Money::fromVariant(vb) < Money::fromVariant(va) ? 1 : 0);
        else if (va.typeId() == QMetaType::QString || !va.isValid()) c = coll.compare(displayText(a, key), displayText(b, key));
        else c = QVariant::compare(va, vb) == QPartialOrdering::Less ? -1 : (QVariant::compare(va, vb) == QPartialOrdering::Greater ? 1 : 0);
        // Descending turns the test round and does not reverse the list, so equal rows keep their
        // order in both directions.
        return m_ascending ? c < 0 : c > 0;
    });
    endResetModel();
    // The bold title depends on m_sortColumn, so the header has to be told to ask for its fonts
    // again.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace clinic::reception::catalogue
