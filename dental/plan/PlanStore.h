#pragma once
// Reading and writing treatment-plan lines: a patient's list (all or the ticked lines), the
// report over all patients, the two totals rows, and the commands with their rights. Every
// command reads the line as stored and decides on that, so a line approved at another
// workstation meanwhile is not edited or deleted here.
#include "core/db/Conditions.h"
#include "core/money/Money.h"
#include "dental/plan/PlanLine.h"
#include <QVariantList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// The lines with the names shown beside them (name_bimar, name_pezeshk, name_darman,
// name_bimeh), by date and key.
Rows patientLines(Database& db, qint64 codeBimar, bool selectedOnly);

// The report's criteria (the window's filter; nothing of it is stored).
struct ReportFilter {
    qint64 codePezeshk = 0;
    bool done = false;       // "انجام شده"
    bool notDone = false;    // "انجام نشده"
    QString from, to;        // "yyyy/mm/dd", trimmed here
};
// The criteria over the table's columns (alias t); empty when no criterion is given.
Conditions reportCondition(const ReportFilter& f);
// All patients' lines under the criteria; empty with no criterion (the window says so first).
Rows reportLines(Database& db, const ReportFilter& f);
// The same lines under criteria already built (a report read again after a write).
Rows reportLines(Database& db, const Conditions& c);

struct PlanTotals {
    Money s_r_azad, s_r_bimar, s_r_bimeh, s_r_mabeh, s_r_takhfif, s_r_bed, s_r_mokammel, s_r_yaraneh;
};
PlanTotals totals(Database& db, qint64 codeBimar, bool selectedOnly);

// The doctors the window offers (the line's and the report's): the active ones only when
// setting.show_only_active_pezeshk is set; by new patients' count, then name.
Rows doctorList(Database& db);

// The stored line (code 0 when there is none).
PlanLine loadLine(Database& db, qint64 code);

// A new line of the patient as Add starts it: the working date, the current doctor, not done,
// not transferred, the creation stamp.
PlanLine newLine(const AppState& state, qint64 codeBimar);

// Refusals of the commands (empty: allowed).
QString addRefusal(const AppState& state, bool patientChosen);
QString editRefusal(const AppState& state, const PlanLine& stored);
QString deleteRefusal(const AppState& state, const PlanLine& stored);

// Why the line's values cannot be stored (empty: they can): a count or minutes below zero,
// which would store a negative charge. The message names the box.
QString valueRefusal(const PlanLine& line);

// Writes a new line; returns its key (also set on the line). A line valueRefusal refuses
// throws InputError with its message.
qint64 insertLine(Database& db, PlanLine& line);
// Saves an edited line as read (its version): refused by valueRefusal, with the done message for an
// approved line and with the stale-row message when another workstation changed or
// deleted it since; the caller then reloads it.
QString updateLine(Database& db, const AppState& state, const PlanLine& line);
// Deletes the line as read; the same refusals.
QString deleteLine(Database& db, const AppState& state, const PlanLine& read);

// Approve and undo approval; empty when done, the refusal otherwise. A line already in the
// wanted state changes nothing and refuses nothing.
QString approve(Database& db, const AppState& state, qint64 code);
QString unapprove(Database& db, const AppState& state, qint64 code);

// The tick of the selected lines, flipped and stored.
void toggleSelected(Database& db, qint64 code);

}  // namespace plan

}  // namespace clinic::dental
