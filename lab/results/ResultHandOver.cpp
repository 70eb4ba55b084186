/*
 * Reads and overwrites one order number kept in the shared AppState, without checking the value.
 */
#include "lab/results/ResultHandOver.h"
#include "core/state/AppState.h"

namespace clinic::lab::results {

qint64 handedOrder(const AppState& state) { return state.Code_Noskheh_Azmayesh_Entekhabi; }
void handOrder(AppState& state, qint64 order) { state.Code_Noskheh_Azmayesh_Entekhabi = order; }

}  // namespace clinic::lab::results
