#pragma once
// The consumables stock card of one link code: the entries and the daily consumption at
// reception in date order, with a running balance. The consumption is kept as rows of
// Vorod_Daro (Tedad 0, Tedad_out = the day's count), rebuilt from the visits each time a
// code is chosen, and the balance of every row of the code is rewritten with them.
#include <QString>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

struct CardRow {
    qint64 id = 0;
    QString tarikh;
    qint64 tedad = 0;        // "ورود"
    qint64 tedadOut = 0;     // "خروج"
    qint64 tedadMandeh = 0;  // the balance of the last rebuild
    QString expTarikh;
    qint64 codeBakhsh = 0;
    QString sharh;
};

struct DayUse {
    QString tarikh;
    qint64 tedadOut = 0;     // "مصرف پذيرش"
};

// The stock card needs the warehouse view right.
bool mayViewCard(const AppState& state);

// Sakht_Kardex_Daro: deletes the code's derived rows, writes one per date with visit rows
// of the code and rewrites the balance of all the code's rows, in one transaction, one
// workstation at a time per code. Throws InputError without AB_View_Anbar.
void Sakht_Kardex_Daro(Database& db, const AppState& state, const QString& codeErtebat);

// The right list: every row of the code in (tarikh, ID) order, filtered by the date pair
// (one bound: that day; both: the range). Balances are those of the last rebuild.
std::vector<CardRow> cardRows(Database& db, const QString& codeErtebat, const QString& from = {},
                              const QString& to = {});
// The left list: the code's daily consumption as the last rebuild wrote it, by date.
std::vector<DayUse> dailyConsumption(Database& db, const QString& codeErtebat);

}  // namespace consumables

}  // namespace clinic::warehouse
