#pragma once
// A new database has no built-in password: its first administrator's row ("admin") is
// created without one, and the first login under that name asks for the password twice.
#include <QString>

namespace clinic {
class Database;
namespace auth {

inline const QString kFirstAdministratorName = QStringLiteral("admin");

// Creates the administrator's row when users holds no row at all (code 1, active, with the
// rights of the editor's "all rights" command and no password), under the given name.
void ensureFirstAdministrator(Database& db, const QString& name = kFirstAdministratorName);

// True while no user has a working password: the only state in which a login may set the
// password of an administrator who has none.
bool awaitingFirstPassword(Database& db);

}  // namespace auth
}  // namespace clinic
