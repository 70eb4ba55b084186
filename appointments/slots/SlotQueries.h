#pragma once
// The small shared questions other windows ask of the slot table.
#include "core/db/Database.h"

#include <QList>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

// id of the doctor's slot at exactly that date and time; 0 when there is none.
qint64 Id_Vaght_Ba_Tarikh_Saat(Database& db, const QString& tarikh, const QString& saat, qint64 code_pezeshk);
// Whether the service may be booked on tarikh_vaght when today is tarikh_emroz: a service
// without a link code or without a limit row may; else the days ahead must not exceed
// the link code's tedad_roze.
bool Check_Limit_Vaght_Dehi_Darman(Database& db, const AppState& state, qint64 code_darman,
                                   const QString& tarikh_vaght, const QString& tarikh_emroz);
// Whether the patient holds any slot on that date, in any state (copies and waiting too).
bool Is_Vaght_Bimar_Dar_Tarikh(Database& db, qint64 code_bimar, const QString& tarikh);
// The patients holding a slot dated from..to, each once: the registry's camera import takes
// them among the patients seen (hooknames::PatientsBookedBetween, registered by this desk).
QList<qint64> patientsBookedBetween(Database& db, const QString& from, const QString& to);
void registerPatientsBooked();

}  // namespace clinic::appointments
