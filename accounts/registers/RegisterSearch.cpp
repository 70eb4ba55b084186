/*
 * Builds SQL text and bound values side by side: a condition appends its placeholder and its value
 * in the same step, because the values are bound by position.
 */
#include "accounts/registers/RegisterSearch.h"
#include "core/date/TypedDate.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

namespace clinic::accounts::registers {

void Clause::dateRange(const QString& column, const QString& from, const QString& to) {
    // Bounds typed in Persian digits, or unpadded, find the days stored as "yyyy/mm/dd".
    auto day = [](const QString& typed) {
        // A text that fromTyped gives nothing for still goes into the condition, in Latin digits
        // and trimmed, instead of being dropped.
        const QString d = date::fromTyped(typed);
        return d.isEmpty() ? toLatinDigits(typed).trimmed() : d;
    };
    add(Conditions().exactOrBetween(column, day(from), day(to)));
}

void Clause::add(const Conditions& c) {
    sql += c.andClause();
    params += c.values();
}

void Clause::contains(const QString& column, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    // The escape character named here must be the one passed to likeContains, or its escapes would
    // be matched as ordinary text.
    sql += " and " + column + " like ? escape '!'";
    params << clinic::text::likeContains(t, '!');
}

void Clause::code(const QString& column, qint64 value) {
    if (value <= 0) return;
    add(Conditions().equal(column, value));
}

void Clause::number(const QString& column, const QString& text) {
    const QString t = toLatinDigits(text.trimmed());
    if (t.isEmpty()) return;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) throw InputError(QString::fromUtf8("شماره بايد عدد باشد"), column);
    add(Conditions().equal(column, n));
}

}  // namespace clinic::accounts::registers
