#pragma once
// The figures of the manager's daily summary: the visits, payments, audit rows and new
// patients of the last 24 hours (from yesterday's to today's day-start time on the
// computer's clock), and the appointments of the working date and the two calendar days
// after it. Computed afresh for every mail.
#include "core/money/Money.h"
#include <QDateTime>
#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::messaging::mail {

struct Payments {
    qint64 count = 0;
    Money total;
};

struct DailyStatistics {
    Money azad, bimar, bimeh, mabeh, takhfif, bed, bes;
    Payments cash, card, cheque, refund;   // code_pay 1, 3, 2, 4
    qint64 visits = 0, lowestCode = 0, highestCode = 0;
    // Deletions and edits of the audit log by system: 1 reception, 2 patients,
    // 3 appointments, 4 warehouse (index 0 unused).
    qint64 deleted[5] = {0, 0, 0, 0, 0};
    qint64 edited[5] = {0, 0, 0, 0, 0};
    qint64 newPatients = 0;
    qint64 appointmentsToday = 0, appointmentsTomorrow = 0, appointmentsDayAfter = 0;
};

struct Period {
    QDateTime from, to;
};

// Yesterday's and today's dates (by `now`) at the "HH:MM" day-start time; a text that is
// no time counts as 00:00.
Period statisticsPeriod(const QDateTime& now, const QString& dayStart);

// A desk whose table is missing counts as having no rows; the appointments come from
// reception's hook (none while it is not built).
DailyStatistics Amar_Gozaresh_Roz(Database& db, AppState& state, const QString& workingDate, const Period& period);

}  // namespace clinic::messaging::mail
