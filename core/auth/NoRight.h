#pragma once
// The one "no right" message every desk shows when the user's rights do not allow an action.
// A few messages keep their own spacing or words where the desk says more (e.g. which action);
// those stay beside their desks.
#include <QString>

namespace clinic {

inline QString noRightText() { return QStringLiteral(" عدم مجوز "); }

}  // namespace clinic
