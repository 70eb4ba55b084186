#pragma once
// The captions and messages of the shift and working-date choice, as the users know them.
#include <QString>

namespace clinic::shift::msg {

inline QString windowCaption() { return QStringLiteral("انتخاب شيفت و تاريخ"); }
inline QString shiftLabel() { return QStringLiteral("شيفت :"); }
inline QString dateLabel() { return QStringLiteral("تاريخ روز :"); }
inline QString confirmCaption() { return QStringLiteral("تأیید"); }
// The date is no real day of the calendar (or not after the first working year).
inline QString badDate() { return QStringLiteral(" لطفا \" تاريخ را درست وارد نمائيد "); }
inline QString noShift() { return QStringLiteral(" لطفا\" شيفت را  انتخاب نمائيد "); }
inline QString outsideShiftHours() { return QStringLiteral(" لطفا\" با توجه به تنظيمات زمانبندي شيفت صحيح را انتخاب نمائيد "); }
inline QString notChosen() { return QStringLiteral("  تاریخ و شیفت صحیح انتخاب نشده است "); }

}  // namespace clinic::shift::msg
