#pragma once
// The dental laboratories' price lists: each tariff names a work and its amount per unit,
// for one laboratory (a party of grade 2). Codes are unique over all laboratories.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "dental/lab/LabOutcome.h"
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::dental::lab {

struct Laboratory {
    qint64 code = 0;
    QString name;
};

struct Tariff {
    qint64 code = 0;   // 0: not saved yet
    qint64 laboratory = 0;
    QString name;
    Money amount;
};

inline constexpr const char* TariffRight = "ab_tarif_tarefeh_labratvar";

// The parties of kind 2 (dental laboratories), by name.
std::vector<Laboratory> laboratories(Database& db);

// One laboratory's tariffs whose name holds the typed text (as typed: % and _ match
// themselves; yeh and kaf forms fold), by code.
std::vector<Tariff> tariffs(Database& db, qint64 laboratory, const QString& nameContains = {});
// Any laboratory's tariff by its code; code 0 when there is none.
Tariff tariffByCode(Database& db, qint64 code);
// Orders that use the tariff.
qint64 ordersUsing(Database& db, qint64 tariffCode);

// Inside a transaction: holds off a tariff's delete while an order takes the tariff.
void lockTariffUse(Database& db, qint64 tariffCode);

// May the user start a new tariff for this laboratory (right, a chosen laboratory)?
Outcome mayAdd(const AppState& state, qint64 laboratory);
// Saves a tariff: a new one takes the next code over all laboratories, allocated in the
// saving transaction; an existing one keeps its code (orders already priced keep their
// charge). Returns the code.
Outcome saveTariff(Database& db, const AppState& state, const Tariff& t);
// Deletes the tariff unless an order uses it; the count and the delete are one transaction,
// so an order saved meanwhile on another workstation is never left without its tariff.
Outcome deleteTariff(Database& db, const AppState& state, qint64 code);

}  // namespace clinic::dental::lab
