#pragma once
// The figures a patient's row keeps of its visit lines (balance and sums, last visit, visit
// days, unfinished treatment, age, doctor), refreshed for the patients the registry lists.
// Each refresh is one transaction of set-based statements over the list's criteria, so the
// whole list changes or none of it does, and the result is the same as refreshing the rows
// one by one.
#include "core/money/Money.h"
#include "patients/PatientSearch.h"

#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace listupd {

// Balance (payable less paid over every visit line, the accounts' one rule), both sums,
// exact to the fourth decimal; 0 for a patient without lines. Returns the rows written.
int refreshDebts(Database& db, const PatientFilter& scope);
// Latest visit date; a patient without a full date of visit keeps the file date.
int refreshLastVisit(Database& db, const PatientFilter& scope);
// Number of distinct visit dates.
int refreshVisitCount(Database& db, const PatientFilter& scope);
// Whether some visit line of the patient is marked unfinished.
int refreshUnfinished(Database& db, const PatientFilter& scope);
// Age in years from the birth date against the reference date (the one age rule).
// badBirthDates: the listed patients whose birth date cannot give an age (they get the
// age rule's 1), one line each: code, name and family, birth date.
int refreshAges(Database& db, const PatientFilter& scope, const QString& referenceTarikh,
                QStringList* badBirthDates = nullptr);

// Patients with visit lines of the doctor (each counted once).
int patientsOfDoctorInVisits(Database& db, qint64 codePezeshk);
// Gives every patient without a doctor (code below 1) who has visit lines of the doctor
// that doctor; a doctor already set is never replaced. Returns the rows written.
int doctorFromVisits(Database& db, qint64 codePezeshk);

// Per doctor, the distinct patients seen between the dates (both empty: all visits; one
// date: that day), into pezeshkan.Tedad_Bimar_Jadid for every doctor.
int countDoctorsPatients(Database& db, const QString& fromTarikh, const QString& toTarikh);

// The balance of one patient by the same rule, exact (0 without lines).
Money debtOf(Database& db, qint64 codeBimar);
// The balance of one patient into its row (a browsed patient; a patient under edit keeps
// the figure in the record box until Save).
void writeDebtOf(Database& db, qint64 codeBimar);

}  // namespace listupd

}  // namespace clinic::patients
