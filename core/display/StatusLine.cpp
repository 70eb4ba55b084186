/*
 * Passes status texts to the hook named SMS_Status; tableReread builds its two lines and sends
 * them through statusLine one after the other.
 */
#include "core/display/StatusLine.h"
#include "core/module/NamedHooks.h"
#include "core/time/Clock.h"

namespace clinic::display {

void statusLine(AppState& state, const QString& text) { modules::callHook(QStringLiteral("SMS_Status"), state, {text}); }

void tableReread(AppState& state, const QString& table, qint64 rows, const QString& record) {
    // Read once, so both lines carry the same time.
    const QString now = Clock::now().toString(QStringLiteral("HH:mm:ss"));
    statusLine(state, QLatin1Char(' ') + table + QStringLiteral(" open close  ...       ") + now);
    statusLine(state, QLatin1Char(' ') + table + QStringLiteral(" was updated  ") + QString::number(rows) + record +
                          QStringLiteral("    ") + now);
}

}  // namespace clinic::display
