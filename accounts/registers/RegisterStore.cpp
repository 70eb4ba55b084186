/*
 * Reads, prepares, writes and totals the rows of one money table, with the table name, columns and
 * rights taken from a RegisterKind. A database row becomes an editable map through fromRow,
 * editedRow or rowForVisit, the caller changes values in that map, and store() writes it back. The
 * map carries its own id and row version, and these decide between insert and update and let a
 * save notice a change made elsewhere. Deleting and searching check the user's right here; store()
 * does not, so its callers check before they start an edit.
 */
#include "accounts/registers/RegisterStore.h"
#include "core/auth/NoRight.h"
#include "core/db/Conditions.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::accounts::registers {

QString refusal(const AppState& state, const RegisterKind& kind, Action action) {
    switch (action) {
    case Action::Insert:
        return state.right(kind.insertRight) ? QString() : QString::fromUtf8(" شما مجوز اضافه كردن نداريد ");
    case Action::Edit:
        return state.right(kind.editRight) ? QString() : QString::fromUtf8("  شما مجوز ويرايش نداريد ");
    case Action::Delete:
        return state.right(kind.deleteRight) ? QString() : QString::fromUtf8("  شما مجوز حذف نداريد  ");
    case Action::Report:
        return state.right(kind.reportRight) ? QString() : clinic::noRightText();
    }
    return {};
}

// An empty refusal means allowed, so the switch in refusal() is the one place where an action is
// tied to its right.
void requireRight(const AppState& state, const RegisterKind& kind, Action action) {
    const QString r = refusal(state, kind, action);
    if (!r.isEmpty()) throw InputError(r);
}

Rows openingList(Database& db, const AppState& state, const RegisterKind& kind) {
    return db.rows("SELECT * FROM " + kind.table + " WHERE code_user_insert=? AND tarikh=? ORDER BY id",
                   {state.Program_Code_User, state.Program_Tarikh});
}

Rows byId(Database& db, const RegisterKind& kind, qint64 id) {
    return db.rows("SELECT * FROM " + kind.table + " WHERE id=?", {id});
}

Rows everyRow(Database& db, const RegisterKind& kind) {
    return db.rows("SELECT * FROM " + kind.table + " ORDER BY id");
}

Rows ofVisit(Database& db, const RegisterKind& kind, qint64 codeMorajeh) {
    return db.rows("SELECT * FROM " + kind.table + " WHERE code_morajeh=? ORDER BY id", {codeMorajeh});
}

RegisterRow newRow(const AppState& state) {
    return {{"tarikh", state.Program_Tarikh},
            {"code_user_insert", state.Program_Code_User},
            {"code_shift", state.Program_Code_Shift},
            {"insert_time", Clock::now()}};
}

RegisterRow fromRow(const Row& r, const RegisterKind& kind) {
    RegisterRow out{{"id", r.integer("id")}};
    // The id is added apart because kind.columns leaves it out; store() needs it to tell an update
    // from an insert.
    for (const QString& c : kind.columns) out.insert(c, r.value(c));
    if (r.has("mablagh")) out.insert("mablagh", Money::fromVariant(r.value("mablagh")).toVariant());
    // The version read travels with the row: its save refuses a row changed elsewhere since.
    if (r.has(rowversion::Column)) out.insert(rowversion::Column, r.integer(rowversion::Column));
    return out;
}

RegisterRow editedRow(const AppState& state, const RegisterKind& kind, const Row& r) {
    RegisterRow out = fromRow(r, kind);
    // These two stamps reach the table only if kind.columns names them, since store() skips other
    // keys.
    out.insert("code_user_edit", state.Program_Code_User);
    out.insert("edit_time", Clock::now());
    return out;
}

RegisterRow rowForVisit(Database& db, const AppState& state, const RegisterKind& kind, qint64 codeMorajeh,
                        const Money& amount) {
    Add_Debug_Log(state, "select id from " + kind.table + " where code_morajeh=" + QString::number(codeMorajeh));
    const Rows existing = ofVisit(db, kind, codeMorajeh);
    // Two or more rows of one visit are left alone: which one to overwrite cannot be told.
    if (existing.size() == 1)
        Add_Debug_Log(state, "select * from " + kind.table + " where code_morajeh=" + QString::number(codeMorajeh));
    // With no row, or with two or more, the map starts empty and has no id, so store() inserts.
    // With exactly one, its id and version come along and store() updates that row.
    RegisterRow row = existing.size() == 1 ? fromRow(existing.front(), kind) : RegisterRow{};
    // The fresh date, user, shift and time replace those read from an existing row.
    for (auto [k, v] : newRow(state).asKeyValueRange()) row.insert(k, v);
    row.insert("code_morajeh", codeMorajeh);
    row.insert("mablagh", amount.toVariant());
    return row;
}

std::optional<qint64> versionOf(const RegisterRow& row) {
    if (!row.contains(rowversion::Column)) return std::nullopt;
    return row.value(rowversion::Column).toLongLong();
}

qint64 store(Database& db, const RegisterKind& kind, RegisterRow& row) {
    QStringList cols;
    QVariantList values;
    for (const QString& c : kind.columns) {
        // A column missing from the map is left out of the statement, so an update does not touch
        // it and an insert leaves it to the table's default.
        if (!row.contains(c)) continue;
        cols << c;
        values << row.value(c);
    }
    const qint64 id = row.value("id").toLongLong();
    if (id > 0) {
        rowversion::Edit e;
        e.row = {kind.table, "id", id, versionOf(row)};
        for (int i = 0; i < cols.size(); ++i) e.changes.push_back({cols[i], values[i]});
        Transaction tx(db);
        // The new version goes back into the map, so that a second save of the same map is
        // compared with the row as just written.
        if (const auto v = rowversion::update(db, e)) row.insert(rowversion::Column, *v);
        tx.commit();
        return id;
    }
    const qint64 newId = db.insertReturningId("INSERT INTO " + kind.table + " (" + cols.join(',') + ") VALUES (" +
                                                  placeholders(int(cols.size())) + ")",
                                              values, "id");
    row.insert("id", newId);
    return newId;
}

void remove(Database& db, const AppState& state, const RegisterKind& kind, qint64 id, std::optional<qint64> version) {
    requireRight(state, kind, Action::Delete);
    // Without a version in the call, nullopt is handed on and there is no read version to compare
    // with.
    rowversion::remove(db, {kind.table, "id", id, version});
}

Found search(Database& db, const AppState& state, const RegisterKind& kind, const Clause& where) {
    requireRight(state, kind, Action::Report);
    Found f;
    // The condition 1>0 is true for any row; it is there so that where.sql, which starts with "
    // and", can follow it directly or be empty.
    f.rows = db.rows("SELECT * FROM " + kind.table + " WHERE 1>0" + where.sql + " ORDER BY " + kind.searchOrder,
                     where.params);
    // The total uses the same conditions and values as the list above, so both must be changed
    // together.
    f.total = Money::fromVariant(
        db.scalar("SELECT sum(mablagh) FROM " + kind.table + " WHERE 1>0" + where.sql, where.params, 0));
    return f;
}

QString visitPatientNote(Database& db, qint64 codeMorajeh) {
    const Row visit = db.first("SELECT code_bimar FROM morajeat WHERE code_morajeh=?", {codeMorajeh});
    if (visit.isEmpty()) return {};
    const qint64 code = visit.integer("code_bimar");
    const Row p = db.first("SELECT name, famil FROM bimaran WHERE code_bimar=?", {code});
    // Trimming removes the joining blank when one of the two names is empty.
    const QString name = (p.text("name") + " " + p.text("famil")).trimmed();
    return name + QString::fromUtf8(" كد [") + QString::number(code) + "]";
}

}  // namespace clinic::accounts::registers
