#pragma once
// The two printed lists of the listed letters, in the list's order: the simple list (one line
// per letter, the header text typed in the list window, the running sum of the amounts at
// each page's foot, the signatures) and the full list (each letter followed by its visit lines).
#include "core/report/ReportRenderer.h"
#include "insurance/referrals/ReferralList.h"

namespace clinic::insurance::referrals {

struct PrintHeading {
    QString centre;      // setting.onvan
    QString insurer;     // the chosen supplementary insurer's name
    QString from, to;    // the shared report dates; empty: not printed
    QString text;        // the simple list's header text
};

// The centre's title, the insurer chosen in the list and the shared report dates
// (insurance.Tarikh_Az_Gozaresh / Tarikh_Ta_Gozaresh of the login state).
PrintHeading printHeading(Database& db, const AppState& state, qint64 mokammel, const QString& text);

report::Rendered renderSimpleList(Database& db, const ListFilter& filter, const PrintHeading& h);
report::Rendered renderFullList(Database& db, const ListFilter& filter, const PrintHeading& h);

}  // namespace clinic::insurance::referrals
