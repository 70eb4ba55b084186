/*
 * Finds what the pharmacy desk types in: a drug by one of three codes, a patient by insurance
 * number, and sheets by number, patient or filter. It also registers a patient from a sheet's
 * fields. The sheet searches share one SELECT that adds the patient's name and differ only in
 * condition and order. Text meant as a number goes through one parser, and text that isn't a
 * number finds nothing.
 */
#include "warehouse/pharmacy/PharmacySearch.h"
#include "core/date/StoredDate.h"
#include "core/lookup/Lookups.h"
#include "core/text/Digits.h"
#include "core/state/AppState.h"
#include "patients/PatientStore.h"

namespace clinic::warehouse::pharmacy {

namespace {

// Callers append conditions to this text, so it must end where a WHERE can follow, and they rely
// on the alias n.
const QString kSheetList = QStringLiteral(
    "SELECT n.*, TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar FROM noskhehha n"
    " LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar");

// Digits are brought to Latin form and blanks trimmed before parsing. Callers must test the
// result, since out is 0 after a failure.
bool wholeNumber(const QString& text, qint64& out) {
    bool ok = false;
    out = toLatinDigits(text).trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

// The length alone picks the key: up to 4 characters a row number, 5 to 7 a link code, 8 or more a
// bar code. So 1234 is sought as radif and 12345 as code_ertebat.
DrugKey drugKeyFor(const QString& trimmed) {
    if (trimmed.size() <= 4) return DrugKey::RowNumber;
    if (trimmed.size() <= 7) return DrugKey::LinkCode;
    return DrugKey::BarCode;
}

// Returns a drug only when exactly one row fits within the insurer and, if department is above 0,
// within that department. Each placeholder added to the SQL needs its value appended to p in the
// same step, as they are matched by position.
std::optional<Drug> drugByCode(Database& db, qint64 code_bimeh, qint64 department, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || code_bimeh <= 0) return std::nullopt;
    QString sql = QStringLiteral("SELECT code_darman, not_bimeh, name_darman FROM darmanha WHERE code_bimeh = ?");
    QVariantList p{code_bimeh};
    if (department > 0) {
        sql += QStringLiteral(" AND code_bakhsh = ?");
        p << department;
    }
    switch (drugKeyFor(t)) {
    case DrugKey::RowNumber: {
        qint64 radif = 0;
        if (!wholeNumber(t, radif)) return std::nullopt;   // a row number is a number
        sql += QStringLiteral(" AND radif = ?");
        p << radif;
        break;
    }
    case DrugKey::LinkCode:
        sql += QStringLiteral(" AND code_ertebat = ?");
        p << t;
        break;
    case DrugKey::BarCode:
        sql += QStringLiteral(" AND barcode = ?");
        p << t;
        break;
    }
    // Two rows are enough to tell a single match from an ambiguous one; with two, no drug is
    // returned instead of an arbitrary pick.
    const Rows rows = db.rows(sql + QStringLiteral(" LIMIT 2"), p);
    if (rows.size() != 1) return std::nullopt;
    return Drug{rows[0].integer("code_darman"), rows[0].flag("not_bimeh"), rows[0].text("name_darman")};
}

PatientMatch patientByInsuranceNumber(Database& db, qint64 code_bimeh, const QString& sh_bimeh) {
    PatientMatch m;
    const Rows rows = db.rows("SELECT code_bimar FROM bimaran WHERE code_bimeh = ? AND sh_bimeh = ? ORDER BY code_bimar",
                              {code_bimeh, toLatinDigits(sh_bimeh.trimmed())});
    // The count lets the caller see duplicates; code_bimar is the lowest code among the matches.
    m.count = qint64(rows.size());
    if (!rows.empty()) m.code_bimar = rows[0].integer("code_bimar");
    return m;
}

// Overwrites both fields in every case, with 0 when the patient isn't found, so no values of a
// previous patient stay on the sheet.
void takeAgeAndSex(Database& db, Sheet& s) {
    const Row r = db.first("SELECT code_gens, sen FROM bimaran WHERE code_bimar = ?", {s.code_bimar});
    s.sen = r.isEmpty() ? 0 : r.integer("sen");
    s.code_gens = r.isEmpty() ? 0 : r.integer("code_gens");
}

NewPatient registerPatient(Database& db, AppState& state, const Sheet& s, const QString& famil, const QString& name) {
    NewPatient out;
    const patients::RegistrySettings settings = patients::loadRegistrySettings(db, state);
    // Must be asked before the save, which itself adds to the series; firstCode is then reported
    // only if the save also gave a code.
    const bool empty = patients::seriesIsEmpty(db, patients::CodeSeries::AllCodesUp, settings.save.digitLimit);
    patients::PatientRecord rec;
    const QVariantList values{name, famil, QStringLiteral("000"), s.sen, state.Program_Tarikh, s.code_gens,
                              s.code_bimeh, s.sh_bimeh};
    // Paired by position with values above; the two lists must keep the same order and length.
    const char* const columns[] = {"name", "famil", "pedar", "sen", "tarikh", "code_gens", "code_bimeh", "sh_bimeh"};
    for (int i = 0; i < values.size(); ++i) rec.set(QString::fromLatin1(columns[i]), values[i]);
    const patients::SaveOutcome saved = patients::save(db, state, settings, rec, patients::RowState::Adding,
                                                       patients::CodeSeries::AllCodesUp, false, nullptr);
    out.refusal = saved.refusal;
    out.code_bimar = saved.refusal.isEmpty() ? saved.code : 0;
    out.firstCode = empty && out.code_bimar != 0;
    return out;
}

Rows newestSheets(Database& db, qint64 department) {
    // Without a department the newest 100 sheets of all departments are listed.
    if (department <= 0) return db.rows(kSheetList + " ORDER BY n.code_noskheh DESC LIMIT 100");
    return db.rows(kSheetList + " WHERE n.code_bakhsh = ? ORDER BY n.code_noskheh DESC LIMIT 100", {department});
}

Rows sheetsOfPatient(Database& db, const QString& code_bimar) {
    qint64 code = 0;
    if (!wholeNumber(code_bimar, code)) return {};
    return db.rows(kSheetList + " WHERE n.code_bimar = ? ORDER BY n.code_noskheh", {code});
}

Rows sheetsByInsuranceNumber(Database& db, const QString& sh_bimeh) {
    return db.rows(kSheetList + " WHERE n.sh_bimeh = ? ORDER BY n.code_noskheh", {toLatinDigits(sh_bimeh.trimmed())});
}

Rows sheetByNumber(Database& db, const QString& code_noskheh) {
    qint64 code = 0;
    if (!wholeNumber(code_noskheh, code)) return {};
    return db.rows(kSheetList + " WHERE n.code_noskheh = ?", {code});
}

// Builds the condition step by step, always within the given department; blank fields add nothing.
// Here department 0 is matched literally, unlike in newestSheets.
Rows searchSheets(Database& db, qint64 department, const SheetFilter& f) {
    QString where = QStringLiteral(" WHERE n.code_bakhsh = ?");
    QVariantList p{department};
    const QString from = date::stored(f.fromDate), to = date::stored(f.toDate);
    // Two dates give a range with both ends included; one date alone, whichever box it is in,
    // means that single day.
    if (!from.isEmpty() && !to.isEmpty()) {
        where += QStringLiteral(" AND n.tarikh_noskheh BETWEEN ? AND ?");
        p << from << to;
    } else if (!from.isEmpty() || !to.isEmpty()) {
        where += QStringLiteral(" AND n.tarikh_noskheh = ?");
        p << (from.isEmpty() ? to : from);
    }
    if (!f.sh_parvandeh.trimmed().isEmpty()) {
        where += QStringLiteral(" AND n.sh_parvandeh = ?");
        p << f.sh_parvandeh.trimmed();
    }
    if (!f.code_bimar.trimmed().isEmpty()) {
        qint64 code = 0;
        // An unreadable patient code gives an empty list; dropping the condition would show other
        // patients' sheets.
        if (!wholeNumber(f.code_bimar, code)) return {};
        where += QStringLiteral(" AND n.code_bimar = ?");
        p << code;
    }
    return db.rows(kSheetList + where + " ORDER BY n.code_noskheh", p);
}

}  // namespace clinic::warehouse::pharmacy
