/*
 * Reads and extends the list of goods a service uses, stored per service and doctor, with doctor 0
 * holding the general list. A read takes the doctor's own rows first and turns to the general ones
 * only when there are none, so the two lists are not mixed. An added row is numbered within its
 * own list and stores its amount already multiplied.
 */
#include "warehouse/documents/ConsumptionSet.h"

namespace clinic::warehouse {

namespace {
std::vector<SetLine> setOf(Database& db, qint64 codeDarman, qint64 codePezeshk) {
    std::vector<SetLine> out;
    for (const Row& r : db.rows("SELECT radif, Code_Kala, Code_Unit, qout, Fi, Jam FROM Anbar_Itm_Set_Masraf_Darman"
                                " WHERE code_darman = ? AND code_pezeshk = ? ORDER BY radif, id",
                                {codeDarman, codePezeshk})) {
        out.push_back({int(r.integer("radif")), r.integer("Code_Kala"), r.integer("Code_Unit"),
                       Money::fromVariant(r.value("qout")), Money::fromVariant(r.value("Fi")),
                       Money::fromVariant(r.value("Jam"))});
    }
    return out;
}
}  // namespace

std::vector<SetLine> consumptionSet(Database& db, qint64 codeDarman, qint64 codePezeshk) {
    std::vector<SetLine> own = setOf(db, codeDarman, codePezeshk);
    // One own row is enough to hide the whole general list. For doctor 0 the first read was the
    // general list itself, so its result stands even when empty.
    if (!own.empty() || codePezeshk == 0) return own;
    return setOf(db, codeDarman, 0);
}

void addSetLine(Database& db, qint64 codeDarman, qint64 codePezeshk, qint64 codeKala, qint64 codeUnit,
                const Quantity& qout, const Money& fi) {
    // An empty list gives 0 + 1 = 1; rows 1, 2 and 5 give 6, so gaps stay unfilled.
    const qint64 radif = db.scalar("SELECT COALESCE(MAX(radif), 0) FROM Anbar_Itm_Set_Masraf_Darman"
                                   " WHERE code_darman = ? AND code_pezeshk = ?",
                                   {codeDarman, codePezeshk}).toLongLong() + 1;
    db.exec("INSERT INTO Anbar_Itm_Set_Masraf_Darman (code_darman, code_pezeshk, radif, Code_Kala, Code_Unit,"
            " qout, qin, kardex, Fi, Jam) VALUES (?, ?, ?, ?, ?, ?, 0, 1, ?, ?)",
            {codeDarman, codePezeshk, radif, codeKala, codeUnit, qout.toVariant(), fi.toVariant(),
             fi.times(qout).toVariant()});
}

}  // namespace clinic::warehouse
