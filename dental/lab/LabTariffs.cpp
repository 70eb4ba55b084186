/*
 * Reads, saves and deletes the laboratories' tariffs. Each change first checks the user's right
 * and answers with an Outcome, a refusal carrying the text to show. A tariff code above 0 means an
 * existing row, so saveTariff updates it; otherwise mayAdd is asked and a new code is allocated.
 * Deletion depends on lockTariffUse, which code that saves an order with the tariff must call too,
 * within its own transaction, for the count of orders to stay true until the commit.
 */
#include "dental/lab/LabTariffs.h"
#include "accounts/parties/Parties.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Conditions.h"
#include "core/db/Dialect.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "core/time/Clock.h"
#include "dental/lab/LabTexts.h"

namespace clinic::dental::lab {

namespace {

Tariff tariffOf(const Row& r) {
    // The values follow the order of Tariff's fields, which differs from the order of the SELECT
    // lists; both queries must name all four columns.
    return {r.integer("code_tarefeh"), r.integer("code_moshtari"), r.text("name_tarefeh"),
            Money::fromVariant(r.value("mablagh"))};
}

}  // namespace

std::vector<Laboratory> laboratories(Database& db) {
    std::vector<Laboratory> out;
    for (const accounts::parties::Party& p : accounts::parties::laboratories(db)) out.push_back({p.code_moshtari, p.name_moshtari});
    return out;
}

std::vector<Tariff> tariffs(Database& db, qint64 laboratory, const QString& nameContains) {
    Conditions c;
    c.equal("code_moshtari", laboratory);
    // The name and the typed text are compared folded (Arabic and Persian yeh and kaf alike),
    // so the pattern is made of the folded text rather than of the text as typed.
    const QString typed = nameContains.trimmed();
    // An empty box adds no name test and lists all the laboratory's tariffs.
    if (!typed.isEmpty())
        c.add(lookups::foldedColumn("name_tarefeh") + " LIKE ? ESCAPE '\\'", {text::likeContains(foldPersian(typed))});
    std::vector<Tariff> out;
    for (const Row& r : db.rows("SELECT code_tarefeh, code_moshtari, name_tarefeh, mablagh FROM Tarefeh_Labratvar" +
                                    c.where() + " ORDER BY code_tarefeh",
                                c.values()))
        out.push_back(tariffOf(r));
    return out;
}

Tariff tariffByCode(Database& db, qint64 code) {
    const Row r = db.first("SELECT code_tarefeh, code_moshtari, name_tarefeh, mablagh FROM Tarefeh_Labratvar "
                           "WHERE code_tarefeh = ?", {code});
    // A default Tariff has code 0, which saveTariff would treat as new.
    return r.isEmpty() ? Tariff{} : tariffOf(r);
}

void lockTariffUse(Database& db, qint64 tariffCode) {
    // The number is part of the key, so tariffs 12 and 13 get different keys.
    dialect::lockKey(db, "labratvar.code_tarefeh:" + QString::number(tariffCode));
}

qint64 ordersUsing(Database& db, qint64 tariffCode) {
    return db.scalar("SELECT COUNT(*) FROM labratvar WHERE code_tarefeh = ?", {tariffCode}).toLongLong();
}

Outcome mayAdd(const AppState& state, qint64 laboratory) {
    if (!state.right(TariffRight)) return Outcome::refused(texts::noRight());
    if (laboratory < 1) return Outcome::refused(texts::chooseLaboratoryFirst());
    return Outcome::done();
}

Outcome saveTariff(Database& db, const AppState& state, const Tariff& t) {
    // Repeated here since an update never reaches mayAdd.
    if (!state.right(TariffRight)) return Outcome::refused(texts::noRight());
    if (t.code > 0) {
        // The laboratory is left alone: a different t.laboratory has no effect on a saved tariff.
        db.exec("UPDATE Tarefeh_Labratvar SET name_tarefeh = ?, mablagh = ? WHERE code_tarefeh = ?",
                {t.name, t.amount.toVariant(), t.code});
        return Outcome::done(t.code);
    }
    const Outcome may = mayAdd(state, t.laboratory);
    if (!may.ok) return may;
    // Declared outside the lambda because withRetry may run it again; each run overwrites the
    // code, and the one returned belongs to the run that succeeded.
    qint64 code = 0;
    withRetry(db, [&] {
        code = allocateCode(db, {"Tarefeh_Labratvar", "code_tarefeh"});
        db.exec("INSERT INTO Tarefeh_Labratvar (code_tarefeh, name_tarefeh, code_moshtari, mablagh, code_user_insert, "
                "insert_time) VALUES (?, ?, ?, ?, ?, ?)",
                {code, t.name, t.laboratory, t.amount.toVariant(), state.Program_Code_User, Clock::now()});
    });
    return Outcome::done(code);
}

Outcome deleteTariff(Database& db, const AppState& state, qint64 code) {
    if (!state.right(TariffRight)) return Outcome::refused(QStringLiteral("  عدم مجوز "));
    Transaction tx(db);
    // An order saved with this tariff takes the same lock, so none slips in between.
    lockTariffUse(db, code);
    if (ordersUsing(db, code) > 0) return Outcome::refused(texts::usedTariffNoDelete());
    db.exec("DELETE FROM Tarefeh_Labratvar WHERE code_tarefeh = ?", {code});
    tx.commit();
    return Outcome::done(code);
}

}  // namespace clinic::dental::lab
