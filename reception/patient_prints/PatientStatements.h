#pragma once
// The patient's statements, invoices and today's receipts at the desk. Each lists the
// patient's lines it prints in the window (the search's filter stays as it was), then
// previews or prints its layout; refusals go to the report host as messages.
#include "reception/admission/DeskMenu.h"

#include <functional>
#include <optional>

namespace clinic::reception::patientprints {

// The date-range dialog: its conditions, or nullopt when it was closed without an answer.
using RangeAsk = std::function<std::optional<Conditions>()>;

enum class RangeForm {
    Statement,    // "ليست درمانهاي بيمار  در محدوده تاريخ": every amount, landscape
    Receipt,      // "... قبض": the receipt layout
    InvoiceA5,    // only the lines ticked for printing; a walk-in's negative code is accepted
    InvoiceA4,
};
void printPatientRange(admission::DeskView& v, RangeForm form, const RangeAsk& askRange);

enum class TodayForm {
    AllDepartments,        // straight to the default printer
    AllDepartmentsShares,  // with the shares, and the debt where the desk shows it
    OneDepartment,         // this user's lines in the current line's department
};
// Needs ab_print_tekrari_ghabz; without it nothing happens.
void printToday(admission::DeskView& v, TodayForm form);

}  // namespace clinic::reception::patientprints
