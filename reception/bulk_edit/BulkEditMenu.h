#pragma once
// The bulk operations on the listed visits (the doctor auto-refresh box's menu). Only an
// administrator gets any reaction from them; anyone else sees nothing.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::bulkedit {

namespace msg {
QString editQuestion(qint64 percent);   // "   کلیه پرداختی رکوردها با  " percent "   درصد اصلاح شود ؟   "
QString deleteAllQuestion();            // " آیا کلیه رکوردها حذف شوند ؟ "
QString deleteMarkedQuestion();         // " آیا رکوردهای مارک شده حذف شوند ؟ "
QString refused(int lines);             // how many lines the delete rules kept
}  // namespace msg
void Edit_All_R_Bes(reception::admission::DeskView& v);
void Delete_All_Morajeat(reception::admission::DeskView& v);
void Del_Marked_Morajeat(reception::admission::DeskView& v);

void registerBulkEdit();

}  // namespace clinic::reception::bulkedit
