#pragma once
// The departments' work of one day, shift and user: turns and amounts per department, the
// cash book's entries of that user and shift, and the refunded lines. The day, shift and
// user are this summary's own conditions; the last search's filter is left as it is.
#include "core/export/DataTable.h"
#include "core/money/Money.h"

namespace clinic {
class Database;
}

namespace clinic::reception::summaries {

struct WorkDay {
    QString tarikh;        // an empty date matches no line
    qint64 shift = 0;
    qint64 user = 0;
};

struct DepartmentWork {
    DataTable departments;   // code_bakhsh, name_bakhsh, tedad_nobat, s_azad, s_bed, s_bes
    Money cashBed, cashBes;  // the cash book of the day, shift and user
    qint64 refunded = 0;     // refunded lines
};

DepartmentWork departmentWork(Database& db, const WorkDay& day);

}  // namespace clinic::reception::summaries
