#include "core/connection/ConnectionStatus.h"
#include "core/db/Database.h"

#include <QFileInfo>
#include <QStringList>

namespace clinic {

ConnectionStatus connectionStatus(Database& db, const AppState&) {
    ConnectionStatus s;
    const ConnectionParams& p = db.params();
    if (db.engine() == Engine::Postgres) {
        s.engine = QStringLiteral("PostgreSQL");
        // The server's own answer, not the connection file's, in case the two differ.
        s.database = db.scalar("SELECT current_database()", {}, p.database).toString();
        s.server = (p.host.isEmpty() ? QStringLiteral("localhost") : p.host) + ':' + QString::number(p.port);
        s.tlsApplies = true;
        // No row (a statistics view hidden by the server's settings) counts as no TLS.
        s.tls = db.scalar("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()", {}, false).toBool();
        return s;
    }
    s.engine = QStringLiteral("SQLite");
    const QFileInfo file(p.sqliteFile);
    s.database = file.completeBaseName();
    s.server = file.absoluteFilePath();
    return s;
}

QStringList connectionStatusLines(const ConnectionStatus& s) {
    const QString tls = !s.tlsApplies ? QStringLiteral("-") : s.tls ? QStringLiteral("Yes") : QStringLiteral("No");
    return {"Engine=" + s.engine, "DataBase=" + s.database, "Server=" + s.server, "TLS=" + tls};
}

}  // namespace clinic
