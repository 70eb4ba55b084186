/*
 * Tells the status line that the patient list is being read again, counts the patients, clears the
 * changed mark and reports the result. rereadPatientList runs these steps in order and returns the
 * count it displayed.
 */
#include "patients/PatientListStatus.h"
#include "core/db/Database.h"
#include "core/display/StatusLine.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"

namespace clinic::patients {

namespace {
QString timeNow() { return Clock::now().toString(QStringLiteral("HH:mm:ss")); }
}  // namespace

QString patientListOpenText(const QString& time) { return QStringLiteral(" bimaran open close  ...       ") + time; }

QString patientListUpdatedText(qint64 count, const QString& time) {
    return QStringLiteral(" bimaran was updated  ") + QString::number(count) + QStringLiteral(" Record ") +
           QStringLiteral("    ") + time;
}

QString patientListUpdatedText(qint64 count, qint64 largestCode, const QString& time) {
    return QStringLiteral(" bimaran was updated  ") + QString::number(count) + QStringLiteral(" Record ") +
           QStringLiteral("   max code_bimar ") + QString::number(largestCode) + QStringLiteral("  ") + time;
}

qint64 largestPatientCode(Database& db) {
    // MAX over no rows is NULL, so COALESCE turns it into 0. If all codes are negative, the result
    // is the one nearest zero.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(code_bimar), 0) FROM bimaran")).toLongLong();
}

void announcePatientListOpen(AppState& state) { display::statusLine(state, patientListOpenText(timeNow())); }

qint64 rereadPatientList(Database& db, AppState& state, bool namingLargestCode) {
    announcePatientListOpen(state);
    const qint64 n = patientCount(db);
    // Comes after the count, so a failed count leaves the mark set.
    state.Taghir_Bimaran = false;
    // The largest code costs a second query, made only when the caller wants it named. The time is
    // taken afresh here, so it can be later than the one in the opening text.
    const QString done = namingLargestCode ? patientListUpdatedText(n, largestPatientCode(db), timeNow())
                                           : patientListUpdatedText(n, timeNow());
    display::statusLine(state, done);
    return n;
}

}  // namespace clinic::patients
