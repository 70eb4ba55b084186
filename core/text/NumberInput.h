#pragma once
// Numbers typed into boxes. A box left empty is "not given", which the caller tells apart
// from a typed 0 (an empty patient percentage means "use the tariff's shares"); letters,
// or a number too large, are refused with a message naming the box instead of becoming 0.
// Persian and Arabic digits are read as digits.
#include "core/errors/InputError.h"
#include "core/money/Money.h"

#include <QString>
#include <optional>

namespace clinic::text {

// The refusals, with the box's caption.
QString notANumberText(const QString& caption);
QString numberTooLargeText(const QString& caption);
// The refusal of a typed text that is no whole number, where no box caption is at hand.
QString notAWholeNumberText(const QString& typed);

// A whole number, optionally signed ("12", "-3", "۱۲"); nullopt for an empty box. Throws
// InputError (field() = `field`) for anything else.
std::optional<qint64> readInteger(const QString& text, const QString& caption, const QString& field = {});
// A code typed into a box: a whole number that an INTEGER column holds on both engines (32
// bits on PostgreSQL; SQLite would take 64), else InputError naming the box, never a raw
// driver error at the query.
std::optional<qint64> readCode(const QString& text, const QString& caption, const QString& field = {});
// A code that arrives as a number (a hand-over, a filter kept from an earlier search): the
// same rule, the same refusal naming the box. Returns the code.
qint64 requireCode(qint64 code, const QString& caption, const QString& field = {});
// An amount as Money::tryParse reads it ("1,234,567.5"); nullopt for an empty box. Throws
// InputError (field() = `field`) for a text that is no amount or one out of range.
std::optional<Money> readMoney(const QString& text, const QString& caption, const QString& field = {});
// A coefficient with up to four decimals read exactly (through the money type), handed
// back as a double for the columns that keep one; nullopt for an empty box.
std::optional<double> readDecimal(const QString& text, const QString& caption, const QString& field = {});

// The same, with the value an empty box stands for.
inline qint64 readInteger(const QString& text, const QString& caption, qint64 whenEmpty, const QString& field) {
    return readInteger(text, caption, field).value_or(whenEmpty);
}
inline qint64 readCode(const QString& text, const QString& caption, qint64 whenEmpty, const QString& field) {
    return readCode(text, caption, field).value_or(whenEmpty);
}
inline Money readMoney(const QString& text, const QString& caption, Money whenEmpty, const QString& field) {
    return readMoney(text, caption, field).value_or(whenEmpty);
}

}  // namespace clinic::text
