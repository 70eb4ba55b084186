#include "records/visit/ServiceLines.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::records::visit {

QVariant cashDeskService(Database& db) {
    // With no cash-desk service named (0, a new database) the desk writes its payment lines,
    // and the payment a deleted paid line leaves behind, with service 0, which no service
    // performed carries: those lines are the cash desk's all the same.
    return QVariant(settingText(db, "settinga", "code_darman_daryaft_sandogh").toLongLong());
}

QString isMoneyLine(const QString& alias) {
    return QStringLiteral("((%1.code_darman = ? AND %1.code_darman <> 0) OR"
                          " (%1.code_darman = 0 AND COALESCE(%1.code_noskheh, 0) = 0))")
        .arg(alias);
}

QString countServiceLines(const QString& alias) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN 0 ELSE 1 END)").arg(isMoneyLine(alias));
}

QString sumServices(const QString& alias) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN 0 ELSE COALESCE(%2.tedad_darman,0) END)").arg(isMoneyLine(alias), alias);
}

}  // namespace clinic::records::visit
