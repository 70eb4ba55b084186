#pragma once
// Normal ranges of the laboratory's result items (Normal_Azmayeshat): one row per
// definition and patient group; a higher id is a newer definition and wins.
#include "core/db/Database.h"
#include <optional>
#include <vector>

namespace clinic::lab::definitions {

// Patient groups stored in code_gens besides the sex codes of table gens.
inline constexpr qint64 kBothSexes = 0;
inline constexpr qint64 kPregnant = -1;

struct NormalRange {
    qint64 id = 0;             // 0: not yet written
    qint64 row_version = 0;    // as read; an edit or delete over a newer one is refused
    QVariant radif;            // the item's row number (NULL when saved from an empty box)
    qint64 code_gens = 0;
    bool bardar = false;
    std::optional<double> low, high, nMin, nMax;
    QString sharh_normal;
    std::optional<qint64> code_unit;
    QString natijeh_pishfarz;
};

// The group ticks of the definition window. Both ticks exclude each other.
struct GroupChoice {
    bool bothSexes = false;
    bool pregnant = false;
    qint64 sex = 0;            // a sex code of gens; 0: none chosen
    // A definition needs a group: one of the ticks or a sex.
    bool chosen() const { return bothSexes || pregnant || sex != 0; }
    // What the definition stores for this choice: (code_gens, bardar).
    void applyTo(NormalRange& r) const;
};

std::vector<NormalRange> rangesOfTest(Database& db, qint64 radif);
// The row number typed in the window: trimmed; empty stays NULL; anything but a whole
// number is refused (InputError) and nothing is written.
QVariant radifFromText(const QString& text);
// A limit box: empty is no limit; anything but a number is refused (InputError).
std::optional<double> limitFromText(const QString& text, const QString& box);
QString limitText(const std::optional<double>& v);
// Inserts (id 0) or updates the definition read at r.row_version (only what changed);
// returns its id, and moves r.row_version on. A definition another workstation changed or
// deleted since it was read throws StaleRowError, for the save and the delete alike.
qint64 saveRange(Database& db, NormalRange& r);
void deleteRange(Database& db, const NormalRange& r);

// The range result entry uses for an item: for a pregnant patient the newest pregnancy
// definition (none without one); otherwise the newest one of the patient's sex, failing that
// the newest definition for both sexes. Another sex's definition is never taken.
std::optional<NormalRange> chooseRange(Database& db, qint64 radif, qint64 code_gens, bool pregnant);

struct Unit { qint64 code = 0; QString name; };
std::vector<Unit> units(Database& db);

}  // namespace clinic::lab::definitions
