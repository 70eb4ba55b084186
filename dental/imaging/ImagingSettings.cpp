/*
 * Turns the one EasyDent4 row into an ImagingSettings value and writes such a value back. Loading
 * and saving both pass the batch size through checkedBatchSize and replace a failure limit below 1
 * with the default, so neither a hand-edited row nor a caller's struct carries an unusable number
 * further. The password is plain text in the struct and goes through secrets on its way to and
 * from the row.
 */
#include "dental/imaging/ImagingSettings.h"
#include "core/connection/Ramz_Text.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/text/Digits.h"

namespace clinic::dental::imaging {

int checkedBatchSize(const QVariant& value) {
    bool ok = false;
    // Read as 64 bits and range-checked before the cast to int: "1000" stays 1000, while "1001",
    // "0" and "abc" give 20.
    const qint64 n = toLatinDigits(value.toString()).trimmed().toLongLong(&ok);
    return ok && n >= 1 && n <= MaxBatchSize ? int(n) : DefaultBatchSize;
}

ImagingSettings loadImagingSettings(Database& db) {
    schema::ensureSingleRow(db, QStringLiteral("EasyDent4"));
    const Row r = db.first(QStringLiteral("SELECT * FROM EasyDent4 ORDER BY id LIMIT 1"));
    ImagingSettings s;
    s.id = r.integer(QStringLiteral("id"));
    s.active = r.flag(QStringLiteral("active"));
    // A blank driver column leaves the struct's own QODBC in place.
    if (const QString d = r.text(QStringLiteral("driver")).trimmed(); !d.isEmpty()) s.driver = d;
    s.instance_name = r.text(QStringLiteral("instance_name")).trimmed();
    s.database_name = r.text(QStringLiteral("database_name")).trimmed();
    s.user_name = r.text(QStringLiteral("user_name")).trimmed();
    try {
        s.password = secrets::unprotect(r.text(QStringLiteral("password_secret")));
    } catch (const SecretError&) {
        s.password.clear();
    }
    s.imagefiles_path = r.text(QStringLiteral("imagefiles_path"));
    s.destination_path = r.text(QStringLiteral("destination_path"));
    s.count_img = checkedBatchSize(r.value(QStringLiteral("count_img")));
    s.Auto_Tarnsfer_Second = int(r.integer(QStringLiteral("Auto_Tarnsfer_Second")));
    const qint64 limit = r.integer(QStringLiteral("failure_limit"));
    s.failure_limit = limit >= 1 ? int(limit) : DefaultFailureLimit;
    return s;
}

void saveImagingSettings(Database& db, const ImagingSettings& s) {
    schema::ensureSingleRow(db, QStringLiteral("EasyDent4"));
    // Settings that were not loaded have id 0; the lowest id then names the same row that
    // loadImagingSettings reads.
    const qint64 id = s.id ? s.id : db.scalar(QStringLiteral("SELECT min(id) FROM EasyDent4")).toLongLong();
    db.exec(QStringLiteral("UPDATE EasyDent4 SET active = ?, driver = ?, instance_name = ?, database_name = ?, "
                           "user_name = ?, password_secret = ?, imagefiles_path = ?, destination_path = ?, "
                           "count_img = ?, Auto_Tarnsfer_Second = ?, failure_limit = ? WHERE id = ?"),
            {s.active ? 1 : 0, s.driver, s.instance_name, s.database_name, s.user_name,
             s.password.isEmpty() ? QString() : secrets::protect(s.password), s.imagefiles_path,
             s.destination_path, checkedBatchSize(s.count_img), s.Auto_Tarnsfer_Second,
             s.failure_limit >= 1 ? s.failure_limit : DefaultFailureLimit, id});
}

}  // namespace clinic::dental::imaging
