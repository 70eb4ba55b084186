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
    setHook(hooknames::BookedSlotsOn, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.isEmpty()) return {};
        return QVariant::fromValue(slotlist::bookedPerDay(*s.db, a[0].toStringList(), a.value(1).toBool()));
    });
}

}  // namespace clinic::reception
