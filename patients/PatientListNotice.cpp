/*
 * Builds the two status texts for a reread of the patient list and sends them through the
 * SMS_Status hook. The opening text goes out before the patients are counted and the closing one
 * after, each with its own clock time.
 */
#include "patients/PatientListNotice.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"

namespace clinic::patients {

namespace {
QString timeNow() { return Clock::now().toString(QStringLiteral("HH:mm:ss")); }
void statusLine(AppState& state, const QString& text) { modules::callHook(QStringLiteral("SMS_Status"), state, {text}); }
}  // namespace

QString patientsOpenCloseText(const QString& time) { return QStringLiteral(" bimaran open close  ...       ") + time; }

QString patientsUpdatedText(qint64 count, const QString& time) {
    return QStringLiteral(" bimaran was updated  ") + QString::number(count) + QStringLiteral(" Record ") +
           QStringLiteral("    ") + time;
}

void announcePatientsOpenClose(AppState& state) { statusLine(state, patientsOpenCloseText(timeNow())); }

void announcePatientsReread(Database& db, AppState& state) {
    announcePatientsOpenClose(state);
    const qint64 n = patientCount(db);
    // Cleared only after the count has been read, so if that query throws, the mark that patients
    // changed stays set.
    state.Taghir_Bimaran = false;
    statusLine(state, patientsUpdatedText(n, timeNow()));
}

}  // namespace clinic::patients
