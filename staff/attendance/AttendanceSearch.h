#pragma once
// The attendance window's lists: the working date's movements when it opens, and the
// search of its bottom panel. Rows carry the movement's columns and the names shown with
// them (name_noa_in_out, name_person, name_user_insert, name_user_edit), in the order
// tarikh, saat, id.
#include "core/db/Row.h"
#include "core/module/StaffParties.h"

#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::staff::attendance {

struct SearchFilter {
    QString from, to;     // dates; one alone means that day, both an inclusive range
    QString person;       // the person box as typed (letters are refused)
    int kind = 0;         // 0: every kind
    QString sharh;        // contained in the remark
};

// The day's movements, for the window's opening.
Rows dayList(Database& db, const QString& tarikh);
// Needs ab_report_in_out.
Rows search(Database& db, const AppState& state, const SearchFilter& filter);
// A person's movements of an inclusive date range by date and key, as a repair leaves them
// (no kind or remark filter).
Rows rangeList(Database& db, const QString& from, const QString& to, qint64 codePerson);

// The staff list of the person drop-down: the parties of kind 1, by name.
modules::StaffPartyList staffList(Database& db);

}  // namespace clinic::staff::attendance
