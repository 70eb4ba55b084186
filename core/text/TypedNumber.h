#pragma once
// A whole number as a look-up or a search takes it from a box: typed in Latin, Persian or
// Arabic-Indic digits alike, and a text that is no whole number (letters, a fraction, a minus
// sign alone, a number beyond 64 bits) is no number at all, so it finds nothing instead of
// finding code 0. A save reads through readInteger / readCode (NumberInput.h), which refuse
// such a text naming the box.
#include <QString>
#include <optional>

namespace clinic::text {

// nullopt for an empty box or a text that is no whole number.
std::optional<qint64> wholeNumber(const QString& typed);
// The same in QString::toLongLong's shape: *ok false (and 0) for an empty box or a text that
// is no whole number.
qint64 wholeNumber(const QString& typed, bool* ok);

}  // namespace clinic::text
