#pragma once
// Who and when a slot concerns, as the messages and audit rows name them: the weekday name
// of its date and its patient's name and telephones.
#include "appointments/slots/SlotMarks.h"

namespace clinic::appointments {

// name_week of the calendar row of `tarikh`; empty when the calendar has no such date.
QString weekdayName(Database& db, const QString& tarikh);
// The patient's full name and telephones ("tel" and "Tel2" joined); empty for a free slot or
// a patient the table does not hold.
SlotPatient slotPatient(Database& db, qint64 code_bimar);

// The patient as the slot generation's messages name him: name and famil two blanks apart,
// telephone and mobile joined by " - "; empty when the table does not hold the patient.
SlotPatient generationPatient(Database& db, qint64 code_bimar);

}  // namespace clinic::appointments
