#pragma once
// Dental-laboratory orders: one row of labratvar per piece of work sent to a laboratory,
// created from a visit line and linked to it through morajeat.code_labratvar. The charge
// owed to the laboratory is the tariff's amount times the count. An order posted to the
// laboratory's ledger account stays locked while that ledger row exists.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "dental/lab/LabOutcome.h"
#include <QVariantHash>
#include <functional>
#include <optional>

namespace clinic {
struct AppState;
namespace reception::visit {
class VisitLine;
}
}  // namespace clinic

namespace clinic::dental::lab {

// An order's columns by lower-case name.
using Order = QVariantHash;

// The 32 tooth flags, FDI numbering: d11..d18, d21..d28, d31..d38, d41..d48.
QStringList toothColumns();

// Where a new order's link goes: the visit line's code_labratvar := the order's code.
// Refusing (throwing) undoes the order's save.
using LinkWriter = std::function<void(qint64 orderCode)>;

struct OrderStart {
    Order order;
    bool isNew = true;
};

// The order of a visit line: its linked order when it still exists, else a new one taking
// patient, doctor, service and assistant from the line, dated the working date.
OrderStart startOrder(Database& db, const AppState& state, const reception::visit::VisitLine& line);
Order newOrder(const AppState& state, const reception::visit::VisitLine& line);
std::optional<Order> loadOrder(Database& db, qint64 code);
// The visit line as stored; an empty line when it is gone.
reception::visit::VisitLine storedLine(Database& db, qint64 codeMorajeh);
// The names an order shows beside its codes: name_bimar, name_pezeshk, name_darman,
// name_moshtari, name_tarefeh, name_dastyar, name_user_insert, name_user_edit (NULL when the
// code names no row), read in one statement.
Row namesOf(Database& db, const Order& order);

// The tariff's amount times the count; the current charge when no tariff has that code.
Money chargeFor(Database& db, qint64 tariffCode, qint64 count, Money current);
// The laboratory and tariff chosen in the tariff window, with the charge recomputed.
void chooseTariff(Database& db, Order& order, qint64 laboratory, qint64 tariffCode);
// A changed count recomputes the charge from the order's tariff.
void setCount(Database& db, Order& order, qint64 count);

// The posting lock: the order names a ledger row (code_sabt_daem_Labratvar) that exists.
bool isPosted(Database& db, qint64 ledgerId);
// How many orders have their alarm on the date (the alarm after login). Traced.
int alarmedOn(Database& db, const AppState& state, const QString& tarikh);
bool isPosted(Database& db, const Order& order);

inline constexpr const char* InsertRight = "ab_insert_labratvar";
inline constexpr const char* EditRight = "ab_edit_labratvar";
inline constexpr const char* DeleteRight = "ab_del_labratvar";

// May the user start editing this saved order (right, not posted)?
Outcome mayEdit(Database& db, const AppState& state, const Order& order);
// May the user delete it (right, not posted)?
Outcome mayDelete(Database& db, const AppState& state, const Order& order);

// Saves the order: a new one is inserted (and linked through `link` when given, in the same
// transaction), an edited one is stamped with the user and the time. A posted order, or a
// user without the insert or edit right, is refused. Returns the order's code.
Outcome saveOrder(Database& db, const AppState& state, Order& order, bool isNew, const LinkWriter& link = {});
// Deletes the order and clears every visit line that links to it, in one transaction; the
// caller's `clearLink` (the admission desk's own line) runs first inside it. An order saved
// or deleted at another workstation since `order` was read is refused with the stale-row
// message and nothing changes.
Outcome deleteOrder(Database& db, const AppState& state, const Order& order,
                    const std::function<void()>& clearLink = {});

}  // namespace clinic::dental::lab
