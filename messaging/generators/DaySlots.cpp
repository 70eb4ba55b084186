/*
 * Fetches slots through a hook: an unnamed doctor travels as an invalid QVariant, and an answer
 * not convertible to DaySlots becomes an empty list.
 */
#include "messaging/generators/DaySlots.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

namespace clinic::messaging::gen {

DaySlots daySlots(AppState& state, const QString& day, SlotChoice choice, std::optional<qint64> doctor) {
    return modules::callHook(modules::hooknames::DaySlots, state,
                             {day, int(choice), doctor ? QVariant(*doctor) : QVariant()})
        .value<DaySlots>();
}

}  // namespace clinic::messaging::gen
