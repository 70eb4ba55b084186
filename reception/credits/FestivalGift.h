#pragma once
// Festival gifts: on a festival day every active patient gets a gift credit line, and a
// text message when the gift's messages are on. The named operation sp_insert_hedyeh_morajeat
// books them in one statement and records the run in transaction_log in the same
// transaction, so a second run on the same date books nothing.
#include "core/module/ReceptionHooks.h"
#include "core/procedures/Procedures.h"

namespace clinic::reception::credits {

inline const QString HedyehProcedure = QStringLiteral("sp_insert_hedyeh_morajeat");

// The operation's fifteen inputs, in the caller's order.
const QStringList& hedyehInputs();
procedures::Params hedyehParams(const HedyehMorajeat& h);

// The body of sp_insert_hedyeh_morajeat (registered with the named operations).
procedures::Result insertHedyehMorajeat(Database& db, const AppState& state, const procedures::Params& in);

// Add_Record_Hedyeh_Morajeat: runs the operation (traced); the caller reads the outcome
// from transaction_log.
void Add_Record_Hedyeh_Morajeat(Database& db, AppState& state, const HedyehMorajeat& h);

}  // namespace clinic::reception::credits
