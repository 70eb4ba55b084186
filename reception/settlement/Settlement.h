#pragma once
// Settling a patient's visit lines that were never paid: each unpaid line gets its own cash
// payment line linked to it through cm_linke_sandogh; the patient's balance falls by the
// payment. Payment lines carry a non-zero link and appear in neither list.
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic {
struct AppState;
class Database;
}

namespace clinic::reception::settlement {

struct SettlementLine {
    qint64 code_morajeh = 0;
    QString tarikh;
    QString name_darman, name_bakhsh, name_pezeshk;
    Money r_bed, r_bes;
    bool r_bed_tas = false;
};

struct SettlementLists {
    std::vector<SettlementLine> unsettled, settled, all;
    QString caption;   // the patient's code, two blanks and the name
};

// Load_Tasvieh_Bimar: the patient's unsettled, settled and all lines, by date and code.
SettlementLists Load_Tasvieh_Bimar(Database& db, qint64 code_bimar);

// Tasvieh_Morajeh: in one transaction under the patient's lock, the line is checked to be
// still unsettled (not paid, not a payment line, nothing linked to it), marked settled, and
// a cash payment line of its payable is added for the working date. False when it was
// settled or paid meanwhile (nothing written).
bool Tasvieh_Morajeh(Database& db, const AppState& state, qint64 code_morajeh);

}  // namespace clinic::reception::settlement
