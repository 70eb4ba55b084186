#pragma once
// The main window's status line tells when the shared patient list was read again after
// patients changed: " bimaran open close  ..." with the time as the read starts, then
// " bimaran was updated  <count> Record" with the time. Every window that changes patients
// and hands back to the desks announces it the same way.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

QString patientsOpenCloseText(const QString& time);                 // " bimaran open close  ...       " + time
QString patientsUpdatedText(qint64 count, const QString& time);     // " bimaran was updated  " + n + " Record " ...
// The opening line alone (the list is closed and opened again).
void announcePatientsOpenClose(AppState& state);
// Both lines, the count read from the patients' table; clears Taghir_Bimaran.
void announcePatientsReread(Database& db, AppState& state);

}  // namespace clinic::patients
