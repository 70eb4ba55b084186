/*
 * Serves the rota's lists and edits its two tables, the template and the day lists, which share
 * one row shape. Each save or delete checks the administrator right first; saves then check the
 * doctor and split on the id, where 0 inserts and anything else goes through writeStored. Stored
 * rows are written and deleted against the version the caller read. No state is kept between
 * calls, so the caller must carry the row a save returns, with its id and version, into its next
 * edit.
 */
#include "staff/Rota.h"
#include "core/date/PartialDate.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/auth/NoRight.h"

namespace clinic::staff::rota {

namespace {

QString noRight() { return clinic::noRightText(); }

void requireAdmin(const AppState& state) {
    if (!state.Program_admin) throw InputError(noRight());
}

void requireDoctor(const RotaRow& row) {
    if (row.code_pezeshk <= 0) throw InputError(QStringLiteral(" پزشك را انتخاب نمائيد "), "code_pezeshk");
}

// Fields are filled by position, so the order here must follow RotaRow, and each SELECT passed in
// must supply all five names.
std::vector<RotaRow> read(const Rows& rows) {
    std::vector<RotaRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.integer("id"), r.integer("nobat"), r.integer("code_pezeshk"), r.integer("tedad"),
                       r.integer(rowversion::Column)});
    return out;
}

// A name other than the first two yields tedad, so a column added to a writeStored list needs its
// own branch here, or the patient count would be written into it.
QVariant valueOf(const RotaRow& row, const QString& column) {
    if (column == QLatin1String("nobat")) return row.nobat;
    if (column == QLatin1String("code_pezeshk")) return row.code_pezeshk;
    return row.tedad;
}

// Writes the columns of a stored row that differ, over the version it was read with.
RotaRow writeStored(Database& db, const QString& table, const QStringList& columns, const RotaRow& row) {
    // This fresh read only shows which columns differ: with nobat 2 and tedad 5 stored, a row
    // holding 3 and 5 changes nobat alone. The edit below still carries the version the caller
    // read, so a change made in between is not overwritten.
    const Row now = db.first("SELECT " + columns.join(", ") + ", row_version FROM " + table + " WHERE id=?", {row.id});
    // The row was deleted after the caller read it, which is reported like a changed one.
    if (now.isEmpty()) throw StaleRowError(rowversion::staleMessage());
    rowversion::Edit e;
    e.row = {table, "id", row.id, row.version};
    e.changes = rowversion::changed(columns, [&](const QString& c) { return now.value(c); },
                                    [&](const QString& c) { return valueOf(row, c); });
    RotaRow saved = row;
    if (const auto v = rowversion::update(db, e)) saved.version = *v;
    return saved;
}

void removeStored(Database& db, const QString& table, const RotaRow& row) {
    if (rowversion::remove(db, {table, "id", row.id, row.version}) != rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
}

}  // namespace

std::vector<CalendarDay> calendar(Database& db) {
    std::vector<CalendarDay> out;
    // The LEFT JOIN keeps days whose code_week has no row in week.
    const Rows rows = db.rows("SELECT t.tarikh, t.code_week, w.name_week FROM tarikh t "
                              "LEFT JOIN week w ON w.code_week = t.code_week ORDER BY t.tarikh");
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back({r.text("tarikh"), int(r.integer("code_week")), r.text("name_week")});
    return out;
}

int locate(const std::vector<CalendarDay>& days, const QString& typed) {
    // The days are kept in Latin digits; a beginning typed in Persian ones finds the same day.
    const QString text = date::partial(typed);
    // Date order makes the first match the earliest: for days beginning 1402, 1403 and 1403, the
    // text 1403 gives index 1. An empty text matches the first day.
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].tarikh.startsWith(text)) return int(i);
    return -1;
}

std::vector<Shift> shifts(Database& db) {
    std::vector<Shift> out;
    for (const Row& r : db.rows("SELECT code_shift, name_shift, From_Time, To_Time FROM shiftha ORDER BY code_shift"))
        out.push_back({r.integer("code_shift"), r.text("name_shift"), r.text("From_Time"), r.text("To_Time")});
    return out;
}

std::map<qint64, QString> doctorNames(Database& db) {
    std::map<qint64, QString> out;
    // Rota rows can still name an inactive doctor, whose code is then missing from this map.
    for (const Row& r : db.rows("SELECT code_pezeshk, name_pezeshk FROM pezeshkan WHERE active <> 0"))
        out[r.integer("code_pezeshk")] = r.text("name_pezeshk");
    return out;
}

std::vector<RotaRow> templateRows(Database& db, const Slot& slot) {
    return read(db.rows("SELECT id, nobat, code_pezeshk, 0 AS tedad, row_version FROM nobat_pezeshkan_tarif "
                        "WHERE code_hafte=? AND code_week=? AND code_shift=? ORDER BY nobat, id",
                        {slot.code_hafte, slot.code_week, slot.code_shift}));
}

std::vector<RotaRow> dayList(Database& db, const QString& tarikh, qint64 code_shift) {
    // A doctor with turn 2 and one patient comes before a doctor with turn 1 and three.
    return read(db.rows("SELECT id, nobat, code_pezeshk, tedad, row_version FROM Nobat_Pezeshkan "
                        "WHERE tarikh=? AND code_shift=? ORDER BY tedad, nobat, id",
                        {tarikh, code_shift}));
}

RotaRow saveTemplateRow(Database& db, const AppState& state, const Slot& slot, const RotaRow& row) {
    requireAdmin(state);
    requireDoctor(row);
    // A stored row keeps its slot: only turn and doctor are written, and `slot` is ignored.
    if (row.id != 0) return writeStored(db, "nobat_pezeshkan_tarif", {"nobat", "code_pezeshk"}, row);
    RotaRow saved = row;
    // The INSERT leaves out row_version, so this 0 must equal the column's default, or the next
    // edit would be taken as stale.
    saved.version = 0;
    saved.id = db.insertReturningId(
        "INSERT INTO nobat_pezeshkan_tarif (code_hafte, code_week, code_shift, code_pezeshk, nobat) VALUES (?,?,?,?,?)",
        {slot.code_hafte, slot.code_week, slot.code_shift, row.code_pezeshk, row.nobat}, "id");
    return saved;
}

void deleteTemplateRow(Database& db, const AppState& state, const RotaRow& row) {
    requireAdmin(state);
    removeStored(db, "nobat_pezeshkan_tarif", row);
}

RotaRow saveDayRow(Database& db, const AppState& state, const QString& tarikh, qint64 code_shift, const RotaRow& row) {
    requireAdmin(state);
    requireDoctor(row);
    // The check and the write share one transaction. The id<>? condition stops a stored row from
    // counting as its own duplicate.
    Transaction tx(db);
    // Checked before writing so that the refusal names the doctor's box instead of the
    // database's key error.
    if (db.scalar("SELECT count(*) FROM Nobat_Pezeshkan WHERE tarikh=? AND code_shift=? AND code_pezeshk=? AND id<>?",
                  {tarikh, code_shift, row.code_pezeshk, row.id}).toLongLong() > 0)
        throw InputError(QStringLiteral(" اين پزشك در اين روز و شيفت نوبت دارد "), "code_pezeshk");
    RotaRow saved = row;
    if (row.id != 0) {
        // Date and shift are not written, so the caller must pass the row's own, or the duplicate
        // check looks at the wrong list.
        saved = writeStored(db, "Nobat_Pezeshkan", {"nobat", "code_pezeshk", "tedad"}, row);
    } else {
        saved.version = 0;
        saved.id = db.insertReturningId("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) "
                                        "VALUES (?,?,?,?,?)",
                                        {tarikh, code_shift, row.code_pezeshk, row.nobat, row.tedad}, "id");
    }
    tx.commit();
    return saved;
}

void deleteDayRow(Database& db, const AppState& state, const RotaRow& row) {
    requireAdmin(state);
    removeStored(db, "Nobat_Pezeshkan", row);
}

QString weekCaption(const QString& name_week, const QString& name_shift) {
    return " [ " + name_week + " ][ " + name_shift + " ] ";
}

QString windowCaption(const QString& name_week, const QString& name_shift, const QString& tarikh) {
    return QStringLiteral("[ نوبت دهي پزشكان  ][ ") + name_week + " ][ " + name_shift + " ] [" + tarikh + "]";
}

}  // namespace clinic::staff::rota
