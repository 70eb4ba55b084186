#include "records/visit/ServiceLines.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::records::visit {

QVariant cashDeskService(Database& db) {
    if (!db.tableExists("settinga") || !db.columns("settinga").contains("code_darman_daryaft_sandogh"))
        return QVariant();
    const qint64 code = settingText(db, "settinga", "code_darman_daryaft_sandogh").toLongLong();
    // A null never equals a code, so with no cash-desk service every line is a service.
    return code != 0 ? QVariant(code) : QVariant();
}

QString countServiceLines(const QString& alias) {
    return QStringLiteral("SUM(CASE WHEN %1.code_darman=? THEN 0 ELSE 1 END)").arg(alias);
}

QString sumServices(const QString& alias) {
    return QStringLiteral("SUM(CASE WHEN %1.code_darman=? THEN 0 ELSE COALESCE(%1.tedad_darman,0) END)").arg(alias);
}

}  // namespace clinic::records::visit
