#pragma once
// Ready-made result texts per item (Default_Natijeh_Azmayesh), offered by result entry.
#include "core/db/Database.h"
#include <optional>
#include <vector>

namespace clinic::lab::definitions {

struct DefaultResult {
    qint64 id = 0;             // 0: not yet written
    qint64 radif = 0;
    QString text;
    qint64 row_version = 0;    // as read; an edit or delete over a newer one is refused
};

std::vector<DefaultResult> defaultResults(Database& db, qint64 radif);
// Inserts (id 0) or updates the text read at d.row_version; a text another workstation
// changed or deleted since it was read throws StaleRowError (the delete too).
qint64 saveDefaultResult(Database& db, DefaultResult& d);
void deleteDefaultResult(Database& db, const DefaultResult& d);

// What the picker hands back as it closes: the text under the cursor when closed by
// Enter; nothing when closed by Esc, on an empty list, or with no row current.
enum class PickerClose { Enter, Escape };
QString pickedDefault(const std::vector<DefaultResult>& rows, int current, PickerClose how);

}  // namespace clinic::lab::definitions
