#pragma once
// The birthday credit: every patient born on the day's month and day, with a mobile number,
// gets a credit line of settingb.mablagh_takhfif_tavalod once per date, and his age is
// brought up to date. One statement books the whole day.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::reception::credits {

// Add_mablagh_takhfif_tavalod. Returns the number of lines booked.
int Add_mablagh_takhfif_tavalod(Database& db, AppState& state, const QString& tarikh);

// True when the patient already has a birthday line on the date (false for a code that is
// not a whole number other than 0).
bool check_mablagh_takhfif_tavalod(Database& db, const AppState& state, const QString& tarikh, const QString& codeBimar);

}  // namespace clinic::reception::credits
