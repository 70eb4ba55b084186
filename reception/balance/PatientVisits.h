#pragma once
// A patient's lines at the desk (Show_Morajeat_Bimar): the list limited by the user's
// department restriction and the earliest date the settings show, the sums over all the
// patient's lines and, where allowed, the running balance over the listed lines. Reads only.
#include "reception/balance/RunningBalance.h"
#include "reception/visit/VisitListQuery.h"
#include "core/state/AppState.h"

namespace clinic::reception::balance {

// The list filter for one patient under the user's restrictions.
Conditions patientFilter(const AppState& state, qint64 codeBimar, const QString& earliestDate);
// The order of a patient's lines: by date, then line.
inline QString patientLinesOrder() { return QStringLiteral("m.tarikh, m.code_morajeh"); }

struct PatientVisits {
    Rows lines;            // ordered by tarikh, code_morajeh
    Row sums;              // over all the patient's lines (no department or date limit)
};

// Loads the list and, when runRunning, shows the running balance of the listed lines in
// their r_mandeh and tash.
PatientVisits Show_Morajeat_Bimar(Database& db, const AppState& state, qint64 codeBimar,
                                  const QString& earliestDate, bool runRunning);

// "   براي كد وارد شده هيچ ركوردي وجود ندارد - بيمار جديد "
QString noLinesMessage();

// Per-doctor preview (List_Bedhkari_va_Bestankari_bimar) as rows for the printed list.
struct DoctorBalance {
    qint64 codePezeshk = 0;
    QString namePezeshk;
    Money bed, bes, mandeh;
};
std::vector<DoctorBalance> doctorBalances(Database& db, qint64 codeBimar);

}  // namespace clinic::reception::balance
