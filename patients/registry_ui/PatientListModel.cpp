/*
 * Holds the patients a grid shows, either as a fixed set of rows or as a filter whose pages are
 * read while the grid scrolls. m_paged tells the two apart and m_open says whether there is a list
 * at all; reload, scope, forget and reach branch on them. Whole patient records are read on demand
 * and cached in m_full by row number, so a method that replaces, reorders or recodes rows also
 * empties that cache, or a row would hand out another patient's record.
 */
#include "patients/registry_ui/PatientListModel.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "patients/PatientColumns.h"
#include "patients/PatientStore.h"

#include "core/grid/TitleSort.h"
#include <QCollator>
#include <algorithm>

namespace clinic::patients {

namespace {
QStringList fieldsOf(const std::vector<PatientListModel::Col>& cols) {
    QStringList out;
    for (const auto& c : cols) out << c.field;
    return out;
}
QStringList titlesOf(const std::vector<PatientListModel::Col>& cols) {
    QStringList out;
    for (const auto& c : cols) out << c.title;
    return out;
}
}  // namespace

// The base class is built before m_cols, so fieldsOf and titlesOf read cols while it is still
// whole; the move comes after.
PatientListModel::PatientListModel(Database& db, std::vector<Col> cols, QObject* parent)
    : clinic::PagedListModel(fieldsOf(cols), titlesOf(cols), parent), m_db(db), m_cols(std::move(cols)) {
    setPageSize(PageSize);
}

void PatientListModel::setRows(Rows rows) {
    setSortedColumn(-1);   // a new list comes in its own order
    m_full.clear();
    m_paged = false;
    m_open = true;
    resetRows(std::move(rows));
}

void PatientListModel::setRows(const std::vector<PatientRecord>& records) {
    QList<qint64> codes;
    for (const PatientRecord& r : records) codes << r.code();
    setRows(listRowsOf(m_db, codes));
    // Filled only after setRows, which empties m_full. Pairing goes by code, not position: if
    // records 7 and 9 come in and only 9 is read back, row 0 gets the record of 9.
    for (int i = 0; i < int(heldRows().size()); ++i)
        for (const PatientRecord& r : records)
            if (r.code() == heldRows()[size_t(i)].integer("code_bimar")) m_full.emplace(i, r);
}

void PatientListModel::setFilter(const PatientFilter& f) {
    m_filter = f;
    setSortedColumn(-1);
    m_paged = true;
    m_open = true;
    m_full.clear();
    // The filter is captured by value because pages are asked for long after this call returns.
    resetAppending([this, f](qint64 offset, int n) { return searchPage(m_db, f, n, int(offset)); });
}

void PatientListModel::closeList() {
    setSortedColumn(-1);
    m_full.clear();
    m_paged = false;
    m_open = false;
    resetRows({});
}

// A filter's list starts again from its first page and loses its title sort. A fixed list goes
// through resetRows directly, so its order and sorted title stay.
void PatientListModel::reload() {
    if (m_paged) { setFilter(m_filter); return; }
    // One read for the whole list; a patient deleted meanwhile keeps the row as it was.
    QList<qint64> codes;
    for (const Row& r : heldRows()) codes << r.integer("code_bimar");
    const Rows fresh = listRowsOf(m_db, codes);
    // The pointers lead into fresh, which must stay alive and unchanged until the rows are copied
    // below.
    QHash<qint64, const Row*> byCode;
    for (const Row& r : fresh) byCode.insert(r.integer("code_bimar"), &r);
    Rows rows;
    // Walking the held rows keeps their order: with 5, 3, 8 held and 3 no longer found, the result
    // is the new 5, the old 3, the new 8.
    for (const Row& r : heldRows()) {
        const Row* f = byCode.value(r.integer("code_bimar"));
        rows.push_back(f ? *f : r);
    }
    m_full.clear();
    resetRows(std::move(rows));
}

void PatientListModel::reloadWith(qint64 code) {
    if (!m_open) {   // no list: the patient alone
        setRows(listRowsOf(m_db, {code}));
        return;
    }
    reload();
    if (m_paged || rowOf(code) >= 0) return;
    Rows rows = heldRows();
    // Adds nothing when the database has no row for the code.
    for (const Row& r : listRowsOf(m_db, {code})) rows.push_back(r);
    m_full.clear();
    resetRows(std::move(rows));
}

void PatientListModel::forget(qint64 code) {
    if (m_paged || rowOf(code) < 0) return;
    Rows rows;
    for (const Row& r : heldRows())
        if (r.integer("code_bimar") != code) rows.push_back(r);
    m_full.clear();
    resetRows(std::move(rows));
}

void PatientListModel::renameCode(qint64 from, qint64 to) {
    if (m_paged) return;
    for (Row& r : heldRowsForChange())
        if (r.integer("code_bimar") == from) r.set("code_bimar", to);
    // Cached records still carry the old code.
    m_full.clear();
}

// The pointer holds until m_full is next emptied, by a reload or a sort for instance, so callers
// should not keep it across those.
const PatientRecord* PatientListModel::record(int row) const {
    if (row < 0 || row >= int(heldRows().size())) return nullptr;
    auto it = m_full.find(row);
    if (it == m_full.end()) {
        const Row& listed = heldRows()[size_t(row)];
        PatientRecord full = load(m_db, listed.integer("code_bimar"));
        // Deleted by another workstation since the list was read: what the list holds.
        if (!full.has("code_bimar")) full = PatientRecord::fromRow(listed);
        it = m_full.emplace(row, std::move(full)).first;
    }
    return &it->second;
}

PatientFilter PatientListModel::scope() const {
    if (m_open && m_paged) return m_filter;
    PatientFilter f;
    if (!m_open || heldRows().empty()) {
        // An open list without rows counts as impossible too, so an empty list never widens to all
        // patients.
        f.impossible = true;
        f.where.add("1=0");
        return f;
    }
    QList<qint64> codes;
    for (const Row& r : heldRows()) codes << r.integer("code_bimar");
    f.where.in("code_bimar", codes);
    return f;
}

std::vector<qint64> PatientListModel::listedCodes() const {
    std::vector<qint64> codes;
    if (m_paged && canFetchMore({})) {
        // The grid holds only the pages read so far: the rest in the filter's order.
        return matchingCodes(m_db, m_filter);
    }
    // Here the held rows are the complete list, so the codes follow the order on screen, a title
    // sort included.
    for (const Row& r : heldRows()) codes.push_back(r.integer("code_bimar"));
    return codes;
}

// Searches only the rows read so far; for a filter's list, -1 can also mean not loaded yet, which
// reach settles.
int PatientListModel::rowOf(qint64 code) const {
    for (int i = 0; i < int(heldRows().size()); ++i)
        if (heldRows()[size_t(i)].integer("code_bimar") == code) return i;
    return -1;
}

int PatientListModel::reach(qint64 code) {
    if (const int r = rowOf(code); r >= 0 || !m_paged || !canFetchMore({})) return r;
    // Only a patient the filter holds is read on to: one gone or outside it reads nothing.
    PatientFilter one = m_filter;
    one.where.equal("code_bimar", code);
    // Separate count criteria, when the filter has them, must be narrowed to the patient as well.
    if (!one.countWhere.isEmpty()) one.countWhere.equal("code_bimar", code);
    if (countMatches(m_db, one, 1) == 0) return -1;
    // With 200 rows held and the patient at row 450, two more pages bring the list to 600 and he
    // is found.
    while (canFetchMore({})) {
        fetchMore({});
        if (const int r = rowOf(code); r >= 0) return r;
    }
    // Reached if the patient was counted but did not turn up in the pages read afterwards.
    return -1;
}

std::optional<qint64> PatientListModel::codeAt(int row) const {
    if (row < 0 || row >= int(heldRows().size())) return std::nullopt;
    return heldRows()[size_t(row)].integer("code_bimar");
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const {
    // Other roles come back empty, even where the base class would answer them.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return clinic::PagedListModel::data(index, role);
}

QVariant PatientListModel::displayValue(const Row& r, int at) const {
    const QString& f = m_cols[size_t(at)].field;
    const Column* c = column(f);
    // The column's kind is tested before the lookups, so a money or flag field keeps its own
    // format even if a lookup was added for it.
    if (c && c->kind == Kind::Money) return Money::fromVariant(r.value(f)).toDisplayText();
    if (c && c->kind == Kind::Flag) {
        if (!r.flag(f)) return QString();
        return (f == "bad_ghol" || f == "bad_hesab") ? QStringLiteral("*") : QStringLiteral("+");
    }
    if (m_lookups.contains(f)) return text(r, f);
    return r.value(f);
}

void PatientListModel::addLookup(const QString& field, const QString& codeField, const QString& table,
                                 const QString& codeCol, const QString& nameCol) {
    Lookup l;
    // Names are copied now, so later changes in the table show only after another call, which
    // replaces the field's lookup. If a code occurs twice, the last name wins.
    l.codeField = codeField;
    // Table and column names are the program's own.
    for (const CodeName& c : codeNames(m_db, table, codeCol, nameCol)) l.names.insert(c.code, c.name);
    m_lookups.insert(field, l);
}

QString PatientListModel::text(const Row& r, const QString& field) const {
    const auto it = m_lookups.constFind(field);
    // A code without a name gives an empty text, not the number.
    if (it != m_lookups.constEnd()) return it->names.value(r.integer(it->codeField));
    return r.text(field);
}

// Reads further pages first, until the filter is exhausted or at least 5000 rows are held; at 200
// a page that is 25 pages.
void PatientListModel::sort(int col, Qt::SortOrder order) {
    if (col < 0 || col >= int(m_cols.size())) return;
    // In memory, over the rows loaded; Persian names by the Persian collation.
    while (canFetchMore({}) && heldRows().size() < 5000) fetchMore({});
    const QString f = m_cols[size_t(col)].field;
    QCollator coll(QLocale(QLocale::Persian, QLocale::Iran));
    // Digits inside a text compare as numbers, so 2 comes before 10.
    coll.setNumericMode(true);
    m_full.clear();
    setSortedColumn(col, order == Qt::AscendingOrder);   // the sorted title is bold
    // Amounts and numbers by value (PostgreSQL's doubles read "4e+05" as text), names by the
    // Persian collation.
    if (!m_lookups.contains(f) && clinic::ui::titleKindOf(heldRows(), f) == clinic::ui::TitleKind::Number) {
        sortHeld([&](const Row& r) { return r.value(f); },
                 [](const QVariant& a, const QVariant& b) {
                     using clinic::ui::TitleKey, clinic::ui::TitleKind;
                     return TitleKey(a, TitleKind::Number) < TitleKey(b, TitleKind::Number);
                 },
                 order == Qt::AscendingOrder);
    } else {
        // Sorts by the text from the lookup, so a code column is ordered by the names it shows and
        // not by its codes.
        sortHeld([&](const Row& r) { return QVariant(text(r, f)); },
                 [&](const QVariant& a, const QVariant& b) { return coll.compare(a.toString(), b.toString()) < 0; },
                 order == Qt::AscendingOrder);
    }
    emit sorted();
}

}  // namespace clinic::patients
