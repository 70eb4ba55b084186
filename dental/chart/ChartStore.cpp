/*
 * Reads and writes a patient's chart, a note row plus its mark rows found by patient, doctor and
 * date, and answers the list tab's searches. create() writes a new chart, load() reads one into a
 * Chart, and the save and lock methods take that Chart's ids and versions back to detect a change
 * made elsewhere. Row data follows one column list, rowDataColumns(): rowSelect() builds its
 * statement from it, rowOf() reads the result by position and rowValue() finds a field by column
 * name, so the three must change together. The free functions at the end decide rights, adulthood
 * and captions without the database.
 */
#include "dental/chart/ChartStore.h"
#include "core/text/Digits.h"
#include "core/date/FaDate.h"
#include "core/db/CodeNames.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/db/Stamp.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QRegularExpression>

namespace clinic::dental::chart {

// Lock flag, stamps and version are left out, so a row that was only locked or saved again with
// the same marks does not count as different.
bool marksDiffer(const ChartRow& a, const ChartRow& b) {
    return a.cells != b.cells || a.extra != b.extra || a.primary != b.primary;
}

namespace {

// The three placeholders are bound by keyParams(), so the two must keep the same order.
const QString KeyWhere = QStringLiteral(" WHERE code_bimar=? AND code_pezeshk=? AND tarikh=?");

QVariantList keyParams(const ChartKey& k) { return {k.patient, k.doctor, k.date}; }

// A null that still carries the int type, for columns where NULL has a meaning of its own.
QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }

// The columns of a row the window changes, in table order.
const QStringList& rowDataColumns() {
    // Built once, on first use: 32 teeth, 4 extra teeth, 20 primary flags and the lock flag, 57
    // columns in all.
    static const QStringList cols = [] {
        QStringList c;
        for (int t : teeth()) c << toothColumn(t);
        for (int q = 1; q <= 4; ++q) c << extraColumn(q);
        for (int t : primaryTeeth()) c << primaryColumn(t);
        c << QStringLiteral("editable");
        return c;
    }();
    return cols;
}

// The stamps and the version close both statements, in this order.
const QString StampColumns = QStringLiteral("insert_time, insert_user, edit_time, edit_user, row_version");

const QString& rowSelect() {
    // The result has 64 columns: id and kind at 0 and 1, the 57 data columns at 2 to 58, the
    // stamps at 59 to 62 and the version at 63.
    static const QString sql = "SELECT id, code_tarhe_dandan, " + rowDataColumns().join(", ") + ", " + StampColumns +
                               " FROM tarhe_dandan";
    return sql;
}

// Turns a column name back into the field it stands for: "d14c" is the primary flag of tooth 14,
// "d19" the extra tooth of quadrant 1 and "d16" the cell of tooth 16.
QVariant rowValue(const ChartRow& r, const QString& column) {
    // Tested first because this name holds no tooth number: the parsing below would yield 0 and
    // report an unplanned cell.
    if (column == QLatin1String("editable")) return r.editable ? 1 : 0;
    const int n = column.mid(1, 2).toInt();
    if (column.endsWith(QLatin1Char('c'))) return r.isPrimary(n) ? 1 : 0;
    // Position 9 is no tooth, so 29 goes to extra[1] and never reaches cell(), which would answer
    // not planned for it.
    if (n % 10 == 9) {
        const auto& e = r.extra[n / 10 - 1];
        return e ? QVariant(*e) : nullInt();
    }
    return cellValue(r.cell(n));
}

// The stamps of a row whose statement ends in StampColumns: by position, as each row of a
// chart is turned into its fields.
Stamps stampsOf(const Row& row) {
    // Counted from the end, so one function serves statements of different width: the note's 9
    // columns give 4, a chart row's 64 give 59.
    const int at = row.count() - 5;
    return {dateTimeOf(row.at(at)), row.at(at + 1).toLongLong(), dateTimeOf(row.at(at + 2)), row.at(at + 3).toLongLong()};
}
qint64 versionOf(const Row& row) { return row.at(row.count() - 1).toLongLong(); }

// A row read by rowSelect(): its values by position, in the statement's order.
ChartRow rowOf(const Row& row) {
    ChartRow r;
    r.exists = true;
    r.id = row.at(0).toLongLong();
    r.kind = int(row.at(1).toLongLong());
    // One running index walks the columns, so these loops must stay in the order of
    // rowDataColumns().
    int at = 2;
    for (int i = 0; i < ToothCount; ++i) r.cells[size_t(i)] = cellFromValue(row.at(at++));
    for (int q = 0; q < 4; ++q) {
        const QVariant& v = row.at(at++);
        // NULL leaves the optional empty, which keeps "no value" apart from a stored 0.
        if (!v.isNull()) r.extra[size_t(q)] = v.toInt();
    }
    for (int i = 0; i < PrimaryCount; ++i) r.primary[size_t(i)] = row.at(at++).toLongLong() != 0;
    r.editable = row.at(at).toLongLong() != 0;
    r.stamps = stampsOf(row);
    r.version = versionOf(row);
    return r;
}

// A row the chart lacks: the window shows its cells done and no command creates it.
ChartRow missingRow(int kind) {
    // exists stays false, and that is what makes saveRow() and setEditable() pass over this row.
    ChartRow r;
    r.kind = kind;
    r.cells.fill(Cell::Done);
    r.editable = false;
    return r;
}

// The pattern fixes the form and the calendar class then checks the day itself. Anything thrown
// while parsing counts as no date, so callers get a plain yes or no.
bool isDateText(const QString& s) {
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    if (!shape.match(s).hasMatch()) return false;
    try {
        return TFaDate(s).isValidDate();
    } catch (...) {
        return false;
    }
}

// Takes the first column of each row, so the statements passed here must select the code first.
std::vector<qint64> codes(const Rows& rows) {
    std::vector<qint64> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(r.at(0).toLongLong());
    return out;
}

}  // namespace

Cell cellFromValue(const QVariant& v) {
    // NULL must be caught before the number is read, since toLongLong() would turn it into 0 and a
    // done tooth would come back as not planned.
    if (!v.isValid() || v.isNull()) return Cell::Done;
    return v.toLongLong() != 0 ? Cell::Planned : Cell::NotPlanned;
}

QVariant cellValue(Cell c) {
    switch (c) {
    case Cell::NotPlanned: return 0;
    case Cell::Planned: return 1;
    case Cell::Done: break;
    }
    return nullInt();
}

Cell ChartRow::cell(int tooth) const {
    // toothIndex() gives -1 for a number that is no tooth, so the sign is tested before the array
    // is touched.
    const int i = toothIndex(tooth);
    return i < 0 ? Cell::NotPlanned : cells[i];
}

void ChartRow::setCell(int tooth, Cell c) {
    const int i = toothIndex(tooth);
    if (i >= 0) cells[i] = c;
}

bool ChartRow::isPrimary(int tooth) const {
    const int i = primaryIndex(tooth);
    return i >= 0 && primary[i];
}

void ChartRow::setPrimary(int tooth, bool p) {
    const int i = primaryIndex(tooth);
    if (i >= 0) primary[i] = p;
}

ChartStore::ChartStore(Database& db, AppState& state) : m_db(db), m_state(state) {}

std::vector<Kind> ChartStore::kinds() {
    std::vector<Kind> out;
    for (const CodeName& k : codeNames(m_db, "tarhe_dandan_itm", "code_tarhe_dandan", "name_tarhe_dandan"))
        out.push_back({int(k.code), k.name});
    return out;
}

// Looks at the mark rows alone: a note that load() wrote by itself does not count as a chart, and
// create() can still go ahead.
bool ChartStore::exists(const ChartKey& key) {
    return m_db.first("SELECT id FROM tarhe_dandan" + KeyWhere + " LIMIT 1", keyParams(key)).has("id");
}

bool ChartStore::create(const ChartKey& key, bool adult) {
    try {
        // The check, the removal of a stray note and the inserts share one transaction, so a
        // failure part way leaves no chart with only some of its rows.
        Transaction tx(m_db);
        if (exists(key)) return false;
        const QDateTime now = Clock::now();
        const qint64 user = m_state.Program_Code_User;
        // A note row left without rows is replaced, never doubled.
        m_db.exec("DELETE FROM tarhe_dandan_sharh" + KeyWhere, keyParams(key));
        m_db.exec("INSERT INTO tarhe_dandan_sharh (code_bimar, code_pezeshk, tarikh, editable, Adult, insert_time, "
                  "insert_user, edit_time, edit_user) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
                  keyParams(key) + QVariantList{adult ? 1 : 0, now, user, now, user});

        QStringList cols{"code_bimar", "code_pezeshk", "tarikh", "code_tarhe_dandan", "editable", "insert_time",
                         "insert_user"};
        // These values follow the key and the kind, so their order must match the columns from
        // "editable" on. Both lists grow together in the loops below: 7 + 32 + 20 = 59 columns
        // against 3 + 1 + 55 values.
        QVariantList fixed{1, now, user};
        for (int t : teeth()) {
            cols << toothColumn(t);
            fixed << 0;
        }
        for (int t : primaryTeeth()) {
            cols << primaryColumn(t);
            fixed << (adult ? 0 : 1);
        }
        const QString sql =
            "INSERT INTO tarhe_dandan (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")";
        // Row 0 is no treatment kind and is not taken from the kinds table, so it is put in by
        // hand.
        QList<int> rowKinds{0};
        for (const Kind& k : kinds()) rowKinds << k.code;
        for (int kind : rowKinds) m_db.exec(sql, keyParams(key) + QVariantList{kind} + fixed);
        tx.commit();
        return true;
    } catch (const DbError&) {
        // Another workstation wrote the same chart between our check and our rows: the
        // unique keys refused ours, and the chart it wrote is the one to open.
        if (exists(key)) return false;
        // The chart still has no rows, so the failure was not a lost race and the caller must hear
        // of it.
        throw;
    }
}

// Brings the note first, writing it if needed, then lays the stored rows over seven placeholders,
// so every entry of the array is filled whatever the table holds.
Chart ChartStore::load(const ChartKey& key, const std::function<bool()>& adultIfMissing) {
    Chart c;
    c.key = key;
    const QString noteSql = "SELECT id, sharh, editable, Adult, " + StampColumns + " FROM tarhe_dandan_sharh" + KeyWhere;
    Row note = m_db.first(noteSql, keyParams(key));
    if (note.isEmpty()) {
        // The callback runs only when the note is missing, so a chart that has one raises no
        // question. Without a callback the chart is taken as an adult's.
        const bool adult = adultIfMissing ? adultIfMissing() : true;
        const QDateTime now = Clock::now();
        const qint64 user = m_state.Program_Code_User;
        try {
            m_db.exec("INSERT INTO tarhe_dandan_sharh (code_bimar, code_pezeshk, tarikh, editable, Adult, insert_time, "
                      "insert_user, edit_time, edit_user) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
                      keyParams(key) + QVariantList{adult ? 1 : 0, now, user, now, user});
        } catch (const DbError&) {
            // Written meanwhile by another workstation: read theirs below.
        }
        // Read back even after our own insert succeeded, because the id and the version are needed
        // for later saves.
        note = m_db.first(noteSql, keyParams(key));
        if (note.isEmpty()) throw DbError(QStringLiteral("tarhe_dandan_sharh"), noteSql);
    }
    c.note.exists = true;
    c.note.id = note.at(0).toLongLong();
    c.note.sharh = note.at(1).toString();
    c.note.editable = note.at(2).toLongLong() != 0;
    c.note.adult = note.at(3).toLongLong() != 0;
    c.note.stamps = stampsOf(note);
    c.note.version = versionOf(note);

    // Placeholders go in first; rows found below replace them, and a kind with no stored row stays
    // shown as done.
    for (int r = 0; r < RowCount; ++r) c.rows[r] = missingRow(r);
    for (const Row& row : m_db.rows(rowSelect() + KeyWhere + " AND code_tarhe_dandan BETWEEN 0 AND 6",
                                    keyParams(key))) {
        // The statement's range 0 to 6 keeps the kind a valid index into the seven rows.
        ChartRow cr = rowOf(row);
        c.rows[cr.kind] = cr;
    }
    return c;
}

// The version and stamps in memory move only when the update returns a new version. After an empty
// result or an exception they still describe the row as it was read.
void ChartStore::postEdit(rowversion::Edit& e, Stamps& stamps, qint64& version) {
    const QDateTime t = Clock::now();
    e.stamps = {{"edit_time", t}, {"edit_user", m_state.Program_Code_User}};
    if (const auto v = rowversion::update(m_db, e)) {
        version = *v;
        stamps.editTime = t;
        stamps.editUser = m_state.Program_Code_User;
    }
}

// The row is addressed by its id, so the key is not used. Both readings are compared column by
// column: tooth 16 going from not planned to planned gives one change, d16 from 0 to 1.
void ChartStore::saveRow(const ChartKey&, const ChartRow& read, ChartRow& now) {
    if (!read.exists) return;
    rowversion::Edit e;
    // The version comes from the row as read, since that is the state the edit was based on.
    e.row = {"tarhe_dandan", "id", read.id, read.version};
    e.changes = rowversion::changed(
        rowDataColumns(), [&](const QString& c) { return rowValue(read, c); },
        [&](const QString& c) { return rowValue(now, c); });
    postEdit(e, now.stamps, now.version);
}

void ChartStore::saveNote(const ChartNote& read, ChartNote& now) {
    if (!read.exists) return;
    rowversion::Edit e;
    e.row = {"tarhe_dandan_sharh", "id", read.id, read.version};
    // Only the text is posted from here; a changed adult or lock flag in the note is not written.
    if (read.sharh != now.sharh) e.changes.push_back({"sharh", now.sharh});
    postEdit(e, now.stamps, now.version);
}

void ChartStore::setEditable(Chart& chart, bool editable) {
    const QDateTime t = Clock::now();
    const qint64 user = m_state.Program_Code_User;
    const rowversion::Changes stamps{{"edit_time", t}, {"edit_user", user}};
    const int flag = editable ? 1 : 0;
    // The work is done on a copy. If a row turns out stale, the exception leaves the caller's
    // chart with its old flags and versions, matching a transaction that was not committed.
    Chart after = chart;
    {
        Transaction tx(m_db);
        // The flag is written whatever it held, so each write checks its row's version.
        if (chart.note.exists)
            after.note.version = *rowversion::update(
                m_db, {{"tarhe_dandan_sharh", "id", chart.note.id, chart.note.version}, {{"editable", flag}}, stamps, {}});
        for (ChartRow& r : after.rows)
            if (r.exists)
                r.version = *rowversion::update(m_db, {{"tarhe_dandan", "id", r.id, r.version}, {{"editable", flag}}, stamps, {}});
        tx.commit();
    }
    // Flags and stamps follow once the commit has succeeded, with the same time and user that were
    // written to the tables.
    after.note.editable = editable;
    after.note.stamps.editTime = t;
    after.note.stamps.editUser = user;
    for (ChartRow& r : after.rows)
        if (r.exists) {
            r.editable = editable;
            r.stamps.editTime = t;
            r.stamps.editUser = user;
        }
    chart = after;
}

int ChartStore::remove(const ChartKey& key) {
    Transaction tx(m_db);
    m_db.execute("DELETE FROM tarhe_dandan" + KeyWhere, keyParams(key));
    // Only this count is returned, so the result is 0 for a chart that had rows but no note.
    const int notes = m_db.execute("DELETE FROM tarhe_dandan_sharh" + KeyWhere, keyParams(key));
    tx.commit();
    return notes;
}

// The filter names one patient, so the list holds that code or is empty: it serves as a test that
// the patient has a chart.
std::vector<qint64> ChartStore::patientsWithCharts(qint64 patient) {
    return codes(m_db.rows("SELECT code_bimar FROM tarhe_dandan WHERE code_bimar=? GROUP BY code_bimar", {patient}));
}

std::vector<qint64> ChartStore::doctorsOf(qint64 patient) {
    return codes(m_db.rows("SELECT code_pezeshk FROM tarhe_dandan WHERE code_bimar=? GROUP BY code_pezeshk "
                           "ORDER BY code_pezeshk",
                           {patient}));
}

// Several rows share one date, and grouping lists it once. In the yyyy/mm/dd form text order is
// also day order.
QStringList ChartStore::datesOf(qint64 patient, qint64 doctor) {
    Conditions c;
    c.equal("code_bimar", patient);
    if (doctor != 0) c.equal("code_pezeshk", doctor);
    QStringList out;
    for (const Row& r : m_db.rows("SELECT tarikh FROM tarhe_dandan" + c.where() + " GROUP BY tarikh ORDER BY tarikh DESC",
                                  c.values()))
        out << r.text("tarikh");
    return out;
}

// Fills the caller's conditions as it builds the text, so it must run before their values are
// read. It sets no order, which lets searchNamed() wrap the statement as a subquery.
QString ChartStore::searchSql(const ChartSearch& s, Conditions& where) {
    const auto code = [&](const QString& text, const char* column) {
        // A blank field adds no condition. "12" in Persian digits becomes 12, while "12a" fails
        // the conversion and is refused.
        const QString t = text.trimmed();
        if (t.isEmpty()) return;
        bool ok = false;
        const qint64 v = toLatinDigits(t).toLongLong(&ok);
        if (!ok) throw SearchRefused(QStringLiteral(" کد وارد شده عدد نیست  "));
        where.equal(QLatin1String(column), v);
    };
    code(s.patient, "code_bimar");
    code(s.doctor, "code_pezeshk");
    // A bound in Persian or Arabic-Indic digits is the same day; its form is still checked.
    const QString from = toLatinDigits(s.dateFrom).trimmed(), to = toLatinDigits(s.dateTo).trimmed();
    for (const QString& d : {from, to})
        if (!d.isEmpty() && !isDateText(d)) throw SearchRefused(QStringLiteral(" تاریخ نادرست است  "));
    where.exactOrBetween("tarikh", from, to);
    return "SELECT code_bimar FROM tarhe_dandan" + where.where() + " GROUP BY code_bimar";
}

std::vector<qint64> ChartStore::search(const ChartSearch& s) {
    Conditions where;
    // Built in a statement of its own: inside the call below, where.values() could be evaluated
    // before the conditions are filled.
    const QString sql = searchSql(s, where);
    return codes(m_db.rows(sql + " ORDER BY code_bimar DESC", where.values()));
}

std::vector<std::pair<qint64, QString>> ChartStore::searchNamed(const ChartSearch& s) {
    Conditions where;
    // The left join keeps a patient who has a chart but no bimaran row; an inner join would drop
    // that code from the list.
    const QString sql = "SELECT f.code_bimar, b.name, b.famil FROM (" + searchSql(s, where) +
                        ") f LEFT JOIN bimaran b ON b.code_bimar=f.code_bimar ORDER BY f.code_bimar DESC";
    std::vector<std::pair<qint64, QString>> out;
    for (const Row& r : m_db.rows(sql, where.values()))
        out.emplace_back(r.integer("code_bimar"), (r.text("name").trimmed() + ' ' + r.text("famil").trimmed()).trimmed());
    return out;
}

QString ChartStore::patientName(qint64 patient) {
    const Row r = m_db.first("SELECT name, famil FROM bimaran WHERE code_bimar=?", {patient});
    // The outer trim removes the joining space when one of the two names is empty.
    return (r.text("name").trimmed() + ' ' + r.text("famil").trimmed()).trimmed();
}

QString ChartStore::doctorName(qint64 doctor) {
    return Name_Pezeshk_With_Code(m_db, doctor).trimmed();
}

std::vector<std::pair<qint64, QString>> ChartStore::activeDoctors() {
    std::vector<std::pair<qint64, QString>> out;
    // The code as second sort key gives doctors of the same name a fixed order.
    for (const CodeName& d : codeNames(m_db, "pezeshkan", "code_pezeshk", "name_pezeshk", Conditions().equal("active", 1),
                                       "name_pezeshk, code_pezeshk"))
        out.emplace_back(d.code, d.name.trimmed());
    return out;
}

int ChartStore::patientAge(qint64 patient) {
    return m_db.scalar("SELECT sen FROM bimaran WHERE code_bimar=?", {patient}, 0).toInt();
}

// Text that is no number also reads as 0, and with that limit isAdult() takes any age from 0 up as
// adult without asking.
int ChartStore::childrenAge() { return settingText(m_db, "settinga", "children_age", "0").toInt(); }

bool canEditChart(const AppState& state, qint64 insertUser) {
    return (insertUser == state.Program_Code_User && state.right("ab_edit_tarhe_darman"))
        || state.right("ab_edit_tarhe_darman_user");
}

// The owner is the user who inserted this row, not the note. A locked row stays closed even to a
// user who may edit any chart.
bool openAfterLoad(const AppState& state, const ChartRow& row) {
    return row.exists && row.editable && canEditChart(state, row.stamps.insertUser);
}

// With a limit of 12, age 12 is an adult at once; age 8 asks, and yes makes a child. With no
// question to ask, the answer is adult.
bool isAdult(int age, int childrenAge, const std::function<bool()>& askIsChild) {
    if (age >= childrenAge) return true;
    return !(askIsChild && askIsChild());
}

std::array<QString, ToothCount> chartCaptions(bool adult) {
    // Indexed like ChartRow::cells. On a child's chart entry 0 (tooth 11) is "A" and entry 5
    // (tooth 16) is "6".
    std::array<QString, ToothCount> out;
    for (int i = 0; i < ToothCount; ++i) out[i] = chartCaption(teeth()[i], adult);
    return out;
}

}  // namespace clinic::dental::chart
