/*
 * Keeps the lines that tie an ordered test to the items it produces, and expands a test into those
 * items. The listing functions select the same columns and share read() to build the structs,
 * differing only in filter and order. resultItems builds on panelLines, so the order of the lines
 * there is the order of the items. Edits and deletes are guarded by the version each line was read
 * at.
 */
#include "lab/definitions/Panels.h"
#include "core/db/GuardedRow.h"

namespace clinic::lab::definitions {

namespace {
std::vector<PanelLine> read(const Rows& rows) {
    std::vector<PanelLine> out;
    for (const Row& r : rows)
        out.push_back({r.integer("id"), r.integer("parent_radif"), r.integer("child_radif"), r.integer("priority"),
                       r.integer("row_version")});
    return out;
}
}  // namespace

std::vector<qint64> panelTests(Database& db) {
    std::vector<qint64> out;
    for (const Row& r : db.rows("SELECT Parent_Radif FROM Nataije_Azmayesh GROUP BY Parent_Radif ORDER BY Parent_Radif"))
        out.push_back(r.integer("parent_radif"));
    return out;
}

std::vector<PanelLine> panelLines(Database& db, qint64 parent) {
    // Lines of equal priority fall back to id, which keeps their order the same from one call to
    // the next.
    return read(db.rows("SELECT id, row_version, Parent_Radif, Child_Radif, priority FROM Nataije_Azmayesh WHERE Parent_Radif=? "
                        "ORDER BY priority, id", {parent}));
}

std::vector<PanelLine> allPanelLines(Database& db, std::optional<qint64> parent) {
    if (parent)
        return read(db.rows("SELECT id, row_version, Parent_Radif, Child_Radif, priority FROM Nataije_Azmayesh WHERE Parent_Radif=? "
                            "ORDER BY Parent_Radif, Child_Radif, priority", {*parent}));
    return read(db.rows("SELECT id, row_version, Parent_Radif, Child_Radif, priority FROM Nataije_Azmayesh "
                        "ORDER BY Parent_Radif, Child_Radif, priority"));
}

std::vector<qint64> resultItems(Database& db, qint64 parent) {
    std::vector<qint64> out;
    for (const PanelLine& l : panelLines(db, parent)) out.push_back(l.child);
    // The list is never empty: a test 40 with lines for 41 and 42 gives those two, and without
    // lines gives 40 itself. A test with a panel is included only if one of its lines names it as
    // child.
    if (out.empty()) out.push_back(parent);
    return out;
}

qint64 savePanelLine(Database& db, PanelLine& line) {
    if (line.id == 0) {
        line.id = db.insertReturningId("INSERT INTO Nataije_Azmayesh (Parent_Radif, Child_Radif, priority) VALUES (?,?,?)",
                                       {line.parent, line.child, line.priority}, "id");
        line.row_version = 0;
    } else {
        // The parent is sent too, so an edit can move a line to another test.
        line.row_version = rowversion::guardedSave(
            db, {"Nataije_Azmayesh", "id", line.id, line.row_version},
            {{"Parent_Radif", line.parent}, {"Child_Radif", line.child}, {"priority", line.priority}});
    }
    return line.id;
}

void deletePanelLine(Database& db, const PanelLine& line) {
    rowversion::guardedDelete(db, {"Nataije_Azmayesh", "id", line.id, line.row_version});
}

}  // namespace clinic::lab::definitions
