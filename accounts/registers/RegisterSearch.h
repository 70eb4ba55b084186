#pragma once
// The search conditions the two registers (cheques, bank deposits) build from their search
// page: each filled box adds one condition with bound values, in the order of the boxes.
// The choices live in the window only; nothing here is written to a settings row.
#include "core/db/Conditions.h"

#include <QString>
#include <QVariantList>

namespace clinic::accounts::registers {

struct Clause {
    QString sql;            // " and ..." conditions, appended after "where 1>0"
    QVariantList params;

    // A date box pair: one filled box compares for equality (the "to" box alone too, it is
    // no upper bound); both filled: the closed range.
    void dateRange(const QString& column, const QString& from, const QString& to);
    // A text box: the column contains the trimmed text, wildcards in it taken literally.
    void contains(const QString& column, const QString& text);
    // A look-up choice: 0 (or less) means any.
    void code(const QString& column, qint64 value);
    // A whole number typed in a box (empty: no condition); InputError when it is not one.
    void number(const QString& column, const QString& text);
    // Conditions built with the shared type, after these.
    void add(const Conditions& c);
};

}  // namespace clinic::accounts::registers
