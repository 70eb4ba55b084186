/*
 * Turns the text of the definition window into typed limits and row numbers, stores normal ranges,
 * and picks the one range that applies to a patient. Reads go through one column list and fromRow,
 * so a range looks the same whether it is listed by rangesOfTest or picked by chooseRange. Empty
 * limits stay NULL from the box to the table and back. The id and row version read with a range
 * must stay in its struct until saveRange or deleteRange, which are guarded by them.
 */
#include "lab/definitions/NormalRanges.h"
#include <cmath>
#include "core/text/Digits.h"
#include "core/db/CodeNames.h"
#include "core/db/GuardedRow.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"

namespace clinic::lab::definitions {

namespace {
// Shared by both range queries. fromRow fetches these columns by name, so a field added there must
// be added here, and separately to both lists in saveRange.
const char* kColumns =
    "id, row_version, radif, code_gens, bardar, low, high, n_min, n_max, sharh_normal, code_unit, natijeh_pishfarz";

// Keeps NULL apart from zero: a limit of 0 is a real limit, while NULL means there is none.
std::optional<double> real(const Row& r, const QString& c) {
    const QVariant v = r.value(c);
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
QVariant orNull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

NormalRange fromRow(const Row& r) {
    NormalRange n;
    n.id = r.integer("id");
    n.row_version = r.integer("row_version");
    n.radif = r.value("radif").isNull() ? QVariant() : QVariant(r.integer("radif"));
    n.code_gens = r.integer("code_gens");
    n.bardar = r.flag("bardar");
    n.low = real(r, "low");
    n.high = real(r, "high");
    n.nMin = real(r, "n_min");
    n.nMax = real(r, "n_max");
    n.sharh_normal = r.text("sharh_normal");
    if (!r.value("code_unit").isNull()) n.code_unit = r.integer("code_unit");
    n.natijeh_pishfarz = r.text("natijeh_pishfarz");
    return n;
}
}  // namespace

// With both ticks set, bothSexes wins. A sex of 0 would be stored as kBothSexes, so chosen() has
// to be asked first or an unanswered choice becomes a definition for everyone. The two fields are
// set together because chooseRange finds pregnancy rows by bardar alone and the others by bardar
// and code_gens.
void GroupChoice::applyTo(NormalRange& r) const {
    if (bothSexes) { r.code_gens = kBothSexes; r.bardar = false; }
    else if (pregnant) { r.code_gens = kPregnant; r.bardar = true; }
    else { r.code_gens = sex; r.bardar = false; }
}

std::vector<NormalRange> rangesOfTest(Database& db, qint64 radif) {
    std::vector<NormalRange> out;
    for (const Row& r : db.rows(QStringLiteral("SELECT %1 FROM Normal_Azmayeshat WHERE radif=? ORDER BY id DESC").arg(kColumns), {radif}))
        out.push_back(fromRow(r));
    return out;
}

QVariant radifFromText(const QString& text) {
    const QString t = toLatinDigits(text).trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    // Only whole numbers convert: " 12 " gives 12, while "12.5" is refused rather than cut to 12.
    const qint64 v = t.toLongLong(&ok);
    if (!ok) throw InputError(text::notAWholeNumberText(t), "radif");
    return v;
}

std::optional<double> limitFromText(const QString& text, const QString& box) {
    // Persian digits and the Arabic decimal separator read as the same limit.
    const QString t = toLatinDigits(text).trimmed().replace(QChar(0x066B), QLatin1Char('.'));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Named as the window captions the box (N_Min reads "Min").
    // "inf", "nan" and an exponent read as numbers too; a limit is a plain finite figure.
    if (!ok || !std::isfinite(v) || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        throw InputError(text::notANumberText(box.startsWith("N_") ? box.mid(2) : box), box);
    return v;
}

// Fifteen significant digits show 0.1 as "0.1"; seventeen would bring out the binary tail,
// 0.10000000000000001.
QString limitText(const std::optional<double>& v) { return v ? QString::number(*v, 'g', 15) : QString(); }

qint64 saveRange(Database& db, NormalRange& r) {
    // Names and values are paired by position in the update below, and the insert spells out the
    // same order again. Moving or adding a column means changing all three, or figures land in the
    // wrong column.
    const QStringList columns{"radif", "code_gens", "bardar", "Low", "High", "N_Min", "N_Max", "sharh_normal", "code_unit",
                              "natijeh_pishfarz"};
    const QVariantList values = {r.radif, r.code_gens, r.bardar ? 1 : 0, orNull(r.low), orNull(r.high), orNull(r.nMin), orNull(r.nMax),
                                 r.sharh_normal, r.code_unit ? QVariant(*r.code_unit) : QVariant(), r.natijeh_pishfarz};
    if (r.id == 0) {
        r.id = db.insertReturningId(
            "INSERT INTO Normal_Azmayeshat (radif, code_gens, bardar, Low, High, N_Min, N_Max, sharh_normal, code_unit, natijeh_pishfarz) "
            "VALUES (?,?,?,?,?,?,?,?,?,?)", values, "id");
        r.row_version = 0;
    } else {
        rowversion::Changes changes;
        for (int i = 0; i < columns.size(); ++i) changes.push_back({columns[i], values[i]});
        r.row_version = rowversion::guardedSave(db, {"Normal_Azmayeshat", "id", r.id, r.row_version}, changes);
    }
    return r.id;
}

void deleteRange(Database& db, const NormalRange& r) {
    rowversion::guardedDelete(db, {"Normal_Azmayeshat", "id", r.id, r.row_version});
}

// For code_gens 2 and non-pregnant rows with id 5 (sex 2), 7 (sex 2) and 9 (both sexes), the CASE
// ranks 5 and 7 ahead of 9 and the id order then takes 7, although 9 is newer.
std::optional<NormalRange> chooseRange(Database& db, qint64 radif, qint64 code_gens, bool pregnant) {
    // The patient's own group first, then both sexes; newest first within each. A pregnant
    // patient is measured against a pregnancy definition only: without one the limits stay
    // empty rather than borrowing a range that may not hold in pregnancy.
    const Row r = pregnant
        ? db.first(QStringLiteral("SELECT %1 FROM Normal_Azmayeshat WHERE radif=? AND bardar<>0 ORDER BY id DESC LIMIT 1").arg(kColumns),
                   {radif})
        : db.first(QStringLiteral("SELECT %1 FROM Normal_Azmayeshat WHERE radif=? AND bardar=0 AND (code_gens=? OR code_gens=?) "
                                  "ORDER BY CASE WHEN code_gens=? THEN 0 ELSE 1 END, id DESC LIMIT 1").arg(kColumns),
                   {radif, code_gens, kBothSexes, code_gens});
    if (r.isEmpty()) return std::nullopt;
    return fromRow(r);
}

std::vector<Unit> units(Database& db) {
    std::vector<Unit> out;
    for (const CodeName& u : codeNames(db, "Unit_Azmayeshat", "code_unit", "name_unit")) out.push_back({u.code, u.name});
    return out;
}

}  // namespace clinic::lab::definitions
