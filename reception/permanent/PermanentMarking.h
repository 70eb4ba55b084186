#pragma once
// The admission window's "ثبت دائم" and "برگشت از ثبت دائم": every line its list shows
// becomes permanent, or not permanent again, after the user's yes.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::permanent {

namespace msg {
QString noRight();          // " عدم مجوز "
QString markQuestion();     // " آيا ركوردهاي موجود ثبت دائم شوند ؟ "
QString unmarkQuestion();
QString marked();           // ". كليه ركوردهاي موجود ثبت دائم شدند "
QString unmarked();
}  // namespace msg
// N10: with ab_sabt_daem_darman and a yes, marks the listed lines (markListedRows).
void Mark_Rows_Permanent(reception::admission::DeskView& v);
// N20: with ab_bargasht_sabt_daem_darman and a yes, takes the listed lines back.
void Unmark_Rows_Permanent(reception::admission::DeskView& v);
// Marks the listed lines without asking (also after a shift list was printed): the window's
// Tag is 10 meanwhile and 0 again afterwards, even when the write fails; then the closing
// message and the list read again.
void markListedRows(reception::admission::DeskView& v);

}  // namespace clinic::reception::permanent
