#pragma once
// The referral letters of supplementary insurers and the visit lines' link to them.
#include "core/db/Database.h"

namespace clinic::insurance::referrals {

// Table moarefiha, morajeat.code_moarefi with its index, and letters kept with two-digit
// years brought to full dates.
void referralTables(Database& db);

}  // namespace clinic::insurance::referrals
