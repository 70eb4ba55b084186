/*
 * Maps a template group to its statement, runs it for the last search's period and puts the table
 * into the report data under the name the template reads. The returned text tells the caller
 * whether to stop: empty means go on.
 */
#include "reception/statements/StatementSets.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/statements/ClosingStatement.h"
#include "reception/statements/PatientBalances.h"
#include "reception/statements/PayKindStatements.h"

namespace clinic::reception::statements {

using reporttemplates::GroupData;

QString addStatement(Database& db, const search::ReportFilter& filter, GroupData kind, report::ReportData& d) {
    const Period period = searchPeriod(filter);
    // The per-day statements stop on an empty result; the others print whatever they found.
    auto publish = [&](const char* name, const DataTable& t, bool emptyStops) {
        // The table is set before the empty check, so d holds the list even when the message is
        // returned.
        d.setList(QString::fromLatin1(name), t);
        return emptyStops && t.rowCount() == 0 ? reporttemplates::noRecordMessage() : QString();
    };
    switch (kind) {
    case GroupData::DoctorsByPayKind:
        return publish("DB_Q_S_Pezeshkan_be_tafkik_pardakht", doctorsByPayKind(db, period), false);
    case GroupData::DailyServiceCounts:
        return publish("DB_S_tedad_r_darman_dar_har_roz", dailyServiceCounts(db, period.from, period.to), true);
    case GroupData::DatesByPayKind:
        return publish("DB_Q_S_tarikh_S_pardakht", datesByPayKind(db, period.from, period.to), true);
    // Only the first day of the period is used. The insurers' and cost rows are added on any day,
    // so the table is not empty here.
    case GroupData::DayPayKinds:
        return publish("DB_S_noa_pay_rokesh_sanad", dayPayKinds(db, period.from), true);
    // The headings alone keep this table from being empty, so a period without lines still prints.
    case GroupData::ClosingStatement:
        return publish("DB_Q_Sanad_Ekhtetemieh", closingStatement(db, period), true);
    case GroupData::PatientBalances:
        return publish("DB_Q_Sum_Bed_Bes", patientBalances(db, period), false);
    // A group of another kind leaves d untouched and does not stop.
    default:
        return {};
    }
}

}  // namespace clinic::reception::statements
