/*
 * Fetches staff parties by calling named hooks on the given connection and unpacking the returned
 * QVariant.
 */
#include "staff/people/StaffPeople.h"
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

namespace clinic::staff::people {

modules::StaffPartyList members(Database& db, modules::StaffOrder order) {
    // A result that does not convert to the list type comes out as an empty list, not as an error.
    return modules::callHookOn(db, modules::hooknames::StaffParties, {int(order)}).value<modules::StaffPartyList>();
}

QHash<qint64, modules::StaffParty> partiesOf(Database& db, const QList<qint64>& codes) {
    QHash<qint64, modules::StaffParty> out;
    // No codes means no hook call.
    if (codes.isEmpty()) return out;
    const auto rows = modules::callHookOn(db, modules::hooknames::PartiesOfCodes, {codesArgument(codes)})
                          .value<modules::StaffPartyList>();
    // If a code came back twice, the later row would replace the earlier.
    for (const modules::StaffParty& p : rows) out.insert(p.code_moshtari, p);
    return out;
}

}  // namespace clinic::staff::people
