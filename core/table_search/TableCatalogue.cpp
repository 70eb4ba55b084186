/*
 * Turns the engine's own catalogue into one list of tables that looks the same for PostgreSQL and
 * SQLite. readCatalogue() chooses its queries by engine and has kindOf() sort each declared type
 * into text, number or other, so that later steps can choose a comparison by kind alone.
 */
#include "core/table_search/TableCatalogue.h"

#include <QMap>

namespace clinic::tablesearch {

ColumnKind kindOf(Engine engine, const QString& declaredType) {
    const QString t = declaredType.toLower();
    if (engine == Engine::Postgres) {
        if (t == "character varying" || t == "character" || t == "text") return ColumnKind::Text;
        if (t == "smallint" || t == "integer" || t == "bigint" || t == "numeric" || t == "real" ||
            t == "double precision")
            return ColumnKind::Number;
        return ColumnKind::Other;
    }
    // SQLite's affinity rules, in their order: INT first, then text, then the real kinds.
    // Dates and stamps (NUMERIC affinity but stored as text) and pictures are left out.
    if (t.contains("int")) return ColumnKind::Number;
    if (t.contains("char") || t.contains("clob") || t.contains("text")) return ColumnKind::Text;
    if (t.contains("real") || t.contains("floa") || t.contains("doub") || t.contains("num") || t.contains("dec"))
        return ColumnKind::Number;
    // A SQLite column declared without a type has an empty text here and so also ends as Other.
    return ColumnKind::Other;
}

std::vector<CatalogueTable> readCatalogue(Database& db) {
    const Engine engine = db.engine();
    QMap<QString, CatalogueTable> byName;
    if (engine == Engine::Postgres) {
        const Rows rows = db.rows(
            "SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
            "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
            "WHERE c.table_schema = current_schema() AND t.table_type = ? "
            "ORDER BY c.table_name, c.ordinal_position",
            {QStringLiteral("BASE TABLE")});
        for (const Row& r : rows) {
            // The first column of a table creates its map entry and the later ones find it again,
            // which gathers the flat rows per table.
            CatalogueTable& t = byName[r.text("table_name")];
            t.name = r.text("table_name");
            t.columns.push_back({r.text("column_name"), r.text("data_type"), kindOf(engine, r.text("data_type"))});
        }
    } else {
        // The escaped underscore is a plain character, so only names beginning with "sqlite_" drop
        // out; unescaped, it would also drop a table called "sqlitedata".
        const Rows tables = db.rows(
            "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE ? ESCAPE '!' ORDER BY name",
            {QStringLiteral("table"), QStringLiteral("sqlite!_%")});
        for (const Row& tr : tables) {
            CatalogueTable t;
            t.name = tr.text("name");
            // The table's name is bound: pragma_table_info takes it as an argument.
            for (const Row& c : db.rows("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {t.name}))
                t.columns.push_back({c.text("name"), c.text("type"), kindOf(engine, c.text("type"))});
            byName.insert(t.name, t);
        }
    }
    // The map hands its values out in key order, so the final order follows QString's comparison
    // on both engines, not the database's collation.
    return {byName.begin(), byName.end()};
}

}  // namespace clinic::tablesearch
