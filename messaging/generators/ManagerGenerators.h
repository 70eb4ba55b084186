#pragma once
// Messages to the centre's manager (and the doctors): each payment as it is taken, the
// totals at the end of a shift and of the day, yesterday's income by payment kind, each
// doctor's work of yesterday with the doctor's share, and the cheques falling due. They
// queue rows (one locked transaction each, guarded so a second run queues nothing); the
// end-of-shift and end-of-day routines also send one confirmation to the manager at once.
// `now` is the clock the texts show.
#include "core/money/Money.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace gen {
inline constexpr int Heading_Income = 9;
inline constexpr int Heading_Payment = 10;
inline constexpr int Heading_Totals = 11;
inline constexpr int Heading_DoctorWork = 19;
inline constexpr int Heading_Cheques = 23;
inline constexpr int Heading_DoctorWorkToManager = 27;

// Hands one text to the provider at once and gives back its answer; throws on failure.
using SendNow = std::function<QString(const QString& number, const QString& text)>;
// The configured operator's provider.
SendNow configuredSender(Database& db, AppState& state);
}  // namespace gen

// Sums of the visits of one date (NULL sums count as 0).
Money SarJame_Shift(Database& db, qint64 shift, const QString& tarikh);
Money SarJame_Bimeh_Shift(Database& db, qint64 shift, const QString& tarikh);
Money SarJame_Roz(Database& db, const QString& tarikh);
Money SarJame_Bimeh_Roz(Database& db, const QString& tarikh);

// "d HH:MM Shift: 1=a+b 3=c+d " — shifts 1 to 4 with receipts.
QString Matn_SarJame_Shiftha(Database& db, const QString& tarikh, const QDateTime& now);
// The day's income by payment kind and the receipts of it and the two days before.
QString Matn_Daramad_Roz(Database& db, const AppState& state, const QString& tarikh);

int Add_List_Auto_SMS_Payment(Database& db, const AppState& state, const QString& r_bes, const QString& code_morajeh,
                              const QString& code_bimar, const QString& code_pezeshk, const QDateTime& now);
// The confirmation goes first; its failure is traced and the rows are queued all the same.
// An empty `send` uses the configured provider.
int Add_List_Auto_SMS_Payan_Shift(Database& db, AppState& state, const QDateTime& now, const messaging::gen::SendNow& send = {});
int Add_List_Auto_SMS_Payan_Roz(Database& db, AppState& state, const QDateTime& now, const messaging::gen::SendNow& send = {});
int Add_List_Auto_SMS_Daramad_Roz(Database& db, const AppState& state);
int Add_List_Auto_SMS_Karkerd_Pezeshkan(Database& db, const AppState& state);
int Add_List_Auto_SMS_Sarresid_Cheque(Database& db, AppState& state, const QString& tarikh);

}  // namespace clinic::messaging
