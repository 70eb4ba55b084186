#include "core/lookup_tables/LookupReferences.h"

namespace clinic::lookups {

const std::vector<LookupReference>& lookupReferences() {
    static const std::vector<LookupReference> refs = {
        // Doctors.
        {"pezeshkan", "morajeat", "code_pezeshk"},
        {"pezeshkan", "vaght_dehi", "code_pezeshk"},
        {"pezeshkan", "noskhehha", "code_pezeshk"},
        {"pezeshkan", "darmanha", "code_pezeshk"},
        {"pezeshkan", "nobat_pezeshkan", "code_pezeshk"},
        {"pezeshkan", "nobat_pezeshkan_tarif", "code_pezeshk"},
        {"pezeshkan", "tarhe_dandan", "code_pezeshk"},
        {"pezeshkan", "bimaran", "code_pezeshk"},
        {"pezeshkan", "bimaran_image", "code_pezeshk"},
        {"pezeshkan", "anbar_itm_set_masraf_darman", "code_pezeshk"},
        {"pezeshkan", "short_cut_key", "code_pezeshk"},
        // Assistants.
        {"dastyaran", "morajeat", "code_dastyar"},
        {"dastyaran", "short_cut_key", "code_dastyar"},
        // Departments.
        {"bakhshha", "morajeat", "code_bakhsh"},
        {"bakhshha", "darmanha", "code_bakhsh"},
        {"bakhshha", "vaght_dehi", "code_bakhsh"},
        {"bakhshha", "vaght_dehi_cancel", "code_bakhsh"},
        {"bakhshha", "noskhehha", "code_bakhsh"},
        {"bakhshha", "bastari", "code_bakhsh"},
        {"bakhshha", "darmanhay_bastari", "code_bakhsh"},
        {"bakhshha", "natije_azmayeshat", "code_bakhsh"},
        {"bakhshha", "tarikhche", "code_bakhsh"},
        {"bakhshha", "tarikhcheha", "code_bakhsh"},
        {"bakhshha", "visite_pezeshkan", "code_bakhsh"},
        {"bakhshha", "vorod_daro", "code_bakhsh"},
        {"bakhshha", "bimaran_image", "code_bakhsh"},
        {"bakhshha", "short_cut_key", "code_bakhsh"},
        {"bakhshha", "pezeshkan", "code_bakhsh"},
        {"bakhshha", "pezeshkan_darsad_bakhsh", "code_bakhsh"},
        {"bakhshha", "dastyaran_darsad_bakhsh", "code_bakhsh"},
        {"bakhshha", "tabagheh_darman", "Code_Bakhsh"},
        // Shifts and branches.
        {"shiftha", "morajeat", "code_shift"},
        {"shiftha", "hesab", "code_shift"},
        {"shiftha", "hesab_sandogh", "code_shift"},
        {"shiftha", "noskhehha", "code_shift"},
        {"shiftha", "nobat_pezeshkan", "code_shift"},
        {"shiftha", "nobat_pezeshkan_tarif", "code_shift"},
        {"shiftha", "masraf_daro_hdr", "code_shift"},
        {"shiftha", "examination", "code_shift"},
        {"shobeh", "morajeat", "code_shobeh"},
        {"shobeh", "users", "code_shobeh"},
        {"shobeh", "noskhehha", "code_shobeh"},
        {"shobeh", "vaght_dehi", "code_shobeh"},
        {"shobeh", "examination", "code_shobeh"},
        {"shobeh", "masraf_daro_hdr", "code_shobeh"},
        // Insurers, supplementary insurers, subsidies.
        {"bimeha", "morajeat", "code_bimeh"},
        {"bimeha", "darmanha", "code_bimeh"},
        {"bimeha", "bimaran", "code_bimeh"},
        {"bimeha", "bimeh_bimar", "code_bimeh"},
        {"bimeha", "noskhehha", "code_bimeh"},
        {"bimeha", "vaght_dehi", "code_bimeh"},
        {"bimeha", "bastari", "code_bimeh"},
        {"bimeha", "darmanhay_bastari", "code_bimeh"},
        {"bimeha", "natije_azmayeshat", "code_bimeh"},
        {"bimeha", "sorat_hesabe_bimarestan", "code_bimeh"},
        {"bimeha", "visite_pezeshkan", "code_bimeh"},
        {"bimeha", "bimaran_image", "code_bimeh"},
        {"bimeha", "short_cut_key", "code_bimeh"},
        {"mokammelha", "morajeat", "code_mokammel"},
        {"mokammelha", "bimaran", "code_mokammel"},
        {"mokammelha", "bastari", "code_mokammel"},
        {"mokammelha", "moarefiha", "code_mokammel"},
        {"mokammelha", "short_cut_key", "code_mokammel"},
        {"yaraneha", "morajeat", "code_yaraneh"},
        {"yaraneha", "bimaran", "code_yaraneh"},
        {"yaraneha", "darmanha", "code_yaraneh"},
        {"yaraneha", "bastari", "code_yaraneh"},
        {"yaraneha", "short_cut_key", "code_yaraneh"},
        // Warehouse document kinds.
        {"noa_anbar", "anbar_itm", "Code_Noa_Anbar"},
        {"noa_anbar", "Anbar_Hdr", "Code_Noa_Anbar"},
        {"anbar", "anbar_itm", "Code_Anbar"},
        {"anbar", "Anbar_Hdr", "Code_Anbar"},
        // Accounts.
        {"babat", "babat_item", "code_babat"},
        {"babat", "hesab", "code_babat"},
        {"babat", "hesab_sandogh", "code_babat"},
        {"babat_item", "hesab", "code_babat_item"},
        {"pay", "morajeat", "code_pay"},
        {"pay", "hesab", "code_pay"},
        {"pay", "hesab_sandogh", "code_pay"},
        {"bank", "Cheque", "code_bank"},
        {"bank", "Variz_Be_Hesab_Banki", "code_bank"},
        {"noa_cheque", "Cheque", "code_noa"},
        {"vazeiat_cheque", "Cheque", "code_vazeiat"},
        // Service classes, inpatient kinds.
        {"tabagheh_darman", "darmanha", "code_tabagheh_darman"},
        {"tabagheh_darman", "morajeat", "code_tabagheh_darman"},
        {"tabagheh_darman", "darmanhay_bastari", "code_tabagheh_darman"},
        {"noa_bastari", "darmanhay_bastari", "code_noa_bastari"},
        {"noa_bastari", "bastari", "code_noa_bastari"},
        // Descriptive lists of visits and of the patient file.
        {"moaref", "morajeat", "code_moaref"},
        {"bimaran_moaref", "bimaran", "code_moaref"},
        {"darmanha_Alarm", "darmanha", "code_alarm"},
        {"nesbat", "bimaran", "code_nesbat"},
        {"mahale_khedmat", "bimaran", "code_mahale_khedmat"},
        {"Tahsilat", "bimaran", "code_tahsilat"},
        {"hadese", "morajeat", "code_hadese"},
        {"natije_morajeh", "morajeat", "code_natije_morajeh"},
    };
    return refs;
}

std::vector<LookupReference> referencesTo(const QString& lookup) {
    std::vector<LookupReference> out;
    for (const LookupReference& r : lookupReferences())
        if (r.lookup.compare(lookup, Qt::CaseInsensitive) == 0) out.push_back(r);
    return out;
}

std::vector<OwnedRows> ownedRowsOf(const QString& lookup) {
    static const std::vector<OwnedRows> owned = {
        {"pezeshkan", "pezeshkan_darsad_bakhsh", "code_pezeshk"},
        {"pezeshkan", "pezeshkan_tasvir", "code_pezeshk"},
        {"dastyaran", "dastyaran_darsad_bakhsh", "code_dastyar"},
        {"bimeha", "bimeha_detail", "code_bimeh"},
    };
    std::vector<OwnedRows> out;
    for (const OwnedRows& o : owned)
        if (o.lookup.compare(lookup, Qt::CaseInsensitive) == 0) out.push_back(o);
    return out;
}

}  // namespace clinic::lookups
