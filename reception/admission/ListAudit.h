#pragma once
// The audit row of an edit with the stamp its command gives it: a single line's edit names the
// day and time, the commands over the whole list the day alone.
#include "reception/admission/VisitEditDelete.h"

namespace clinic::reception::admission {

void auditEdit(DeskContext& ctx, const visit::VisitLine& before, AuditStamp stamp);

}  // namespace clinic::reception::admission
