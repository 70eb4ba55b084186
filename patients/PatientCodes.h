#pragma once
// Patient codes and the small shared routines other windows call to ask about patients.
// Permanent codes are positive, within Tedad_Ragham_Bimar digits; temporary codes are
// negative; 0 is never a patient. New codes come from the code allocator inside the
// transaction that saves the row, so two workstations never receive one code.
#include "core/money/Money.h"
#include <QByteArray>
#include <QVariant>
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

// The digit limit of permanent codes: setting.tedad_ragham_bimar, 5 when 0 or less.
int digitLimit(Database& db);
// The limit a stored setting.tedad_ragham_bimar gives (5 when it holds none).
int digitLimit(const QVariant& stored);

enum class CodeSeries {
    AllCodesUp,        // largest code of all patients + 1, no digit limit
    PermanentUp,       // largest code within the digit limit + 1 ("New_Code_Bimar_Ragham")
    TemporaryDown,     // smallest code - 1 ("New_Code_Bimar_Min")
};
// The code a new row would get now. Inside the saving transaction this is the code the
// row takes; outside it, a proposal shown while the row is typed. Never 0.
qint64 proposeCode(Database& db, CodeSeries series, int digitLimit);
// True when the series has no code yet (the permanent series then starts at 1; the
// registry tells the user that the first code is a management decision).
bool seriesIsEmpty(Database& db, CodeSeries series, int digitLimit);

// Numbering rules under their program names (outside a transaction: proposals).
qint64 New_Code_Bimar_Max_Min(Database& db, bool max);
qint64 New_Code_Bimar_Ragham(Database& db, int Tedad_Ragham_Bimar);
qint64 New_Code_Bimar_Min(Database& db);
qint64 Max_Code_Bimar(Database& db);

bool Is_Bimar_With_Code(Database& db, const QString& code_bimar);
bool Is_Bimar_With_Sh_Kargozini(Database& db, const QString& sh_kargozini);
int Tedad_Code_Meli_Bimar(Database& db, const QString& code_meli);
// active of the patient when exactly one row has the code; false otherwise.
bool Active_Bimar(Database& db, qint64 code_bimar);
// The number of patient rows (0 while the table is not there).
qint64 patientCount(Database& db);
// name and famil (a missing one left out), trimmed; empty when no patient has the code.
QString patientFullName(Database& db, qint64 code_bimar);
// name and famil as stored (NULL read as empty); found false when no patient has the code.
struct PatientNames {
    bool found = false;
    QString name, famil;
    // "name famil" as the windows beside a code show it (a missing part leaves its space);
    // empty when not found.
    QString joined() const { return found ? name + QLatin1Char(' ') + famil : QString(); }
};
PatientNames patientNames(Database& db, qint64 code_bimar);

// The largest personnel number (read as a number; texts that are not whole numbers take
// no part) of an insurer or a class, plus one, with the count of its patients.
struct PersonnelNumber {
    qint64 next = 1;
    qint64 count = 0;
    QString message() const;           // the notice shown beside the personnel-number box
    QString messageForClass() const;
};
PersonnelNumber Max_Sh_Kargozini_Bimeh(Database& db, qint64 code_bimeh);
PersonnelNumber Max_Sh_Kargozini_Tabagheh(Database& db, qint64 code_tabagheh);

int Update_Sh_Bimeh_With_Code_Meli(Database& db, const QString& code_meli, const QString& sh_bimeh);

// The code-change operation: every stored patient code equal to old becomes new, in
// bimaran and in every table of the declared patient references, in one transaction.
// Throws DbError when the new code is 0 or already taken. Returns the bimaran rows changed.
int Change_Code_Bimar_For_Tables(Database& db, qint64 old_code, qint64 new_code);

int Tedad_Bimar_Pezeshk(Database& db, qint64 code_pezeshk, const QString& az_tarikh, const QString& ta_tarikh);

// Age from a birth date of 10, 8, 4, 2 or 0 characters against the reference date; any
// other length gives 1 and sets badLength (the caller shows the message).
int Mohasebe_Sen_Bimar(const QString& tavalod, const QString& referenceTarikh, bool* badLength = nullptr);
QString ageLengthMessage();

// Visit totals of the patient (0 without visit rows or without the visit table).
Money Sum_R_Bed_Bimar(Database& db, qint64 code_bimar);
Money Sum_R_Bes_Bimar(Database& db, qint64 code_bimar);
// Payable minus paid, rounded to whole amounts.
Money Bedehi_Bimar(Database& db, qint64 code_bimar);

int JpegStartsInBlob(const QByteArray& blob);

// The folded search key of a name (yeh/kaf forms, ZWNJ, case).
QString searchKey(const QString& text);

// Tables that hold patient codes: a patient referred to by any of them cannot be deleted,
// and the code change rewrites all of them. Tables that do not exist are skipped.
struct PatientReference { const char* table; const char* column; };
const std::vector<PatientReference>& patientReferences();
// Number of rows referring to the patient, over the references whose table exists.
qint64 referenceCount(Database& db, qint64 code_bimar, QString* firstTable = nullptr);

}  // namespace clinic::patients
