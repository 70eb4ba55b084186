#include "reception/ReaderHooks.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/slots/Slots.h"

namespace clinic::reception {

void registerReaderHooks() {
    using namespace modules;
    setHook(hooknames::ServiceNames, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.isEmpty()) return {};
        return QVariant::fromValue(catalogue::serviceNames(*s.db, a[0].value<QList<qint64>>()));
    });
    setHook(hooknames::ServiceAccounts, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.isEmpty()) return {};
        return QVariant::fromValue(catalogue::serviceAccounts(*s.db, a[0].value<QList<qint64>>()));
    });
    setHook(hooknames::BookedSlotsOn, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.isEmpty()) return {};
        return QVariant::fromValue(slotlist::bookedPerDay(*s.db, a[0].toStringList(), a.value(1).toBool()));
    });
    setHook(hooknames::DaySlots, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.size() < 2) return {};
        const QVariant doctor = a.value(2);
        return QVariant::fromValue(slotlist::daySlots(*s.db, a[0].toString(), messaging::gen::SlotChoice(a[1].toInt()),
                                                      doctor.isValid() ? std::optional<qint64>(doctor.toLongLong())
                                                                       : std::nullopt));
    });
}

}  // namespace clinic::reception
