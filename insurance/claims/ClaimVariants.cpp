/*
 * Builds the table of nine claim-file layouts on first use and hands it out read-only, whole or
 * one entry by key. Each entry is filled by position in the field order of ClaimVariant, so a
 * field added in the middle of that struct shifts the values after it in all nine entries. Tag
 * lists are written as spaced text and split while the table is built; their order is part of the
 * layout.
 */
#include "insurance/claims/ClaimVariants.h"

namespace clinic::insurance::claims {

namespace {
// Empty parts are skipped, so a doubled space never yields an empty tag; "DC RC FD TD" gives four
// entries.
QStringList tags(const char* spaced) { return QString::fromLatin1(spaced).split(' ', Qt::SkipEmptyParts); }
QString fa(const char* s) { return QString::fromUtf8(s); }

const char* kLongLine = "MG OZ NG NA FC TK MD MR MP MI MS";
// The long list without OZ NG NA FC TK, the other six in the same order.
const char* kShortLine = "MG MD MR MP MI MS";
const char* kHeader = "DC DN CR RC FD TD";

std::vector<ClaimVariant> build() {
    const QString armed = fa(" آيا تهيه ديسكت خدمات درماني نيروهاي مسلح انجام شود ؟  ");
    const QString newVisit = fa(" دیسکت ویزیت جدید  ایجاد شود ؟  ");
    std::vector<ClaimVariant> v;
    v.push_back({"Nirohay_Mosalah", "den1.txt", "", tags(kHeader),
                 tags("SQ ND RD RN PG GR VD LD PT SN PC DD PP PS IS"), "code_bimeh", SnSource::InsuranceNumber, false,
                 tags(kLongLine), mainSubmenu(), "N_Disket_Nirohay_Mosalah", fa(" ديسكت  نيروهاي مسلح"), 0, armed});
    // The file name den1.txt also belongs to Nirohay_Mosalah and Bank_1, so only the key
    // identifies a layout. The header holds the six tags of kHeader but ends with CR, hence its
    // own list.
    v.push_back({"Nirohay_Mosalah_Dandan", "den1.txt", "den1_", tags("DC DN RC FD TD CR"),
                 tags("SQ ND RD VD PT SN GR RN PG PC DD PP IS PS"), "code_bimeh", SnSource::InsuranceNumber, false,
                 tags(kShortLine), armedForcesEntry(), "N112", fa("0 دندانپزشکی"), 0, armed});
    // The one layout with RT in its header and with mcFixed set.
    v.push_back({"Nirohay_Mosalah_Visit", "visit1.txt", "visit1_", tags("DN RT CR DC RC FD TD"),
                 tags("SQ ND RD VD NN PT SN SG MC PC CK GR PG PP PS IS"), "code_bimeh", SnSource::InsuranceNumber, true,
                 tags(kShortLine), armedForcesEntry(), "N27", fa("1 ویزیت"), 1, armed});
    v.push_back({"Nirohay_Mosalah_Nezam_Pezeshki", "visit1.txt", "visit1_", tags("DC RC FD TD"),
                 tags("SQ ND RD VD PT SN NN PC PP PS IS MC"), "code_bimeh", SnSource::InsuranceNumber, false,
                 tags(kShortLine), armedForcesEntry(), "N30", fa("2 نظام پزشکی = مسئول فنی ویزیت    "), 2, newVisit});
    v.push_back({"Nirohay_Mosalah_1399", "visit1.txt", "visit1_", tags(kHeader),
                 tags("SQ ND RD VD PT SN GR RN PG DD NN PC PP PS IS MC"), "code_bimeh", SnSource::InsuranceNumber, false,
                 tags(kShortLine), armedForcesEntry(), "N3139911131", fa("3  1399/11/13"), 3, newVisit});
    // The sheet tags are those of Nirohay_Mosalah without PG, and SN comes from the serial. Its
    // order of 4 puts it after Khadamat_Darmani (3) in the submenu, although it stands earlier in
    // this list.
    v.push_back({"Bank_1", "den1.txt", "", tags(kHeader),
                 tags("SQ ND RD RN GR VD LD PT SN PC DD PP PS IS"), "code_bimeh", SnSource::Serial, false,
                 tags(kLongLine), mainSubmenu(), "N111", fa("دیسکت بانک  1"), 4,
                 fa(" آیا تهیه دیسکت بانک 1 انجام شود ؟ ")});
    v.push_back({"Tamin_Ejtemaei", "DisketOP1.txt", "", tags(kHeader),
                 tags("SQ ND RD VD LD PT SN PC DD RN GR PG CK SG PP PS IS"), "code_noa_bimeh", SnSource::InsuranceNumber,
                 false, tags(kLongLine), mainSubmenu(), "N_Disket_Tamin_Ejtemaei", fa(" ديسكت بيمه  تامين اجتمائي"), 1,
                 fa("  آيا تهيه ديسكت بيمه سازمان تامين اجتماعي انجام شود ؟  ")});
    // The tags equal those of Tamin_Ejtemaei; the content differs through the SN source.
    v.push_back({"Tamin_Ejtemaei_Jadid", "DisketOP1__.txt", "", tags(kHeader),
                 tags("SQ ND RD VD LD PT SN PC DD RN GR PG CK SG PP PS IS"), "code_noa_bimeh",
                 SnSource::InsuranceNumberAndPage, false, tags(kLongLine), mainSubmenu(),
                 "N_Disket_Tamin_Ejtemaei_hadid", fa("ديسكت تا مين اجتماعي جديد"), 2,
                 fa("  آيا ديسكت جديد بيمه تامين اجتماعي اماده شود ؟  ")});
    v.push_back({"Khadamat_Darmani", "nos.txt", "", tags(kHeader),
                 tags("SQ ND RD VD LD KD PT SN GR PC DD RN PG RP CK SG PP PS IS"), "code_noa_bimeh",
                 SnSource::InsuranceNumber, false, tags("SG MG OZ NG NA FC TK MD MR MP MI MS"), mainSubmenu(),
                 "N_Disket_Khadamat_Darmani", fa(" ديسكت خدمات درماني"), 3,
                 fa("  آيا تهيه ديسكت خدمات درماني انجام شود ؟  ")});
    return v;
}
}  // namespace

QString mainSubmenu() { return fa("ایجاد فایل دیسکت"); }
QString newSubmenu() { return fa(" 1398   ایجاد فایل جدید دیسکت بیمه"); }
QString armedForcesEntry() { return fa("نیروهای مسلح"); }

const std::vector<ClaimVariant>& claimVariants() {
    static const std::vector<ClaimVariant> all = build();
    return all;
}

// The match is exact and case-sensitive: "bank_1" finds nothing. The pointer leads into the static
// table, so the caller must not delete it.
const ClaimVariant* claimVariant(const QString& key) {
    for (const auto& v : claimVariants())
        if (v.key == key) return &v;
    return nullptr;
}

}  // namespace clinic::insurance::claims
