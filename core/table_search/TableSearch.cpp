#include "core/table_search/TableSearch.h"
#include "core/table_search/TableCatalogue.h"
#include "core/text/Digits.h"

#include <QRegularExpression>
#include <optional>

namespace clinic::tablesearch {

namespace {

// LIKE's wildcards and the escape character itself as plain characters.
QString likeContains(const QString& text) {
    QString s = text;
    s.replace('!', QStringLiteral("!!")).replace('%', QStringLiteral("!%")).replace('_', QStringLiteral("!_"));
    return '%' + s + '%';
}

std::optional<QString> firstMatch(Database& db, const CatalogueTable& t, const CatalogueColumn& c,
                                  const QString& pattern, const QString& number) {
    const QString col = quoteIdentifier(c.name);
    const QString from = " FROM " + quoteIdentifier(t.name) + " WHERE ";
    Rows rows;
    if (c.kind == ColumnKind::Text)
        rows = db.rows("SELECT " + col + from + "lower(" + col + ") LIKE lower(?) ESCAPE '!' LIMIT 1", {pattern});
    else if (c.kind == ColumnKind::Number && !number.isEmpty())
        rows = db.rows("SELECT " + col + from + col + " = CAST(? AS NUMERIC) LIMIT 1", {number});
    if (rows.empty()) return std::nullopt;
    // Number columns as plain numbers ("4321.5", whatever scale the engine hands back).
    return plainText(rows.front().at(0), c.kind == ColumnKind::Number);
}

}  // namespace

QString numberText(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = toLatinDigits(text.trimmed());
    return number.match(t).hasMatch() ? t : QString();
}

ValueSearchResult searchValue(Database& db, const QString& text, const Progress& progress) {
    ValueSearchResult result;
    const QString pattern = likeContains(text);
    const QString number = numberText(text);
    const std::vector<CatalogueTable> tables = readCatalogue(db);
    const int total = int(tables.size());
    for (int i = 0; i < total; ++i) {
        for (const CatalogueColumn& c : tables[size_t(i)].columns)
            if (auto sample = firstMatch(db, tables[size_t(i)], c, pattern, number))
                result.matches.push_back({tables[size_t(i)].name, c.name, *sample});
        if (progress && !progress(i + 1, total) && i + 1 < total) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

std::vector<NameMatch> searchName(Database& db, const QString& name, const QString& type, const QString& table) {
    std::vector<NameMatch> out;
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
