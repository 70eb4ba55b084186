/*
 * Joins two grouped sums per patient, one over the period's lines and one over the patient's whole
 * history, and turns them into a sorted table. The database does the exact adding, while the split
 * into debit and credit sides and the ordering happen here on money values. The rows therefore
 * pass through a local vector before the output table is filled.
 */
#include "reception/statements/PatientBalances.h"
#include "reception/report_templates/ExactSums.h"
#include "accounts/balance/PatientBalance.h"
#include "core/db/Database.h"

#include <algorithm>

namespace clinic::reception::statements {

using reporttemplates::exactSum;

DataTable patientBalances(Database& db, const Period& p) {
    const Conditions lines = periodLines(p);
    // The sign convention for everything below: charges less payments, so a positive balance is
    // owed by the patient and a negative one is in the patient's favour. A null amount counts as
    // 0, since otherwise it would make the whole difference null.
    const QString balance = QStringLiteral("(COALESCE(a.r_bed,0)-COALESCE(a.r_bes,0))");
    // The period's sums per patient, and each of those patients' balances over all their
    // lines (the patient index carries the second part).
    const QString sql =
        QStringLiteral("SELECT g.code_bimar, %1, %2, %3 FROM"
                       " (SELECT m.code_bimar AS code_bimar, %4, %5 FROM morajeat m WHERE 1=1%6 GROUP BY m.code_bimar) g"
                       " JOIN (SELECT a.code_bimar AS code_bimar, %7, %8 FROM %9 a GROUP BY a.code_bimar) k"
                       " ON k.code_bimar=g.code_bimar")
            .arg(lookupName(db, "bimaran", "name", "code_bimar", "g.code_bimar", "name"),
                 lookupName(db, "bimaran", "famil", "code_bimar", "g.code_bimar", "famil"),
                 sumsAsText({"s_r_bed", "s_r_bes"}) + ", " +
                     sumsAsText({"kol", "ghabl"}).replace(QLatin1String("g.kol"), QLatin1String("k.kol"))
                         .replace(QLatin1String("g.ghabl"), QLatin1String("k.ghabl")),
                 exactSum("m.r_bed", "s_r_bed"), exactSum("m.r_bes", "s_r_bes"), lines.andClause(),
                 exactSum(balance, "kol"), exactSum(balance, "ghabl", "a.tarikh < ?"))
            .arg(accounts::balanceRows(" AND m.code_bimar IN (SELECT m.code_bimar FROM morajeat m WHERE 1=1" +
                                       lines.andClause() + ")"));
    // Values in the order their places appear: the period's lines, then the earlier-balance
    // date, then the period's lines again for the patients' sub-select of each part of the
    // balance's rows (the lines, and the whole sheets that stand for theirs).
    const DataTable t = exactRows(db, sql, lines.values() + QVariantList{p.from} + accounts::twice(lines.values()),
                                  {"code_bimar", "name", "famil", "s_r_bed", "s_r_bes", "kol", "ghabl"},
                                  {"s_r_bed", "s_r_bes", "kol", "ghabl"});
    // kol is the balance over all lines, ghabl the part of it dated before the period.
    struct Row {
        qint64 code;
        QString name;
        Money bed, bes, kol, ghabl;
    };
    std::vector<Row> rows;
    for (int r = 0; r < t.rowCount(); ++r)
        rows.push_back({t.value(r, "code_bimar").toLongLong(),
                        (t.value(r, "name").toString() + ' ' + t.value(r, "famil").toString()).trimmed(),
                        Money::fromVariant(t.value(r, "s_r_bed")), Money::fromVariant(t.value(r, "s_r_bes")),
                        Money::fromVariant(t.value(r, "kol")), Money::fromVariant(t.value(r, "ghabl"))});
    const Money zero;
    // The order is debtors from the largest down, then settled patients, then creditors from the
    // smallest credit up: 50, 20, 0, -10, -30. The patient code settles ties, which std::sort
    // would otherwise leave in no fixed order.
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        // A creditor counts as 0 here, so creditors and settled patients tie and fall through to
        // the next test. db_ is an amount, not the database.
        const Money da = max(a.kol, zero), db_ = max(b.kol, zero);
        if (da != db_) return da > db_;
        const Money ca = max(-a.kol, zero), cb = max(-b.kol, zero);
        if (ca != cb) return ca < cb;
        return a.code < b.code;
    });
    DataTable out(QStringList{"code_bimar", "name_bimar", "s_r_bed", "s_r_bes", "s_bedehkar", "s_bestankar", "mandeh_kol",
                              "mandeh_ghabl", "bedehkar_roz", "bestankar_roz"});
    // The first two fields are the code and the name; each field after them is an amount, so a new
    // text field must go in front and move this offset.
    for (const QString& f : out.fields().mid(2)) out.setMoneyField(f);
    // Each signed figure is split into two columns of which at most one is above 0. With kol 70
    // and ghabl 100, s_bedehkar is 70, s_bestankar 0, bedehkar_roz 0 and bestankar_roz 30.
    for (const Row& r : rows)
        out.addRow({r.code, r.name, r.bed.toVariant(), r.bes.toVariant(), max(r.kol, zero).toVariant(),
                    max(-r.kol, zero).toVariant(), r.kol.toVariant(), r.ghabl.toVariant(),
                    max(r.kol - r.ghabl, zero).toVariant(), max(r.ghabl - r.kol, zero).toVariant()});
    return out;
}

}  // namespace clinic::reception::statements
