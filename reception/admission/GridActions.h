#pragma once
// What a double click on the visit grid does by the column it lands on, and the doctor's
// self-refreshing day list: plain routines the admission window runs.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitListQuery.h"
#include <optional>

namespace clinic::reception::admission::grid {

// The flag columns a double click flips, and their refusal: Not_Finished without its right
// says " no permission ", the settled flags without theirs do nothing, select_print always
// flips. Empty: allowed; nullopt: refused silently.
std::optional<QString> flagRefusal(const DeskContext& ctx, const QString& column);
bool isFlagColumn(const QString& column);
// Flips the flag of the line as the list read it (row-version guarded: a line changed
// elsewhere throws StaleRowError).
void flipFlag(DeskContext& ctx, const visit::VisitLine& line, const QString& column);

// The card-terminal amount box after a double click on an amount column: r_bes and r_bed
// add the line's amount to the box (empty counts 0), r_mandeh puts the line's balance in.
// The box's text unchanged for any other column. A box holding no amount throws InputError.
QString terminalAmount(const QString& box, const QString& column, const visit::VisitLine& line);

// The card-terminal amount box for the line being typed: its paid amount when that is paid
// by card (kind 3), else empty. A new line starts with it empty, so one patient's card
// amount never waits for the next, and a cash payment is never offered to the terminal.
QString lineTerminalAmount(const visit::VisitLine& line);

// A double click on the date: " جمع قابل پرداخت  :  " date " :  " the patient's payable that day.
QString dayTotalCaption(Database& db, const visit::VisitLine& line);

// What a change of the seconds box does to the refresh of a doctor-restricted user's list:
// the interval in milliseconds to run at; 0 stops it (two characters or more that read as no
// whole number, or as 0 seconds); none leaves it as it was (no doctor restriction, a single
// character, more than a day).
std::optional<int> autoRefreshInterval(const QString& seconds, qint64 restrictedDoctor);
// The hint of the seconds box.
QString autoRefreshHint(const QString& seconds);
// The doctor's lines of the working day, by code.
Conditions doctorDayFilter(qint64 restrictedDoctor, const QString& tarikh);

}  // namespace clinic::reception::admission::grid
