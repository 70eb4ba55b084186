/*
 * Keeps the headings, their sub-headings and each user's ticks in SQL tables, and refuses changes
 * that would leave a ledger row in `hesab` with a code that no longer exists. Changes to the two
 * lists start with mayChange. Where a change touches several tables, one transaction locks the row
 * at the version the caller read, checks its use, writes the dependants and then the row itself.
 * Ticks take another path: toggleTick stores them, tickedChoice turns them into a bound filter and
 * handBack puts that into AppState.
 */
#include "accounts/headings/Headings.h"
#include "core/db/GuardedRow.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"

namespace clinic::accounts::headings {

void headingTables(Database& db) {
    // The headings (babat) and their items (babat_item) are tables of the settings window,
    // made by the core. One user's ticks are theirs alone: two workstations filtering the ledger report at
    // once would otherwise change each other's filter. The shared `selected` columns stay
    // for the tables' shape and are not used.
    schema::ensureTable(db, "babat_item_tick", {
        "code_user INTEGER NOT NULL",
        "code_babat_item INTEGER NOT NULL",
    });
    // A pair must be stored once: with two equal rows the LEFT JOIN in subHeadingRowsTicked would
    // list the sub-heading twice.
    schema::ensureIndex(db, "ux_babat_item_tick", "babat_item_tick", "code_user, code_babat_item", true);
}

bool mayChange(const AppState& state) { return state.Program_admin; }

Rows headingRows(Database& db) {
    return db.rows("SELECT code_babat, name_babat, row_version FROM babat ORDER BY code_babat");
}

Rows subHeadingRows(Database& db, qint64 codeBabat) {
    return db.rows("SELECT code_babat_item, code_babat, name_babat_item, row_version FROM babat_item WHERE code_babat=?"
                   " ORDER BY code_babat_item",
                   {codeBabat});
}

Rows subHeadingRowsTicked(Database& db, qint64 codeUser, qint64 codeBabat) {
    // The user is compared in the ON part, since in WHERE it would drop the unticked sub-headings.
    // If heading 5 has items 11 and 12 and this user ticked only 12, the rows are 11 with selected
    // 0 and 12 with selected 1; another user's tick on 11 does not join.
    return db.rows("SELECT i.code_babat_item, i.code_babat, i.name_babat_item, i.row_version,"
                   " CASE WHEN t.code_user IS NULL THEN 0 ELSE 1 END AS selected"
                   " FROM babat_item i LEFT JOIN babat_item_tick t"
                   " ON t.code_babat_item=i.code_babat_item AND t.code_user=?"
                   " WHERE i.code_babat=? ORDER BY i.code_babat_item",
                   {codeUser, codeBabat});
}

QString inUseText() { return QStringLiteral("  عدم مجوز حذف بعلت وجود تراكنش  "); }
QString duplicateCodeText() { return QStringLiteral("  اين كد قبلا ثبت شده است  "); }

namespace {
bool headingInUse(Database& db, qint64 code) {
    return db.scalar("SELECT COUNT(*) FROM hesab WHERE code_babat=?", {code}).toLongLong() > 0;
}
bool subHeadingInUse(Database& db, qint64 code) {
    return db.scalar("SELECT COUNT(*) FROM hesab WHERE code_babat_item=?", {code}).toLongLong() > 0;
}
// Codes start at 1 because 0 stands for "no heading" in the window. An edit may call this only
// when the code changes, or the row would be counted as its own duplicate.
void checkNewCode(Database& db, qint64 code) {
    if (code <= 0) throw InputError(QStringLiteral(" كد بايد بزرگتر از صفر باشد "), "code_babat");
    if (db.scalar("SELECT COUNT(*) FROM babat WHERE code_babat=?", {code}).toLongLong() > 0)
        throw InputError(duplicateCodeText(), "code_babat");
}
}  // namespace

bool addHeading(Database& db, const AppState& state, qint64 code, const QString& name) {
    if (!mayChange(state)) return false;
    checkNewCode(db, code);
    db.execute("INSERT INTO babat (code_babat, name_babat, selected) VALUES (?,?,0)", {code, name.trimmed()});
    return true;
}

bool editHeading(Database& db, const AppState& state, qint64 oldCode, qint64 readVersion, qint64 code,
                 const QString& name) {
    if (!mayChange(state)) return false;
    Transaction t(db);
    // Locked first: the checks below hold for the row as it is written.
    rowversion::lockAsRead(db, {"babat", "code_babat", oldCode, readVersion});
    // Renaming a used heading is allowed, as the ledger holds its code and not its name: with code
    // 5 kept, this block is skipped. Going from 5 to 7 needs 5 unused and 7 free.
    if (code != oldCode) {
        // Ledger rows and sub-headings point at the code: a used code stays.
        if (headingInUse(db, oldCode)) throw InputError(inUseText(), "code_babat");
        checkNewCode(db, code);
        // The sub-headings move along with the code, or they would stay under a heading that is
        // gone. Ledger rows need no update, since none carries the old code here.
        db.execute("UPDATE babat_item SET code_babat=? WHERE code_babat=?", {code, oldCode});
    }
    // Still found by oldCode: the row takes its new code only with this write.
    rowversion::guardedSave(db, {"babat", "code_babat", oldCode, readVersion},
                            {{"code_babat", code}, {"name_babat", name.trimmed()}});
    t.commit();
    return true;
}

bool deleteHeading(Database& db, const AppState& state, qint64 code, qint64 readVersion) {
    if (!mayChange(state)) return false;
    Transaction t(db);
    rowversion::lockAsRead(db, {"babat", "code_babat", code, readVersion});
    if (headingInUse(db, code)) throw InputError(inUseText());
    // Each sub-heading is checked by its own code as well, because a ledger row stores the heading
    // and the sub-heading in separate columns and appendLedgerRow does not compare the two.
    const Rows items = subHeadingRows(db, code);
    for (const Row& r : items)
        if (subHeadingInUse(db, r.integer("code_babat_item"))) throw InputError(inUseText());
    // Ticks go first: they are found through babat_item, and once those rows are deleted the
    // subquery would match nothing and the ticks would remain.
    db.execute("DELETE FROM babat_item_tick WHERE code_babat_item IN"
               " (SELECT code_babat_item FROM babat_item WHERE code_babat=?)",
               {code});
    db.execute("DELETE FROM babat_item WHERE code_babat=?", {code});
    rowversion::guardedDelete(db, {"babat", "code_babat", code, readVersion});
    t.commit();
    return true;
}

qint64 addSubHeading(Database& db, const AppState& state, qint64 codeBabat, const QString& name) {
    if (!mayChange(state)) return 0;
    // The heading code is stored as given, so the caller passes one that exists; the window stops
    // earlier when no heading is current.
    return db.insertReturningId("INSERT INTO babat_item (code_babat, name_babat_item, selected) VALUES (?,?,0)",
                                {codeBabat, name.trimmed()}, "code_babat_item");
}

bool editSubHeading(Database& db, const AppState& state, qint64 codeBabatItem, qint64 readVersion, const QString& name) {
    if (!mayChange(state)) return false;
    // A single guarded write, with no check of use: ledger rows keep the sub-heading's code, which
    // does not change here.
    rowversion::guardedSave(db, {"babat_item", "code_babat_item", codeBabatItem, readVersion},
                            {{"name_babat_item", name.trimmed()}});
    return true;
}

bool deleteSubHeading(Database& db, const AppState& state, qint64 codeBabatItem, qint64 readVersion) {
    if (!mayChange(state)) return false;
    Transaction t(db);
    rowversion::lockAsRead(db, {"babat_item", "code_babat_item", codeBabatItem, readVersion});
    if (subHeadingInUse(db, codeBabatItem)) throw InputError(inUseText());
    db.execute("DELETE FROM babat_item_tick WHERE code_babat_item=?", {codeBabatItem});
    rowversion::guardedDelete(db, {"babat_item", "code_babat_item", codeBabatItem, readVersion});
    t.commit();
    return true;
}

void toggleTick(Database& db, qint64 codeUser, qint64 codeBabatItem) {
    Transaction t(db);
    // The number of deleted rows tells the former state: 1 means the tick was set and is now gone,
    // 0 means there was none, so it is inserted. Administrator rights are not asked, as a tick
    // belongs to its user.
    if (db.execute("DELETE FROM babat_item_tick WHERE code_user=? AND code_babat_item=?", {codeUser, codeBabatItem}) == 0)
        db.execute("INSERT INTO babat_item_tick (code_user, code_babat_item) VALUES (?,?)", {codeUser, codeBabatItem});
    t.commit();
}

QString tooFewTicksText() { return QStringLiteral(". حداقل دو زير گروه بايد انتخاب شود  "); }

TickedChoice tickedChoice(Database& db, qint64 codeUser) {
    const Rows rows = db.rows("SELECT i.code_babat_item, i.name_babat_item FROM babat_item i"
                              " JOIN babat_item_tick t ON t.code_babat_item=i.code_babat_item"
                              " WHERE t.code_user=? ORDER BY i.code_babat_item",
                              {codeUser});
    TickedChoice out;
    // A lone tick counts as no choice: codes, names and filter stay empty and only the message is
    // set. With items 4 and 9 ticked, codes is {4, 9} and names holds both names, the last one
    // also followed by " - ".
    if (rows.size() < 2) {
        out.message = tooFewTicksText();
        return out;
    }
    for (const Row& r : rows) {
        out.codes.push_back(r.integer("code_babat_item"));
        out.names += r.text("name_babat_item") + QStringLiteral(" - ");
    }
    out.sqlWhere.in(QStringLiteral("code_babat_item"), QList<qint64>(out.codes.begin(), out.codes.end()));
    return out;
}

void handBack(AppState& state, const TickedChoice& choice) {
    // All three values are overwritten, so a choice of fewer than two ticks also clears the filter
    // left by an earlier one. The message is not stored; the window shows it.
    HeadingsHandOver& h = state.headings;
    h.Sql_Where_Babat_Item_Entekhabi = choice.sqlWhere;
    h.Name_Babat_Item_Entekhabi = choice.names;
    h.Codes_Babat_Item_Entekhabi = QList<qint64>(choice.codes.begin(), choice.codes.end());
}

}  // namespace clinic::accounts::headings
