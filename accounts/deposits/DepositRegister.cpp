/*
 * Describes the deposit table to the shared register code and supplies what is particular to
 * deposits: the search conditions, the row for a visit and the setting that makes storing it
 * compulsory.
 */
#include "accounts/deposits/DepositRegister.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::accounts::deposits {

const accounts::registers::RegisterKind& kind() {
    // Static, so the returned reference stays valid; the window's layout keeps a pointer to it.
    static const accounts::registers::RegisterKind k{
        "Variz_Be_Hesab_Banki",
        {"code_bank", "shomareh_kart", "shomareh_hesab", "sharh", "tarikh", "mablagh", "code_user_insert", "insert_time",
         "code_user_edit", "edit_time", "code_shift", "code_morajeh"},
        "ab_insert_Variz_Be_Hesab", "ab_edit_Variz_Be_Hesab", "ab_del_Variz_Be_Hesab", "ab_report_Variz_Be_Hesab",
        "tarikh, id"};
    return k;
}

// Dates, texts and codes are all handed over as they are, since leaving a box empty or at 0 is
// allowed and Clause sees to it.
accounts::registers::Clause searchClause(const DepositSearch& s) {
    accounts::registers::Clause c;
    c.dateRange("tarikh", s.tarikhFrom, s.tarikhTo);
    c.contains("shomareh_kart", s.shomarehKart);
    c.contains("shomareh_hesab", s.shomarehHesab);
    c.contains("sharh", s.sharh);
    c.code("code_bank", s.codeBank);
    c.code("code_user_insert", s.codeUser);
    c.code("code_shift", s.codeShift);
    return c;
}

accounts::registers::RegisterRow depositForVisit(Database& db, const AppState& state, qint64 codeMorajeh, const Money& amount) {
    accounts::registers::RegisterRow row = accounts::registers::rowForVisit(db, state, kind(), codeMorajeh, amount);
    // A note of 60 characters is stored as its first 50.
    row.insert("sharh", accounts::registers::visitPatientNote(db, codeMorajeh).left(50));   // the column's width
    return row;
}

bool storingObliged(Database& db) {
    return settingFlag(db, "settingc", "elzam_sabte_detial_pos_paziresh");
}

}  // namespace clinic::accounts::deposits
