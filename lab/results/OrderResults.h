#pragma once
// One laboratory order's result rows: reading them (all, one class, one test), copying the
// item's normal range into a row as its result is set, saving a result with its flag, and
// the calculated items that read other results of the same order.
#include "core/db/Database.h"
#include <QList>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::lab::results {

struct ResultRow {
    qint64 id = 0;
    qint64 code_noskheh = 0;
    qint64 parent_radif = 0;
    qint64 child_radif = 0;
    qint64 priority = 0;
    qint64 code_tabagheh = 0;
    qint64 code_darman = 0;
    QString result;            // Natije_Azmayesh
    QString normal;            // Natije_Normal
    std::optional<double> low, high, nMin, nMax;
    std::optional<qint64> code_unit;
    QString alert;
    QString storedResult;      // the result as last read or saved (which right a save needs)
};

// What narrows the result list: a class, a test, or nothing (every result of the order).
struct ResultScope {
    std::optional<qint64> tabagheh;
    std::optional<qint64> test;
};

// The order's header with its patient's name, the sex name and the doctor; empty when the
// order does not exist.
Row orderHeader(Database& db, qint64 order);
std::vector<ResultRow> resultRows(Database& db, qint64 order, const ResultScope& scope = {});
// The order's distinct tests and classes, ascending. The class list keeps to the laboratory
// department when one is configured; without one every class of the order counts.
QList<qint64> testsOfOrder(Database& db, qint64 order);
QList<qint64> classesOfOrder(Database& db, qint64 order);

// Copies the item's normal range for this patient into the row (normal text, limits, unit;
// all empty without a range) and gives an empty result the range's default text, or
// "No PishFraz" when it has none.
void applyRange(Database& db, ResultRow& row, qint64 code_gens, bool pregnant);
inline const char* const kNoDefault = "No PishFraz";

// Writes the row's result, normal text, limits and unit with its flag recomputed. A result
// typed into an empty row needs the right to add to an order, a changed result the right to
// edit one (InputError " عدم مجوز ", nothing written). A result changed by another
// workstation since it was read raises StaleRowError and keeps theirs.
void saveResult(Database& db, const AppState& state, ResultRow& row);
// The whole-list commands: "*" into every row, or every row's range and default, each row
// saved; nothing is written unless every row may be.
void markAll(Database& db, const AppState& state, std::vector<ResultRow>& rows, const QString& result,
             qint64 code_gens, bool pregnant);
void fillDefaults(Database& db, const AppState& state, std::vector<ResultRow>& rows, qint64 code_gens, bool pregnant);

// The number another item of the order holds; nothing when the row is missing or its
// result is not a number.
std::optional<double> numericResult(Database& db, qint64 order, qint64 item);
// The value of a calculated item as the text to store. A missing or non-numeric operand, or
// a divisor of 0, raises InputError naming the items; nothing is changed.
QString calculatedValue(Database& db, qint64 order, qint64 item);
// A value picked from the default list joins a result already typed after a comma; an
// empty pick changes nothing.
QString withPicked(const QString& current, const QString& picked);

}  // namespace clinic::lab::results
