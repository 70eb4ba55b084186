#pragma once
// The lists of the caller window: today's incoming calls, the newest calls of the trigger
// feed, a search, and the outside call log. Each call row carries name_bimar, the matched
// patient's name ("" when none).
#include "core/db/Row.h"
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace callerid {

inline constexpr int NewestCount = 1000;

// The working date's calls without the feed's dialled and hook records, newest first.
Rows todaysCalls(Database& db, const QString& tarikh);
// The newest calls of any date.
Rows newestCalls(Database& db);

struct CallSearch {
    QString from, to;      // dates; one alone is that day
    QString number;        // contained in the number, as typed (no wildcards)
    QString codeBimar;     // a whole number, else ignored
};
Rows searchCalls(Database& db, const CallSearch& s);

struct CallLog {
    QString message;       // why nothing is shown (empty: the rows are the log)
    Rows rows;
};
// settinga.table_name_call_log, found among the database's own tables (never spliced as
// typed), its newest rows first when it has an id.
CallLog callLog(Database& db);

namespace texts {
inline const QString CallLogEmpty = QStringLiteral("Table settinga field table_name_call_log is empty");
QString callLogMissing(const QString& name);
}  // namespace texts
}  // namespace callerid

}  // namespace clinic::messaging
