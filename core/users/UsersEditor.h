#pragma once
// The users and rights editor's domain: the list, search, saving a user's rights and
// restrictions, passwords, the bulk commands and deletion, with the editor's rules:
//  - user names are unique (without regard to letter case) and not empty;
//  - the last active administrator and the logged-in user cannot be deleted or lose the
//    administrator right (the last active administrator cannot be deactivated either);
//  - a new user has no working password until one is set ("Password");
//  - every change of a user's rights writes an audit row in the same transaction;
//  - a save or a delete over a row that another workstation changed since it was read is
//    refused (core/db/RowVersion); a save writes only the changed columns.
#include "core/db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <vector>

namespace clinic {

struct AppState;

namespace users {

// A refused change, with the message for the user.
class UserRuleError : public std::runtime_error {
public:
    explicit UserRuleError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }
private:
    QString m_message;
};

// code_system of the audit rows written for users.
inline constexpr int kAuditSystemUsers = 8;

struct UserRecord {
    qint64 code_user = 0;
    QString name_user;
    bool active = true;
    bool hasPassword = false;
    qint64 row_version = 0;
    // Every right and restriction column by lower-case name: flags and integers as qint64,
    // the two code lists as text.
    QHash<QString, QVariant> values;

    bool flag(const QString& column) const { return values.value(column.toLower()).toLongLong() != 0; }
    void setFlag(const QString& column, bool on) { values.insert(column.toLower(), qint64(on ? 1 : 0)); }
    qint64 integer(const QString& column) const { return values.value(column.toLower()).toLongLong(); }
    QString text(const QString& column) const { return values.value(column.toLower()).toString(); }
    void set(const QString& column, const QVariant& v) { values.insert(column.toLower(), v); }
};

struct UserListRow {
    qint64 code_user = 0;
    QString name_user;
    bool active = false;
};

class UsersEditor {
public:
    UsersEditor(Database& db, AppState& state) : m_db(db), m_state(state) {}

    // Active users first ("Select * from users order by active DESC").
    std::vector<UserListRow> list();
    // Names containing the text (Persian yeh/kaf folded), or the code when the text is a
    // whole number; by name. An empty text gives list().
    std::vector<UserListRow> search(const QString& text);

    UserRecord load(qint64 code_user);
    // A new row's defaults: the next code (largest plus one, 1 for an empty table),
    // "جديد؟", every bulk column off, active, no password.
    UserRecord newUser();

    // Inserts (isNew) or updates the user; returns the row as saved. Throws UserRuleError
    // for a refused change and StaleRowError for a row changed elsewhere.
    UserRecord save(const UserRecord& rec, bool isNew);

    // Stores the hash of a new password (an audit row notes the change, never the password).
    void setPassword(qint64 code_user, const QString& new_password);

    UserRecord toggleActive(qint64 code_user);
    UserRecord applyPreset(qint64 code_user);       // "فعال کردن  بعضی از حقوق"
    UserRecord revokeAllRights(qint64 code_user);   // "غير فعال كردن كليه حقوق"
    UserRecord grantAllRights(qint64 code_user);    // "فعال كردن كليه حقوق"
    // "حذف كاربر": with the version the window read, a user changed since is not deleted
    // (StaleRowError).
    void deleteUser(qint64 code_user, std::optional<qint64> readVersion = std::nullopt);

    // The commands' changes on a record, without saving (the window shows them first).
    static void presetOn(UserRecord& rec);
    static void allOff(UserRecord& rec);
    static void allOn(UserRecord& rec);

private:
    UserRecord loadForChange(qint64 code_user);
    void checkName(const UserRecord& rec);
    void checkAdministrators(const UserRecord& before, const UserRecord& after);
    void audit(const QString& sharh, int code_amaliat, const QString& tozihat, qint64 id_delete);
    Database& m_db;
    AppState& m_state;
};

// Messages of the editor's rules.
QString duplicateNameText();
QString emptyNameText();
QString lastAdministratorText();
QString currentUserAdminText();
QString currentUserDeleteText();
QString codeListText();
QString passwordAcceptedText();   // " رمز جديد پذيرفته شد  "

}  // namespace users
}  // namespace clinic
