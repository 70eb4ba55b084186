#include "core/text/TypedNumber.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"

namespace clinic::text {

std::optional<qint64> wholeNumber(const QString& typed) {
    try {
        return readInteger(typed, QString());
    } catch (const InputError&) {
        return std::nullopt;
    }
}

qint64 wholeNumber(const QString& typed, bool* ok) {
    const std::optional<qint64> v = wholeNumber(typed);
    if (ok) *ok = v.has_value();
    return v.value_or(0);
}

}  // namespace clinic::text
