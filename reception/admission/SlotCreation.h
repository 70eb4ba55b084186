#pragma once
// Slot creation of one doctor's day for the turn of a booked visit (Create_Timeing_Pezeshk):
// one slot every 10 minutes from 06:00 to 22:00, through the desk's named operation.
#include "core/db/Database.h"

namespace clinic::reception::admission {

struct DeskContext;

// Returns the operation's reply as it is shown to the user.
QString Create_Timeing_Pezeshk(DeskContext& ctx, qint64 codePezeshk, const QString& tarikh);

}  // namespace clinic::reception::admission
