#pragma once
// The printed lists' columns by field name: the caption each field prints under and its kind
// (amounts as money, counts as numbers), so a layout is declared as a list of field names.
#include "core/report/FixedLayout.h"

namespace clinic::reception::printedlists {

// The column of a field; total: summed on the totals line; caption: when the list prints
// its own heading for the field.
report::LayoutColumn column(const QString& field, bool total = false, const QString& caption = {});
// The columns of these fields; those named in totals are summed ("*" sums every amount).
QList<report::LayoutColumn> columns(const QStringList& fields, const QStringList& totals = {});

}  // namespace clinic::reception::printedlists
