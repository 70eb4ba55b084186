#pragma once
// Date boxes typed as digits only: after the year and after the month the separator is
// put in, the caret after it.
class QLineEdit;

namespace clinic::reception::search {

void typeDatesAsDigits(QLineEdit* box);

}  // namespace clinic::reception::search
