#pragma once
// Each doctor's work per service over the last search's lines: one statement grouped by
// doctor and service; the doctor rows are the sums of their service rows, built in memory,
// so two workstations running it at once never share a work table.
#include "core/export/DataTable.h"
#include "reception/visit/VisitListQuery.h"

namespace clinic {
class Database;
}

namespace clinic::reception::summaries {

struct DoctorServices {
    // code_pezeshk, name_pezeshk, s_azad, s_bimar, s_bimeh, s_takhfif, s_mabeh, s_bed, s_bes in doctor code
    // order; an empty doctor code and code 0 are two doctors of their own.
    DataTable doctors;
    // code_pezeshk, code_darman, name_pezeshk, name_darman, tedad (services performed) and the same sums.
    DataTable services;

    // The service rows of one doctor row.
    DataTable servicesOf(int doctorRow) const;
};

DoctorServices doctorServices(Database& db, const Conditions& filter);

}  // namespace clinic::reception::summaries
