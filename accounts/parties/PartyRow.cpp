/*
 * Holds the column lists that drive reading, inserting and updating a party row: the register
 * loops over registerColumns() and looks in the other two to choose how a value is bound.
 */
#include "accounts/parties/PartyRow.h"

namespace clinic::accounts::parties {

const QStringList& registerColumns() {
    static const QStringList c{
        "code_moshtari", "name_moshtari", "code_tabagheh", "code_job", "tel", "fax", "mobil", "email", "web",
        "address1", "address2", "code_posti1", "code_posti2", "code_meli", "tarikh_tavalod", "daraje", "sharh",
        "code_user", "tarikh", "insert_time", "edit_time", "code_tafzil", "code_kol", "code_goroh", "code_moein",
        "foroshande_kala", "tahvil_girandeh_kala", "hoghogh_payeh", "ezafeh_kar_saati", "kasre_kar_saati",
        "saat_vord", "saat_khoroj", "saat_vord_5", "saat_khoroj_5", "shift_shab", "time_karkerd_rozaneh",
        "adam_namayesh_dar_tafkik_be_hesab", "barcode"};
    return c;
}

const QStringList& moneyColumns() {
    // A name here must also be in registerColumns(), spelled the same in lower case, because the
    // look-up is case-sensitive and insert and update go through that list.
    static const QStringList c{"hoghogh_payeh", "ezafeh_kar_saati", "kasre_kar_saati"};
    return c;
}

const QStringList& flagColumns() {
    static const QStringList c{"foroshande_kala", "tahvil_girandeh_kala", "shift_shab",
                               "adam_namayesh_dar_tafkik_be_hesab"};
    return c;
}

}  // namespace clinic::accounts::parties
