#pragma once
// The outgoing text-message queue auto_sms: every message of the program is first a row
// here; the senders pick unsent rows (SendAnswer below 1) later.
//
// Duplicate guards: the check and the append run in one transaction under a lock on the
// queue, so several workstations queueing the same message at the same moment still
// write it once.
#include <QString>
#include <QVariantList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace sms {
// Headings (code_babat) written by this program's own patient routines.
inline constexpr int Heading_Birthday = 1;
inline constexpr int Heading_NewFile = 14;
inline constexpr int Heading_NewFileTemporary = 36;
inline constexpr int Heading_ReferrerToNewPatient = 29;
inline constexpr int Heading_NewPatientToReferrer = 31;

// Column widths of auto_sms; longer texts are cut, as the queue always did.
inline constexpr int MobileWidth = 50;
inline constexpr int MessageWidth = 255;

// The generator row stamp's sending window: from the working date to the next calendar
// day, 00:00 to 23:59.
struct SendWindow {
    QString sdate, edate, stime = "00:00", etime = "23:59";
};
SendWindow generatorWindow(Database& db, const QString& programTarikh);

// The calendar day after `tarikh` (the next row of the calendar table when it holds one,
// else computed by the Solar Hijri calendar).
QString nextDay(Database& db, const QString& tarikh);
// The current time of day "HH:MM" from the program clock.
QString nowSaat();
}  // namespace sms

// True when the queue already holds a row of that heading, doctor and tarikh for the
// patient; for heading 1 (birthday) the patient is matched by mobile number instead.
bool is_in_list_auto_sms(Database& db, const AppState& state, qint64 code_bimar, int code_babat,
                         qint64 code_pezeshk, const QString& tarikh);

// The general-purpose constructor: appends one row unless one already matches the keys
// that are whole numbers (empty or non-numeric keys take no part) and the date or range
// (az only / ta only: that day; both: between; neither: any date). Returns true when it
// appended. The row gets the generator window (working date to the next day) and the time
// `saat` ("HH:mm"; empty: the time now).
bool IF_No_Record_In_Auto_SMS_Add_Record(Database& db, const AppState& state, const QString& code_bimar,
                                         const QString& code_babat, const QString& code_pezeshk,
                                         const QString& az_tarikh, const QString& ta_tarikh,
                                         const QString& code_bimar_morafei_shodeh, const QString& SMS_Mobile,
                                         const QString& SMS_MSG, const QString& saat = {});

// The same guard for many patients at once, in one statement: `patients` (the program's
// own text, '?' values in `params`) selects code_bimar and mobil; each gets one row of the
// heading on the working date unless the queue already holds one for him. Runs in the
// caller's transaction; returns the rows queued.
int IF_No_Record_In_Auto_SMS_Add_Records(Database& db, const AppState& state, const QString& patients,
                                         const QVariantList& params, int code_babat, const QString& SMS_MSG);

// The new-file greeting to the patient's mobile: heading 14 (36 for a code of 0 or below),
// once per patient and number ever; the second greeting (heading 14) when its switch is
// on. Returns the number of rows queued.
int Add_List_Auto_SMS_Tashkil_Parvandeh(Database& db, const AppState& state, qint64 code_bimar);

// How many queued messages dated from `from` to `to` (bounds included) the provider
// accepted (SendAnswer above 0).
qint64 sentBetween(Database& db, const QString& from, const QString& to);

// name_babat of a heading; empty when the heading has no row.
QString Name_Babat_SMS(Database& db, const QString& code_babat);

}  // namespace clinic::messaging
