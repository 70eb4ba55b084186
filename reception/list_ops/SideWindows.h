#pragma once
// Windows the admission window opens on its current line: the patient card (N93), the
// tariff of the line's service (button B_List_Darman), and the saving of the visit grid's
// column layout (N123), which the window restores when it opens.
#include "reception/admission/DeskMenu.h"

#include <functional>

namespace clinic::reception::listops {

// The visit grid's layout file: DBGrid/Morajeat/Morajeat.txt under the program folder.
inline constexpr const char* VisitGridLayout = "Morajeat";

// Code_Bimar_Entekhabi := the line's patient, then the patient window (openCard; by default
// TF_Bimaran modally).
void Show_Bimar_Card(admission::DeskView& v, const std::function<void()>& openCard = {});

// The line's insurer, department, category and service handed to the tariff window
// (whether or not the user may open it); then with AB_Tarif_Darman the window (openTariff;
// by default TF_Tarif_Darman modally), else "         عدم مجوز        ".
void List_Darman(admission::DeskView& v, const std::function<void()>& openTariff = {});

// With admin (else " عدم مجوز "): the grid's column layout saved, ". ذخيره گرديد ".
void Save_Grid_Layout(admission::DeskView& v);

}  // namespace clinic::reception::listops
