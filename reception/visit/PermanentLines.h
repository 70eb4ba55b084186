#pragma once
// Visit lines become permanent once their day is over: a permanent line is refused by
// edit, delete, refund and return. The post-login start marks every line dated before the
// working date when the centre's setting asks for it.
#include <QString>

namespace clinic {

class Database;
struct AppState;

namespace visit {

// Marks every visit line dated before the working date (and not yet permanent) as
// permanent; returns how many lines changed. Lines whose flag is NULL stay as they are.
int Sabt_Daem_Morajeat(Database& db, const AppState& state);

// Migration step: the marking reads the not-yet-permanent lines by index.
void permanentIndex(Database& db);

}  // namespace visit
}  // namespace clinic
