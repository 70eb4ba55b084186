/*
 * Fetches the sale prices for a list of codes with one query and returns them keyed by code.
 */
#include "warehouse/line_entry/GoodsPrices.h"

namespace clinic::warehouse {

QHash<qint64, Money> salePrices(Database& db, const QList<qint64>& codes) {
    QHash<qint64, Money> prices;
    // Without codes no statement is run.
    if (codes.isEmpty()) return prices;
    const Conditions in = Conditions().in("code_kala", codes);
    for (const Row& r : db.rows("SELECT code_kala, fi_forosh FROM kala" + in.where(), in.values()))
        prices.insert(r.integer("code_kala"), Money::fromVariant(r.value("fi_forosh")));
    return prices;
}

}  // namespace clinic::warehouse
