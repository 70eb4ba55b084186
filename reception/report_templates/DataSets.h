#pragma once
// The data sets every reception template may read by name: the visit lines the desk's list
// shows, or the last search's when asked from elsewhere (FR_DB_Morajeat), the settings row (FR_DB_Setting), the current patient
// (DB_1_Bimar) and doctor (FR_DB_One_Pezeshk), and the summary of the last search
// (Morajeat_Filter). Each is published as a list section: {{#DB_1_Bimar}}{{name}}{{/DB_1_Bimar}}.
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"
#include "reception/search/ReportFilter.h"

#include <optional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::reporttemplates {

// The row of the admission window the reports are asked from.
struct CurrentRow {
    qint64 code_bimar = 0;    // the current visit line's patient
    qint64 code_pezeshk = 0;  // and doctor
    qint64 deskPatient = 0;   // the patient the desk is working on (receipts)
    bool editing = false;     // a line is being typed or edited at the desk
    // What the desk's list shows as the report is asked (its conditions on alias m and its
    // order): a doctor's refreshed day, a patient's lines or the day after a save print as
    // they stand on screen. Empty when the report is not asked from the desk.
    std::optional<Conditions> deskList;
    QString deskListOrder;
};

// Visit lines with every stored column and lookup name, money read through Money.
DataTable visitLines(Database& db, const Conditions& filter, const QString& orderBy);
DataTable settingRow(Database& db, const AppState& state);
// One row of bimaran / pezeshkan; empty (no row) for code 0 or a code not found.
DataTable patientRow(Database& db, qint64 code_bimar);
DataTable doctorRow(Database& db, qint64 code_pezeshk);
// The referrer (every column of moaref) and the assistant (code_dastyar, name_dastyar,
// darsad, code_takhasos_dastyar, selected, Active, as this database has them) of the search.
DataTable referrerRow(Database& db, qint64 code_moaref);
DataTable assistantRow(Database& db, qint64 code_dastyar);
// The search's own summary: this user's and workstation's morajeat_filter row with the
// names of its user and shift, the login's, and the paid amount per payment kind
// (name_pay_k, r_pay_k from the filter's lines, kinds in code order).
DataTable filterSummary(Database& db, const AppState& state, const search::ReportFilter& filter);

// The sets every template reads: the desk list's visit lines (the filter's without a desk), the settings, the current
// patient and doctor, the filter's summary, and the search's referrer (DB_1_Moaref) and
// assistant (DB_1_dastyar). A missing search gives no visit lines.
report::ReportData commonData(Database& db, const AppState& state, const search::ReportFilter& filter,
                              const CurrentRow& row);

}  // namespace clinic::reception::reporttemplates
