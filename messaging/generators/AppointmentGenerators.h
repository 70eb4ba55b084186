#pragma once
// Messages made from the appointment book (vaght_dehi): today's and tomorrow's reminders
// to the patients, the notice to yesterday's no-shows, and tomorrow's appointments to the
// doctors, one message per appointment or one list per doctor (with a copy to the
// manager). Each only queues, guards and appends in one locked transaction, and returns
// the rows queued. `tarikh` is the working date the caller passes. The slots are
// reception's: they come through its hook (none while it is not built).
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace gen {
inline constexpr int Heading_TomorrowPatient = 3;
inline constexpr int Heading_TodayPatient = 4;
inline constexpr int Heading_DoctorEach = 7;
inline constexpr int Heading_DoctorList = 8;
inline constexpr int Heading_NoShow = 15;
inline constexpr int Heading_DoctorListToManager = 26;

// A doctor's list longer than one row of the queue is cut at whole slots into rows that
// each start with the header. `width` is what one row may hold.
QStringList splitList(const QString& header, const QStringList& entries, int width);
}  // namespace gen

int list_bimaran_send_vaght_dehi_Emoz(Database& db, AppState& state, const QString& tarikh);
int list_bimaran_send_vaght_dehi_Farda(Database& db, AppState& state, const QString& tarikh);
int list_bimaran_send_Vaght_Cancel(Database& db, AppState& state, const QString& tarikh);
int list_pezeshkan_send_vaght_bimaran(Database& db, AppState& state, const QString& tarikh);
int List_Pezeshkan_Daray_Vaght_Farda(Database& db, AppState& state, const QString& tarikh);
int Add_List_Auto_SMS_List_Vaght_Pezeshk(Database& db, AppState& state, const QString& tarikh, qint64 doctor);

}  // namespace clinic::messaging
