/*
 * Answers what a document kind means and which stores a user may choose. The direction comes from
 * a fixed table in the code, while names, labels and flags come from the kind's database row.
 */
#include "warehouse/documents/DocumentKinds.h"
#include "core/auth/Restrictions.h"

namespace clinic::warehouse {

// Kinds count from 1 and the table from 0: kind 5 reads directions[4] = 2, out. The range test
// comes first, so 0 or 9 gives DirectionNone without touching the table.
int directionOfKind(int kind) {
    static constexpr int directions[KindCount] = {1, 2, 1, 1, 2, 1, 2, 0};
    return kind >= 1 && kind <= KindCount ? directions[kind - 1] : DirectionNone;
}

KindInfo kindInfo(Database& db, int kind) {
    KindInfo k;
    k.code = kind;
    k.direction = directionOfKind(kind);
    const Row r = db.first("SELECT Name_Noa_Anbar, Kardex, Onvan_Anbar, Taraf_Moghabel, Sabt_Sanad FROM noa_anbar"
                           " WHERE Code_Noa_Anbar = ?",
                           {kind});
    if (r.isEmpty()) return k;
    k.name = r.text("Name_Noa_Anbar");
    k.kardex = r.flag("Kardex");
    k.onvanAnbar = r.text("Onvan_Anbar");
    k.tarafMoghabel = r.text("Taraf_Moghabel");
    k.sabtSanad = r.flag("Sabt_Sanad");
    return k;
}

CodeNames userStores(Database& db, const AppState& state) {
    return codeNames(db, "anbar", "code_anber", "Name_Anbar", auth::storeFilter(state, QStringLiteral("code_anber")).conditions());
}

}  // namespace clinic::warehouse
