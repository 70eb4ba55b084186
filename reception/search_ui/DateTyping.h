#pragma once
// Date boxes typed as digits only: after the year and after the month the separator is
// put in, the caret after it.
#include <QString>

class QLineEdit;

namespace clinic::reception::search {

void typeDatesAsDigits(QLineEdit* box);
// The day a box holds as "yyyy/mm/dd", typed in any digits, also while the focus is still in
// it; a text that names no day as typed (Latin digits), for the search to refuse by caption.
QString typedDay(const QLineEdit* box);

}  // namespace clinic::reception::search
