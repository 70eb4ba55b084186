/*
 * Reads and writes goods groups, their classes and the units, with row versions guarding changes
 * to stored rows. Each save or delete first checks the settings right, then inserts a new row or
 * goes through editStored or removeStored, which turn a vanished row into StaleRowError. Groups
 * and units are keyed by the typed code, so their saves take the old code as well; classes get an
 * allocated code. The saved version goes back to the caller, who needs it for the next edit of the
 * same row.
 */
#include "warehouse/goods_groups/GoodsGroups.h"
#include "core/text/Digits.h"
#include "core/auth/NoRight.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "warehouse/goods/FoldedSearch.h"

namespace clinic::warehouse {

namespace {
const QString NoRight = clinic::noRightText();
const QString CodeMissing = QStringLiteral(" كد وارد نشده است ");

// Writes the columns of the stored row `key` that differ from `values`, over `version`.
// Returns the row's version afterwards.
qint64 editStored(Database& db, const QString& table, const QString& keyColumn, qint64 key, qint64 version,
                  const QStringList& columns, const QVariantList& values) {
    // The stored values are read first so that only real differences are written: when just a
    // group's name was edited, name_goroh is the one changed column.
    const Row now = db.first("SELECT " + columns.join(", ") + " FROM " + table + " WHERE " + keyColumn + " = ?", {key});
    if (now.isEmpty()) throw StaleRowError(rowversion::staleMessage());
    rowversion::Edit e;
    e.row = {table, keyColumn, key, version};
    // Columns and values are matched by position, so both lists must have the same order:
    // name_goroh at index 1 of the group's columns takes values[1], the group's name.
    e.changes = rowversion::changed(columns, [&](const QString& c) { return now.value(c); },
                                    [&](const QString& c) { return values.value(int(columns.indexOf(c))); });
    // When update gives back no version, the one that was read still stands.
    return rowversion::update(db, e).value_or(version);
}

// Deletes the stored row as read: StaleRowError when it changed or went since.
void removeStored(Database& db, const QString& table, const QString& keyColumn, qint64 key, qint64 version,
                  const std::function<qint64()>& references = {}) {
    // The references function counts the rows that still depend on this one. An empty function
    // means there is no such count to make.
    const rowversion::DeleteResult r = rowversion::remove(db, {table, keyColumn, key, version}, references);
    if (r == rowversion::DeleteResult::Missing) throw StaleRowError(rowversion::staleMessage());
    // The message speaks of classes, which fits because deleteGroup is the only caller that passes
    // a reference count.
    if (r == rowversion::DeleteResult::InUse) throw InputError(goodsgroups::texts::ClassesFirst);
}
}  // namespace

// The two names are looked up independently, so the class is not checked against the group. A code
// of 0 or less skips its query and leaves that name empty.
GoodsClassNames goodsClassNames(Database& db, qint64 group, qint64 klass) {
    GoodsClassNames n;
    if (group > 0) n.group = db.scalar("SELECT name_goroh FROM goroh_kala WHERE code_goroh = ?", {group}).toString();
    if (klass > 0)
        n.klass = db.scalar("SELECT name_tabagheh FROM tabagheh_kala WHERE code_tabagheh = ?", {klass}).toString();
    return n;
}

bool GoodsGroups::mayChange() const { return m_state.right("AB_Tanzimat"); }

// Called first in every save and delete, so the right is enforced here whether or not the calling
// window tested mayChange beforehand.
void GoodsGroups::require() const {
    if (!mayChange()) throw InputError(NoRight);
}

// The code is the second sort key, giving groups with equal names a stable order. Each row carries
// its row_version, which must be handed back when the group is saved or deleted.
std::vector<GoodsGroup> GoodsGroups::groups(const QString& search) {
    Conditions where;
    addContains(where, "name_goroh", search);
    std::vector<GoodsGroup> out;
    for (const Row& r : m_db.rows("SELECT code_goroh, name_goroh, code_kol, code_moein, code_tafzil, row_version "
                                  "FROM goroh_kala" + where.where() + " ORDER BY name_goroh, code_goroh",
                                  where.values()))
        out.push_back({r.integer("code_goroh"), r.text("name_goroh"), r.text("code_kol"), r.text("code_moein"),
                       r.text("code_tafzil"), r.integer(rowversion::Column)});
    return out;
}

// Returns the classes of exactly this group code; a caller with no group selected passes 0.
std::vector<GoodsClass> GoodsGroups::classes(qint64 group) {
    std::vector<GoodsClass> out;
    for (const Row& r : m_db.rows("SELECT code_tabagheh, name_tabagheh, code_goroh, row_version FROM tabagheh_kala "
                                  "WHERE code_goroh = ? ORDER BY name_tabagheh, code_tabagheh",
                                  {group}))
        out.push_back({r.integer("code_tabagheh"), r.text("name_tabagheh"), r.integer("code_goroh"),
                       r.integer(rowversion::Column)});
    return out;
}

std::vector<GoodsUnit> GoodsGroups::units() {
    std::vector<GoodsUnit> out;
    for (const Row& r : m_db.rows("SELECT code_unit, name_unit, row_version FROM unit ORDER BY code_unit"))
        out.push_back({r.integer("code_unit"), r.text("name_unit"), r.integer(rowversion::Column)});
    return out;
}

// oldCode decides between insert and edit, while g.code is the key wanted afterwards. They differ
// only when the user retyped the code of a stored group.
qint64 GoodsGroups::saveGroup(qint64 oldCode, const GoodsGroup& g) {
    require();
    // Zero covers a code cell left empty, so it is refused before a transaction is opened.
    if (g.code <= 0) throw InputError(CodeMissing, QStringLiteral("code_goroh"));
    Transaction tx(m_db);
    // The account codes are posted against the ledger's, kept in Latin digits; the grid takes any.
    const QVariantList values{g.code, g.name, toLatinDigits(g.codeKol).trimmed(), toLatinDigits(g.codeMoein).trimmed(),
                              toLatinDigits(g.codeTafzil).trimmed()};
    // A new group is reported with version 0; only the edit branch replaces it.
    qint64 version = 0;
    if (oldCode <= 0) {
        m_db.execute("INSERT INTO goroh_kala (code_goroh, name_goroh, code_kol, code_moein, code_tafzil) "
                     "VALUES (?, ?, ?, ?, ?)",
                     values);
    } else {
        // The row is found under oldCode while the new code is one of the values. Changing 5 to 8
        // updates the row with code_goroh 5, then moves the classes from 5 to 8. One transaction
        // covers both, so no class is left under a code that has gone.
        version = editStored(m_db, "goroh_kala", "code_goroh", oldCode, g.version,
                             {"code_goroh", "name_goroh", "code_kol", "code_moein", "code_tafzil"}, values);
        // The classes belong to the group, whatever its code becomes; each class row changes.
        if (oldCode != g.code)
            m_db.execute("UPDATE tabagheh_kala SET code_goroh = ?, row_version = row_version + 1 WHERE code_goroh = ?",
                         {g.code, oldCode});
    }
    tx.commit();
    return version;
}

void GoodsGroups::deleteGroup(qint64 code, qint64 version) {
    require();
    // The group is locked before its classes are counted: a class saved meanwhile by another
    // workstation (which refer-locks the group) is counted or finds the group gone.
    removeStored(m_db, "goroh_kala", "code_goroh", code, version, [&] {
        return m_db.scalar("SELECT count(*) FROM tabagheh_kala WHERE code_goroh = ?", {code}).toLongLong();
    });
}

// A class without a code is inserted and one with a code is edited. The returned copy carries the
// code and version that the caller must keep on its row.
GoodsClass GoodsGroups::saveClass(const GoodsClass& c) {
    require();
    GoodsClass saved = c;
    // The body may run more than once. It reads only from c and overwrites the fields of saved, so
    // a repeated attempt carries nothing over from the one before.
    withRetry(m_db, [&] {
        if (c.code <= 0) {
            // A group deleted since it was shown takes no new class.
            if (!rowversion::lockReferenced(m_db, "goroh_kala", "code_goroh", c.group))
                throw StaleRowError(rowversion::staleMessage());
            // The code is allocated after the group has been locked, so a group that is gone uses
            // up no class code.
            saved.code = allocateCode(m_db, {"tabagheh_kala", "code_tabagheh"});
            saved.version = 0;
            m_db.execute("INSERT INTO tabagheh_kala (code_tabagheh, name_tabagheh, code_goroh) VALUES (?, ?, ?)",
                         {saved.code, c.name, c.group});
        } else {
            // Only the name is written. The group in c is ignored for a stored class, so an edit
            // cannot move it to another group.
            saved.version = editStored(m_db, "tabagheh_kala", "code_tabagheh", c.code, c.version, {"name_tabagheh"},
                                       {c.name});
        }
    });
    return saved;
}

void GoodsGroups::deleteClass(qint64 code, qint64 version) {
    require();
    // No reference count is passed, so the version is the only condition on the delete.
    removeStored(m_db, "tabagheh_kala", "code_tabagheh", code, version);
}

// Follows the pattern of saveGroup: oldCode finds the stored unit, u.code is the key to be
// written, and an oldCode of 0 or less inserts.
qint64 GoodsGroups::saveUnit(qint64 oldCode, const GoodsUnit& u) {
    require();
    if (u.code <= 0) throw InputError(CodeMissing, QStringLiteral("code_unit"));
    Transaction tx(m_db);
    qint64 version = 0;
    if (oldCode <= 0)
        m_db.execute("INSERT INTO unit (code_unit, name_unit) VALUES (?, ?)", {u.code, u.name});
    else
        version = editStored(m_db, "unit", "code_unit", oldCode, u.version, {"code_unit", "name_unit"}, {u.code, u.name});
    tx.commit();
    return version;
}

void GoodsGroups::deleteUnit(qint64 code, qint64 version) {
    require();
    removeStored(m_db, "unit", "code_unit", code, version);
}

}  // namespace clinic::warehouse
