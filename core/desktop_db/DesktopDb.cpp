/*
 * Locates, opens and fills the side SQLite file. Failures to reach it come back as a null pointer,
 * while errors in later statements are not caught here.
 */
#include "core/desktop_db/DesktopDb.h"
#include "core/state/AppState.h"
#include <QDir>
#include <QFileInfo>

namespace clinic::desktop_db {

// Nothing is put between the two parts, so Program_Path must already end with a separator.
QString folderPath(const AppState& state) { return state.Program_Path + Folder + '/'; }

QString filePath(const AppState& state) { return folderPath(state) + FileName; }

std::unique_ptr<Database> open(const AppState& state, Mode mode) {
    const QString file = filePath(state);
    if (mode == Mode::Read && !QFileInfo(file).isFile()) return nullptr;
    if (mode == Mode::Write && !QDir().mkpath(folderPath(state))) return nullptr;
    auto side = std::make_unique<Database>();
    ConnectionParams p;
    p.engine = Engine::Sqlite;
    p.sqliteFile = file;
    try {
        // Opening reads the file's header: a file that is no database fails here.
        side->open(p);
    } catch (const DbError&) {
        return nullptr;
    }
    return side;
}

// A table that exists is left as it is, even when it lacks some of these columns.
void ensureTable(Database& side, const QString& table, const QStringList& columns) {
    side.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, columns.join(", ")));
}

int replaceRows(Database& side, const QString& table, const QStringList& columns, const QList<QVariantList>& rows) {
    Transaction tx(side);
    // Deleting inside the transaction means a failed insert does not commit an emptied table.
    side.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // For three columns "?, ?, ?, " loses its last two characters and becomes "?, ?, ?"; each row
    // must follow the order of columns.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, columns.join(", "), QStringLiteral("?, ").repeated(columns.size()).chopped(2));
    for (const QVariantList& r : rows) side.exec(insert, r);
    tx.commit();
    return int(rows.size());
}

}  // namespace clinic::desktop_db
