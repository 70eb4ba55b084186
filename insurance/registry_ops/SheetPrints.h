#pragma once
// The registry's printed lists of the listed sheets: the fixed layouts (simple lists 0-5, the
// complete list with lines), amounts onto the insurer's paper sheets and the per-doctor
// totals. Each builds its page from the last search; the caller previews or prints it.
#include "core/report/FixedLayout.h"
#include "insurance/claims/ClaimSheets.h"
#include "insurance/registry_ui/RegistryCommands.h"

namespace clinic::insurance::registryops {

enum class SimpleList { List0, List1, List2, List3, List4, List5, Complete };

// The layout and rows of one list over the search; the boxes give the title's centre,
// insurer, doctor and dates.
report::Rendered renderSimpleList(Database& db, const insurance::claims::SheetFilter& filter, const insurance::registry::RegistryInputs& in,
                                  SimpleList which);

// The amounts of each listed sheet at the fixed places of the insurer's paper sheet (set 1
// or 2), one page per sheet.
report::Rendered renderAmountsOnSheets(Database& db, const insurance::claims::SheetFilter& filter, int set);

// Per doctor of the search: code_pezeshk, name_pezeshk, tedad, s_r_noskheh, s_r_bimeh, s_r_bimar.
DataTable doctorTotals(Database& db, const insurance::claims::SheetFilter& filter);
report::Rendered renderDoctorTotals(Database& db, const insurance::claims::SheetFilter& filter, const insurance::registry::RegistryInputs& in);

}  // namespace clinic::insurance::registryops
