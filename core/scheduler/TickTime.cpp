#include "core/scheduler/TickTime.h"

namespace clinic::scheduler {

TickTime TickTime::from(const QDateTime& now) {
    TickTime t;
    t.now = now;
    const QTime time = now.time();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.T = QString::asprintf("%02d:%02d", t.hour, t.minute);
    return t;
}

}  // namespace clinic::scheduler
