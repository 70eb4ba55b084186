#pragma once
// After a booked slot is lengthened, the slots its longer time now covers give way as the
// centre's setting says (setting.code_tanzime_time): 0 leave them, 1 delete them, 2 give
// them the same patient and service. Done, locked, waiting and cancelled slots always stay.
#include "appointments/slots/SlotMarks.h"

#include <functional>
#include <optional>

namespace clinic::appointments {

namespace retimetexts {
QString deleteBooked();  // " اين وقت رزرو شده آيا حذف شود ؟ "
QString repeatBooked();  // " اين ساعت رزرو شده است آيا ويرايش شود ؟ "
}  // namespace retimetexts

struct RetimeResult {
    int deleted = 0;
    int given = 0;
    qint64 appendedId = 0;  // the free slot added at the new end; 0 when none
};

// `edited` is the lengthened slot as saved, `meghdarBefore` its length when the edit
// began, `wasFree` whether it had no patient then; `listed` the doctor's day as the book
// lists it. `ask` answers the question for a covered booked slot (true: go on). `visit` is
// reception's visit in the book's panel (panelVisit): the slots the retime writes are stamped
// with it, and a slot that had no patient records who took it, as the booking dialog's save
// does. One transaction under the doctor's day lock.
RetimeResult retimeAfterLengthening(Database& db, const AppState& state, const Slot& edited, int meghdarBefore,
                                    bool wasFree, const std::vector<Slot>& listed,
                                    const std::function<bool(const Slot&, const QString&)>& ask,
                                    std::optional<qint64> visit = std::nullopt);

}  // namespace clinic::appointments
