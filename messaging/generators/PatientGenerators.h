#pragma once
// Messages the centre queues to its patients on its own: birthdays, yesterday's account,
// periodic visit reminders, satisfaction surveys, debt reminders, the thanks for a phone
// call, and the three lists the queue list starts by hand. Each only queues (auto_sms);
// the senders send. Each runs its guards and appends in one locked transaction, so a
// second run, or another workstation at the same moment, queues nothing more. Nothing here
// opens a message box: a calendar day that cannot be found is traced.
// (The new-file greeting lives with the queue: Add_List_Auto_SMS_Tashkil_Parvandeh.)
#include "core/money/Money.h"
#include "records/patient/PatientColumns.h"
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace gen {
// The month and day of a "yyyy/mm/dd" birth date, as the birthday selection and its index
// (the patient table's, in the shared records) write it.
inline constexpr const char* BirthdayMonthDay = records::patient::BirthdayMonthDay;

inline constexpr int Heading_DebtList = 2;
inline constexpr int Heading_CheckupList = 5;
inline constexpr int Heading_UnfinishedList = 6;
inline constexpr int Heading_Periodic = 13;
inline constexpr int Heading_Survey = 16;
inline constexpr int Heading_Yesterday = 18;
inline constexpr int Heading_Debt = 24;
inline constexpr int Heading_CallerThanks = 25;

// The courtesy title and name before a body (periodic, survey and debt texts), by the
// settings SMS_Yadavari_Dorei_Name_Bimar (name) and ..._Ba_Pishvand (title). Without the
// name setting the body alone.
QString courtesy(Database& db, qint64 code_gens, const QString& name, const QString& body);
}  // namespace gen

// Each returns the rows queued.
int list_bimaran_send_tarikh_tavalod(Database& db, const AppState& state, const QString& tarikh);
int list_bimaran_send_Morajeh_Diroz(Database& db, const AppState& state);
int list_bimaran_send_Yadavari_Dorei(Database& db, const AppState& state, const QString& lastVisit);
int list_bimaran_send_Nazarsanji(Database& db, const AppState& state, const QString& visitDate);
int list_bimaran_send_Bedehi(Database& db, const AppState& state, const QString& tarikh, const Money& leastDebt);
int Add_List_Auto_SMS_CallerID(Database& db, const AppState& state, qint64 code_bimar, const QString& text,
                               const QString& number);

// The lists the queue list starts: `found` patients selected, `queued` rows written, and
// the count text the window shows.
struct ListRun {
    int found = 0;
    int queued = 0;
    QString countText;
};
ListRun list_bimaran_send_Bedehi_Chand_Mahe(Database& db, const AppState& state, const QString& az,
                                           const QString& ta, const Money& leastDebt);
ListRun list_bimaran_send_Moayeneh_Dorei(Database& db, const AppState& state, const QString& az, const QString& ta);
ListRun list_bimaran_send_Darman_Not_Finished(Database& db, const AppState& state, const QString& az,
                                             const QString& ta);

// The first patient whose mobile holds these digits (Persian digits folded, other
// characters dropped); 0 when none or when the text has no digit.
qint64 Code_Bimar_With_Mobile(Database& db, const QString& mobile);
// The day's sum of r_bed / r_bes of one patient; empty when he has no visit row that day.
QString Sum_Bed_Bimar_Roz(Database& db, qint64 code_bimar, const QString& tarikh);
QString Sum_Bes_Bimar_Roz(Database& db, qint64 code_bimar, const QString& tarikh);
// The spacing rule: another message of the heading only when the last one to the patient
// is older than the calendar day n rows before `tarikh` (n of 1 or less: always). A day
// missing from the calendar is traced and refuses.
bool Allow_Sened_Nazarsanji(Database& db, const AppState& state, qint64 code_bimar, int n, int code_babat,
                            const QString& tarikh);
bool Allow_Sened_Bedehi(Database& db, const AppState& state, qint64 code_bimar, int n, int code_babat,
                        const QString& tarikh);

}  // namespace clinic::messaging
