#pragma once
// Ready-made result texts per item (Default_Natijeh_Azmayesh), offered by result entry.
#include "core/db/Database.h"
#include <optional>
#include <vector>

namespace clinic::labdefs {

struct DefaultResult {
    qint64 id = 0;             // 0: not yet written
    qint64 radif = 0;
    QString text;
};

std::vector<DefaultResult> defaultResults(Database& db, qint64 radif);
qint64 saveDefaultResult(Database& db, DefaultResult& d);
void deleteDefaultResult(Database& db, qint64 id);

// What the picker hands back as it closes: the text under the cursor when closed by
// Enter; nothing when closed by Esc, on an empty list, or with no row current.
enum class PickerClose { Enter, Escape };
QString pickedDefault(const std::vector<DefaultResult>& rows, int current, PickerClose how);

}  // namespace clinic::labdefs
