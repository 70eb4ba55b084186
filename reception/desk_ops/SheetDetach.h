#pragma once
// Detaching a visit from its prescription sheet ("حذف پارامترهاي نسخه") and the desk's small
// pop-up operations registered with the admission window's menus.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::deskops {

namespace msg {
inline const QString NoSheetRight = QStringLiteral(" عدم مجوز حذف نسخه ");
inline const QString SheetQuestion = QStringLiteral(" آيا شماره نسخه صفر شود ؟  ");
}  // namespace msg
// N43: with ab_del_noskheh, after the Yes, sets the current visit's sheet number to 0 with its
// edit audit row, written as a routine (Tag 10) so that no after-save prompt runs. A visit
// with no sheet asks nothing and writes nothing; a row changed elsewhere is not written.
void Hazf_Parametr_Noskheh(reception::admission::DeskView& v);
// N23: the keyboard focus to the patient code box.
void Code_Bimar(reception::admission::DeskView& v);

void registerDeskOps();

}  // namespace clinic::reception::deskops
