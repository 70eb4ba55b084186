#pragma once
// The sheets of the registry's last search, as the bulk commands see them: the whole search
// (not only the rows the grid has loaded), in the list's order.
#include "insurance/claims/ClaimSheets.h"

#include <QList>

namespace clinic::insurance::registryops {

// "code_noskheh IN (...)" over the search, for set-based statements on `noskhehha` or
// `morajeat`; its values are filter.params.
QString listedCondition(const insurance::claims::SheetFilter& filter, const QString& codeColumn = QStringLiteral("code_noskheh"));

// The listed sheet codes in the list's order.
QList<qint64> listedCodes(Database& db, const insurance::claims::SheetFilter& filter);

// "SELECT <columns> FROM noskhehha n <joins> WHERE <search> ORDER BY <order>" with the
// search's values.
Rows listedRows(Database& db, const insurance::claims::SheetFilter& filter, const QString& columns, const QString& joins = {});

}  // namespace clinic::insurance::registryops
