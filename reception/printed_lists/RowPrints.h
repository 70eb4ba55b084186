#pragma once
// Prints of the admission window's current visit row and its patient: the small insurer
// receipt, the visit's notes, the receipt template in the editor, and the patient's special
// list. A row still being typed is saved first.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::printedlists {

inline const QString SaveFirst = QStringLiteral(".  لطفا قبل از چاپ رکورد مورد نظر ذخیره شود ");

void insurerReceipt(admission::DeskView& view);    // "قبض بيمه بيمار", printed directly
void visitNotes(admission::DeskView& view);        // "چاپ توضیحات", A5 preview
void designReceipt(admission::DeskView& view);     // "قبض بیمار دیزاین"
void patientSpecialList(admission::DeskView& view);   // "لیست خاص 14"

}  // namespace clinic::reception::printedlists
