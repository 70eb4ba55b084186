#pragma once
// Filters of the registry list that the list tools set: patients with a usable mobile
// number, patients without one, and the patients a patient referred.
#include "patients/PatientSearch.h"

namespace clinic::patients::listfilters {

// Eleven characters once trimmed and starting with 09; ordered by the number.
PatientFilter withMobile();
// Ten characters or fewer, or more than eleven, once trimmed (an empty number too; a
// missing one falls in neither list).
PatientFilter withoutMobile();
// The patients whose referrer is this patient, by code.
PatientFilter referredBy(qint64 code_bimar);

qint64 count(Database& db, const PatientFilter& f);

QString withMobileCaption(qint64 count);
QString withoutMobileCaption(qint64 count);

}  // namespace clinic::patients::listfilters
