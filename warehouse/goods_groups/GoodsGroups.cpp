#include "warehouse/goods_groups/GoodsGroups.h"
#include "core/db/CodeAllocator.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "warehouse/goods/FoldedSearch.h"

namespace clinic::warehouse {

namespace {
const QString NoRight = QStringLiteral(" عدم مجوز ");
const QString CodeMissing = QStringLiteral(" كد وارد نشده است ");
}  // namespace

GoodsClassNames goodsClassNames(Database& db, qint64 group, qint64 klass) {
    GoodsClassNames n;
    if (group > 0) n.group = db.scalar("SELECT name_goroh FROM goroh_kala WHERE code_goroh = ?", {group}).toString();
    if (klass > 0)
        n.klass = db.scalar("SELECT name_tabagheh FROM tabagheh_kala WHERE code_tabagheh = ?", {klass}).toString();
    return n;
}

bool GoodsGroups::mayChange() const { return m_state.right("AB_Tanzimat"); }

void GoodsGroups::require() const {
    if (!mayChange()) throw InputError(NoRight);
}

std::vector<GoodsGroup> GoodsGroups::groups(const QString& search) {
    QString sql = "SELECT code_goroh, name_goroh, code_kol, code_moein, code_tafzil FROM goroh_kala WHERE 1 > 0";
    QVariantList params;
    addContains(sql, params, "name_goroh", search);
    std::vector<GoodsGroup> out;
    for (const Row& r : m_db.rows(sql + " ORDER BY name_goroh, code_goroh", params))
        out.push_back({r.integer("code_goroh"), r.text("name_goroh"), r.text("code_kol"), r.text("code_moein"),
                       r.text("code_tafzil")});
    return out;
}

std::vector<GoodsClass> GoodsGroups::classes(qint64 group) {
    std::vector<GoodsClass> out;
    for (const Row& r : m_db.rows("SELECT code_tabagheh, name_tabagheh, code_goroh FROM tabagheh_kala "
                                  "WHERE code_goroh = ? ORDER BY name_tabagheh, code_tabagheh",
                                  {group}))
        out.push_back({r.integer("code_tabagheh"), r.text("name_tabagheh"), r.integer("code_goroh")});
    return out;
}

std::vector<GoodsUnit> GoodsGroups::units() {
    std::vector<GoodsUnit> out;
    for (const Row& r : m_db.rows("SELECT code_unit, name_unit FROM unit ORDER BY code_unit"))
        out.push_back({r.integer("code_unit"), r.text("name_unit")});
    return out;
}

void GoodsGroups::saveGroup(qint64 oldCode, const GoodsGroup& g) {
    require();
    if (g.code <= 0) throw InputError(CodeMissing, QStringLiteral("code_goroh"));
    Transaction tx(m_db);
    const QVariantList values{g.code, g.name, g.codeKol, g.codeMoein, g.codeTafzil};
    if (oldCode <= 0) {
        m_db.execute("INSERT INTO goroh_kala (code_goroh, name_goroh, code_kol, code_moein, code_tafzil) "
                     "VALUES (?, ?, ?, ?, ?)",
                     values);
    } else {
        QVariantList p = values;
        p << oldCode;
        m_db.execute("UPDATE goroh_kala SET code_goroh = ?, name_goroh = ?, code_kol = ?, code_moein = ?, "
                     "code_tafzil = ? WHERE code_goroh = ?",
                     p);
        // The classes belong to the group, whatever its code becomes.
        if (oldCode != g.code)
            m_db.execute("UPDATE tabagheh_kala SET code_goroh = ? WHERE code_goroh = ?", {g.code, oldCode});
    }
    tx.commit();
}

void GoodsGroups::deleteGroup(qint64 code) {
    require();
    Transaction tx(m_db);
    if (m_db.scalar("SELECT count(*) FROM tabagheh_kala WHERE code_goroh = ?", {code}).toLongLong() > 0)
        throw InputError(groupstexts::ClassesFirst);
    m_db.execute("DELETE FROM goroh_kala WHERE code_goroh = ?", {code});
    tx.commit();
}

qint64 GoodsGroups::saveClass(const GoodsClass& c) {
    require();
    qint64 code = c.code;
    withRetry(m_db, [&] {
        if (c.code <= 0) {
            code = allocateCode(m_db, {"tabagheh_kala", "code_tabagheh"});
            m_db.execute("INSERT INTO tabagheh_kala (code_tabagheh, name_tabagheh, code_goroh) VALUES (?, ?, ?)",
                         {code, c.name, c.group});
        } else {
            m_db.execute("UPDATE tabagheh_kala SET name_tabagheh = ? WHERE code_tabagheh = ?", {c.name, c.code});
        }
    });
    return code;
}

void GoodsGroups::deleteClass(qint64 code) {
    require();
    Transaction tx(m_db);
    m_db.execute("DELETE FROM tabagheh_kala WHERE code_tabagheh = ?", {code});
    tx.commit();
}

void GoodsGroups::saveUnit(qint64 oldCode, const GoodsUnit& u) {
    require();
    if (u.code <= 0) throw InputError(CodeMissing, QStringLiteral("code_unit"));
    Transaction tx(m_db);
    if (oldCode <= 0)
        m_db.execute("INSERT INTO unit (code_unit, name_unit) VALUES (?, ?)", {u.code, u.name});
    else
        m_db.execute("UPDATE unit SET code_unit = ?, name_unit = ? WHERE code_unit = ?", {u.code, u.name, oldCode});
    tx.commit();
}

void GoodsGroups::deleteUnit(qint64 code) {
    require();
    Transaction tx(m_db);
    m_db.execute("DELETE FROM unit WHERE code_unit = ?", {code});
    tx.commit();
}

}  // namespace clinic::warehouse
