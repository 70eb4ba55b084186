#pragma once
// Several services at once: each row of the user's service basket (darmanha_select) becomes a
// priced plan line of the patient, and the basket is emptied, in one transaction: either every
// line is written and the basket empty, or nothing changed.
#include <QtGlobal>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// The keys of the written lines in basket order; empty when the basket was empty. The doctor,
// specialty and assistant are the service picker's hand-backs.
std::vector<qint64> writeBasket(Database& db, const AppState& state, qint64 codeBimar);

}  // namespace plan

}  // namespace clinic::dental
