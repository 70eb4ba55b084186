/*
 * Reads and maintains the link codes and their repeat restrictions, and works out what the picker
 * returns when it closes. The list reads share one select that adds the current user's ticks, and
 * differ in condition and order. Reading asks for no right here, while each save and delete first
 * requires the settings right and throws InputError without it. Codes are turned into Latin digits
 * and trimmed both when saved and when searched, so the two sides match.
 */
#include "reception/pickers/LinkCodes.h"
#include "core/text/LikePattern.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::linkcodes {

namespace {

// The user is tested in the join and not in a WHERE, since otherwise codes this user has not
// ticked would drop out instead of showing 0. Its question mark comes first in the text, so the
// user code must be the first bound value.
const char* kSelect =
    "SELECT l.code_ertebat, l.name_darman, l.r_azad, CASE WHEN s.code_user IS NULL THEN 0 ELSE 1 END AS ticked "
    "FROM list_code_ertebat l LEFT JOIN list_code_ertebat_select s "
    "ON s.code_ertebat = l.code_ertebat AND s.code_user = ? ";


std::vector<LinkCode> read(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<LinkCode> out;
    for (const Row& r : db.rows(sql, params))
        out.push_back({r.text("code_ertebat"), r.text("name_darman"), Money::fromVariant(r.value("r_azad")),
                       r.flag("ticked")});
    return out;
}

void requireRight(const AppState& state) {
    if (!mayEdit(state)) throw InputError(clinic::noRightText());
}

}  // namespace

// Ticked codes have 1 and the others 0, so the descending order brings the user's own choices to
// the top.
std::vector<LinkCode> openingList(Database& db, const AppState& state) {
    return read(db, QString(kSelect) + "ORDER BY ticked DESC, l.code_ertebat", {state.Program_Code_User});
}

std::vector<LinkCode> searchByName(Database& db, const AppState& state, const QString& name) {
    // The typed name is folded here and lowered below, and the column is folded in the SQL, so
    // spelling variants can meet. A blank name lists every code by name.
    const QString n = foldPersian(name.trimmed());
    if (n.isEmpty()) return read(db, QString(kSelect) + "ORDER BY l.name_darman", {state.Program_Code_User});
    return read(db,
                QString(kSelect) + "WHERE " + lookups::foldedColumn("l.name_darman") +
                    " LIKE ? ESCAPE '\\' ORDER BY l.name_darman",
                {state.Program_Code_User, text::likeContains(n.toLower())});
}

std::vector<LinkCode> searchByCode(Database& db, const AppState& state, const QString& code) {
    // Link codes are kept in Latin digits; the box takes any.
    const QString c = toLatinDigits(code).trimmed();
    if (c.isEmpty()) return read(db, QString(kSelect) + "ORDER BY l.code_ertebat", {state.Program_Code_User});
    // likeContains prepares the typed text for the ESCAPE clause, whose doubled backslash reaches
    // the database as a single one.
    return read(db, QString(kSelect) + "WHERE l.code_ertebat LIKE ? ESCAPE '\\' ORDER BY l.code_ertebat",
                {state.Program_Code_User, text::likeContains(c)});
}

// A blank code returns the restrictions of every link code; otherwise a part of the code is enough
// to match.
std::vector<Restriction> restrictions(Database& db, const QString& code) {
    QString sql = "SELECT id, code_ertebat, days, repeat_num, code_bimeh, description FROM darmanha_restriction";
    QVariantList params;
    if (const QString c = toLatinDigits(code).trimmed(); !c.isEmpty()) {
        sql += " WHERE code_ertebat LIKE ? ESCAPE '\\'";
        params << text::likeContains(c);
    }
    sql += " ORDER BY code_ertebat, id";
    std::vector<Restriction> out;
    for (const Row& r : db.rows(sql, params))
        out.push_back({r.integer("id"), r.text("code_ertebat"), r.integer("days"), r.integer("repeat_num"),
                       r.integer("code_bimeh"), r.text("description")});
    return out;
}

bool mayEdit(const AppState& state) { return state.right(QStringLiteral("AB_Tanzimat")); }

// An empty originalCode means a new row; otherwise it names the row to change, and
// row.code_ertebat may differ from it to rename the code. The tick in `row` is not saved here.
void saveLinkCode(Database& db, const AppState& state, const QString& originalCode, const LinkCode& row) {
    requireRight(state);
    // Kept in Latin digits, as the services carry it and every search looks for it.
    const QString code = toLatinDigits(row.code_ertebat).trimmed();
    if (code.isEmpty()) throw InputError(QStringLiteral("كد ارتباط را وارد نمائيد"), "code_ertebat");
    // Measured after conversion and trimming, so surrounding spaces do not count towards the ten.
    if (code.size() > 10) throw InputError(QStringLiteral("كد ارتباط حداکثر ده حرف است"), "code_ertebat");
    if (row.r_azad < Money()) throw InputError(QStringLiteral("هزينه آزاد نمی تواند منفی باشد"), "r_azad");
    Transaction tx(db);
    // Skipped when the code is unchanged, because the row would then find itself and be refused.
    // For a new row it always runs, as `code` cannot be empty at this point.
    if (code != originalCode &&
        db.scalar("SELECT count(*) FROM list_code_ertebat WHERE code_ertebat=?", {code}).toLongLong() > 0)
        throw InputError(QStringLiteral("اين كد ارتباط قبلا ثبت شده است : ") + code, "code_ertebat");
    if (originalCode.isEmpty()) {
        db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman, r_azad, selected) VALUES (?,?,?,0)",
                {code, row.name_darman.left(255), row.r_azad.toSqlText()});
    } else {
        db.exec("UPDATE list_code_ertebat SET code_ertebat=?, name_darman=?, r_azad=? WHERE code_ertebat=?",
                {code, row.name_darman.left(255), row.r_azad.toSqlText(), originalCode});
        // The users' ticks refer to the code itself, so a rename must carry them along in the same
        // transaction or they would no longer join to the list.
        if (code != originalCode)
            db.exec("UPDATE list_code_ertebat_select SET code_ertebat=? WHERE code_ertebat=?", {code, originalCode});
    }
    tx.commit();
}

// An id of 0 inserts and returns the new id; another id updates that row and returns it unchanged.
// Days and repeat count must both be at least 1.
qint64 saveRestriction(Database& db, const AppState& state, const Restriction& row) {
    requireRight(state);
    if (row.code_ertebat.trimmed().isEmpty())
        throw InputError(QStringLiteral("كد ارتباط را وارد نمائيد"), "code_ertebat");
    if (row.days <= 0) throw InputError(QStringLiteral("تعداد روز باید بیشتر از صفر باشد"), "days");
    if (row.repeat_num <= 0) throw InputError(QStringLiteral("تعداد تکرار باید بیشتر از صفر باشد"), "repeat_num");
    // Kept in Latin digits, as the services' link codes it is matched against.
    const QVariantList values{toLatinDigits(row.code_ertebat).trimmed(), row.days, row.repeat_num, row.code_bimeh,
                              row.description.left(500)};
    if (row.id == 0)
        return db.insertReturningId(
            "INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, code_bimeh, description) VALUES (?,?,?,?,?)",
            values, "id");
    db.exec("UPDATE darmanha_restriction SET code_ertebat=?, days=?, repeat_num=?, code_bimeh=?, description=? WHERE id=?",
            values + QVariantList{row.id});
    return row.id;
}

void deleteRestriction(Database& db, const AppState& state, qint64 id) {
    requireRight(state);
    // An id that no longer exists deletes nothing and raises no error.
    db.exec("DELETE FROM darmanha_restriction WHERE id=?", {id});
}

// `current` may be null or have a blank code; code and name then keep their defaults, while the
// closing choice is worked out either way.
Closing closeList(Database& db, const AppState& state, const LinkCode* current) {
    Closing c;
    if (current && !current->code_ertebat.trimmed().isEmpty()) {
        c.code = current->code_ertebat;
        c.name = current->name_darman;
    }
    c.choice = reception::pickers::closingChoice(db, state, reception::pickers::Member::LinkCodes);
    return c;
}

}  // namespace clinic::reception::linkcodes
