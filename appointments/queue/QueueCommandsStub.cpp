// Placeholders until the day queue and the generation window land.
#include "appointments/ui/BookCommands.h"

namespace clinic::appointments {
void openDayQueue(AppState&, QWidget*, const QString&) {}
void openSlotGeneration(AppState&, QWidget*) {}
}  // namespace clinic::appointments
