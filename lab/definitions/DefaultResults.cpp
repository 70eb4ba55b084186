#include "lab/definitions/DefaultResults.h"

namespace clinic::labdefs {

std::vector<DefaultResult> defaultResults(Database& db, qint64 radif) {
    std::vector<DefaultResult> out;
    for (const Row& r : db.rows("SELECT id, radif, Default_Natijeh_Azmayesh FROM Default_Natijeh_Azmayesh WHERE radif=? ORDER BY id",
                                {radif}))
        out.push_back({r.integer("id"), r.integer("radif"), r.text("default_natijeh_azmayesh")});
    return out;
}

qint64 saveDefaultResult(Database& db, DefaultResult& d) {
    if (d.id == 0)
        d.id = db.insertReturningId("INSERT INTO Default_Natijeh_Azmayesh (radif, Default_Natijeh_Azmayesh) VALUES (?,?)",
                                    {d.radif, d.text}, "id");
    else
        db.exec("UPDATE Default_Natijeh_Azmayesh SET Default_Natijeh_Azmayesh=? WHERE id=?", {d.text, d.id});
    return d.id;
}

void deleteDefaultResult(Database& db, qint64 id) { db.exec("DELETE FROM Default_Natijeh_Azmayesh WHERE id=?", {id}); }

QString pickedDefault(const std::vector<DefaultResult>& rows, int current, PickerClose how) {
    if (how == PickerClose::Escape || current < 0 || current >= int(rows.size())) return {};
    return rows[current].text;
}

}  // namespace clinic::labdefs
