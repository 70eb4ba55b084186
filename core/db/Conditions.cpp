/*
 * Builds a WHERE clause from parts while collecting their values in a parallel list. The helpers
 * end in add or append, which extend both lists together, so the placeholders in the joined text
 * line up with values() by position.
 */
#include "core/db/Conditions.h"
#include "core/text/LikePattern.h"

namespace clinic {

QString placeholders(int n) {
    QString s;
    s.reserve(n * 3);
    for (int i = 0; i < n; ++i) s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

// The condition needs as many '?' as there are values, or later values shift to the wrong
// placeholder. Parts are joined without brackets, so one containing OR must bring its own.
Conditions& Conditions::add(const QString& condition, const QVariantList& values) {
    m_parts << condition;
    m_values << values;
    return *this;
}

Conditions& Conditions::equal(const QString& column, const QVariant& value) {
    return add(column + " = ?", {value});
}

Conditions& Conditions::in(const QString& column, const QVariantList& values) {
    if (values.isEmpty()) return *this;
    return add(column + " IN (" + placeholders(int(values.size())) + ")", values);
}

Conditions& Conditions::in(const QString& column, const QList<qint64>& codes) {
    QVariantList v;
    v.reserve(codes.size());
    for (qint64 c : codes) v << c;
    return in(column, v);
}

Conditions& Conditions::like(const QString& column, const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return *this;
    return add(column + " LIKE ? ESCAPE '\\'", {text::likeContains(t)});
}

// A numeric 0 becomes the text "0", so it counts as filled in.
static bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Typed text is bound without the spaces around it; other values as they are.
static QVariant trimmed(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
}

// Unlike exactOrBetween, this binds both values untrimmed, and one side alone stays an open range.
Conditions& Conditions::range(const QString& column, const QVariant& from, const QVariant& to) {
    if (!blank(from)) add(column + " >= ?", {from});
    if (!blank(to)) add(column + " <= ?", {to});
    return *this;
}

Conditions& Conditions::exactOrBetween(const QString& column, const QVariant& from, const QVariant& to) {
    const bool hasFrom = !blank(from), hasTo = !blank(to);
    if (hasFrom && hasTo) return add(column + " BETWEEN ? AND ?", {trimmed(from), trimmed(to)});
    // With only the upper box filled, say 5, the condition is column = 5, not column <= 5.
    if (hasFrom || hasTo) return equal(column, trimmed(hasFrom ? from : to));
    return *this;
}

// Texts and values are both added at the end, which keeps their order matched.
Conditions& Conditions::append(const Conditions& other) {
    m_parts << other.m_parts;
    m_values << other.m_values;
    return *this;
}

QString Conditions::joined() const { return m_parts.join(QStringLiteral(" AND ")); }

QString Conditions::andClause() const { return isEmpty() ? QString() : " AND " + joined(); }

QString Conditions::where() const { return isEmpty() ? QString() : " WHERE " + joined(); }

}  // namespace clinic
