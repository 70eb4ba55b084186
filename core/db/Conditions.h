#pragma once
// Search conditions and their bound values, built together so a value can never be pasted into
// the statement: every search window, register and report builds its WHERE through this one
// type. Conditions are joined with AND in the order they were added; a filter left empty adds
// nothing.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace clinic {

// "?, ?, ?" for n values (n >= 1), for an IN list or a VALUES row the caller binds.
QString placeholders(int n);

class Conditions {
public:
    // A condition written with '?' placeholders and the values for them, in order.
    Conditions& add(const QString& condition, const QVariantList& values = {});
    // column = value.
    Conditions& equal(const QString& column, const QVariant& value);
    // column IN (...): nothing is added for an empty list (no choice means any).
    Conditions& in(const QString& column, const QVariantList& values);
    Conditions& in(const QString& column, const QList<qint64>& codes);
    // The column contains the typed text; %, _ and \ typed are matched as themselves, and the
    // text is cut to the search limit. An empty (or blank) text adds nothing.
    Conditions& like(const QString& column, const QString& typed);
    // from <= column <= to; an empty side leaves that side open.
    Conditions& range(const QString& column, const QVariant& from, const QVariant& to);
    // A pair of from/to boxes (dates, numbers): both filled is the range between them, one
    // alone is that value (one date is that day, not a range open on one side), neither adds
    // nothing. Blank text counts as empty; typed text is bound trimmed.
    Conditions& exactOrBetween(const QString& column, const QVariant& from, const QVariant& to);
    // Another set of conditions, after these.
    Conditions& append(const Conditions& other);

    bool isEmpty() const { return m_parts.isEmpty(); }
    // " AND a AND b" (to follow an existing WHERE), or "" when nothing was added.
    QString andClause() const;
    // " WHERE a AND b", or "" when nothing was added.
    QString where() const;
    // "a AND b", or "" when nothing was added.
    QString joined() const;
    const QVariantList& values() const { return m_values; }

private:
    QStringList m_parts;
    QVariantList m_values;
};

}  // namespace clinic

Q_DECLARE_METATYPE(clinic::Conditions)
