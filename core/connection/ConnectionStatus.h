#pragma once
// What the program is connected to, for the administrator to read in the about box: the
// engine, the database, where it lives and whether the link to the server is encrypted.
// Read-only: nothing here changes the connection.
#include <QString>
#include <QStringList>

namespace clinic {

class Database;
struct AppState;

struct ConnectionStatus {
    QString engine;        // "SQLite" or "PostgreSQL"
    QString database;      // the server's name of the database, or the embedded file's name
    QString server;        // host:port, or the embedded file's full path
    bool tlsApplies = false;   // an embedded file has no link to encrypt
    bool tls = false;          // the server link runs over TLS
};

// Throws DbError when the server cannot answer.
ConnectionStatus connectionStatus(Database& db, const AppState& state);

// The status as the lines the about box shows.
QStringList connectionStatusLines(const ConnectionStatus& s);

}  // namespace clinic
