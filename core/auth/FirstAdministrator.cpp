#include "core/auth/FirstAdministrator.h"
#include "core/db/Conditions.h"
#include "core/auth/UserColumns.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

namespace clinic::auth {

void ensureFirstAdministrator(Database& db, const QString& name, FirstRights rights) {
    Transaction tx(db);
    dialect::lockKey(db, QStringLiteral("users"));
    if (db.scalar(QStringLiteral("SELECT count(*) FROM users")).toLongLong() > 0) return;
    QStringList cols = {QStringLiteral("code_user"), QStringLiteral("name_user"), QStringLiteral("password"),
                        QStringLiteral("active")};
    QVariantList values = {1, name, QStringLiteral(""), 1};
    if (rights == FirstRights::FlagOnly) {
        cols << QStringLiteral("admin");
        values << 1;
        db.exec(QStringLiteral("INSERT INTO users (%1) VALUES (%2)").arg(cols.join(','), placeholders(int(cols.size()))),
                values);
        tx.commit();
        return;
    }
    for (const QString& c : users::bulkColumns()) {
        cols << c;
        values << (users::allRightsExceptions().contains(c, Qt::CaseInsensitive) ? 0 : 1);
    }
    // The first administrator also opens every desk (admission's own switch is not among
    // the bulk rights); restrictions stay off.
    for (const QString& c : users::editorFlagColumns()) {
        if (cols.contains(c, Qt::CaseInsensitive) || users::allRightsExceptions().contains(c, Qt::CaseInsensitive) ||
            c.startsWith(QLatin1String("restricted"), Qt::CaseInsensitive) ||
            c.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0)
            continue;
        cols << c;
        values << 1;
    }
    if (!cols.contains(QStringLiteral("admin"), Qt::CaseInsensitive)) {
        cols << QStringLiteral("admin");
        values << 1;
    }
    db.exec(QStringLiteral("INSERT INTO users (%1) VALUES (%2)").arg(cols.join(','), placeholders(int(cols.size()))),
            values);
    tx.commit();
}

bool awaitingFirstPassword(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM users WHERE password <> ''")).toLongLong() == 0;
}

}  // namespace clinic::auth
