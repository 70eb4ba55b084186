#include "core/auth/Login.h"
#include "core/auth/FirstAdministrator.h"
#include "core/auth/PasswordHash.h"
#include "core/auth/UserColumns.h"
#include "core/connection/Connect_DataBase.h"
#include "core/db/Dialect.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::auth {

QString unsafeText() { return QStringLiteral(".  شما قصد هک کردن سیستم را دارید و به پلیس فتا اطلاع داده شد  "); }
QString wrongLoginText() { return QStringLiteral(". نام كاربري ورمز عبور اشتباه مي باشد"); }
QString noConnectionText() { return QStringLiteral("   اشكال در وصل شدن به سرور پايگاه  داده Pezvan    "); }
QString emptyDatabaseText() {
    return QStringLiteral(" جداول برنامه در پايگاه داده وجود ندارد. از DataBase Config دكمه Attach DataBase را بزنيد ");
}
QString inactiveText() { return QStringLiteral(". اين كاربر غير فعال مي باشد"); }
QString complexityText() { return QStringLiteral(" رمز عبور باید بیش از 8 کاراکتر باشد "); }
QString settingaBrokenText() { return QStringLiteral("table settinga more than one record"); }
QString emptyUserNameText() { return QStringLiteral(" نام كاربري نبايد خالي باشد "); }
QString firstPasswordText() {
    return QStringLiteral(" رمز مدير سيستم هنوز تعيين نشده است. لطفا رمز جديد را دو بار وارد كنيد ");
}
QString emptyPasswordText() { return QStringLiteral(" رمز عبور نبايد خالي باشد "); }
QString changePasswordQuestion() { return QStringLiteral(" آيا رمز كاربر فوق ويرايش شود ؟  "); }
QString passwordChangedText() { return QStringLiteral("تغيير رمز صورت گرفت"); }

bool Check_Unsafe_Text(const QString& text) {
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('\''))) return true;
    const QString lower = t.toLower();
    for (const char* word : {"html", "script", "\"", ")", "("})
        if (lower.contains(QLatin1String(word))) return true;
    return text.contains(QLatin1Char(' '));
}

bool Check_Password_Complexity(Database& db, const QString& password, QString* message) {
    const Rows rows = db.rows(QStringLiteral("SELECT complexity_password FROM settinga"));
    if (rows.size() != 1) {
        if (message) *message = settingaBrokenText();
        return false;
    }
    if (!rows.front().flag(QStringLiteral("complexity_password")) || password.size() >= 8) return true;
    if (message) *message = complexityText();
    return false;
}

namespace {
LoginResult fail(LoginStatus s, const QString& message, qint64 code = 0) { return {s, message, code}; }

// Spends the time of one verification when the name is unknown, so that the answer's
// delay does not tell which names exist.
void verifyAgainstDummy(const QString& password) {
    static const QString dummy = hashPassword(QStringLiteral("no such user"));
    (void)verifyPassword(password, dummy);
}

ConnectHook& connectHook() {
    static ConnectHook hook;
    return hook;
}
}  // namespace

void setConnectHook(ConnectHook hook) { connectHook() = std::move(hook); }

LoginResult checkUser(AppState& state, const QString& name, const QString& password, Row* userRow) {
    if (!state.db) return fail(LoginStatus::NoConnection, noConnectionText());
    Database& db = *state.db;
    QString why;
    const bool connected = connectHook() ? connectHook()(state)
                                         : connection::Connect_DataBase(db, connection::fromState(state), &why);
    // The reason (a damaged database file, a refused server login…) follows in the user's words.
    if (!connected || !db.isOpen())
        return fail(LoginStatus::NoConnection, why.isEmpty() ? noConnectionText() : noConnectionText() + "\n" + why);
    if (!db.tableExists(QStringLiteral("users"))) return fail(LoginStatus::EmptyDatabase, emptyDatabaseText());

    const Rows rows = db.rows(QStringLiteral("SELECT * FROM users WHERE ") + dialect::ciEquals(QStringLiteral("name_user")),
                              {name.trimmed()});
    if (rows.size() != 1) {
        verifyAgainstDummy(password);
        return fail(LoginStatus::WrongCredentials, wrongLoginText());
    }
    const Row& row = rows.front();
    const qint64 code = row.integer(QStringLiteral("code_user"));
    const QString stored = row.text(QStringLiteral("password"));
    if (stored.isEmpty() && row.flag(QStringLiteral("admin")) && row.flag(QStringLiteral("active")) &&
        awaitingFirstPassword(db))
        return fail(LoginStatus::FirstPasswordNeeded, firstPasswordText(), code);
    if (!verifyPassword(password, stored)) return fail(LoginStatus::WrongCredentials, wrongLoginText());
    // Only after the password was right, so the answer tells nothing to one who guesses.
    if (!row.flag(QStringLiteral("active"))) return fail(LoginStatus::Inactive, inactiveText());
    if (userRow) *userRow = row;
    return {LoginStatus::Ok, QString(), code};
}

LoginResult Login_User(AppState& state, const QString& name, const QString& password) {
    Row row;
    LoginResult r = checkUser(state, name, password, &row);
    if (!r.ok()) return r;
    QString message;
    if (!Check_Password_Complexity(*state.db, password.trimmed(), &message)) {
        const bool broken = message == settingaBrokenText();
        return fail(broken ? LoginStatus::SettingsBroken : LoginStatus::WeakPassword, message, r.code_user);
    }
    loadLoginState(state, row);
    return r;
}

void loadLoginState(AppState& state, const Row& row) {
    state.clearLogin();
    QHash<QString, QVariant> rights;
    for (const users::UserColumn& c : users::loginColumns()) {
        if (!row.has(c.name)) throw DbError(QStringLiteral("Column %1 is missing from table users").arg(c.name));
        const QVariant v = row.value(c.name);
        switch (c.kind) {
        case users::ColumnKind::Flag: rights.insert(c.name.toLower(), qint64(v.toLongLong() != 0 ? 1 : 0)); break;
        case users::ColumnKind::Integer: rights.insert(c.name.toLower(), qint64(v.toLongLong())); break;
        case users::ColumnKind::Text: rights.insert(c.name.toLower(), v.isNull() ? QString() : v.toString()); break;
        }
    }
    state.Program_Name_User = row.text(QStringLiteral("name_user"));
    state.Program_Code_User = row.integer(QStringLiteral("code_user"));
    state.Program_admin = rights.value(QStringLiteral("admin")).toLongLong() != 0;
    state.Program_code_shobeh = rights.value(QStringLiteral("code_shobeh")).toLongLong();
    state.Program_Password_Hash = row.text(QStringLiteral("password"));
    state.rights = rights;
    state.Program_Login = true;
}

void applyDebugRequest(AppState& state, bool requested) {
    state.Program_Debug = requested && state.Program_Login && state.Program_admin;
}

void Save_New_Password(Database& db, qint64 code_user, const QString& new_password) {
    db.exec(QStringLiteral("UPDATE users SET password = ?, row_version = row_version + 1 WHERE code_user = ?"),
            {hashPassword(new_password), code_user});
}

LoginResult setFirstPassword(AppState& state, const QString& name, const QString& new_password) {
    const QString pw = new_password.trimmed();
    if (pw.isEmpty()) return fail(LoginStatus::WeakPassword, emptyPasswordText());
    if (Check_Unsafe_Text(pw)) return fail(LoginStatus::WeakPassword, unsafeText());
    LoginResult r = checkUser(state, name, QString());
    if (r.status != LoginStatus::FirstPasswordNeeded) return fail(LoginStatus::WrongCredentials, wrongLoginText());
    QString message;
    if (!Check_Password_Complexity(*state.db, pw, &message)) {
        const bool broken = message == settingaBrokenText();
        return fail(broken ? LoginStatus::SettingsBroken : LoginStatus::WeakPassword, message, r.code_user);
    }
    Database& db = *state.db;
    Transaction tx(db);
    dialect::lockKey(db, QStringLiteral("users"));
    // Re-checked under the lock: two workstations of a new database cannot both set it.
    if (!awaitingFirstPassword(db)) return fail(LoginStatus::WrongCredentials, wrongLoginText());
    Save_New_Password(db, r.code_user, pw);
    tx.commit();
    return {LoginStatus::Ok, QString(), r.code_user};
}

void Add_Record_Syslog(Database& db, qint64 code_user, const QString& tarikh) {
    db.exec(QStringLiteral("INSERT INTO syslog (code_user, tarikh, computer_name, insert_time) VALUES (?, ?, '', ?)"),
            {code_user, tarikh, Clock::now()});
}

}  // namespace clinic::auth
