/*
 * Looks one doctor up by code; found separates a missing doctor from one whose specialty reads as
 * 0, a difference doctorSpecialty's single value does not show.
 */
#include "staff/DoctorDetails.h"
#include "core/db/Database.h"

namespace clinic::staff {

DoctorDetails doctorDetails(Database& db, qint64 code_pezeshk) {
    const Row d = db.first("SELECT name_pezeshk, code_takhasos FROM pezeshkan WHERE code_pezeshk=?", {code_pezeshk});
    if (d.isEmpty()) return {};
    return {true, d.text("name_pezeshk"), d.integer("code_takhasos")};
}

QVariant doctorSpecialty(Database& db, qint64 code_pezeshk) {
    return db.scalar("SELECT code_takhasos FROM pezeshkan WHERE code_pezeshk=?", {code_pezeshk});
}

}  // namespace clinic::staff
