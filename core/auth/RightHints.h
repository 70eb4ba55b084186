#pragma once
// The users editor's hints of the rights whose captions say less than the rights do.
#include <QString>

namespace clinic::users {

// The hint of a right (a users column); empty for none.
QString hint(const QString& column);

}  // namespace clinic::users
