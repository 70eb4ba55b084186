#pragma once
namespace clinic::reception::credits {
// Fills the core's birthday and festival-gift slots, registers sp_insert_hedyeh_morajeat
// and the named routine "Add_Record_Takhfif_Etebari" (the cash desk's credit step, which
// goes through the admission desk).
void registerCredits();
}  // namespace clinic::reception::credits
