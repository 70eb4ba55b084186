/*
 * Keeps and answers which user may run which report operation. A grant row counts only together
 * with a registered operation, so a row left behind by a removed operation gives nothing.
 * Administrators bypass the table, and only they can change it.
 */
#include "core/report_launcher/ReportGrants.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/state/AppState.h"

namespace clinic::reportlauncher {

void grantsTable(Database& db) {
    schema::ensureTable(db, "report_grants", {"code_user INTEGER NOT NULL", "c_permission INTEGER NOT NULL"});
    // The unique index is what the insert in setGrant relies on to recognise a pair already
    // granted.
    schema::ensureIndex(db, "ux_report_grants", "report_grants", "code_user, c_permission", true);
}

bool mayRun(Database& db, const AppState& state, qint64 code) {
    // Checked before the administrator's pass, so an unregistered code is refused to everyone.
    if (!findOperation(code)) return false;
    if (state.Program_admin) return true;
    return db.scalar("SELECT COUNT(*) FROM report_grants WHERE code_user = ? AND c_permission = ?",
                     {state.Program_Code_User, code}).toInt() > 0;
}

DataTable permittedOperations(Database& db, const AppState& state) {
    DataTable t({"c_permission", "n_permission", "report_operation"});
    QSet<qint64> granted;
    if (!state.Program_admin)
        for (const Row& r : db.rows("SELECT c_permission FROM report_grants WHERE code_user = ?", {state.Program_Code_User}))
            granted.insert(r.integer("c_permission"));
    for (const ReportOperation& op : registeredOperations())
        if (state.Program_admin || granted.contains(op.c_permission))
            t.addRow({op.c_permission, op.n_permission, op.report_operation});
    return t;
}

void setGrant(Database& db, const AppState& state, qint64 codeUser, qint64 code, bool granted) {
    if (!state.Program_admin) throw InputError(QStringLiteral("No Permission"));
    // Both directions can be repeated: ticking twice keeps one row, and unticking an absent grant
    // deletes nothing.
    if (granted)
        db.exec("INSERT INTO report_grants (code_user, c_permission) VALUES (?, ?)" +
                    dialect::onConflictNothing({"code_user", "c_permission"}),
                {codeUser, code});
    else
        db.exec("DELETE FROM report_grants WHERE code_user = ? AND c_permission = ?", {codeUser, code});
}

Rows usersForGrant(Database& db, qint64 code) {
    // The operation's code is tested in the join, not in WHERE, so users without the grant stay in
    // the list with granted 0. A null admin flag counts as not an administrator.
    return db.rows("SELECT u.code_user, u.name_user, CASE WHEN g.code_user IS NULL THEN 0 ELSE 1 END AS granted"
                   " FROM users u LEFT JOIN report_grants g ON g.code_user = u.code_user AND g.c_permission = ?"
                   " WHERE COALESCE(u.admin, 0) = 0 ORDER BY u.code_user",
                   {code});
}

}  // namespace clinic::reportlauncher
