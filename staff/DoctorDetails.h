#pragma once
// What a desk reads of one doctor beside the code it was handed: the name and the
// specialty the visit line and the prescription sheet carry.
#include <QString>
#include <QVariant>

namespace clinic {
class Database;
}

namespace clinic::staff {

struct DoctorDetails {
    bool found = false;
    QString name_pezeshk;
    qint64 code_takhasos = 0;
};
// Empty (found false, name "", specialty 0) when no doctor has the code.
DoctorDetails doctorDetails(Database& db, qint64 code_pezeshk);

// The doctor's specialty as stored (NULL when no doctor has the code or none is set).
QVariant doctorSpecialty(Database& db, qint64 code_pezeshk);

}  // namespace clinic::staff
