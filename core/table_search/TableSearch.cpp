/*
 * Looks for a value or a column name across the tables that readCatalogue() lists, reading that
 * list afresh for each search. searchValue() prepares a LIKE pattern and, where the text is a
 * number, its numeric form, and tableMatches() puts both into a single SELECT per table.
 * searchName() compares names in memory and reads no table data. valueTable() and nameTable()
 * reshape the results into rows for display.
 */
#include "core/table_search/TableSearch.h"
#include "core/table_search/TableCatalogue.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

#include <QRegularExpression>

namespace clinic::tablesearch {

namespace {

// One pass over the table answers every column at once: per column the least matching value
// (NULL when none). A statement per column would read a large table once per column.
std::vector<ValueMatch> tableMatches(Database& db, const CatalogueTable& t, const QString& pattern,
                                     const QString& number) {
    // These three lists grow in step: the n-th expression belongs to the n-th parameter and the
    // n-th asked column. For columns name (text), born (date), price (number) and the text "12",
    // born adds to none of them, so result 1 is price.
    QStringList picks;
    QVariantList params;
    std::vector<const CatalogueColumn*> asked;
    for (const CatalogueColumn& c : t.columns) {
        const QString col = quoteIdentifier(c.name);
        if (c.kind == ColumnKind::Text) {
            // CASE without ELSE gives NULL for a row that does not match, and MIN skips NULLs, so
            // the result is NULL only when no row matches.
            picks << "MIN(CASE WHEN lower(" + col + ") LIKE lower(?) ESCAPE '!' THEN " + col + " END)";
            params << pattern;
        } else if (c.kind == ColumnKind::Number && !number.isEmpty()) {
            // The number is bound as text and cast, so the comparison goes by value: "12.50" finds
            // a stored 12.5.
            picks << "MIN(CASE WHEN " + col + " = CAST(? AS NUMERIC) THEN " + col + " END)";
            params << number;
        } else {
            continue;
        }
        asked.push_back(&c);
    }
    std::vector<ValueMatch> out;
    // Without this a table with no searchable column would produce a SELECT with an empty column
    // list.
    if (asked.empty()) return out;
    const Row row = db.first("SELECT " + picks.join(", ") + " FROM " + quoteIdentifier(t.name), params);
    // An aggregate without GROUP BY yields one row even for an empty table, with NULL in each
    // column, which the loop skips.
    for (size_t i = 0; i < asked.size() && int(i) < row.count(); ++i) {
        const QVariant v = row.at(int(i));
        if (v.isNull()) continue;
        // Number columns as plain numbers ("4321.5", whatever scale the engine hands back).
        out.push_back({t.name, asked[i]->name, plainText(v, asked[i]->kind == ColumnKind::Number)});
    }
    return out;
}

}  // namespace

QString numberText(const QString& text) {
    // A sign other than minus, an exponent or a bare point fails: "+5", "1e3" and ".5" give an
    // empty text, and then number columns are not asked.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = toLatinDigits(text.trimmed());
    return number.match(t).hasMatch() ? t : QString();
}

ValueSearchResult searchValue(Database& db, const QString& text, const Progress& progress) {
    ValueSearchResult result;
    const QString pattern = text::likeContains(text, QLatin1Char('!'));
    const QString number = numberText(text);
    const std::vector<CatalogueTable> tables = readCatalogue(db);
    const int total = int(tables.size());
    for (int i = 0; i < total; ++i) {
        for (ValueMatch& m : tableMatches(db, tables[size_t(i)], pattern, number)) result.matches.push_back(std::move(m));
        // A stop asked for after the last table is no cancellation, as everything was searched.
        // With 3 tables, false at (2, 3) sets the flag and keeps the matches so far; false at (3,
        // 3) changes nothing.
        if (progress && !progress(i + 1, total) && i + 1 < total) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

std::vector<NameMatch> searchName(Database& db, const QString& name, const QString& type, const QString& table) {
    std::vector<NameMatch> out;
    // An empty name is contained in every column name, so only the type and table limits would
    // then narrow the list.
    const QString wanted = name.toLower();
    for (const CatalogueTable& t : readCatalogue(db)) {
        if (!table.isEmpty() && t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        for (const CatalogueColumn& c : t.columns) {
            if (!c.name.toLower().contains(wanted)) continue;
            if (!type.isEmpty() && c.type.compare(type, Qt::CaseInsensitive) != 0) continue;
            out.push_back({t.name, c.name, c.type});
        }
    }
    return out;
}

DataTable valueTable(const std::vector<ValueMatch>& matches) {
    DataTable table({QStringLiteral("ColumnName"), QStringLiteral("ColumnValue")});
    for (const ValueMatch& m : matches) table.addRow({m.table + '.' + m.column, m.sample});
    return table;
}

DataTable nameTable(const std::vector<NameMatch>& matches) {
    DataTable table({QStringLiteral("TableName"), QStringLiteral("ColumnName"), QStringLiteral("DataType")});
    for (const NameMatch& m : matches) table.addRow({m.table, m.column, m.type});
    return table;
}

}  // namespace clinic::tablesearch
