#include "insurance/claims/ClaimSheets.h"

namespace clinic::insurance::claims {

ClaimSheets readClaimSheets(Database& db, const SheetFilter& filter) {
    ClaimSheets out;
    out.sheets = db.rows(
        "SELECT n.code_noskheh AS code_noskheh, n.radif AS radif, n.tarikh_noskheh AS tarikh_noskheh, "
        "n.RD_Tarikh_Aval AS rd_tarikh_aval, n.LD_Tarikh_Akhar AS ld_tarikh_akhar, "
        "n.tarikh_etebar_daftar AS tarikh_etebar_daftar, n.shomare_safeh_noskheh AS shomare_safeh_noskheh, "
        "n.code_goroh_pezeshk AS code_goroh_pezeshk, n.code_gens AS code_gens, n.code_bimeh AS code_bimeh, "
        "n.code_noa_bimeh AS code_noa_bimeh, n.sh_bimeh AS sh_bimeh, n.serialn AS serialn, "
        "n.code_pezeshk AS code_pezeshk, n.DD_Code_Tashkhis AS dd_code_tashkhis, "
        "n.code_noa_khadamat AS code_noa_khadamat, n.code_noa_daftarche AS code_noa_daftarche, "
        "n.r_noskheh AS r_noskheh, n.r_bimar AS r_bimar, n.r_bimeh AS r_bimeh "
        "FROM noskhehha n WHERE " + filter.where + " ORDER BY " + filter.orderBy,
        filter.params);
    const Rows lines = db.rows(
        "SELECT m.code_noskheh AS code_noskheh, m.code_noa_khedmat AS code_noa_khedmat, d.code_ertebat AS code_ertebat, "
        "m.code_ozve AS code_ozve, m.tedad_jalase AS tedad_jalase, m.tedad_nahie AS tedad_nahie, "
        "m.code_dastyar AS code_dastyar, ds.code_takhasos_dastyar AS code_takhasos_dastyar, "
        "m.tedad_darman AS tedad_darman, m.r_azad AS r_azad, m.r_bimeh AS r_bimeh, m.r_bimar AS r_bimar "
        "FROM morajeat m "
        "LEFT JOIN darmanha d ON d.code_darman = m.code_darman "
        "LEFT JOIN dastyaran ds ON ds.code_dastyar = m.code_dastyar "
        "WHERE (m.not_bimeh IS NULL OR m.not_bimeh = 0) AND m.code_noskheh IN "
        "(SELECT n.code_noskheh FROM noskhehha n WHERE " + filter.where + ") "
        "ORDER BY m.code_noskheh, m.code_morajeh",
        filter.params);
    for (const Row& r : lines) out.lines[r.integer("code_noskheh")].push_back(r);
    return out;
}

}  // namespace clinic::insurance::claims
