/*
 * Answers an empty set without calling the hook, and since value() default-constructs on an
 * unconvertible result, such a reply gives an empty hash.
 */
#include "records/visit/ServiceNames.h"
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

namespace clinic::records::visit {

QHash<qint64, QString> serviceNames(Database& db, const QList<qint64>& codes) {
    if (codes.isEmpty()) return {};
    return modules::callHookOn(db, modules::hooknames::ServiceNames, {codesArgument(codes)}).value<QHash<qint64, QString>>();
}

}  // namespace clinic::records::visit
