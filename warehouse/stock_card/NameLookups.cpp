/*
 * Loads code-to-name tables into memory for the warehouse lists and reads the goods' reorder
 * levels. WarehouseNames builds one lookup per table in its constructor, so later changes in the
 * database show only in a new object.
 */
#include "warehouse/stock_card/NameLookups.h"
#include "core/db/Database.h"

namespace clinic::warehouse {

NameLookup::NameLookup(Database& db, const QString& table, const QString& keyColumn, const QString& nameColumn,
                       const QString& where) {
    const QStringList cols = db.columns(table);
    // The lower-cased comparison expects db.columns() to list names in lower case. A missing
    // column leaves the map empty, and name() then returns an empty string.
    if (!cols.contains(keyColumn.toLower()) || !cols.contains(nameColumn.toLower())) return;
    // Table and column names are the program's own constants, never typed text.
    try {
        // Keys are trimmed here and again in name(), so padding on either side does not prevent a
        // match. If a key repeats, the last row read wins.
        QSqlQuery q = db.exec("SELECT " + keyColumn + ", " + nameColumn + " FROM " + table +
                              (where.isEmpty() ? QString() : " WHERE " + where));
        while (q.next()) m_names.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    } catch (const DbError&) {
        // An older table without the condition's columns: the list shows codes only.
        m_names.clear();
    }
}

WarehouseNames::WarehouseNames(Database& db)
    : kinds(db, "noa_anbar", "Code_Noa_Anbar", "Name_Noa_Anbar"),
      stores(db, "anbar", "code_anber", "Name_Anbar"),
      units(db, "unit", "code_unit", "name_unit"),
      groups(db, "goroh_kala", "code_goroh", "name_goroh"),
      classes(db, "tabagheh_kala", "code_tabagheh", "name_tabagheh"),
      parties(db, "moshtari", "Code_Tafzil", "Name_Moshtari", "foroshande_kala <> 0 or tahvil_girandeh_kala <> 0"),
      users(db, "users", "code_user", "name_user"),
      pa(db, "anbar_pa", "code_pa", "name_pa"),
      pb(db, "anbar_pb", "code_pb", "name_pb") {}

QVariantMap reorderLevels(Database& db) {
    QVariantMap levels;
    // A NULL level fails the <> 0 test just as 0 does, so such goods are absent from the map
    // rather than present with 0.
    for (const Row& r : db.rows("SELECT code_kala, hade_taghaza FROM kala WHERE hade_taghaza <> 0"))
        levels.insert(r.text("code_kala"), r.value("hade_taghaza"));
    return levels;
}

}  // namespace clinic::warehouse
