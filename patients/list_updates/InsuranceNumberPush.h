#pragma once
// A patient's insurance number corrected on the record is pushed into the patient's
// prescription sheets and visit lines, so that claims made from them carry the right number.
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace listupd {

// Writes shBimeh (as stored, untrimmed) into every prescription sheet and visit line of the
// patient, in one transaction; returns the rows changed. A number of blanks only changes
// nothing (-1: nothing was tried). Tables without the column are left alone.
int pushInsuranceNumber(Database& db, qint64 codeBimar, const QString& shBimeh);
QString pushedMessage(int rows);

}  // namespace listupd

}  // namespace clinic::patients
