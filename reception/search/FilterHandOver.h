#pragma once
// What a search hands to the reports besides its filter: this user's and workstation's row
// of morajeat_filter, which the templates read as Morajeat_Filter. It carries the search's
// dates, user and shift, the login, and the money of the day of the first date: payments by
// payment kind in slots 1-10, the insurers' share in 11, the cash-box expenses in 12 and the
// cash-box entries by heading in 20-30. Sums are exact to the ten-thousandth on both engines.
#include "reception/search/ReportFilter.h"
#include "core/money/Money.h"
#include <array>
#include <optional>

namespace clinic {
class Database;
}

namespace clinic::reception::search {

struct PaySlot {
    QString name;
    std::optional<Money> amount;   // empty: the slot is left empty
};
using PaySlots = std::array<PaySlot, 31>;

inline constexpr int FirstPaymentSlot = 1, LastPaymentSlot = 10, InsurerSlot = 11, ExpenseSlot = 12,
                     FirstCashSlot = 20, LastCashSlot = 30;

// The slots of one day ("yyyy/mm/dd"); each statement is traced before it runs.
PaySlots daySums(Database& db, const AppState& state, const QString& day);

// Rewrites this user's and workstation's morajeat_filter row from the filter (the sums of
// the day of its first date) and publishes the filter for the reports that follow.
void handOver(Database& db, AppState& state, const ReportFilter& filter);

}  // namespace clinic::reception::search
