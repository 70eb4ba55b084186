#include "warehouse/line_entry/GoodsPrices.h"

namespace clinic::warehouse {

CodeList codeList(const QList<qint64>& codes) {
    CodeList out;
    QStringList marks;
    for (qint64 c : codes) {
        marks << QStringLiteral("?");
        out.params << c;
    }
    out.sql = marks.isEmpty() ? QStringLiteral("(NULL)") : "(" + marks.join(", ") + ")";
    return out;
}

QHash<qint64, Money> salePrices(Database& db, const QList<qint64>& codes) {
    QHash<qint64, Money> prices;
    if (codes.isEmpty()) return prices;
    const CodeList in = codeList(codes);
    for (const Row& r : db.rows("SELECT code_kala, fi_forosh FROM kala WHERE code_kala IN " + in.sql, in.params))
        prices.insert(r.integer("code_kala"), Money::fromVariant(r.value("fi_forosh")));
    return prices;
}

}  // namespace clinic::warehouse
