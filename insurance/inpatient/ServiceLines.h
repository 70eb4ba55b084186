#pragma once
// The service lines of an episode: visit lines (morajeat) that carry its code_bastari. Each
// is written through the visit desk's writer (codes, turn, balance copies) and keeps its unit
// amounts in bastari_darman_vahed, so that every save makes the five amounts unit times count.
#include "insurance/inpatient/Episodes.h"
#include "reception/visit/VisitLine.h"
#include "core/money/Money.h"

#include <functional>
#include <optional>

namespace clinic::insurance::inpatient {

// The five priced amounts, in this order: r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk.
const QStringList& unitColumns();

struct UnitAmounts {
    Money azad, bimar, bimeh, mabeh, pezeshk;
    static UnitAmounts fromRow(const Row& row);   // the five columns of a tariff or template row
    Money at(int i) const;
};

// The save rule of a service line: a count of 0 or less makes all five amounts and the
// payable 0; otherwise each amount is its unit times the count and the payable is free price
// less insurer share less discount.
void priceLine(reception::visit::VisitLine& line, const UnitAmounts& unit);

// What a new line is made of: the service with its tariff place and unit amounts.
struct ServiceSource {
    qint64 code_darman = 0, code_bimeh = 0, code_bakhsh = 0, code_pezeshk = 0;
    qint64 code_tabagheh_darman = 0, code_daro = 0;
    UnitAmounts unit;
    // The columns a tariff row and a standard-service row share; the doctor is not among them.
    static ServiceSource fromRow(const Row& row);
};
// The service's class, drug flag and unit amounts from the tariff (darmanha); nothing when
// the code names no service.
std::optional<ServiceSource> tariffService(Database& db, qint64 code_darman);

// What the service picker handed back (insurer, department, service, doctor), read from
// the login state; nothing when no service was chosen.
std::optional<ServiceSource> pickedService(Database& db, const AppState& state);

// Add_Darman_Bastari: checks the right, runs `pick` (the modal service picker) and writes one
// line of count 1 for the episode. Returns the line's code, 0 when refused or nothing picked.
qint64 addPickedService(reception::admission::DeskContext& ctx, const Episode& e, const std::function<void()>& pick,
                        const Prompts& p);

// Add_All_Darmanhay_Bastari: checks the right and the type, asks, and writes a line of count
// 1 for every standard service of the type in its order, under the episode's treating doctor,
// all in one transaction. Returns the lines written.
int addStandardServices(reception::admission::DeskContext& ctx, const Episode& e, qint64 type, const QString& typeName,
                        const Prompts& p);

// A line of the grid saved with a new count and discount: checks ab_edit_bastari, prices
// the line from its unit amounts and writes it through the visit writer. False when refused;
// a line changed or deleted at another workstation since the grid read it (`asRead`: its
// row_version) is refused with the stale-row message.
bool saveServiceLine(reception::admission::DeskContext& ctx, qint64 code_morajeh, qint64 asRead, qint64 count, Money discount,
                     const Prompts& p);

// Remove_All_Darmanhay_Bastari: checks the right, asks, and removes every service line of
// the episode with its unit amounts in one transaction. False when refused or declined;
// StaleRowError when the lines are no longer those shown.
bool removeAllServices(reception::admission::DeskContext& ctx, qint64 episode, const ShownLines& lines, const Prompts& p);

// The lines of an episode for the grid and the bill, in the order they were added:
// code_morajeh, code_darman, name_darman, tedad_darman, r_azad, r_bimeh, r_bimar, r_takhfif, r_bed,
// row_version.
Rows serviceLines(Database& db, qint64 episode);

// What the delete of an episode and "remove all" share: checks ab_Del_Bastari, asks
// `question`, then removes the episode's lines and runs `alsoRemove` in one transaction.
// Only the lines shown are removed, of the episode as read when a version is given:
// StaleRowError otherwise, and nothing goes.
bool removeEpisodeLines(reception::admission::DeskContext& ctx, qint64 episode, const QString& question, const Prompts& p,
                        const ShownLines& lines, std::optional<qint64> episodeAsRead,
                        const std::function<void()>& alsoRemove = {});

// Inside the caller's transaction: removes the episode's lines one by one through the
// visit desk's delete, and their unit amounts. Throws when a line could not be deleted.
void deleteServiceLines(reception::admission::DeskContext& ctx, qint64 episode);

}  // namespace clinic::insurance::inpatient
