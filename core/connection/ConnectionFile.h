#pragma once
// The connection file config_database.dll of the program folder: six lines of UTF-8 text.
//   1 server: "." or empty = the embedded database Data/<line 6>.db; otherwise a
//     PostgreSQL host, optionally host:port
//   2 "-1" the operating system's authentication (no password sent), "0" user and password
//   3 user name (empty under the operating system's authentication)
//   4 password, protected with the installation key (Ramz_Text mode 1), never in the clear
//   5 network name of the database server computer; "." = this computer
//   6 database name (default "Pezvan")
#include "core/db/Database.h"

#include <QString>
#include <optional>

namespace clinic {

struct AppState;

namespace connection {

struct ConnectionValues {
    QString server = QStringLiteral(".");
    bool windowsLogin = true;
    QString user;
    QString password;      // in the clear, in memory only
    QString lanName = QStringLiteral(".");
    QString database = QStringLiteral("Pezvan");

    bool embedded() const { return server.isEmpty() || server == QLatin1String("."); }
};

// Line 2: a whole number is true unless it is zero; "True"/"False" in any letter case.
std::optional<bool> parseBooleanText(const QString& text);

struct ReadResult {
    bool ok = false;
    ConnectionValues values;
    QString error;         // what is wrong with the file, for the user
};
ReadResult readConnectionFile(const QString& path);
// Replaces the file (written whole, readable by its owner only, then moved into place).
// Line 2 "-1" or "0". With keepStoredPassword, an empty password under the server's own
// login keeps line 4 of the earlier file as it stands: the connection window saves its
// other changes without the stored password ever being decrypted into a box.
bool writeConnectionFile(const QString& path, const ConnectionValues& values, QString* error,
                         bool keepStoredPassword = false);

// Whether the values carry a server login typed by the user. The connection window is
// reachable before any login, so what it does on a server (test, attach, run a script)
// needs the login typed at that moment, never the stored password. The operating system's
// authentication and the embedded database have no password: the operating-system login
// is the check there.
bool serverLoginTyped(const ConnectionValues& values);
QString typeServerLoginText();   // the refusal when it is not typed

// The QtSql connection the values describe: the embedded file under Data/, or a
// PostgreSQL server. False (with the reason) for values that cannot name a database.
bool toParams(const ConnectionValues& values, ConnectionParams* out, QString* error);

// The connection values of the login state (Program_Server ... Program_DataBase) and back.
ConnectionValues fromState(const AppState& state);
void toState(AppState& state, const ConnectionValues& values);

}  // namespace connection
}  // namespace clinic
