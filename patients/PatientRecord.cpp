#include "patients/PatientRecord.h"
#include "core/db/Database.h"

namespace clinic::patients {

PatientRecord PatientRecord::fromRow(const Row& r) {
    PatientRecord p;
    for (int i = 0; i < r.count(); ++i) p.set(r.name(i), r.at(i));
    return p;
}

}  // namespace clinic::patients
