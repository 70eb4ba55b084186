#pragma once
// Reading a PostgreSQL dump without running it. The table of contents must hold only the
// kinds of objects the program creates (tables, their sequences, indexes and constraints,
// the trigram extension): a function, trigger, view, rule or any other kind is refused
// before anything reaches the server. The rows then come from pg_restore's script, which
// is copied line by line into a script of the program's own: its COPY and sequence
// statements are rebuilt from names checked against the program's structure, the rows
// pass through as data, and anything else the script holds refuses the file.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace clinic::backup::pg {

// The program's structure, read from a schema it has just migrated.
struct ProgramShape {
    QHash<QString, QStringList> columns;   // table -> its columns
    QSet<QString> indexes;                 // index and constraint names
    QSet<QString> sequences;
    QSet<QString> steps;                   // migration steps, "subsystem number"
};

struct Contents {
    QString refusal;                        // kinds the program never creates, or several schemas
    QString schema;                         // the one schema the dump's tables are in
    QHash<QString, QString> objects;        // "table x", "index y", "sequence z" -> ""
};

// Parses `pg_restore --list` output and refuses what the program never creates.
Contents readContents(const QByteArray& listing);

// The program's own objects as readContents names them.
QHash<QString, QString> objectsOf(const ProgramShape& shape);

struct Loaded {
    QString refusal;               // a statement of another kind, a table or column not the program's
    QSet<QString> steps;           // the file's migration steps
    QHash<QString, QString> columns;   // "column table.name" -> "" for every column the rows fill
};

// Writes `out`, a script that empties the program's tables in `target` and fills them
// with the rows of pg_restore's data script `in` (whose tables are in `fromSchema`).
Loaded writeLoadScript(const QString& in, const QString& out, const QString& fromSchema, const QString& target,
                       const ProgramShape& shape);

// One column of the first row that pg_restore's data script `in` holds for `table` (an
// empty text when the script has no such table, row or column): the program version of a
// dump's `setting` row, read before anything of the dump reaches the server.
QString firstRowValue(const QString& in, const QString& table, const QString& column);

// The migration steps ("subsystem number") of the `schema_migrations` rows that pg_restore's
// data script `in` holds: what an older program had applied, read before anything of the dump
// reaches the server. Empty when the script has no such rows.
QSet<QString> migrationSteps(const QString& in);

}  // namespace clinic::backup::pg
