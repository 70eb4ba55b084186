/*
 * Reads what the entry tab shows and checks, each function with at most one SELECT and bound
 * values. A lookup by code answers nullopt when the row is absent, which checkEntry relies on to
 * treat an unknown patient as not picked. The search by typed number yields just a code, which the
 * page passes to findPatient for the details.
 */
#include "insurance/registry_entry/EntryLookup.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

namespace clinic::insurance::entry {

std::optional<EntryPatient> findPatient(Database& db, qint64 codeBimar) {
    const Row r = db.first(
        "SELECT code_bimar, name, famil, sh_bimeh, tarikh_etebar_daftar FROM bimaran WHERE code_bimar=?",
        {codeBimar});
    if (!r.has("code_bimar")) return std::nullopt;
    EntryPatient p;
    p.code_bimar = r.integer("code_bimar");
    p.name = r.text("name");
    p.famil = r.text("famil");
    p.sh_bimeh = r.text("sh_bimeh");
    p.tarikh_etebar_daftar = r.text("tarikh_etebar_daftar");
    return p;
}

qint64 patientByInsuranceNumber(Database& db, const QString& text) {
    // The numbers are kept in Latin digits, so one typed in Persian digits is read in those.
    const QString t = toLatinDigits(text).trimmed();
    // An empty text is contained in any number, so it is answered here before it can match.
    if (t.isEmpty()) return 0;
    // Typed % and _ are themselves, and the text is cut to what a search may hold.
    const QString pattern = text::likeContains(t);
    // Two rows are enough to know that the text does not name one patient.
    const Rows rows = db.rows(
        "SELECT code_bimar FROM bimaran WHERE (sh_kargozini LIKE ? ESCAPE '\\' OR sh_bimeh LIKE ? ESCAPE '\\' "
        "OR code_meli LIKE ? ESCAPE '\\' OR barcode LIKE ? ESCAPE '\\') LIMIT 2",
        {pattern, pattern, pattern, pattern});
    // One patient matching in two columns is still one row, because the conditions are joined by
    // OR. With 12 found in two patients' numbers the query gives two rows and the answer is 0, so
    // neither is picked by chance.
    return rows.size() == 1 ? rows.front().integer("code_bimar") : 0;
}

std::optional<EntryDoctor> findDoctor(Database& db, qint64 codePezeshk) {
    const Row r = db.first("SELECT code_pezeshk, name_pezeshk, code_takhasos FROM pezeshkan WHERE code_pezeshk=?",
                           {codePezeshk});
    if (!r.has("code_pezeshk")) return std::nullopt;
    return EntryDoctor{r.integer("code_pezeshk"), r.text("name_pezeshk"), r.integer("code_takhasos")};
}

std::optional<SheetSummary> sheetSummary(Database& db, qint64 codeNoskheh) {
    // The LEFT JOINs keep the sheet even when its insurer, department, patient or doctor has no
    // row. The insurance number and validity date come from the sheet itself, not from the
    // patient's present record.
    const Row r = db.first(
        "SELECT n.code_noskheh, b.name_bimeh, k.name_bakhsh, n.sh_bimeh, p.name AS name_bimar, p.famil AS famil_bimar, "
        "n.sen, n.shomare_safeh_noskheh, n.tarikh_noskheh, n.tarikh_etebar_daftar, n.tarikh, d.name_pezeshk "
        "FROM noskhehha n LEFT JOIN bimeha b ON b.code_bimeh=n.code_bimeh "
        "LEFT JOIN bakhshha k ON k.code_bakhsh=n.code_bakhsh LEFT JOIN bimaran p ON p.code_bimar=n.code_bimar "
        "LEFT JOIN pezeshkan d ON d.code_pezeshk=n.code_pezeshk WHERE n.code_noskheh=?",
        {codeNoskheh});
    if (!r.has("code_noskheh")) return std::nullopt;
    SheetSummary s;
    s.code_noskheh = r.integer("code_noskheh");
    s.name_bimeh = r.text("name_bimeh");
    s.name_bakhsh = r.text("name_bakhsh");
    s.sh_bimeh = r.text("sh_bimeh");
    s.name_bimar = r.text("name_bimar");
    s.famil_bimar = r.text("famil_bimar");
    s.sen = r.text("sen");
    s.page = r.text("shomare_safeh_noskheh");
    s.tarikh_noskheh = r.text("tarikh_noskheh");
    s.tarikh_etebar_daftar = r.text("tarikh_etebar_daftar");
    s.tarikh = r.text("tarikh");
    s.name_pezeshk = r.text("name_pezeshk");
    return s;
}

}  // namespace clinic::insurance::entry
