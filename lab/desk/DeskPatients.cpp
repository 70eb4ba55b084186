/*
 * Links laboratory orders to patients with direct reads of noskhehha and bimaran, while a new
 * patient is written through the patient registry's store. The two number lookups share firstOf,
 * so their ORDER BY decides which patient is taken. A code of 0 means no patient throughout.
 */
#include "lab/desk/DeskPatients.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "patients/PatientStore.h"

namespace clinic::labdesk {

namespace {
PatientMatch firstOf(const Rows& rows) {
    PatientMatch m;
    m.rows = int(rows.size());
    if (!rows.empty()) m.code = rows.front().integer("code_bimar");
    return m;
}
}  // namespace

// rows counts orders, not patients: one patient with three orders under this file number gives
// rows 3, and the code comes from the oldest order.
PatientMatch Bimar_Ba_Shomare_Parvandeh(Database& db, const QString& fileNumber) {
    return firstOf(db.rows("SELECT code_bimar FROM noskhehha WHERE sh_parvandeh=? ORDER BY code_noskheh", {fileNumber}));
}

PatientMatch Bimar_Ba_Shomare_Bimeh(Database& db, qint64 insurer, const QString& insuranceNumber) {
    return firstOf(db.rows("SELECT code_bimar FROM bimaran WHERE code_bimeh=? AND sh_bimeh=? ORDER BY code_bimar",
                           {insurer, insuranceNumber}));
}

QString fileNumberVisitsMessage(int rows) {
    return QString::number(rows) + QStringLiteral("  تعداد مراجعات شماره پرونده فوق    ");
}

QString sharedInsuranceNumberMessage() {
    return QStringLiteral("  در جدول بيماران بيشتر از يك بيمار با اين شماره بيمه وجود دارد  ");
}

QString patientsFirstCodeMessage() { return patients::firstCodeMessage(); }

AgeSex Sen_Va_Gens_Bimar(Database& db, qint64 code_bimar) {
    const Row r = db.first("SELECT code_gens, sen FROM bimaran WHERE code_bimar=?", {code_bimar});
    if (r.isEmpty()) return {};
    // The braces fill AgeSex in member order, sen before code_gens, which is the reverse of the
    // SELECT.
    return {r.integer("sen"), r.integer("code_gens")};
}

NewLabPatientOutcome Bimar_Jadid_Azmayeshgah(Database& db, AppState& state, const NewLabPatient& p) {
    const patients::RegistrySettings s = patients::loadRegistrySettings(db, state);
    patients::PatientRecord rec;
    rec.set("name", p.name);
    rec.set("famil", p.famil);
    rec.set("pedar", QStringLiteral("000"));
    rec.set("sen", p.sen);
    rec.set("tarikh", state.Program_Tarikh);
    rec.set("code_gens", p.code_gens);
    rec.set("code_bimeh", p.code_bimeh);
    rec.set("sh_bimeh", p.sh_bimeh);
    // Must be asked before the save, because the saved patient would itself end the empty state.
    const bool first = patients::seriesIsEmpty(db, patients::CodeSeries::AllCodesUp, 0);
    const patients::SaveOutcome out = patients::save(db, state, s, rec, patients::RowState::Adding,
                                                     patients::CodeSeries::AllCodesUp, false, nullptr);
    // A refusal yields code 0 and firstCode false, even if the series was empty.
    return {out.refusal.isEmpty() ? out.code : 0, out.refusal, first && out.refusal.isEmpty()};
}

QString patientName(Database& db, qint64 code_bimar) {
    const Row r = db.first("SELECT name, famil FROM bimaran WHERE code_bimar=?", {code_bimar});
    // Trimming drops the joining blank when one of the names is empty.
    return r.isEmpty() ? QString() : (r.text("name") + ' ' + r.text("famil")).trimmed();
}

}  // namespace clinic::labdesk
