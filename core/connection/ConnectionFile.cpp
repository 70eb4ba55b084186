#include "core/connection/ConnectionFile.h"
#include "core/text/Digits.h"
#include "core/connection/Ramz_Text.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace clinic::connection {

std::optional<bool> parseBooleanText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n != 0;
}

namespace {
// The six (or more) lines of the file, trimmed; false with the reason for the user.
bool readLines(const QString& path, QStringList* lines, QString* error) {
    QFile f(path);
    if (!f.exists()) {
        *error = QStringLiteral(" پرونده اتصال «%1» وجود ندارد ").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral(" پرونده اتصال «%1» خوانده نشد: %2 ").arg(path, f.errorString());
        return false;
    }
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    *lines = text.split(QLatin1Char('\n'));
    if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();   // the last line's end
    if (lines->size() < 6) {
        *error = QStringLiteral(" پرونده اتصال «%1» %2 سطر دارد؛ باید شش سطر داشته باشد ").arg(path).arg(lines->size());
        return false;
    }
    for (QString& l : *lines) l = l.trimmed();
    return true;
}
}  // namespace

ReadResult readConnectionFile(const QString& path) {
    ReadResult r;
    QStringList lines;
    if (!readLines(path, &lines, &r.error)) return r;
    const std::optional<bool> windows = parseBooleanText(lines[1]);
    if (!windows) {
        r.error = QStringLiteral(" سطر 2 پرونده اتصال «%1» «%2» است؛ باید -1 یا 0 باشد ").arg(path, lines[1]);
        return r;
    }
    r.values.server = lines[0];
    r.values.windowsLogin = *windows;
    r.values.user = lines[2];
    try {
        r.values.password = secrets::unprotect(lines[3]);
    } catch (const SecretError& e) {
        r.error = QStringLiteral(" سطر 4 پرونده اتصال «%1»: %2 ").arg(path, e.message());
        return r;
    }
    r.values.lanName = lines[4];
    r.values.database = lines[5];
    r.ok = true;
    return r;
}

bool writeConnectionFile(const QString& path, const ConnectionValues& v, QString* error, bool keepStoredPassword) {
    QString protectedPassword;
    QStringList earlier;
    QString unreadable;
    if (!v.windowsLogin && keepStoredPassword && v.password.trimmed().isEmpty() && readLines(path, &earlier, &unreadable)) {
        protectedPassword = earlier[3];   // as it stands: the stored password is never decrypted for this
    } else {
        try {
            protectedPassword = v.windowsLogin ? QString() : secrets::protect(v.password.trimmed());
        } catch (const SecretError& e) {
            if (error) *error = e.message();
            return false;
        }
    }
    const QStringList lines = {
        v.server.trimmed(),
        v.windowsLogin ? QStringLiteral("-1") : QStringLiteral("0"),
        v.windowsLogin ? QString() : v.user.trimmed(),
        protectedPassword,
        v.lanName.trimmed(),
        v.database.trimmed(),
    };
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral(" پرونده اتصال «%1» نوشته نشد: %2 ").arg(path, f.errorString());
        return false;
    }
    for (const QString& l : lines) f.write((l + QStringLiteral("\r\n")).toUtf8());
    f.setPermissions(paths::kOwnerOnlyFile);   // it holds the server login
    if (!f.commit()) {
        if (error) *error = QStringLiteral(" پرونده اتصال «%1» نوشته نشد: %2 ").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool toParams(const ConnectionValues& v, ConnectionParams* out, QString* error) {
    const QString db = v.database.trimmed();
    // The name becomes a file name under Data/ (embedded) or a database name: no paths.
    if (db.isEmpty() || db == QLatin1String(".") || db == QLatin1String("..") || db.contains(QLatin1Char('/')) ||
        db.contains(QLatin1Char('\\'))) {
        if (error) *error = QStringLiteral(" «%1» نام درستی برای پایگاه داده نیست ").arg(db);
        return false;
    }
    ConnectionParams p;
    if (v.embedded()) {
        p.engine = Engine::Sqlite;
        p.sqliteFile = paths::dataFolder() + db + QStringLiteral(".db");
        *out = p;
        return true;
    }
    p.engine = Engine::Postgres;
    // An address and port typed in Persian or Arabic-Indic digits name the same server.
    QString host = toLatinDigits(v.server.trimmed());
    // "host:port", or "host,port" as many database tools write it.
    const int comma = host.lastIndexOf(QLatin1Char(','));
    const int colon = comma >= 0 ? comma : host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && !host.startsWith(QLatin1Char('/'))) {
        bool ok = false;
        const int port = host.mid(colon + 1).trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            if (error) *error = QStringLiteral(" «%1» نام سرور با شماره درگاه درستی نیست ").arg(host);
            return false;
        }
        p.port = port;
        host = host.left(colon).trimmed();
    } else if (comma == 0) {
        if (error) *error = QStringLiteral(" «%1» نام سرور با شماره درگاه درستی نیست ").arg(host);
        return false;
    }
    p.host = host;
    p.database = db;
    p.osAuthentication = v.windowsLogin;
    if (!v.windowsLogin) {
        p.user = v.user.trimmed();
        p.password = v.password.trimmed();
    }
    *out = p;
    return true;
}

bool serverLoginTyped(const ConnectionValues& v) {
    if (v.windowsLogin || v.embedded()) return true;
    return !v.user.trimmed().isEmpty() && !v.password.trimmed().isEmpty();
}

QString typeServerLoginText() {
    return QStringLiteral("برای این کار نام کاربری و رمز عبور سرور پایگاه داده را همین‌جا در این پنجره وارد کنید؛ "
                          "رمز ذخیره‌شده برای این کار به کار نمی‌رود.");
}

ConnectionValues fromState(const AppState& s) {
    ConnectionValues v;
    v.server = s.Program_Server;
    v.windowsLogin = s.Program_Server_Windows_Login;
    v.user = s.Program_Server_User;
    v.password = s.Program_Server_Password;
    v.lanName = s.Program_Lan_Name;
    v.database = s.Program_DataBase;
    return v;
}

void toState(AppState& s, const ConnectionValues& v) {
    s.Program_Server = v.server;
    s.Program_Server_Windows_Login = v.windowsLogin;
    s.Program_Server_User = v.user;
    s.Program_Server_Password = v.password;
    s.Program_Lan_Name = v.lanName;
    s.Program_DataBase = v.database;
}

}  // namespace clinic::connection
