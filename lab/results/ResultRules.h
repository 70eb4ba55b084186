#pragma once
// The rules of a result that need no database: the H/L flag, the calculated items and their
// rounding, and how a picked or calculated value meets a result already typed.
#include <QString>
#include <optional>

namespace clinic::lab::results {

// The flag stored with a result: "H" above the upper limit, "L" below the lower one, empty
// otherwise. Recomputed at every save, so a corrected result loses a flag it no longer
// earns. A missing limit bounds nothing on its side: with neither limit there is no flag.
// Only a number is compared (decimals too); a text result carries no flag.
QString resultFlag(const QString& result, std::optional<double> low, std::optional<double> high);

// The number a result holds: trimmed, a sign, digits and one decimal point; Persian and
// Arabic-Indic digits read as their ASCII ones. Empty when the text is not a number.
std::optional<double> resultNumber(const QString& result);

// A result as it is stored: a number in Latin digits ("۱۳۰" is kept "130", so a sheet prints it
// beside the others in one form), any other text as typed.
QString storedResult(const QString& result);

// One calculated item: value = (a op1 b) op2 c, operands being other items of the order.
struct Calculation {
    qint64 item = 0;
    enum class Kind { Formula13, Formula14, Ratio } kind = Kind::Ratio;
    qint64 a = 0, b = 0, c = 0;   // the operands' item numbers (c unused by ratios)
    int decimals = 0;             // places kept in the stored text
};
// The calculation of an item; nothing for an item that is typed or picked.
std::optional<Calculation> calculationOf(qint64 item);

// Rounds to this many decimals, a half going to the even neighbour; the text has exactly
// that many decimals ("70", "-90", "3.50").
QString roundedText(double value, int decimals);

}  // namespace clinic::lab::results
