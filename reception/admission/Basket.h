#pragma once
// Several services at once: every row of the user's basket (darmanha_select, one basket per
// user at one workstation) becomes a visit line of its own, priced by the tariff fill and
// passed through the same checks as a line typed by hand. All lines and the emptying of the
// basket are written in one transaction, or none of them.
#include "reception/admission/VisitSave.h"
#include <functional>
#include <vector>

namespace clinic::reception::admission {

// What the service picker hands back (0 = nothing chosen).
struct PickerHandBack {
    qint64 codeBimeh = 0, codeBakhsh = 0, codeDarman = 0, codePezeshk = 0, codeDastyar = 0, codeTakhasos = 0;
    static PickerHandBack fromState(const AppState& s);
};

// The basket of this user at this workstation, in the order the services were picked.
Rows basketRows(Database& db, const AppState& state);

struct BasketOutcome {
    bool written = false;
    std::vector<qint64> codes;   // visit codes of the written lines, in basket order
    QString message;             // why nothing was written (the refusal of the row named)
    int failedRow = -1;          // basket position of the refused row (-1: the edited line)
    bool editedWritten = false;  // the line being edited was written with the basket
    QStringList notices;
};

// What the basket's lines take from the desk's line when the picker closes.
struct BasketFrom {
    // A line being edited: its changes are written first, with the basket (or the basket
    // waits with them for the receptionist when the line is refused).
    const visit::VisitLine* editing = nullptr;
    // The walk-in name of the line being typed: every basket line carries it.
    QString walkInName;
    // Writes the walk-in's patient row once, inside the basket's transaction, and gives its
    // code (empty: the lines keep the desk's patient).
    std::function<qint64(Database&)> walkInPatient;
};

// Writes the basket for the desk's patient (state.Code_Bimar_Entekhabi) with the picker's
// doctor, speciality and assistant.
BasketOutcome writeBasket(DeskContext& ctx, const PickerHandBack& picked, const BasketFrom& from = {});

// Single mode: the picker's choice taken into the line being typed.
void applyPickerChoice(visit::VisitLine& line, const PickerHandBack& picked);

}  // namespace clinic::reception::admission
