/*
 * Rewrites the stored stock and price figures of the goods in a list. Each command builds a
 * grouped query that gives a code and a value per goods, and writeFrom puts the values into one
 * column of kala in a single transaction. The goods come from goodsClause, so the filters that
 * chose the rows on screen also choose the rows rewritten.
 */
#include "warehouse/goods/GoodsStatistics.h"

namespace clinic::warehouse {

namespace {
// One UPDATE from a grouped query that yields (ck, v) for every goods of the list.
int writeFrom(Database& db, const QString& column, const QString& grouped, const QVariantList& params) {
    Transaction tx(db);
    // The column name and the query become part of the SQL text, so they must come from code;
    // typed values travel only in params.
    const int n = db.execute(QStringLiteral("UPDATE kala SET %1 = s.v FROM (%2) s WHERE kala.code_kala = s.ck")
                                 .arg(column, grouped),
                             params);
    tx.commit();
    return n;
}

QString orderOfLines(Engine e, bool last) {
    // A line without a date comes first on both engines (SQLite's own order; PostgreSQL is
    // told), so the first and last lines are the same whichever engine runs.
    if (!last)
        return e == Engine::Postgres ? QStringLiteral("tarikh ASC NULLS FIRST, id_anbar_itm ASC")
                                     : QStringLiteral("tarikh ASC, id_anbar_itm ASC");
    return e == Engine::Postgres ? QStringLiteral("tarikh DESC NULLS LAST, id_anbar_itm DESC")
                                 : QStringLiteral("tarikh DESC, id_anbar_itm DESC");
}
}  // namespace

// codeAnbar decides whose lines are summed, while list.store affects only which goods the filters
// choose. Lines of 10 and 5 in and 4 out store 11.
int recomputeStock(Database& db, const GoodsList& list, qint64 codeAnbar) {
    const Conditions c = goodsClause(list);
    QVariantList params{codeAnbar};
    params << c.values();
    // The store and kardex tests stand in the join, not in WHERE: goods without such lines stay in
    // the result and their old stock is overwritten with 0.
    return writeFrom(db, "mojodi",
                     "SELECT k.code_kala AS ck, COALESCE(SUM(i.qin) - SUM(i.qout), 0) AS v FROM kala k "
                     "LEFT JOIN anbar_itm i ON i.code_kala = k.code_kala AND i.code_anbar = ? AND i.kardex <> 0 "
                     "WHERE k.code_kala > 0" + c.andClause() + " GROUP BY k.code_kala",
                     params);
}

// priceListData reads through the same mapping, so a recomputed statistic is printed from the
// column it was written to.
QString priceColumn(PriceStatistic s) {
    switch (s) {
    case PriceStatistic::First: return QStringLiteral("first_fi");
    case PriceStatistic::Last: return QStringLiteral("last_fi");
    case PriceStatistic::Average: return QStringLiteral("avarage_fi");
    case PriceStatistic::Lowest: return QStringLiteral("min_fi");
    case PriceStatistic::Highest: return QStringLiteral("max_fi");
    }
    return {};
}

// Unlike the stock, prices use lines of any store, whatever their kardex. Goods without lines get
// 0.
int recomputePrice(Database& db, const GoodsList& list, PriceStatistic s) {
    const Conditions c = goodsClause(list);
    QString grouped;
    if (s == PriceStatistic::First || s == PriceStatistic::Last) {
        // The first (or last) line of each goods by date and line id, numbered per goods.
        grouped = QStringLiteral(
                      "SELECT k.code_kala AS ck, COALESCE(f.fi, 0) AS v FROM kala k LEFT JOIN ("
                      "SELECT code_kala, fi, ROW_NUMBER() OVER (PARTITION BY code_kala ORDER BY %1) AS rn "
                      "FROM anbar_itm WHERE code_kala IN (SELECT k.code_kala FROM kala k WHERE k.code_kala > 0%2)"
                      ") f ON f.code_kala = k.code_kala AND f.rn = 1 WHERE k.code_kala > 0%2")
                      .arg(orderOfLines(db.engine(), s == PriceStatistic::Last), c.andClause());
        // The clause stands twice in the query, in the inner selection and in the outer WHERE, so
        // its values are bound twice.
        QVariantList params = c.values();
        params << c.values();
        return writeFrom(db, priceColumn(s), grouped, params);
    }
    // Prices of 10, 10 and 11 average to 10.3333. Highest is the fallback branch, so a new
    // statistic would be computed as MAX unless it gets its own case here.
    const QString aggregate = s == PriceStatistic::Average ? QStringLiteral("ROUND(AVG(i.fi), 4)")
                              : s == PriceStatistic::Lowest ? QStringLiteral("MIN(i.fi)")
                                                            : QStringLiteral("MAX(i.fi)");
    grouped = QStringLiteral("SELECT k.code_kala AS ck, COALESCE(%1, 0) AS v FROM kala k "
                             "LEFT JOIN anbar_itm i ON i.code_kala = k.code_kala "
                             "WHERE k.code_kala > 0%2 GROUP BY k.code_kala")
                  .arg(aggregate, c.andClause());
    return writeFrom(db, priceColumn(s), grouped, c.values());
}

}  // namespace clinic::warehouse
