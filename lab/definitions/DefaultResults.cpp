/*
 * Loads, saves and deletes an item's ready-made result texts, and settles which text a closing
 * picker hands back. The version read by defaultResults travels in the struct to the guarded save
 * or delete.
 */
#include "lab/definitions/DefaultResults.h"
#include "core/db/GuardedRow.h"

namespace clinic::lab::definitions {

std::vector<DefaultResult> defaultResults(Database& db, qint64 radif) {
    std::vector<DefaultResult> out;
    for (const Row& r : db.rows("SELECT id, row_version, radif, Default_Natijeh_Azmayesh FROM Default_Natijeh_Azmayesh WHERE radif=? ORDER BY id",
                                {radif}))
        out.push_back({r.integer("id"), r.integer("radif"), r.text("default_natijeh_azmayesh"), r.integer("row_version")});
    return out;
}

qint64 saveDefaultResult(Database& db, DefaultResult& d) {
    if (d.id == 0) {
        d.id = db.insertReturningId("INSERT INTO Default_Natijeh_Azmayesh (radif, Default_Natijeh_Azmayesh) VALUES (?,?)",
                                    {d.radif, d.text}, "id");
        // The insert returns only the id, so the version is set here; the next save of this struct
        // is guarded against 0.
        d.row_version = 0;
    } else {
        d.row_version = rowversion::guardedSave(db, {"Default_Natijeh_Azmayesh", "id", d.id, d.row_version},
                                                {{"Default_Natijeh_Azmayesh", d.text}});
    }
    return d.id;
}

void deleteDefaultResult(Database& db, const DefaultResult& d) {
    rowversion::guardedDelete(db, {"Default_Natijeh_Azmayesh", "id", d.id, d.row_version});
}

QString pickedDefault(const std::vector<DefaultResult>& rows, int current, PickerClose how) {
    // An index past the end, such as 3 with three rows, gives an empty text.
    if (how == PickerClose::Escape || current < 0 || current >= int(rows.size())) return {};
    return rows[current].text;
}

}  // namespace clinic::lab::definitions
