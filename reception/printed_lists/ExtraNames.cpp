/*
 * Widens a table of listed rows with name columns looked up by code. For each source the distinct
 * codes are collected and resolved into a map from code to name, and the rows are then copied with
 * one more value per source. Row order and count stay the same.
 */
#include "reception/printed_lists/ExtraNames.h"
#include "core/db/Conditions.h"

#include <QHash>
#include <QSet>

namespace clinic::reception::printedlists {

namespace {

QHash<qint64, QVariant> namesOf(Database& db, const DataTable& rows, const NameSource& s) {
    QHash<qint64, QVariant> out;
    const QString table = QString::fromLatin1(s.table);
    // A missing code column, table or name column gives an empty map; the name column is still
    // added, with empty values.
    if (rows.fieldIndex(s.codeField) < 0 || !db.tableExists(table) ||
        !db.columns(table).contains(QString::fromLatin1(s.nameField).toLower()))
        return out;
    QSet<qint64> codes;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (!rows.value(r, s.codeField).isNull()) codes.insert(rows.value(r, s.codeField).toLongLong());
    const QList<qint64> all = codes.values();
    // In slices, so a long list stays within every engine's limit of bound values.
    constexpr int slice = 500;
    // 1200 distinct codes make three statements, of 500, 500 and 200 values.
    for (int i = 0; i < all.size(); i += slice) {
        QVariantList params;
        for (qint64 c : all.mid(i, slice)) params << c;
        for (const Row& r : db.rows(QStringLiteral("SELECT %1 AS k, %2 AS n FROM %3 WHERE %1 IN (%4)")
                                        .arg(s.key, s.nameField, table, placeholders(int(params.size()))),
                                    params))
            out.insert(r["k"].toLongLong(), r["n"]);
    }
    return out;
}

}  // namespace

DataTable withNames(Database& db, const DataTable& rows, const QList<NameSource>& sources) {
    QStringList fields = rows.fields();
    QList<QHash<qint64, QVariant>> names;
    for (const NameSource& s : sources) {
        fields << QString::fromLatin1(s.nameField);
        names << namesOf(db, rows, s);
    }
    DataTable out(fields);
    // The new table is built from field names alone, so the money marks are carried over by hand.
    for (int c = 0; c < rows.fieldCount(); ++c)
        if (rows.isMoneyField(c)) out.setMoneyField(rows.fields()[c]);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A short row is padded to the original width; otherwise the names would land under the
        // wrong columns.
        QVariantList row = rows.row(r);
        while (row.size() < rows.fieldCount()) row << QVariant();
        // Values are appended in the order of the sources, matching the field names added above.
        for (int i = 0; i < sources.size(); ++i) {
            const QVariant code = rows.value(r, sources[i].codeField);
            row << (code.isNull() ? QVariant() : names[i].value(code.toLongLong()));
        }
        out.addRow(row);
    }
    return out;
}

}  // namespace clinic::reception::printedlists
