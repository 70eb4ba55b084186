/*
 * Keeps one process-wide list of table and column pairs, handed out by reference and without a
 * lock, so adding lines can invalidate iterators a reader holds.
 */
#include "core/patient_codes/PatientCodeColumns.h"

#include <algorithm>

namespace clinic::patientcodes {

namespace {
std::vector<PatientCodeColumn>& lines() {
    static std::vector<PatientCodeColumn> l;
    return l;
}
}  // namespace

const std::vector<PatientCodeColumn>& patientCodeColumns() { return lines(); }

void addPatientCodeColumns(const std::vector<PatientCodeColumn>& columns) {
    for (const PatientCodeColumn& c : columns) {
        // The scan covers lines added earlier in this loop, so a pair repeated within `columns` is
        // dropped too.
        const bool listed = std::any_of(lines().cbegin(), lines().cend(), [&](const PatientCodeColumn& o) {
            return o.table.compare(c.table, Qt::CaseInsensitive) == 0 && o.column.compare(c.column, Qt::CaseInsensitive) == 0;
        });
        if (!listed) lines().push_back(c);
    }
}

}  // namespace clinic::patientcodes
