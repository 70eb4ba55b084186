/*
 * Keeps ticks as rows of kala_tick keyed by user, computer and goods code, so a row's presence is
 * the tick. Single toggles and whole-list changes write the rows in a transaction, and the reader
 * returns the codes for the same user and computer.
 */
#include "warehouse/goods/GoodsTicks.h"
#include "core/db/Dialect.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

bool toggleTick(Database& db, const AppState& state, qint64 codeKala) {
    Transaction tx(db);
    const QVariantList key{state.Program_Code_User, state.Computer_Name, codeKala};
    // The delete doubles as the test: a row removed means the goods were ticked and are now clear,
    // and no row removed leads to the insert.
    const bool removed = db.execute("DELETE FROM kala_tick WHERE code_user = ? AND computer_name = ? AND code_kala = ?",
                                    key) > 0;
    if (!removed) db.execute("INSERT INTO kala_tick (code_user, computer_name, code_kala) VALUES (?, ?, ?)", key);
    tx.commit();
    return !removed;
}

void setTicks(Database& db, const AppState& state, const GoodsList& list, bool ticked) {
    const Conditions c = goodsClause(list);
    // User and computer come first because their placeholders precede the list's conditions in
    // both statements.
    QVariantList params{state.Program_Code_User, state.Computer_Name};
    params << c.values();
    Transaction tx(db);
    // Goods already ticked hit the conflict clause and are passed over, so ticking an overlapping
    // list again does not fail.
    if (ticked)
        db.execute("INSERT INTO kala_tick (code_user, computer_name, code_kala) SELECT ?, ?, k.code_kala FROM kala k "
                   "WHERE k.code_kala > 0" + c.andClause() + " " +
                       dialect::onConflictNothing({"code_user", "computer_name", "code_kala"}),
                   params);
    else
        db.execute("DELETE FROM kala_tick WHERE code_user = ? AND computer_name = ? AND code_kala IN "
                   "(SELECT k.code_kala FROM kala k WHERE k.code_kala > 0" + c.andClause() + ")",
                   params);
    tx.commit();
}

QList<qint64> tickedGoods(Database& db, const AppState& state) {
    QList<qint64> out;
    // The join leaves out ticks whose goods no longer exist in kala.
    for (const Row& r : db.rows("SELECT t.code_kala FROM kala_tick t JOIN kala k ON k.code_kala = t.code_kala "
                                "WHERE t.code_user = ? AND t.computer_name = ? ORDER BY t.code_kala",
                                {state.Program_Code_User, state.Computer_Name}))
        out << r.integer("code_kala");
    return out;
}

}  // namespace clinic::warehouse
