/*
 * Supplies the figures of a work share: totals from morajeat, a person's percentage from their own
 * table, and laboratory charges through named hooks. computeShares() then combines them without
 * touching the database.
 */
#include "reception/work_share/Shares.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "reception/report_templates/ExactSums.h"

#include <cmath>

namespace clinic::reception::workshare {

using reporttemplates::exactSum;
using reporttemplates::sumAsText;
using reporttemplates::sumValue;

namespace {

// A stored percentage as money's four decimals, so the shares multiply exactly.
Money percentMoney(double p) { return Money::fromDouble(p); }

// Table and key names cannot be bound, so they go into the text and must stay constants of this
// code; the person's code is bound.
Percent percentOf(Database& db, const char* table, const char* key, qint64 code) {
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
    // The laboratory charge comes off before the percentage is taken: at 12.5 percent, (600 + 1000
    // - 200) gives 175. Nothing holds the result at zero when the charge exceeds the work.
    a.payable = (insured + paid - lab).percent(p);
    return a;
}

PaidAndInsured paidAndInsured(Database& db, const Conditions& filter) {
    // WHERE 1=1 lets the filter's conditions be appended whether or not there are any.
    const Row r = db.first(QStringLiteral("SELECT %1, %2 FROM (SELECT %3, %4 FROM morajeat m WHERE 1=1%5) g")
                               .arg(sumAsText("b"), sumAsText("i"), exactSum("m.r_bes", "b"),
                                    exactSum("m.r_bimeh", "i"), filter.andClause()),
                           filter.values());
    return {sumValue(r["b"]), sumValue(r["i"])};
}

QHash<qint64, Money> labByDoctor(Database& db, const QString& from, const QString& to, LabDate by) {
    // The hook must return exactly this hash type; any other value converts to an empty hash,
    // which reads as no charges.
    return modules::callHookOn(db, modules::hooknames::LabByDoctor, {from, to, by == LabDate::Delivery})
        .value<QHash<qint64, Money>>();
}

Money labDeduction(Database& db, qint64 pezeshk, qint64 dastyar, const QString& from, const QString& to) {
    return modules::callHookOn(db, modules::hooknames::LabDeduction, {pezeshk, dastyar, from, to}).value<Money>();
}

Percent doctorPercent(Database& db, qint64 code) { return percentOf(db, "pezeshkan", "code_pezeshk", code); }
Percent assistantPercent(Database& db, qint64 code) { return percentOf(db, "dastyaran", "code_dastyar", code); }

}  // namespace clinic::reception::workshare
