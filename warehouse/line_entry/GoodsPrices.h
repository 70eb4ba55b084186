#pragma once
// Goods read by a list of codes in one statement, with every code bound.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QHash>
#include <QList>

namespace clinic::warehouse {

// The sale price (fi_forosh) of each of these goods that exists.
QHash<qint64, Money> salePrices(Database& db, const QList<qint64>& codes);

}  // namespace clinic::warehouse
