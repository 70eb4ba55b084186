#pragma once
// The drugs of a pharmacy sheet: one visit line (a row of morajeat) per drug, priced from the
// sheet insurer's service catalogue and written by reception's visit row writer. Each post
// writes the line and the sheet's totals in one transaction. Lines wait for the automatic
// issue of consumption (not issued, the service's bar code and consumable mark copied).
#include "warehouse/pharmacy/PharmacySheets.h"
#include <vector>

namespace clinic::warehouse::pharmacy {

struct LineInput {
    qint64 code_morajeh = 0;     // 0: a new line
    qint64 code_darman = 0;
    qint64 tedad = 1;
    bool not_bimeh = false;      // sold free, outside the insurance
    qint64 code_takhasos = 0;    // a basket line's speciality (kept otherwise)
    // The line's version as the desk read it: a line changed by another workstation since
    // is refused (StaleRowError). Empty: no check.
    std::optional<qint64> rowVersion;
};

struct LinePost {
    QString refusal;             // non-empty: nothing written
    std::vector<qint64> codes;   // code_morajeh of each posted line, in order
    bool posted() const { return refusal.isEmpty(); }
};

// Gheymat_Khat_Darokhaneh then Jam_Noskheh_Darokhaneh: posts the lines (new or edited) of a
// saved sheet and its totals, all in one transaction. A new line takes the next row number
// of the sheet; an edited line keeps its own. Sheet's patient, insurer, doctor and date, the
// pharmacy department and the login stamps at every post. A drug missing from the insurer's
// catalogue is stored without amounts. Needs the mode's right.
LinePost postLines(Database& db, const AppState& state, Mode mode, qint64 code_noskheh,
                   const std::vector<LineInput>& lines);
LinePost postLine(Database& db, const AppState& state, Mode mode, qint64 code_noskheh, const LineInput& line);

// The user's basket of the service picker as new lines (count from the basket).
std::vector<LineInput> basketLines(Database& db, const AppState& state, qint64 code_takhasos);

// The sheet's lines with the drug's name, in row-number order.
Rows sheetLines(Database& db, qint64 code_noskheh);
// The insurer, department, service class and service of one visit line (empty when it went):
// what the service catalogue opens on.
Row lineServiceCodes(Database& db, qint64 code_morajeh);

}  // namespace clinic::warehouse::pharmacy
