/*
 * Chooses a patient's visit lines and reads them with what is printed around them. A filter from
 * rangeFilter or todayFilter goes to readPatientLines, which adds the balance and the name;
 * oneLine serves prints of a single visit. The conditions use the prefix `m`, so they fit only a
 * query that gives the visit table that alias.
 */
#include "reception/patient_prints/PatientLines.h"
#include "core/state/AppState.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/report_templates/DataSets.h"

namespace clinic::reception::patientprints {

Conditions rangeFilter(qint64 patient, const std::optional<Conditions>& range, bool markedOnly) {
    Conditions f;
    f.add(QStringLiteral("m.code_bimar=?"), {patient});
    if (markedOnly) f.add(QStringLiteral("m.select_print<>0"));
    if (range) f.append(*range);
    return f;
}

Conditions todayFilter(const AppState& state, qint64 patient, std::optional<qint64> department) {
    Conditions f;
    f.add(QStringLiteral("m.code_bimar=?"), {patient});
    f.add(QStringLiteral("m.tarikh=?"), {state.Program_Tarikh});
    // Each condition is added together with its value, so the optional ones can stand between the
    // others without shifting the bound values.
    if (department) f.add(QStringLiteral("m.code_user_insert=?"), {state.Program_Code_User});
    f.add(QStringLiteral("m.code_shift=?"), {state.Program_Code_Shift});
    if (department) f.add(QStringLiteral("m.code_bakhsh=?"), {*department});
    return f;
}

PatientLines readPatientLines(Database& db, qint64 patient, const Conditions& filter) {
    PatientLines out;
    out.lines = reporttemplates::visitLines(db, filter, visit::orderText(LineOrder));
    out.balance = balance::Bedehi_Bimar(db, patient);
    const Row b = db.first(QStringLiteral("SELECT name, famil FROM bimaran WHERE code_bimar=?"), {patient});
    // The outer trim removes the joining space when one part is blank, so a missing first name
    // leaves no leading space.
    out.name = (b.text("name").trimmed() + QLatin1Char(' ') + b.text("famil").trimmed()).trimmed();
    // With both parts blank, the name on the first visit line is used; with no lines either, it
    // stays empty.
    if (out.name.isEmpty() && out.lines.rowCount() > 0) out.name = out.lines.value(0, "name_bimar").toString();
    return out;
}

DataTable oneLine(Database& db, qint64 codeMorajeh) {
    Conditions f;
    f.add(QStringLiteral("m.code_morajeh=?"), {codeMorajeh});
    return reporttemplates::visitLines(db, f, {});
}

QString lineText(const DataTable& line, const char* field, report::ColumnKind kind) {
    return line.rowCount() > 0 ? report::cellText(line.value(0, field), kind) : QString();
}

}  // namespace clinic::reception::patientprints
