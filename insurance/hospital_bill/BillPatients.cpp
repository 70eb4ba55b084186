/*
 * Carries patient details between a hospital bill and the patient list, in both directions. A
 * patient found by national code can be copied into the bill in memory, while a bill's patient can
 * be added to the list through patients::save. The two question texts name the person concerned
 * for the user to confirm.
 */
#include "insurance/hospital_bill/BillPatients.h"

#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "patients/PatientStore.h"

namespace clinic::insurance::hospital {

Row patientByNationalCode(Database& db, const QString& codeMeli) {
    // Digits are converted to Latin before comparing; if several patients share the code, the
    // lowest code_bimar wins.
    return db.first("SELECT * FROM bimaran WHERE code_meli = ? ORDER BY code_bimar LIMIT 1", {toLatinDigits(codeMeli).trimmed()});
}

QString useListedPatientQuestion(const Row& p) {
    return p.text("name") + " " + p.text("famil") + QStringLiteral(" پ ") + p.text("pedar") + QStringLiteral(" ت ") +
           p.text("tavalod") + QStringLiteral(" موجود در لیست استفاده شود ؟ ");
}

// Overwrites the bill's fields even where the patient's are empty, and leaves the bill's code_meli
// alone.
void takePatient(BillRecord& bill, const Row& p) {
    bill.set("name", p.text("name"));
    bill.set("famil", p.text("famil"));
    bill.set("pedar", p.text("pedar"));
    bill.set("shomareh_bimeh", p.text("sh_bimeh"));
    bill.set("tarikh_tavalod", p.text("tavalod"));
}

// The birth date comes from the caller, not the bill; pass addPatientFromBill the same one so that
// what was confirmed is stored.
QString addPatientQuestion(const BillRecord& b, const QString& birthDate) {
    return b.text("name") + " " + b.text("famil") + QStringLiteral(" پ ") + b.text("pedar") + QStringLiteral(" ت ") +
           birthDate + QStringLiteral(" به لیست اضافه شود ؟");
}

NewPatientOutcome addPatientFromBill(Database& db, AppState& state, const BillRecord& bill, const QString& birthDate) {
    const patients::RegistrySettings s = patients::loadRegistrySettings(db, state);
    patients::PatientRecord rec;
    rec.set("name", bill.text("name"));
    rec.set("famil", bill.text("famil"));
    rec.set("pedar", bill.text("pedar"));
    rec.set("code_meli", bill.text("code_meli"));
    rec.set("sh_bimeh", bill.text("shomareh_bimeh"));
    rec.set("tavalod", birthDate);
    rec.set("tarikh", state.Program_Tarikh);
    // Gives 2 only when moanas alone is ticked; both boxes or neither give 1.
    rec.set("code_gens", bill.flag("moanas") && !bill.flag("mozakar") ? 2 : 1);
    rec.set("code_bimeh", 0);
    rec.set("code_yaraneh", 0);
    rec.set("code_mokammel", 0);
    for (const char* c : {"tel", "tel2", "mobil"}) rec.set(c, "0");
    for (const char* c : {"bad_ghol", "bad_hesab", "not_finished", "not_send_sms", "bedehkar"}) rec.set(c, 0);
    rec.set("active", 1);
    const patients::SaveOutcome saved = patients::save(db, state, s, rec, patients::RowState::Adding,
                                                       patients::CodeSeries::AllCodesUp, false, nullptr);
    NewPatientOutcome out;
    out.refusal = saved.refusal;
    // The code is filled in only on success, so check refusal before using it.
    if (out.refusal.isEmpty()) out.code_bimar = saved.code;
    return out;
}

}  // namespace clinic::insurance::hospital
