/*
 * Keeps one process-wide table from a normalized report name to the function that produces its
 * rows, with registration and lookup sharing the same key rule and mutex.
 */
#include "reception/procedure_reports/ReportProviders.h"
#include "reception/procedure_reports/VisitListProvider.h"
#include <QHash>
#include <QMutex>

namespace clinic::reception::procedurereports {

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, Provider> byName;
};
Registry& registry() {
    static Registry r;
    return r;
}
// Trimming comes first, otherwise a trailing blank would hide the ";1": " SP_X;1 " becomes "sp_x".
// Another suffix such as ";2" stays part of the name.
QString key(const QString& name) {
    QString n = name.trimmed().toLower();
    if (n.endsWith(QLatin1String(";1"))) n.chop(2);
    return n;
}
}  // namespace

// Registering a name again replaces its earlier provider.
void registerProvider(const QString& spName, Provider provider) {
    QMutexLocker lock(&registry().mutex);
    registry().byName.insert(key(spName), std::move(provider));
}

const Provider* findProvider(const QString& spName) {
    QMutexLocker lock(&registry().mutex);
    auto it = registry().byName.constFind(key(spName));
    return it == registry().byName.constEnd() ? nullptr : &it.value();
}

void registerShippedProviders() { registerProvider(VisitListName, visitList); }

}  // namespace clinic::reception::procedurereports
