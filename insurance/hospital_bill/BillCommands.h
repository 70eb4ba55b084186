#pragma once
// The hospital bill's record commands: add, save, delete, the totals of the bill and
// corrections columns and the copy of the bill column over the corrections. Rights are
// checked here; a refusal is returned as the message to show and nothing is changed.
#include "core/db/Database.h"
#include "insurance/hospital_bill/BillRecord.h"
#include "insurance/hospital_bill/SideRows.h"

#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::hospital {

QString noRightMessage();          // " عدم مجوز "
QString noAddRightMessage();       // " شما مجوز  اضافه كرد نداريد "
QString addQuestion();
QString deleteQuestion();
QString editQuestion();
QString saveQuestion();
QString cancelQuestion();
QString billTotalQuestion();
QString correctionsTotalQuestion();
QString copyQuestion();
QString nationalCodeLengthMessage();
QString dateLengthMessage();

// The rights of the bill window.
bool mayAdd(const AppState& state);
bool mayEdit(const AppState& state);
bool mayDelete(const AppState& state);

// A new bill as Add starts it (not yet written): working date, user, stamp, printable,
// and the 23 yes/no boxes false.
BillRecord newBill(const AppState& state);

// Posts the bill: a new one (id 0) is inserted and takes its id; an existing one writes the
// columns that differ from `before` under the row-version guard. Empty bill-column amounts
// of rows 1-38 and the differences F_38_4, F_39_4, F_40_4 become 0 first.
void saveBill(Database& db, const AppState& state, BillRecord& bill, const BillRecord* before);

// Deletes the bill and its side rows in one transaction. Returns the refusal, empty when done.
// With `asRead` (the bill's row_version as shown) a bill that another workstation saved
// since, or deleted, is refused with StaleRowError and nothing goes; with `sidesAsShown` so
// is a bill one of whose side rows another workstation added, changed or deleted since.
QString deleteBill(Database& db, const AppState& state, qint64 billId, std::optional<qint64> asRead = std::nullopt,
                   const std::optional<ShownSideRows>& sidesAsShown = std::nullopt);

// The sum of column k (2 or 5) over the cost lines 1-34, empty counting 0, rounded to whole.
Money costLinesTotal(const BillRecord& bill, int column);

// The copy command: F_n_2 = F_n_5 rounded to whole for every cost line, then the bill is
// posted with whatever else was typed (`before`: the row as read, nullptr for a new bill).
// Returns the refusal, empty when done.
QString copyBillToCorrections(Database& db, const AppState& state, BillRecord& bill, const BillRecord* before);

}  // namespace clinic::insurance::hospital
