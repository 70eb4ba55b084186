/*
 * Turns the typed search boxes into SQL conditions with bound values, and judges a typed date
 * against the working date. Typed text reaches the query only as a bound value; the column names
 * are fixed in the code.
 */
#include "patients/image_bank/ImageSearch.h"
#include "patients/image_bank/ImageBankTexts.h"
#include "core/date/StoredDate.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"

namespace clinic::patients::imagebank {

std::optional<Filter> buildFilter(const SearchBoxes& boxes, QString* message) {
    Filter f;
    const auto code = [&](const QString& typed, const char* column) {
        const QString t = typed.trimmed();
        if (t.isEmpty()) return true;
        try {
            // The dereference relies on text that is not blank giving a number or throwing
            // InputError.
            const qint64 v = *clinic::text::readCode(t, QLatin1String(column), column);
            f.add(QStringLiteral("i.") + QLatin1String(column) + QStringLiteral("=?"), {v});
            return true;
        } catch (const InputError&) {
            if (message) *message = texts::CodeNotNumber + t;
            return false;
        }
    };
    // Evaluation stops at the first bad box, so the message names that one.
    if (!code(boxes.codeBimeh, "code_bimeh") || !code(boxes.codeBakhsh, "code_bakhsh") ||
        !code(boxes.codePezeshk, "code_pezeshk"))
        return std::nullopt;
    if (const QString s = boxes.sharh.trimmed(); !s.isEmpty()) {
        f.add(QStringLiteral("i.sharh LIKE ?"), {QStringLiteral("%") + s + QStringLiteral("%")});
    }
    if (!code(boxes.codeBimar, "code_bimar")) return std::nullopt;
    const QString from = date::stored(boxes.from), to = date::stored(boxes.to);
    // BETWEEN includes both days and compares text, which follows the calendar because
    // "yyyy/mm/dd" has fixed widths.
    if (!from.isEmpty() && !to.isEmpty()) f.add(QStringLiteral("i.tarikh BETWEEN ? AND ?"), {from, to});
    else if (!from.isEmpty() || !to.isEmpty()) f.add(QStringLiteral("i.tarikh=?"), {from.isEmpty() ? to : from});
    return f;
}

QString dateCheck(const QString& typed, const QString& workingDate) {
    const QString text = toLatinDigits(typed);
    // Plain text order suffices: "1403/02/01" is after "1403/01/31".
    if (text.size() == 10 && text > workingDate) return texts::DateAfterToday;
    if (text.size() <= 9) return texts::DateWrong;
    return {};
}

}  // namespace clinic::patients::imagebank
