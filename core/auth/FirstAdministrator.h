#pragma once
// A new database has no built-in password: its first administrator's row ("admin") is
// created without one, and the first login under that name asks for the password twice.
#include <QString>

namespace clinic {
class Database;
namespace auth {

inline const QString kFirstAdministratorName = QStringLiteral("admin");

// Which rights the first administrator's row carries besides the administrator flag.
enum class FirstRights {
    Every,      // a new database's: the editor's "all rights" and every desk
    FlagOnly,   // after the users wipe: the administrator sets the rights in the users window
};

// Creates the administrator's row when users holds no row at all (code 1, active, with the
// administrator flag and no password), under the given name.
void ensureFirstAdministrator(Database& db, const QString& name = kFirstAdministratorName,
                              FirstRights rights = FirstRights::Every);

// True while no user has a working password: the only state in which a login may set the
// password of an administrator who has none.
bool awaitingFirstPassword(Database& db);

}  // namespace auth
}  // namespace clinic
