#pragma once
// The one-page work summary of the cash desk: what the visits were worth and who pays which
// share, how it was paid (cash, cheque, card, refunds), what the finance side paid out, the
// balance that should be in the box and the part of it to deposit, the visits by department,
// the ledger by heading, the services booked at the cash desk's own department and a few
// counts (messages sent, appointments of the coming days).
//
// One rule set serves the three scopes, so that the pages of a day's users and shifts add up
// to the day's page: every payment row of a kind counts whatever its sign, and a negative
// payment on a row with nothing payable is a refund to the patient whatever its kind.
// Nothing here writes to the database.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::summaries {

enum class ScopeKind {
    UserShiftDate,   // one user's shift on one date
    WorkingDate,     // every user and shift of one date
    DateRange,       // every user and shift of a range of dates (bounds included)
};

struct Scope {
    ScopeKind kind = ScopeKind::WorkingDate;
    QString from;          // the date (or the range's first date), "yyyy/mm/dd"
    QString to;            // the range's last date
    qint64 user = 0;       // the user scope only
    qint64 shift = 0;

    static Scope userShiftDate(qint64 user, qint64 shift, const QString& date);
    static Scope workingDate(const QString& date);
    static Scope dateRange(const QString& from, const QString& to);
};

// A sum read from the database; empty when no row was summed (a page prints it blank).
using Sum = std::optional<Money>;
inline Money orZero(const Sum& s) { return s.value_or(Money()); }

struct VisitSums {
    Sum azad, bimar, bimeh, mabeh, takhfif, bed, bes, mokammel, yaraneh;
    Sum mandeh() const;   // payable less paid
};

struct PaymentKind {
    qint64 count = 0;
    Sum amount;
};

struct DepartmentLine {
    qint64 code = 0;
    QString name;
    qint64 tedad = 0;      // services (sum of the lines' service counts)
    Money azad, bimar, bimeh, mabeh, takhfif, bed, bes, pezeshk;
};

struct ServiceLine {
    qint64 code = 0;
    QString name;
    qint64 rows = 0;
    Money paid;
};

struct HeadingLine {
    qint64 code = 0;
    QString name;
    Money bed, bes;
};

struct WorkSummary {
    VisitSums visits;
    Sum financePaid;         // ledger debits of every kind but 5 (M)
    Sum expensesPayable;     // ledger credits of kind 5
    Sum collectedDebt;       // payments on rows with nothing payable
    Sum refundsToPatients;   // negative payments on rows with nothing payable
    PaymentKind cash, cheque, card, refundKind, allKinds;
    std::vector<DepartmentLine> departments;   // by department code
    std::vector<HeadingLine> headings;         // by heading code
    std::vector<ServiceLine> services;         // the cash desk's department, by service code
    qint64 smsSent = 0, smsSentYesterday = 0;
    qint64 bookedTomorrow = 0, bookedDayAfter = 0, bookedThirdDay = 0;
    QStringList messages;    // the calendar's messages when a day could not be stepped

    // P − M: what was taken in less what the finance side paid out.
    Money balance() const { return orZero(visits.bes) - orZero(financePaid); }
    // The balance less what came as cheques and card payments: the cash to deposit.
    Money toDeposit() const { return balance() - orZero(cheque.amount) - orZero(card.amount); }
    // Income less the expenses payable.
    Money profit() const { return orZero(visits.bes) - orZero(expensesPayable); }
};

// Payment kinds of visit rows.
namespace PayKind { inline constexpr int Cash = 1, Cheque = 2, Card = 3, Refund = 4, Expense = 5; }

// The names of the services and the counts of messages and appointments come from their
// desks' hooks (blank and 0 while a desk is not built).
WorkSummary buildWorkSummary(Database& db, AppState& state, const Scope& scope);

}  // namespace clinic::accounts::summaries
