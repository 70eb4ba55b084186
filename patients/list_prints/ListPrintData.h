#pragma once
// The rows the registry's fixed printed layouts show: the listed patients with the names
// their codes stand for, one patient's record, the summary by referrer, and the insurer's
// print text and emblem.
#include "core/export/DataTable.h"
#include "patients/PatientRecord.h"
#include "patients/PatientSearch.h"

#include <QImage>
#include <QVariantHash>
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace listprints {

// Names added to a patient row: name_gens, name_pezeshk, name_moaref, name_tabagheh,
// name_job, name_bimeh (empty where the lookup table or the code is missing).
QStringList nameFields();

// The listed patients in the list's order: the given columns of bimaran and the names.
DataTable listedPatients(Database& db, const PatientFilter& scope, const QStringList& columns);
// The same for the patients given, in the order given (the list as the screen shows it).
DataTable listedPatients(Database& db, const std::vector<qint64>& codes, const QStringList& columns);
// One patient's whole record with the names, by lower-case field (a row under edit as typed).
QVariantHash patientWithNames(Database& db, const PatientRecord& patient);

// One row per referrer over the listed patients: code_moaref, name_moaref, tedad,
// s_tedad_morajeat, ss_r_bed, ss_r_bes, s_bedehi (money exact).
DataTable referrerSummary(Database& db, const PatientFilter& scope);

// The centre's title (setting.onvan).
QString centreTitle(Database& db);

// The first row of the insurers' print table: its text and emblem. The emblem is read from
// the JPEG start marker in the stored bytes; without one, or when it does not decode, the
// image is null and the layout prints without it.
struct InsurerPrint {
    QString text;
    QImage emblem;
    QByteArray emblemJpeg;   // the bytes from the marker on, as the layout embeds them
};
InsurerPrint insurerPrint(Database& db);
InsurerPrint emblemFrom(const QByteArray& blob);

}  // namespace listprints

}  // namespace clinic::patients
