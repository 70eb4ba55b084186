#pragma once
// Finding the patient of a laboratory order from what the receptionist types (inpatient
// file number, insurer and insurance number) and registering a patient not yet on file.
#include <QString>

namespace clinic {
class Database;
struct AppState;

namespace labdesk {

// The patient a number points to: the first row's, 0 when none; rows counts the matches.
struct PatientMatch {
    qint64 code = 0;
    int rows = 0;
};

// Earlier orders with this inpatient file number, oldest first.
PatientMatch Bimar_Ba_Shomare_Parvandeh(Database& db, const QString& fileNumber);
// Patients with this insurer and insurance number, lowest code first.
PatientMatch Bimar_Ba_Shomare_Bimeh(Database& db, qint64 insurer, const QString& insuranceNumber);
// "3  تعداد مراجعات شماره پرونده فوق    ": several orders carry the file number.
QString fileNumberVisitsMessage(int rows);
QString sharedInsuranceNumberMessage();
// ". لطفا\" با نظر مديريت اولين كد را وارد نمائيد ": the first patient code of the database.
QString patientsFirstCodeMessage();

// Age and sex of the patient, both 0 when the patient is not found.
struct AgeSex {
    qint64 sen = 0;
    qint64 code_gens = 0;
};
AgeSex Sen_Va_Gens_Bimar(Database& db, qint64 code_bimar);

// A patient registered at the laboratory desk from the two name boxes and the order's
// header; father's name "000" and the working date, as the desk has always written them.
struct NewLabPatient {
    QString name, famil;
    qint64 sen = 0, code_gens = 0, code_bimeh = 0;
    QString sh_bimeh;
};
struct NewLabPatientOutcome {
    qint64 code = 0;          // the new patient's code
    QString refusal;          // the patient store's refusal; nothing written
    bool firstCode = false;   // no patient had a code above 0: tell firstCodeMessage()
};
// Through the patient registry's store (its rights, code allocation and audit), taking the
// largest code plus one.
NewLabPatientOutcome Bimar_Jadid_Azmayeshgah(Database& db, AppState& state, const NewLabPatient& p);

// "name famil" of a patient, empty when none.
QString patientName(Database& db, qint64 code_bimar);

}  // namespace labdesk
}  // namespace clinic
