/*
 * Builds the SELECT behind the appointment book's list and turns its result rows into BookRow
 * values, together with the calendar, the doctor lists and the counters shown around that list.
 * The day list and the treatment plan only assemble Conditions and an order, then hand over to
 * readBookRows, which joins names, adds light or full patient figures and maps rows through
 * rowFrom. After loading, a cell is reached by column name through one table of getters, which
 * bookValue reads and sortBookRows uses for its comparisons. No rows are kept between calls; the
 * one lasting object is the getter table.
 */
#include "appointments/book/BookList.h"
#include "accounts/balance/PatientBalance.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace clinic::appointments {

namespace {

// The names beside the codes come by joins in the same statement, so a list of a month
// is one round trip however many names it shows.
const char* kJoins =
    " FROM vaght_dehi v"
    " LEFT JOIN pezeshkan p ON p.code_pezeshk = v.code_pezeshk"
    " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar"
    " LEFT JOIN bimeha bb ON bb.code_bimeh = b.code_bimeh"
    " LEFT JOIN darmanha d ON d.code_darman = v.code_darman"
    " LEFT JOIN bakhshha k ON k.code_bakhsh = v.code_bakhsh"
    " LEFT JOIN unitha u ON u.code_unit = v.code_unit"
    " LEFT JOIN week w ON w.code_week = v.code_week"
    " LEFT JOIN users ui ON ui.code_user = v.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user = v.code_user_edit"
    " LEFT JOIN bimeha bm ON bm.code_bimeh = v.code_bimeh"
    " WHERE 1 = 1";

// Ends in a comma, so one of the two figure strings must follow directly. The patient's date and
// insurer code get aliases of their own because v.* already brings a tarikh and a code_bimeh of
// the slot. Two insurer names come out: name_bimeh_bimar through the patient's record, name_bimeh
// through the slot's own code. COALESCE keeps a patient with only one of the two names from losing
// both, since joining text with NULL gives NULL; TRIM then removes the spare space.
const char* kNames =
    "SELECT v.*, p.name_pezeshk,"
    " TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar,"
    " b.tel AS tel_bimar, b.Mobil AS mobil_bimar, b.bimari_khas, b.elat_morajeh,"
    " b.tarikh AS tarikh_tashkil_parvandeh, b.shsh, b.code_bimeh AS code_bimeh_bimar,"
    " bb.name_bimeh AS name_bimeh_bimar, d.name_darman, k.name_bakhsh, u.name_unit, w.name_week,"
    " ui.name_user AS name_user_insert, ue.name_user AS name_user_edit, bm.name_bimeh AS name_bimeh,";

// Carries the same four aliases as the full figures, so rowFrom reads either statement unchanged.
// Unlike the full string it holds no placeholder, so nothing may be bound for it.
const char* kLightFigures = " 0 AS tedad_nobat, 0 AS tedad_morajeat, '0' AS sh_kargozini, 0 AS bedhi";

// The patient's visit lines are read through the (code_bimar, tarikh, ..., r_bed, r_bes)
// index of morajeat, and future slots through the (code_bimar, tarikh) index of vaght_dehi.
const char* kFullFigures =
    " (SELECT COUNT(*) FROM vaght_dehi x WHERE x.code_bimar = v.code_bimar AND x.tarikh >= ?) AS tedad_nobat,"
    " (SELECT COUNT(DISTINCT m.tarikh) FROM morajeat m WHERE m.code_bimar = v.code_bimar) AS tedad_morajeat,"
    " b.sh_kargozini AS sh_kargozini,"
    " (SELECT SUM(m.r_bed) - SUM(m.r_bes) FROM morajeat m WHERE m.code_bimar = v.code_bimar)";

// Reads columns by name, so an alias renamed in the SELECT strings must be renamed here too. The
// slot's own columns come from v.* through slotFromRow; the rest are joined names, which are NULL
// when a left join finds no partner, as for the patient of a free slot.
BookRow rowFrom(const Row& r) {
    BookRow b;
    b.slot = slotFromRow(r);
    b.name_pezeshk = r.text("name_pezeshk");
    b.name_bimar = r.text("name_bimar");
    b.tel_bimar = r.text("tel_bimar");
    b.mobil_bimar = r.text("mobil_bimar");
    b.bimari_khas = r.text("bimari_khas");
    b.elat_morajeh = r.text("elat_morajeh");
    b.tarikh_tashkil_parvandeh = r.text("tarikh_tashkil_parvandeh");
    b.shsh = r.text("shsh");
    b.code_bimeh_bimar = r.integer("code_bimeh_bimar");
    b.name_bimeh_bimar = r.text("name_bimeh_bimar");
    b.name_darman = r.text("name_darman");
    b.name_bakhsh = r.text("name_bakhsh");
    b.name_unit = r.text("name_unit");
    b.name_week = r.text("name_week");
    b.name_user_insert = r.text("name_user_insert");
    b.name_user_edit = r.text("name_user_edit");
    b.name_bimeh = r.text("name_bimeh");
    b.tedad_nobat = r.integer("tedad_nobat");
    b.tedad_morajeat = r.integer("tedad_morajeat");
    b.sh_kargozini = r.text("sh_kargozini");
    b.bedhi = Money::fromVariant(r.value("bedhi"));
    return b;
}

// Turns code 0, meaning no code, into a null variant. The comparison in sortBookRows relies on
// this to group rows without a code before the others in ascending order.
QVariant code(qint64 c) { return c == 0 ? QVariant() : QVariant(c); }

using Getter = std::function<QVariant(const BookRow&)>;
// Built once on the first call and shared afterwards. The keys are the column names callers pass
// to bookValue; a column missing here raises no error, it just yields a null value for every row.
const QHash<QString, Getter>& getters() {
    static const QHash<QString, Getter> g = {
        {"id", [](const BookRow& r) { return QVariant(r.slot.id); }},
        {"tarikh", [](const BookRow& r) { return QVariant(r.slot.tarikh); }},
        {"code_pezeshk", [](const BookRow& r) { return code(r.slot.code_pezeshk); }},
        {"name_pezeshk", [](const BookRow& r) { return QVariant(r.name_pezeshk); }},
        {"lock", [](const BookRow& r) { return QVariant(r.slot.lock); }},
        {"saat", [](const BookRow& r) { return QVariant(r.slot.saat); }},
        {"code_nobat", [](const BookRow& r) { return code(r.slot.code_nobat); }},
        {"meghdar", [](const BookRow& r) { return QVariant(r.slot.meghdar); }},
        {"code_bimar", [](const BookRow& r) { return code(r.slot.code_bimar); }},
        {"name_bimar", [](const BookRow& r) { return QVariant(r.name_bimar); }},
        {"sh_kargozini", [](const BookRow& r) { return QVariant(r.sh_kargozini); }},
        {"shsh", [](const BookRow& r) { return QVariant(r.shsh); }},
        {"name_bimeh_bimar", [](const BookRow& r) { return QVariant(r.name_bimeh_bimar); }},
        {"time_come", [](const BookRow& r) { return QVariant(r.slot.time_come); }},
        {"time_out", [](const BookRow& r) { return QVariant(r.slot.time_out); }},
        {"time_in", [](const BookRow& r) { return r.slot.time_in ? QVariant(*r.slot.time_in) : QVariant(); }},
        {"tel_bimar", [](const BookRow& r) { return QVariant(r.tel_bimar); }},
        {"mobil_bimar", [](const BookRow& r) { return QVariant(r.mobil_bimar); }},
        {"sharh", [](const BookRow& r) { return QVariant(r.slot.sharh); }},
        {"name_darman", [](const BookRow& r) { return QVariant(r.name_darman); }},
        {"code_darman", [](const BookRow& r) { return code(r.slot.code_darman); }},
        {"done", [](const BookRow& r) { return QVariant(r.slot.done); }},
        {"takhir", [](const BookRow& r) { return QVariant(r.slot.takhir); }},
        {"entezar", [](const BookRow& r) { return QVariant(r.slot.entezar); }},
        {"canceli", [](const BookRow& r) { return QVariant(r.slot.canceli); }},
        {"not_come", [](const BookRow& r) { return QVariant(r.slot.not_come); }},
        {"bimari_khas", [](const BookRow& r) { return QVariant(r.bimari_khas); }},
        {"bedhi", [](const BookRow& r) { return QVariant(r.bedhi.toDisplayText()); }},
        {"tarikh_tashkil_parvandeh", [](const BookRow& r) { return QVariant(r.tarikh_tashkil_parvandeh); }},
        {"code_bakhsh", [](const BookRow& r) { return code(r.slot.code_bakhsh); }},
        {"name_bakhsh", [](const BookRow& r) { return QVariant(r.name_bakhsh); }},
        {"code_unit", [](const BookRow& r) { return code(r.slot.code_unit); }},
        {"name_unit", [](const BookRow& r) { return QVariant(r.name_unit); }},
        {"code_week", [](const BookRow& r) { return QVariant(r.slot.code_week); }},
        {"name_week", [](const BookRow& r) { return QVariant(r.name_week); }},
        {"code_user_insert", [](const BookRow& r) { return code(r.slot.code_user_insert); }},
        {"name_user_insert", [](const BookRow& r) { return QVariant(r.name_user_insert); }},
        {"insert_time", [](const BookRow& r) { return QVariant(r.slot.insert_time); }},
        {"code_user_edit", [](const BookRow& r) { return code(r.slot.code_user_edit); }},
        {"name_user_edit", [](const BookRow& r) { return QVariant(r.name_user_edit); }},
        {"edit_time", [](const BookRow& r) { return QVariant(r.slot.edit_time); }},
        {"code_bimeh", [](const BookRow& r) { return code(r.slot.code_bimeh); }},
        {"name_bimeh", [](const BookRow& r) { return QVariant(r.name_bimeh); }},
        {"code_morajeh", [](const BookRow& r) { return code(r.slot.code_morajeh); }},
        {"elat_morajeh", [](const BookRow& r) { return QVariant(r.elat_morajeh); }},
        {"tedad_nobat", [](const BookRow& r) { return QVariant(r.tedad_nobat); }},
        {"tedad_morajeat", [](const BookRow& r) { return QVariant(r.tedad_morajeat); }},
    };
    return g;
}

// The statement must return code_pezeshk and name_pezeshk under those names; the order of its rows
// is kept.
std::vector<BookDoctor> readDoctors(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<BookDoctor> out;
    for (const Row& r : db.rows(sql, params)) out.push_back({r.integer("code_pezeshk"), r.text("name_pezeshk")});
    return out;
}

}  // namespace

// The filter is appended behind the "WHERE 1 = 1" that closes the joins. orderBy goes into the
// statement as plain text, not as a bound value, so callers pass fixed column lists using the
// aliases of the joins.
std::vector<BookRow> readBookRows(Database& db, const AppState& state, const Conditions& where, Figures figures,
                                  const QString& orderBy) {
    QVariantList params;
    QString sql = kNames;
    if (figures == Figures::Full) {
        // The balance is the accounts' rule: a whole pharmacy sheet counts as the sheet.
        sql += kFullFigures + (" + " + accounts::wholeSheetsCorrection("v.code_bimar") + " AS bedhi");
        // Placeholders are bound by position. The full figures have theirs in the select list,
        // ahead of the filter, so the working date has to go in before where.values() is added
        // below.
        params << state.Program_Tarikh;
    } else {
        sql += kLightFigures;
    }
    sql += kJoins + where.andClause() + " ORDER BY " + orderBy;
    params += where.values();
    const Rows rows = db.rows(sql, params);
    std::vector<BookRow> out;
    out.reserve(rows.size());   // a month of the whole clinic is some 20,000 rows: no copies on growth
    for (const Row& r : rows) out.push_back(rowFrom(r));
    return out;
}

std::optional<std::vector<BookRow>> doctorDayList(Database& db, const AppState& state, qint64 code_pezeshk,
                                                  const QString& tarikh, DayView view, Figures figures) {
    // A complete date such as "1403/05/10" has 10 characters and passes; "1403/05/1" has 9 and is
    // refused. The check comes before the log line, so a refused call leaves no trace entry.
    if (code_pezeshk <= 0 || tarikh.size() <= 9) return std::nullopt;
    Add_Debug_Log(state, "procedure Show_Query_Vaght_With(" + tarikh + "," + QString::number(code_pezeshk) + ")");
    Conditions w;
    w.equal("v.code_pezeshk", code_pezeshk).equal("v.tarikh", tarikh);
    // The flags are NOT NULL since the slot table was taken over, so plain tests suffice.
    switch (view) {
    // The three views are not exclusive: a slot marked both waiting and cancelled is left out here
    // but appears in each of the other two.
    case DayView::Normal: w.add("v.entezar = 0 AND v.canceli = 0"); break;
    case DayView::Waiting: w.add("v.entezar <> 0"); break;
    case DayView::Cancelled: w.add("v.canceli <> 0"); break;
    }
    // The id settles the order of slots at the same time, so reloading an unchanged day gives the
    // same sequence.
    return readBookRows(db, state, w, figures, "v.tarikh, v.saat, v.id");
}

std::vector<BookRow> treatmentPlanList(Database& db, const AppState& state, qint64 code_pezeshk,
                                       qint64 code_bimar) {
    Conditions w;
    // The outer parentheses hold the OR together when the clause is joined to the statement with
    // AND. The values are bound in the order doctor, working date, patient. With working date
    // 1403/05/10, a free slot on that same day is left out and one on 1403/05/11 is listed, while
    // the patient's own slots are listed whatever their date.
    w.add("((v.code_pezeshk = ? AND v.tarikh > ? AND v.code_bimar IS NULL) OR v.code_bimar = ?)",
          {code_pezeshk, state.Program_Tarikh, code_bimar});
    // The patient's row before a free row at the same time on both engines (PostgreSQL
    // sorts NULL first in a descending order, SQLite last).
    return readBookRows(db, state, w, Figures::Light,
                        "v.tarikh, v.saat, CASE WHEN v.code_bimar IS NULL THEN 1 ELSE 0 END, v.code_bimar DESC, v.id");
}

std::vector<BookDay> bookCalendar(Database& db) {
    std::vector<BookDay> out;
    // Dates are text, and ordering them as text is also calendar order as long as month and day
    // keep their leading zeros.
    for (const Row& r : db.rows("SELECT tarikh, code_week, tatil FROM tarikh ORDER BY tarikh"))
        out.push_back({r.text("tarikh"), int(r.integer("code_week")), r.flag("tatil")});
    return out;
}

QVariant bookValue(const BookRow& row, const QString& column) {
    // An unknown column name gives a null value rather than an error.
    const auto it = getters().constFind(column);
    return it == getters().cend() ? QVariant() : (*it)(row);
}

// With a column name that has no getter, each comparison sees two nulls, so the rows stay in their
// present order.
void sortBookRows(std::vector<BookRow>& rows, const QString& column, bool descending) {
    auto less = [&](const BookRow& a, const BookRow& b) {
        // Compared as amounts because bookValue returns the debt as display text, and as text
        // "900" would sort after "1000".
        if (column == "bedhi") return a.bedhi < b.bedhi;
        const QVariant x = bookValue(a, column), y = bookValue(b, column);
        // A null sorts before a value, and two nulls count as equal. Returning true for two nulls
        // would break the strict ordering std::stable_sort requires.
        if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
        // Values that cannot be compared give an unordered result, which is not Less, so they are
        // treated as ties.
        return QVariant::compare(x, y) == QPartialOrdering::Less;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const BookRow& a, const BookRow& b) {
        // Descending swaps the arguments instead of negating the result: a negated "less" would be
        // true for equal rows, which is not a valid ordering and would lose the stable order of
        // ties.
        return descending ? less(b, a) : less(a, b);
    });
}

// Joins row count, highest id, sum of row versions and sum of turn numbers. Slots with ids 10, 11,
// 12, versions 1, 1, 2 and turns 1, 2, 3 give "3/12/4/6". Removing a slot that is not the newest
// leaves the highest id alone but lowers the count. COALESCE gives a day without slots zeros in
// place of NULL.
QString dayStamp(Database& db, qint64 code_pezeshk, const QString& tarikh) {
    const Row r = db.first("SELECT COUNT(*) AS n, COALESCE(MAX(id), 0) AS last_id, COALESCE(SUM(row_version), 0) AS versions,"
                           " COALESCE(SUM(code_nobat), 0) AS turns FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?",
                           {code_pezeshk, tarikh});
    return QStringList{r.text("n"), r.text("last_id"), r.text("versions"), r.text("turns")}.join('/');
}

DayCounters Show_Tedad_Nafarat(Database& db, const QString& tarikh, qint64 code_pezeshk) {
    // One statement for the three counters; a free slot (NULL) fails "<> 0".
    const Row r = db.first(
        "SELECT COUNT(*) AS total, SUM(CASE WHEN done <> 0 THEN 1 ELSE 0 END) AS visited FROM vaght_dehi "
        "WHERE code_bimar <> 0 AND tarikh = ? AND code_pezeshk = ?",
        {tarikh, code_pezeshk});
    DayCounters c;
    c.total = int(r.integer("total"));
    c.visited = int(r.integer("visited"));
    // Derived rather than queried: 10 booked rows with 4 done leave 6. Waiting and cancelled rows
    // that are not done are therefore part of the remainder.
    c.remaining = c.total - c.visited;
    return c;
}

// A doctor whose radif is NULL is left out as well as one with 0, because NULL > 0 is not true.
// Doctors with the higher selected value come first, then the row number decides, then the name.
std::vector<BookDoctor> bookDoctors(Database& db, bool onlyActive) {
    return readDoctors(db,
                       QString("SELECT code_pezeshk, name_pezeshk FROM pezeshkan WHERE radif > 0") +
                           (onlyActive ? " AND active <> 0" : "") + " ORDER BY selected DESC, radif, name_pezeshk",
                       {});
}

std::vector<BookDoctor> searchBookDoctors(Database& db, const QString& nameText) {
    // The typed text is folded here and the column is folded in the statement; both sides must get
    // the same treatment or names spelled with the other letter forms would not match.
    const QString n = foldPersian(nameText.trimmed());
    // Text of spaces only is empty after trimming and takes this branch, keeping the book's order;
    // a real search below is ordered by name alone.
    if (n.isEmpty())
        return readDoctors(db, "SELECT code_pezeshk, name_pezeshk FROM pezeshkan WHERE radif > 0 AND active <> 0 "
                               "ORDER BY selected DESC, radif, name_pezeshk", {});
    return readDoctors(db,
                       "SELECT code_pezeshk, name_pezeshk FROM pezeshkan WHERE " +
                           lookups::foldedColumn("name_pezeshk") +
                           " LIKE ? ESCAPE '\\' AND radif > 0 AND active <> 0 ORDER BY name_pezeshk",
                       {text::likeContains(n.toLower())});
}

namespace booktexts {
QString noDoctor() {
    return QStringLiteral(".  حداقل یک پزشک فعال داری شماره ردیف در قسمت تنظیمات ایجاد شود       خطا  ");
}
QString caption(int rows) { return QStringLiteral(" وقت دهي تعداد  ركورد : ") + QString::number(rows); }
}  // namespace booktexts

}  // namespace clinic::appointments
