/*
 * Maps a failed statement or connection to one Persian sentence for the user. knownText picks the
 * tests by engine, tries them in a fixed order and returns the sentence of the first match, or an
 * empty string so that the caller can fall back on generalText. The helpers in the unnamed
 * namespace supply the sentences and the text search. Nothing here keeps state or touches the
 * database.
 */
#include "core/db/DriverErrors.h"
#include "core/db/Database.h"

#include <QFileInfo>

namespace clinic::drivererrors {

namespace {
// A path ending in a slash has no last part, so it comes back whole: "/data/clinic.db" gives
// "clinic.db", but "/data/" stays "/data/".
QString fileName(const QString& file) { return QFileInfo(file).fileName().isEmpty() ? file : QFileInfo(file).fileName(); }

QString duplicateText() {
    return QStringLiteral(" این مورد قبلا ثبت شده است (ردیفی با همین کد یا همین مشخصات وجود دارد) و چیزی ذخیره نشد ");
}
QString inUseText() {
    return QStringLiteral(" این ردیف در جای دیگری به کار رفته است (یا ردیفی که به آن اشاره دارد وجود ندارد) و چیزی ذخیره نشد ");
}
QString requiredText() { return QStringLiteral(" یکی از خانه های لازم خالی است و چیزی ذخیره نشد "); }
QString diskFullText() {
    return QStringLiteral(" جای خالی دیسک پایگاه داده تمام شده است و چیزی ذخیره نشد؛ جا باز کنید و دوباره تلاش کنید ");
}
QString readOnlyText(const QString& file) {
    return QStringLiteral(" پرونده پایگاه داده «%1» فقط خواندنی است و چیزی ذخیره نشد؛ اجازه نوشتن آن را بررسی کنید ")
        .arg(fileName(file));
}
// Shows the whole path, unlike readOnlyText, because the user is told to check the folder as well.
QString cannotOpenText(const QString& file) {
    return QStringLiteral(" پرونده پایگاه داده «%1» باز نشد؛ وجود پوشه و اجازه دسترسی به آن را بررسی کنید ").arg(file);
}
QString serverUnreachableText() {
    return QStringLiteral(" سرور پایگاه داده در دسترس نیست؛ روشن بودن سرور، نام یا نشانی آن و شبکه را بررسی کنید ");
}
QString loginRefusedText() {
    return QStringLiteral(" سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت؛ تنظیمات اتصال را بررسی کنید ");
}
QString noDatabaseText() {
    return QStringLiteral(" پایگاه داده ای با این نام روی سرور وجود ندارد؛ نام پایگاه داده را در تنظیمات اتصال بررسی کنید ");
}
QString noPermissionText() {
    return QStringLiteral(" کاربر پایگاه داده اجازه این کار را روی سرور ندارد و چیزی ذخیره نشد ");
}
QString tryAgainText() {
    return QStringLiteral(" ایستگاه دیگری همزمان همین اطلاعات را تغییر می داد و چیزی ذخیره نشد؛ لطفا دوباره تلاش کنید ");
}
QString cancelledText() { return QStringLiteral(" کار پایگاه داده بیش از حد طول کشید و متوقف شد؛ چیزی ذخیره نشد "); }

bool has(const QString& text, const char* part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); }
}  // namespace

QString generalText() {
    return QStringLiteral(" عملیات در پایگاه داده انجام نشد. شرح فنی خطا در پوشه Debug ثبت شد ");
}

QString damagedFileText(const QString& file) {
    return QStringLiteral(" پرونده پایگاه داده «%1» آسیب دیده است و خوانده نمی شود. \n"
                          " برنامه را ببندید، از این پرونده نسخه ای کنار بگذارید و آخرین پشتیبان سالم را بازگردانی کنید "
                          "(یا با پشتیبانی نرم افزار تماس بگیرید) ")
        .arg(file);
}

bool isDuplicateKey(const QString& t) {
    return has(t, "unique constraint") || has(t, "duplicate key") || has(t, "UNIQUE constraint failed");
}

QString knownText(const QSqlError& e, Engine engine, const QString& file) {
    // The space keeps the two texts apart, so a fragment is found in either one but not across the
    // seam.
    const QString t = e.databaseText() + QLatin1Char(' ') + e.driverText();
    const QString code = e.nativeErrorCode();
    if (engine == Engine::Sqlite) {
        // Qt gives SQLite's result code; the extended codes keep the primary one in the low byte.
        const int primary = code.toInt() & 0xff;
        // After the mask an extended code such as 267 becomes 11 and counts as damage. A code that
        // is not a number becomes 0, which leaves the decision to the text.
        if (primary == 11 || primary == 26 || has(t, "disk image is malformed") || has(t, "file is not a database"))
            return damagedFileText(file);
        if (primary == 13 || has(t, "database or disk is full")) return diskFullText();
        if (primary == 8 || has(t, "readonly database")) return readOnlyText(file);
        if (primary == 14 || has(t, "unable to open database file")) return cannotOpenText(file);
        // SQLite's constraint failures share one primary code, so the text has to tell them apart.
        if (has(t, "UNIQUE constraint failed")) return duplicateText();
        if (has(t, "FOREIGN KEY constraint failed")) return inUseText();
        if (has(t, "NOT NULL constraint failed")) return requiredText();
        return {};
    }
    if (code == QLatin1String("23505")) return duplicateText();
    if (code == QLatin1String("23503")) return inUseText();
    if (code == QLatin1String("23502")) return requiredText();
    if (code == QLatin1String("53100")) return diskFullText();
    if (code == QLatin1String("42501")) return noPermissionText();
    // A serialization failure and a deadlock both come from transactions running side by side, so
    // the same work may succeed when repeated.
    if (code == QLatin1String("40001") || code == QLatin1String("40P01")) return tryAgainText();
    if (code == QLatin1String("57014")) return cancelledText();
    // This test and the next must stay ahead of the reachability test: PostgreSQL's client can
    // begin a refused login or a missing database with "connection to server", which matches there
    // too.
    if (code == QLatin1String("28P01") || code == QLatin1String("28000") || has(t, "password authentication failed"))
        return loginRefusedText();
    // Both fragments are needed, since "does not exist" alone also appears for a missing table or
    // column.
    if (code == QLatin1String("3D000") || (has(t, "database \"") && has(t, "does not exist"))) return noDatabaseText();
    // The prefix takes the whole class, 08001 and 08006 alike; the fragments catch failures that
    // arrive without a code.
    if (code.startsWith(QLatin1String("08")) || has(t, "could not connect to server") || has(t, "connection refused") ||
        has(t, "could not translate host name") || has(t, "timeout expired") || has(t, "Connection to server") )
        return serverUnreachableText();
    return {};
}

}  // namespace clinic::drivererrors
