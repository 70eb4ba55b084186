#pragma once
// The patient's visit lines behind the desk's statements, invoices and today's receipts:
// conditions of their own (the patient, a chosen date range, today's shift), never the
// search's filter, read in one query with every lookup name, and the patient's whole
// balance printed under them.
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include "core/report/FixedLayout.h"
#include "reception/visit/VisitListQuery.h"

#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::reception::patientprints {

inline constexpr visit::ListOrder LineOrder = visit::ListOrder::ByDate;

// The patient's lines in the range the date dialog gave (nullopt: it was closed without an
// answer, so every line); markedOnly keeps the lines ticked for printing.
Conditions rangeFilter(qint64 patient, const std::optional<Conditions>& range, bool markedOnly);

// Today's work of the patient: the working date and shift; with a department also only the
// lines this user wrote in that department.
Conditions todayFilter(const AppState& state, qint64 patient, std::optional<qint64> department = std::nullopt);

struct PatientLines {
    DataTable lines;        // every stored column and lookup name, money through Money
    Money balance;          // the patient's whole balance, over all his lines
    QString name;           // as the patient's file has it
};

PatientLines readPatientLines(Database& db, qint64 patient, const Conditions& filter);

// One visit line with its lookup names (empty table when the code is not found).
DataTable oneLine(Database& db, qint64 codeMorajeh);
// A field of that line as printed (empty when there is no line).
QString lineText(const DataTable& line, const char* field, report::ColumnKind kind = report::ColumnKind::Text);

}  // namespace clinic::reception::patientprints
