/*
 * Runs three multi-select lists through one set of queries, with a per-member description
 * supplying the table names, column names and message. A tick is a row in the member's tick table
 * under the logged-in user, so listing joins to it, toggling deletes or inserts there, and closing
 * reads it back. Nothing is cached between calls: each works from the database and the user code
 * in the program state.
 */
#include "reception/pickers/TickLists.h"
#include "core/auth/Restrictions.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"

namespace clinic::reception::pickers {

namespace {

// What differs between the members. The names are spliced into the SQL as they stand, so they must
// stay fixed identifiers; codes and user numbers are bound as parameters instead.
struct Shape {
    const char* table;
    const char* ticks;
    const char* code;
    const char* name;
    bool textCode;
    const char* fewerThanTwo;
};

const Shape& shape(Member m) {
    static const Shape insurers{"bimeha", "bimeha_select", "code_bimeh", "name_bimeh", false,
                                ". حداقل بايد دو بيمه انتخاب شود  "};
    static const Shape departments{"bakhshha", "bakhshha_select", "code_bakhsh", "name_bakhsh", false,
                                   ". حداقل باید دو بخش انتخاب شود   "};
    static const Shape linkCodes{"list_code_ertebat", "list_code_ertebat_select", "code_ertebat", "name_darman", true,
                                 ". حداقل باید دو انتخاب انجام شود  "};
    switch (m) {
        case Member::Insurers: return insurers;
        case Member::Departments: return departments;
        case Member::LinkCodes: break;
    }
    return linkCodes;
}

// Binds the code in the type of its column: "12" goes as the number 12 for an insurer or
// department, but as text for a link code.
QVariant codeValue(const Shape& s, const QString& code) {
    return s.textCode ? QVariant(code) : QVariant(code.toLongLong());
}

// "FROM <table> t LEFT JOIN <ticks> s ..." with this user's tick as column `ticked`.
QString tickedFrom(const Shape& s) {
    // The user test belongs in the ON clause: in a WHERE it would drop the rows without a tick
    // instead of showing them unticked.
    return QStringLiteral("%1 AS code, t.%2 AS name, CASE WHEN s.code_user IS NULL THEN 0 ELSE 1 END AS ticked "
                          "FROM %3 t LEFT JOIN %4 s ON s.%5 = t.%5 AND s.code_user = ? ")
        .arg(QStringLiteral("t.") + s.code, s.name, s.table, s.ticks, s.code);
}

}  // namespace

QList<qint64> Choice::numbers() const {
    // Meant for the whole-number members; a code that is not a number comes out as 0.
    QList<qint64> out;
    for (const QString& c : codes) out << c.toLongLong();
    return out;
}

std::vector<TickRow> listRows(Database& db, const AppState& state, Member member) {
    const Shape& s = shape(member);
    // The link-code list has no active flag: every code is offered.
    QString sql = "SELECT " + tickedFrom(s) + (member == Member::LinkCodes ? "WHERE 1=1" : "WHERE t.active <> 0");
    // The user code goes first because the join's placeholder stands before those of the
    // department filter.
    QVariantList params{state.Program_Code_User};
    if (member == Member::Departments) {
        const auth::RestrictionFilter cut = auth::departmentFilter(state, QStringLiteral("t.code_bakhsh"));
        sql += cut.where + " ORDER BY t.code_bakhsh";
        params += cut.params;
    } else {
        sql += QStringLiteral(" ORDER BY ticked DESC, t.%1").arg(s.code);
    }
    std::vector<TickRow> out;
    for (const Row& r : db.rows(sql, params)) out.push_back({r.text("code"), r.text("name"), r.flag("ticked")});
    return out;
}

void toggleTick(Database& db, const AppState& state, Member member, const QString& code) {
    const Shape& s = shape(member);
    const QVariantList key{state.Program_Code_User, codeValue(s, code)};
    Transaction tx(db);
    // The delete's row count tells the old state: 1 means the row was ticked and is now clear, 0
    // means it was not, so the tick is inserted.
    if (db.execute(QStringLiteral("DELETE FROM %1 WHERE code_user=? AND %2=?").arg(s.ticks, s.code), key) == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (code_user, %2) VALUES (?,?)").arg(s.ticks, s.code), key);
    tx.commit();
}

void tickAll(Database& db, const AppState& state, Member member, bool on) {
    const Shape& s = shape(member);
    Transaction tx(db);
    // Clearing comes first in both directions; otherwise ticking all would collide with the
    // primary key of rows already ticked.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE code_user=?").arg(s.ticks), {state.Program_Code_User});
    if (on)
        db.exec(QStringLiteral("INSERT INTO %1 (code_user, %2) SELECT ?, %2 FROM %3").arg(s.ticks, s.code, s.table),
                {state.Program_Code_User});
    tx.commit();
}

Choice closingChoice(Database& db, const AppState& state, Member member) {
    const Shape& s = shape(member);
    // The inner join leaves out ticks whose code is no longer in the main table.
    QString sql = QStringLiteral("SELECT t.%1 AS code, t.%2 AS name FROM %3 s JOIN %4 t ON t.%1 = s.%1 "
                                 "WHERE s.code_user = ?")
                      .arg(s.code, s.name, s.ticks, s.table);
    QVariantList params{state.Program_Code_User};
    if (member == Member::Departments) {
        const auth::RestrictionFilter cut = auth::departmentFilter(state, QStringLiteral("t.code_bakhsh"));
        sql += cut.where;
        params += cut.params;
    }
    sql += QStringLiteral(" ORDER BY t.%1").arg(s.code);
    Choice c;
    const Rows rows = db.rows(sql, params);
    // Counted after the joins and the department filter: three ticked departments of which the
    // user may see one give the message and no choice.
    if (rows.size() < 2) {
        c.message = QString::fromUtf8(s.fewerThanTwo);
        return c;
    }
    for (const Row& r : rows) {
        c.codes << r.text("code");
        c.names << r.text("name");
    }
    return c;
}

}  // namespace clinic::reception::pickers
