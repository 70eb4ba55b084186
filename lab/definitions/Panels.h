#pragma once
// Panels (Nataije_Azmayesh): which result items a test produces, in which order.
#include "core/db/Database.h"
#include <optional>
#include <vector>

namespace clinic::lab::definitions {

struct PanelLine {
    qint64 id = 0;             // 0: not yet written
    qint64 parent = 0;         // Parent_Radif, the test ordered
    qint64 child = 0;          // Child_Radif, the item produced
    qint64 priority = 0;
    qint64 row_version = 0;    // as read; an edit or delete over a newer one is refused
};

// The tests that have a panel, by row number.
std::vector<qint64> panelTests(Database& db);
// One test's lines by priority.
std::vector<PanelLine> panelLines(Database& db, qint64 parent);
// Every line, by test, item and priority; narrowed to one test when given.
std::vector<PanelLine> allPanelLines(Database& db, std::optional<qint64> parent = std::nullopt);
// The items an order of this test produces, in order: its panel, or the test itself.
std::vector<qint64> resultItems(Database& db, qint64 parent);
// Inserts (id 0) or updates the line read at line.row_version; returns its id. A line
// another workstation changed or deleted since it was read throws StaleRowError.
qint64 savePanelLine(Database& db, PanelLine& line);
void deletePanelLine(Database& db, const PanelLine& line);

}  // namespace clinic::lab::definitions
