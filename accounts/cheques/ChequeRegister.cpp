/*
 * Describes the cheque table to the shared register code and adds the queries peculiar to cheques.
 * Searches and visit rows are built on the description from kind(), while the due-date, party and
 * payee functions query the database directly with bound values.
 */
#include "accounts/cheques/ChequeRegister.h"
#include "core/log/Trace.h"

namespace clinic::accounts::cheques {

// One static object serves the whole program, so the window layout can keep its address. In the
// closing "sarresid, id" the id settles the order of cheques due on the same day.
const accounts::registers::RegisterKind& kind() {
    static const accounts::registers::RegisterKind k{
        "cheque",
        {"tarikh", "mablagh", "sarresid", "code_bank", "shobeh", "shomareh", "shomareh_sanad", "vajh", "sharh",
         "code_noa", "code_moshtary", "code_vazeiat", "code_user_insert", "insert_time", "code_user_edit", "edit_time",
         "code_shift", "code_morajeh"},
        "ab_insert_cheque", "ab_edit_cheque", "ab_del_cheque", "ab_report_cheque",
        "sarresid, id"};
    return k;
}

accounts::registers::Clause searchClause(const ChequeSearch& s) {
    accounts::registers::Clause c;
    c.dateRange("tarikh", s.tarikhFrom, s.tarikhTo);
    c.dateRange("sarresid", s.sarresidFrom, s.sarresidTo);
    c.number("id", s.id);
    c.code("code_vazeiat", s.codeVazeiat);
    c.code("code_noa", s.codeNoa);
    c.contains("sharh", s.sharh);
    c.contains("shomareh_sanad", s.shomarehSanad);
    c.contains("vajh", s.vajh);
    return c;
}

// Starts from the register's row for the visit and then sets kind, status and note. The note's
// lead-in takes 12 of the 50 characters, which leaves 38 for the patient's part.
accounts::registers::RegisterRow chequeForVisit(Database& db, const AppState& state, qint64 codeMorajeh, const Money& amount) {
    accounts::registers::RegisterRow row = accounts::registers::rowForVisit(db, state, kind(), codeMorajeh, amount);
    row.insert("code_noa", 1);
    row.insert("code_vazeiat", 1);
    // The note column holds 50 characters; a long name is cut, never refused by the database.
    row.insert("sharh", (QString::fromUtf8(" دريافتي از ") + accounts::registers::visitPatientNote(db, codeMorajeh)).left(50));
    return row;
}

// A code of 0 or less, as an empty box gives, returns without a query.
QString partyName(Database& db, qint64 codeMoshtari) {
    if (codeMoshtari <= 0) return {};
    return db.scalar("SELECT name_moshtari FROM moshtari WHERE code_moshtari=?", {codeMoshtari}).toString();
}

int dueOn(Database& db, const AppState& state, const QString& tarikh) {
    const QString sql = QStringLiteral("SELECT count(*) FROM cheque WHERE sarresid = ?");
    Add_Debug_Log(state, sql);
    return db.scalar(sql, {tarikh}, 0).toInt();
}

// Bounds given in reverse order match no row, so the result is then empty.
modules::DueCheques dueBetween(Database& db, const QString& from, const QString& to) {
    modules::DueCheques out;
    for (const Row& r : db.rows("SELECT sarresid, mablagh, code_noa FROM cheque WHERE mablagh > 0"
                                " AND sarresid BETWEEN ? AND ? ORDER BY sarresid",
                                {from, to}))
        out.push_back({r.text("sarresid"), Money::fromVariant(r.value("mablagh")), int(r.integer("code_noa"))});
    return out;
}

Rows payees(Database& db) {
    return db.rows("SELECT code_darvajh, name_darvajh FROM darvajh ORDER BY code_darvajh");
}

// An empty name is accepted: the picker adds a blank payee first and has the user type into it.
qint64 addPayee(Database& db, const QString& name) {
    return db.insertReturningId("INSERT INTO darvajh (name_darvajh) VALUES (?)", {name.trimmed()}, "code_darvajh");
}

void renamePayee(Database& db, qint64 code, const QString& name) {
    db.execute("UPDATE darvajh SET name_darvajh=? WHERE code_darvajh=?", {name.trimmed(), code});
}

// A cheque keeps its payee as text in vajh, so deleting a name leaves existing cheques as they
// are.
void deletePayee(Database& db, qint64 code) {
    db.execute("DELETE FROM darvajh WHERE code_darvajh=?", {code});
}

}  // namespace clinic::accounts::cheques
