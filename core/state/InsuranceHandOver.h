#pragma once
// What the insurance windows and the admission's ceiling check hand each other through the
// login state. Empty means nothing was handed over.
#include <QString>

namespace clinic {

struct InsuranceHandOver {
    // The referral list's search dates, printed in its lists' headings.
    QString Tarikh_Az_Gozaresh, Tarikh_Ta_Gozaresh;
    // The day the insurance-period window looks at, set by its opener.
    QString Tarikh_Bimeh_Sarjam;
    // Why the insurer's ceiling grants nothing, as the ceiling check answered; taken by the
    // visit save that shows it.
    QString Saghf_Mandeh_Bimeh_Message;
};

}  // namespace clinic
