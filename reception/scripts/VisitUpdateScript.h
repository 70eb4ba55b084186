#pragma once
// The visit update script: the amounts and codes of the listed visit lines as UPDATE
// statements, and the lines the logged-in user deleted as DELETE statements, so that a copy
// of the database can be brought in step with this one.
#include "core/db/Database.h"
#include "reception/scripts/SqlScript.h"
#include "reception/visit/VisitListQuery.h"

#include <QTime>
#include <optional>

namespace clinic::reception::admission { struct DeskView; }

namespace clinic::reception::scripts {

struct NamedScript;

// The script of the lines this filter and order list, and of the deletions by this user;
// nothing when the list is empty. The file names carry the clock time.
std::optional<NamedScript> visitUpdateScript(Database& db, const Conditions& filter, const QString& order,
                                             qint64 codeUser, const QTime& now);

// The admission menu's command: needs `admin`; writes both files and names each in a message.
void Write_Script_Update_Morajeat(admission::DeskView& v);

}  // namespace clinic::reception::scripts
