#pragma once
// The patient list read again where a window needs the names typed elsewhere meanwhile (a
// code above the largest known, a walk-in's new row, a timed refresh): the main window's
// status line tells it as " bimaran open close  ...       " + time, then
// " bimaran was updated  " + count + " Record " + "    " + time, and the mark that patients
// changed is cleared.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

QString patientListOpenText(const QString& time);
QString patientListUpdatedText(qint64 count, const QString& time);
// The admission desk's variant, naming the largest code read:
// " bimaran was updated  " + count + " Record " + "   max code_bimar " + largest + "  " + time.
QString patientListUpdatedText(qint64 count, qint64 largestCode, const QString& time);

// The largest patient code (0 without patients).
qint64 largestPatientCode(Database& db);

// The opening text alone, while the list is closed and opened again.
void announcePatientListOpen(AppState& state);
// Tells both texts on the status line (through the main window's status hook) and clears
// state.Taghir_Bimaran. Returns the number of patients.
qint64 rereadPatientList(Database& db, AppState& state, bool namingLargestCode = false);

}  // namespace clinic::patients
