/*
 * Reads an order's result rows, fills in normal ranges, saves results with their flags and works
 * out calculated items. Each ResultRow carries both the current result and the text last read or
 * saved. That second text decides which right a change needs, and the UPDATE compares it with the
 * database to notice another workstation's change. Single saves and whole-list commands go through
 * the same right check and the same write. Calculated items read their operands from the stored
 * rows, so an operand must be saved before it counts.
 */
#include "lab/results/OrderResults.h"
#include "core/db/Conditions.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "lab/definitions/NormalRanges.h"
#include "lab/definitions/TestNames.h"
#include "lab/results/ResultRules.h"
#include "lab/results/ResultTexts.h"

namespace clinic::lab::results {

namespace {
const char* kRowColumns =
    "SELECT id, code_noskheh, parent_radif, child_radif, priority, code_tabagheh, code_darman, Natije_Azmayesh, Natije_Normal, "
    "Low, High, N_Min, N_Max, code_unit, Alert FROM natije_azmayeshat";

// Keeps NULL apart from 0, so a missing limit is not taken for a limit of zero.
std::optional<double> real(const Row& r, const char* c) {
    const QVariant v = r.value(c);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}
QVariant orNull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

ResultRow fromRow(const Row& r) {
    ResultRow x;
    x.id = r.integer("id");
    x.code_noskheh = r.integer("code_noskheh");
    x.parent_radif = r.integer("parent_radif");
    x.child_radif = r.integer("child_radif");
    x.priority = r.integer("priority");
    x.code_tabagheh = r.integer("code_tabagheh");
    x.code_darman = r.integer("code_darman");
    // Both fields start equal, so a freshly read row counts as unchanged until its result is
    // edited.
    x.result = x.storedResult = r.text("Natije_Azmayesh");
    x.normal = r.text("Natije_Normal");
    x.low = real(r, "Low");
    x.high = real(r, "High");
    x.nMin = real(r, "N_Min");
    x.nMax = real(r, "N_Max");
    if (!r.value("code_unit").isNull()) x.code_unit = r.integer("code_unit");
    x.alert = r.text("Alert");
    return x;
}

// Takes the first column of each row, so a query passed here must select the wanted number first.
QList<qint64> numbers(const Rows& rows) {
    QList<qint64> out;
    for (const Row& r : rows) out << r.at(0).toLongLong();
    return out;
}

// Results have rights of their own, apart from the orders': a first result is an addition, a
// change of a stored one an edit.
void checkRight(const AppState& state, const ResultRow& row) {
    // The stored text picks the right, not the new one: filling a blank result is an insert, while
    // clearing or replacing a stored one is an edit. A row whose result is unchanged needs
    // neither, so its range can be refreshed freely.
    const char* right = row.storedResult.trimmed().isEmpty() ? "ab_insert_natije_azmayesh" : "ab_edit_natije_azmayesh";
    if (row.result != row.storedResult && !state.right(right)) throw InputError(texts::noRight());
}

QString itemLabel(Database& db, qint64 item) {
    const QString name = lab::definitions::testNames(db).value(item);
    return name.isEmpty() ? QString::number(item) : QStringLiteral("%1 (%2)").arg(item).arg(name);
}
}  // namespace

Row orderHeader(Database& db, qint64 order) {
    // The LEFT JOINs keep the order when its patient, sex or doctor row is missing; those names
    // are then NULL.
    return db.first("SELECT n.*, b.name AS name_bimar, b.famil AS famil_bimar, g.name_gens, p.name_pezeshk FROM noskhehha n"
                    " LEFT JOIN bimaran b ON b.code_bimar=n.code_bimar"
                    " LEFT JOIN gens g ON g.code_gens=n.code_gens"
                    " LEFT JOIN pezeshkan p ON p.code_pezeshk=n.code_pezeshk WHERE n.code_noskheh=?",
                    {order});
}

std::vector<ResultRow> resultRows(Database& db, qint64 order, const ResultScope& scope) {
    Conditions c;
    c.equal("code_noskheh", order);
    if (scope.tabagheh) c.equal("code_tabagheh", *scope.tabagheh);
    if (scope.test) c.equal("parent_radif", *scope.test);
    // With one test chosen, parent_radif is the same in every row and needs no sorting. The id
    // settles equal priorities, so the rows keep a steady order.
    const QString orderBy = scope.test ? " ORDER BY priority, id" : " ORDER BY parent_radif, priority, id";
    std::vector<ResultRow> out;
    for (const Row& r : db.rows(kRowColumns + c.where() + orderBy, c.values())) out.push_back(fromRow(r));
    return out;
}

QList<qint64> testsOfOrder(Database& db, qint64 order) {
    return numbers(db.rows("SELECT parent_radif FROM natije_azmayeshat WHERE code_noskheh=? GROUP BY parent_radif ORDER BY parent_radif",
                           {order}));
}

QList<qint64> classesOfOrder(Database& db, qint64 order) {
    const qint64 dept = lab::definitions::labDepartment(db);
    return numbers(dept > 0
        ? db.rows("SELECT code_tabagheh FROM natije_azmayeshat WHERE code_noskheh=? AND code_bakhsh=? "
                  "GROUP BY code_tabagheh ORDER BY code_tabagheh", {order, dept})
        : db.rows("SELECT code_tabagheh FROM natije_azmayeshat WHERE code_noskheh=? GROUP BY code_tabagheh ORDER BY code_tabagheh",
                  {order}));
}

void applyRange(Database& db, ResultRow& row, qint64 code_gens, bool pregnant) {
    // The range belongs to the item itself (child_radif), not to the test it sits under. When none
    // fits, the old text, limits and unit are cleared, so a previous patient sex or pregnancy
    // setting cannot leave limits behind that would still flag the result.
    const auto range = lab::definitions::chooseRange(db, row.child_radif, code_gens, pregnant);
    row.normal = range ? range->sharh_normal : QString();
    row.low = range ? range->low : std::nullopt;
    row.high = range ? range->high : std::nullopt;
    row.nMin = range ? range->nMin : std::nullopt;
    row.nMax = range ? range->nMax : std::nullopt;
    row.code_unit = range ? range->code_unit : std::nullopt;
    // Only a blank result gets a default, and spaces alone count as blank. A value already typed
    // stays while its range is renewed.
    if (row.result.trimmed().isEmpty())
        row.result = range && !range->natijeh_pishfarz.trimmed().isEmpty() ? range->natijeh_pishfarz : QString(kNoDefault);
}

namespace {
void write(Database& db, ResultRow& row) {
    // Blankness is noted before the text is converted for storage, so a blank result gets an empty
    // flag whatever the conversion returns.
    const bool empty = row.result.trimmed().isEmpty();
    if (empty) row.result.clear();
    row.result = storedResult(row.result);
    row.alert = empty ? QString() : resultFlag(row.result, row.low, row.high);
    // A result another workstation changed since this one read it is not overwritten.
    const int written = db.execute(
        "UPDATE natije_azmayeshat SET Natije_Azmayesh=?, Natije_Normal=?, Low=?, High=?, N_Min=?, N_Max=?, code_unit=?, "
        "Alert=? WHERE id=? AND COALESCE(Natije_Azmayesh, '')=COALESCE(CAST(? AS VARCHAR(255)), '')",
        {row.result, row.normal, orNull(row.low), orNull(row.high), orNull(row.nMin), orNull(row.nMax),
         row.code_unit ? QVariant(*row.code_unit) : QVariant(), row.alert, row.id, row.storedResult});
    // No row matches when the id is gone or the stored text differs from what this row last read,
    // with NULL and empty text treated as equal. If "5" was read and another desk has since saved
    // "6", the UPDATE touches nothing and this throws. The row in memory already holds the
    // converted result and new flag by then, so the caller has to reload it.
    if (written == 0) throw StaleRowError(rowversion::staleMessage());
    // The next save of the same row compares against this text; without the update it would be
    // refused as stale.
    row.storedResult = row.result;
}
}  // namespace

void saveResult(Database& db, const AppState& state, ResultRow& row) {
    // Checked before write, which changes both the row and the database.
    checkRight(state, row);
    write(db, row);
}

namespace {
// Every row set (result given) or refreshed, checked first, then written in one transaction.
void rewriteAll(Database& db, const AppState& state, std::vector<ResultRow>& rows, const std::optional<QString>& result,
                qint64 code_gens, bool pregnant) {
    // The work is done on a copy, so the caller's rows keep their old values if a right is refused
    // or a write fails.
    std::vector<ResultRow> changed = rows;
    for (ResultRow& r : changed) {
        // Set before the range is applied, so a mark such as "*" is no longer blank and the
        // default text does not replace it.
        if (result) r.result = *result;
        applyRange(db, r, code_gens, pregnant);
        // Comes after applyRange, because a default filled in there is also a change of the result
        // and needs the right. This loop ends before the first write, so one refused row stops the
        // whole command.
        checkRight(state, r);
    }
    // A stale row found halfway throws past the commit, so the rows written before it are not
    // kept.
    Transaction t(db);
    for (ResultRow& r : changed) write(db, r);
    t.commit();
    rows = std::move(changed);
}
}  // namespace

void markAll(Database& db, const AppState& state, std::vector<ResultRow>& rows, const QString& result, qint64 code_gens,
             bool pregnant) {
    // The given text replaces results that are already typed, unlike fillDefaults below.
    rewriteAll(db, state, rows, result, code_gens, pregnant);
}

void fillDefaults(Database& db, const AppState& state, std::vector<ResultRow>& rows, qint64 code_gens, bool pregnant) {
    rewriteAll(db, state, rows, std::nullopt, code_gens, pregnant);
}

std::optional<double> numericResult(Database& db, qint64 order, qint64 item) {
    // If the item occurs more than once in the order, the row with the lowest id supplies the
    // number.
    const Row r = db.first("SELECT Natije_Azmayesh FROM natije_azmayeshat WHERE code_noskheh=? AND child_radif=? ORDER BY id LIMIT 1",
                           {order, item});
    if (r.isEmpty()) return std::nullopt;
    return resultNumber(r.text("Natije_Azmayesh"));
}

QString calculatedValue(Database& db, qint64 order, qint64 item) {
    const auto calc = calculationOf(item);
    // An item with no formula gives an empty string and no error.
    if (!calc) return {};
    auto operand = [&](qint64 n) {
        const auto v = numericResult(db, order, n);
        if (!v) throw InputError(texts::missingOperand(itemLabel(db, item), itemLabel(db, n)));
        return *v;
    };
    using K = Calculation::Kind;
    double value = 0;
    switch (calc->kind) {
    // Operands are read in the formula's order, so the first missing one is the one named.
    case K::Formula13: {
        // Declarators are initialised from left to right, so a is read before b. With a = 150 and
        // b = 40 the value is 30 + 40 = 70.
        const double a = operand(calc->a), b = operand(calc->b);
        value = a / 5 + b;
        break;
    }
    case K::Formula14: {
        const double a = operand(calc->a), b = operand(calc->b), c = operand(calc->c);
        // With a = 200, b = 50 and c = 30 the value is 220.
        value = a + b - c;
        break;
    }
    case K::Ratio: {
        const double top = operand(calc->a), bottom = operand(calc->b);
        // Tested after both operands are read, so an absent divisor is reported as missing and
        // only a real 0 as a zero divisor.
        if (bottom == 0) throw InputError(texts::zeroDivisor(itemLabel(db, item), itemLabel(db, calc->b)));
        value = top / bottom;
        break;
    }
    }
    return roundedText(value, calc->decimals);
}

QString withPicked(const QString& current, const QString& picked) {
    // Picks are joined by a bare comma: "A" followed by "B" gives "A,B". Picking the same value
    // twice repeats it.
    if (picked.isEmpty()) return current;
    return current.isEmpty() ? picked : current + "," + picked;
}

}  // namespace clinic::lab::results
