#include "reception/work_share/Shares.h"
#include "reception/report_templates/ExactSums.h"

#include <cmath>

namespace clinic::reception::workshare {

using reporttemplates::exactSum;
using reporttemplates::sumAsText;
using reporttemplates::sumValue;

namespace {

// A stored percentage as money's four decimals, so the shares multiply exactly.
Money percentMoney(double p) { return Money::fromDouble(p); }

Percent percentOf(Database& db, const char* table, const char* key, qint64 code) {
    if (!db.tableExists(QString::fromLatin1(table))) return {};
    const Row r = db.first(QStringLiteral("SELECT darsad FROM %1 WHERE %2=?").arg(table, key), {code});
    if (!r.has("darsad")) return {};
    return {true, r["darsad"].toDouble()};
}

}  // namespace

ShareAmounts computeShares(double percent, Money paid, Money insured, Money lab) {
    ShareAmounts a;
    a.percent = percent;
    a.paid = paid;
    a.insured = insured;
    a.lab = lab;
    const Money p = percentMoney(percent);
    a.paidShare = paid.percent(p);
    a.insuredShare = insured.percent(p);
    a.payable = (insured + paid - lab).percent(p);
    return a;
}

PaidAndInsured paidAndInsured(Database& db, const Conditions& filter) {
    const Row r = db.first(QStringLiteral("SELECT %1, %2 FROM (SELECT %3, %4 FROM morajeat m WHERE 1=1%5) g")
                               .arg(sumAsText("b"), sumAsText("i"), exactSum("m.r_bes", "b"),
                                    exactSum("m.r_bimeh", "i"), filter.andClause()),
                           filter.values());
    return {sumValue(r["b"]), sumValue(r["i"])};
}

namespace {
// Orders that count: finished, invoiced and posted, dated in the range on dateColumn.
QString labOrders(const char* dateColumn) {
    return QStringLiteral(" AND l.%1 BETWEEN ? AND ?"
                          " AND l.code_sabt_daem_Labratvar > 0 AND l.sh_factor > 0 AND l.etmam <> 0").arg(dateColumn);
}
}  // namespace

QHash<qint64, Money> labByDoctor(Database& db, const QString& from, const QString& to) {
    QHash<qint64, Money> out;
    if (!db.tableExists(QStringLiteral("labratvar"))) return out;
    const Rows rows = db.rows(QStringLiteral("SELECT g.code_pezeshk, %1 FROM (SELECT l.code_pezeshk AS code_pezeshk, %2"
                                             " FROM labratvar l WHERE 1=1%3 GROUP BY l.code_pezeshk) g")
                                  .arg(sumAsText("s"), exactSum("l.r_bes", "s"), labOrders("tarikh_alarm")),
                              {from, to});
    for (const Row& r : rows) out.insert(r["code_pezeshk"].toLongLong(), sumValue(r["s"]));
    return out;
}

Money labDeduction(Database& db, qint64 pezeshk, qint64 dastyar, const QString& from, const QString& to) {
    if (!db.tableExists(QStringLiteral("labratvar"))) return Money();
    QString where = labOrders("taikh_tahvil");
    QVariantList params{from, to};
    if (pezeshk != 0 || dastyar <= 0) {
        where += QStringLiteral(" AND l.code_pezeshk=?");
        params << pezeshk;
    }
    if (dastyar > 0) {
        where += QStringLiteral(" AND l.code_dastyar=?");
        params << dastyar;
    }
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM (SELECT %2 FROM labratvar l WHERE 1=1%3) g")
                                     .arg(sumAsText("s"), exactSum("l.r_bes", "s"), where),
                                 params);
    return sumValue(v);
}

Percent doctorPercent(Database& db, qint64 code) { return percentOf(db, "pezeshkan", "code_pezeshk", code); }
Percent assistantPercent(Database& db, qint64 code) { return percentOf(db, "dastyaran", "code_dastyar", code); }

}  // namespace clinic::reception::workshare
