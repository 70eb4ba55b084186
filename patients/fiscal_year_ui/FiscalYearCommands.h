#pragma once
// The registry's commands over many patients' visit lines: the new fiscal year and the group
// discount credit (with its messages). Thin over NewFiscalYear and GroupCredit.
#include "patients/fiscal_year/GroupCredit.h"

namespace clinic {
class Database;
}

namespace clinic::patients {

struct RegistryView;

void Eijad_Sal_Mali_Jadid(RegistryView& view);

// Show of the group credit: reads the inputs on the registry's advanced-search tab, checks
// them (incomplete: that tab comes forward with the focus in the paid-total box), previews
// the patients, writes the credit lines on Yes and offers the credit messages.
void showGroupCredit(RegistryView& view);
// Design of the group credit: the template with the data of the last Show (empty before).
void designGroupCredit(RegistryView& view);
// The credit of a checked range after the right check: preview, question, lines. Returns the
// rows credited (empty when nothing was written).
std::vector<GroupCreditRow> Eijad_Etebar_Takhfif_Gorohi(RegistryView& view, const GroupCreditRange& range);

// The template of the preview, under reports/.
inline const QString GroupCreditTemplate = QStringLiteral("patients/sarjam/FR_Bimaran_Etebar_Takhfif_1_.html");

// The registry items of these commands and of the patients' messages.
void registerFiscalYearTools();

}  // namespace clinic::patients
