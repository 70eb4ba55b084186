#pragma once
// Changing or deleting every visit line the admission window lists at once: the paid
// amounts by a percentage, or the lines themselves (all, or the ones ticked for printing).
// Each command is one transaction: every line it takes changes with its audit row, or none.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitListQuery.h"
#include <QStringList>

namespace clinic::reception::bulkedit {

// The percentage of the last visit search (100 when there is none).
qint64 searchPercent(const AppState& state);

// r_bes := r_bes x percent / 100 to four decimals on every listed line that is not
// permanent, each with its edit audit row, also where the amount stays as it was. Returns
// how many amounts changed. A line changed
// elsewhere since the command began throws StaleRowError with nothing written.
int editPaidAmounts(admission::DeskContext& ctx, const Conditions& listed, qint64 percent);

struct DeleteOutcome {
    int deleted = 0;
    int refused = 0;        // lines the single-line delete rules keep
    QStringList notices;    // deposits / cheques removed with the lines
};
// Deletes the listed lines (only those ticked for printing when markedOnly) that the
// single-line delete rules allow, each with its deposits, cheques and audit row.
DeleteOutcome deleteListed(admission::DeskContext& ctx, const Conditions& listed, bool markedOnly);

}  // namespace clinic::reception::bulkedit
