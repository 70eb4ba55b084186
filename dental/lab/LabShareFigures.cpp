/*
 * Sums the laboratory charges to deduct from doctors' shares and offers the sums to other modules
 * as hooks. countedOrders holds the rule for which orders count, so the figure per doctor and the
 * single figure cannot drift apart. Both run a nested query whose inner part sums r_bes as s
 * through exactSum; the outer part selects s through sumAsText, and sumValue reads the result.
 * registerShareFigures must have run before a hook can answer.
 */
#include "dental/lab/LabShareFigures.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "reception/report_templates/ExactSums.h"

namespace clinic::dental::lab {

using reception::reporttemplates::exactSum;
using reception::reporttemplates::sumAsText;
using reception::reporttemplates::sumValue;

namespace {
// Orders that count: finished, invoiced and posted, dated in the range on dateColumn.
QString countedOrders(const char* dateColumn) {
    // The range's two placeholders come first in the text, so from and to must lead the bound
    // values.
    return QStringLiteral(" AND l.%1 BETWEEN ? AND ?"
                          " AND l.code_sabt_daem_Labratvar > 0 AND l.sh_factor > 0 AND l.etmam <> 0").arg(dateColumn);
}
}  // namespace

QHash<qint64, Money> shareDeductionByDoctor(Database& db, const QString& from, const QString& to, bool byDelivery) {
    QHash<qint64, Money> out;
    const Rows rows = db.rows(QStringLiteral("SELECT g.code_pezeshk, %1 FROM (SELECT l.code_pezeshk AS code_pezeshk, %2"
                                             " FROM labratvar l WHERE 1=1%3 GROUP BY l.code_pezeshk) g")
                                  .arg(sumAsText("s"), exactSum("l.r_bes", "s"),
                                       countedOrders(byDelivery ? "taikh_tahvil" : "tarikh_alarm")),
                              {from, to});
    // A doctor without a counted order gets no entry at all, not a zero.
    for (const Row& r : rows) out.insert(r["code_pezeshk"].toLongLong(), sumValue(r["s"]));
    return out;
}

Money shareDeduction(Database& db, qint64 pezeshk, qint64 dastyar, const QString& from, const QString& to) {
    // Always the doctor's orders: the assistant's list with no doctor chosen deducts only
    // orders of no doctor (none), never every doctor's orders the assistant worked on.
    QString where = countedOrders("taikh_tahvil") + QStringLiteral(" AND l.code_pezeshk=?");
    QVariantList params{from, to, pezeshk};
    if (dastyar > 0) {
        where += QStringLiteral(" AND l.code_dastyar=?");
        // Appended last like its placeholder: with assistant 7 the values are from, to, doctor, 7.
        params << dastyar;
    }
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM (SELECT %2 FROM labratvar l WHERE 1=1%3) g")
                                     .arg(sumAsText("s"), exactSum("l.r_bes", "s"), where),
                                 params);
    return sumValue(v);
}

void registerShareFigures() {
    // a.value gives an empty variant for an argument left out, which reads as code 0 or an empty
    // date.
    modules::setHook(modules::hooknames::LabDeduction, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db) return {};
        return QVariant::fromValue(shareDeduction(*s.db, a.value(0).toLongLong(), a.value(1).toLongLong(),
                                                  a.value(2).toString(), a.value(3).toString()));
    });
    modules::setHook(modules::hooknames::LabByDoctor, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without a database the answer is an empty variant, not an empty table of doctors.
        if (!s.db) return {};
        return QVariant::fromValue(
            shareDeductionByDoctor(*s.db, a.value(0).toString(), a.value(1).toString(), a.value(2).toBool()));
    });
}

}  // namespace clinic::dental::lab
