#pragma once
// Adding, editing, saving and deleting patients: the registry's record commands with
// their rights and checks. Every write runs in one transaction with its audit row; the
// new code is allocated inside it.
#include "patients/PatientCodes.h"
#include "patients/PatientColumns.h"
#include "patients/PatientRecord.h"
#include "patients/SaveRules.h"

namespace clinic {
class Database;
class SettingsRows;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

// Switches the registry reads once when it opens.
struct RegistrySettings {
    SaveSettings save;
    bool max_or_min_code_bimar = false;     // settingc: new files take the largest code + 1
    bool select_pezeshk_Be_Nobat = false;   // setting: a new patient's doctor by turn
    bool search_bimar_first_code_meli = false;
    bool greeting = false;                  // setting.SMS_tabrik_Tashkil_Parvandeh or its second switch
    bool sms_to_moraf_for_introduction = false;
    bool sms_to_moraf_shodeh_for_introduction = false;
    QString onvan;
};
RegistrySettings loadRegistrySettings(Database& db, const AppState& state);
// The same from the settings rows a window has read already.
RegistrySettings loadRegistrySettings(SettingsRows& rows, const AppState& state);

// What the search boxes hold when "add" runs: copied into the new row.
struct TypedIdentity {
    QString name, famil, pedar, shsh, sh_bimeh, code_meli;
};

struct NewPatient {
    PatientRecord record;
    CodeSeries series = CodeSeries::TemporaryDown;
    bool doctorByTurn = false;   // show ". انتخاب به نوبت پزشك براي بيمار جديد انجام شد "
    QString refusal;             // non-empty: the add was refused with this message
};
// The add command up to the new row under edit (rights, code proposal, defaults, doctor
// by turn). Placeholder words of empty boxes are shown by the form, never stored.
NewPatient newPatient(Database& db, AppState& state, const RegistrySettings& s, const TypedIdentity& typed);
QString addQuestion();
QString doctorByTurnMessage();
QString firstCodeMessage();

// The edit command's checks. The balance of the row is refreshed in memory first.
struct EditStart {
    QString refusal;             // "  عدم مجوز " when the user may not edit this code
    bool hasVisits = false;      // show visitsMessage()
};
EditStart startEdit(Database& db, AppState& state, PatientRecord& rec);
QString editQuestion();
QString visitsMessage();

struct SaveOutcome {
    qint64 code = 0;             // the code the row was saved with
    int greetingsQueued = 0;
    QString refusal;             // non-empty: nothing was written (e.g. the code is taken)
};
// Posts the row (after checkSave passed and the user said Yes). `before` is the row as read
// when the edit began (for the audit row and the check that nobody changed it since);
// `codeTyped`: on a new row the user typed the code instead of taking the proposal.
// Only the columns that differ from `before` are written (with the editor's stamps), under
// the row-version guard, with the audit row in the same transaction; nothing changed:
// nothing written, nothing audited. Throws StaleRowError when another workstation changed
// or deleted the row since it was read.
SaveOutcome save(Database& db, AppState& state, const RegistrySettings& s, PatientRecord& rec, RowState mode,
                 CodeSeries series, bool codeTyped, const PatientRecord* before);

// The delete command: rights, references, audit row, deletion in one transaction.
struct DeleteCheck {
    QString refusal;
};
DeleteCheck checkDelete(Database& db, const AppState& state, PatientRecord& rec);
QString deleteQuestion();
// Returns the refusal message, empty when the patient was deleted. The row is locked before
// its references are counted (a visit saved meanwhile is counted or refused); a row changed
// or deleted since `rec` was read throws StaleRowError.
QString deletePatient(Database& db, AppState& state, const PatientRecord& rec);

// A value as the patient table stores it: texts cut to their column widths (as the
// registry's boxes allow no more), numbers and flags as numbers, amounts exact, an empty
// optional number as NULL.
QVariant storable(const Column& c, const QVariant& v);

// Reads one patient (empty record when none).
PatientRecord load(Database& db, qint64 code_bimar);

// The audit texts of an edit or a deletion.
QString auditDescription(const AppState& state, const PatientRecord& rec, bool del);
QString auditDetails(const PatientRecord& rec, bool del);

}  // namespace clinic::patients
