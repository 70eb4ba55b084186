#pragma once
// The order number the laboratory admission window hands to result entry; nothing resets it,
// so the menu opens result entry on the order handed over last.
#include <QtGlobal>

namespace clinic {
struct AppState;
}

namespace clinic::lab::results {

qint64 handedOrder(const AppState& state);
void handOrder(AppState& state, qint64 order);

}  // namespace clinic::lab::results
