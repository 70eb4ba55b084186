/*
 * Keeps the list of standard services that belongs to each inpatient type. A new entry is chosen
 * in the service picker, read back through pickedService and stored with a copy of its tariff's
 * unit amounts, which can then be edited row by row. addStandardServices later turns the rows of a
 * type into lines of an episode. Each change passes mayEdit first.
 */
#include "insurance/inpatient/StandardServices.h"
#include "insurance/inpatient/InpatientTexts.h"

namespace clinic::insurance::inpatient {

namespace {
// Tells the user about a refusal itself, so callers simply return.
bool mayEdit(const AppState& state, const Prompts& p) {
    if (state.right(right::Edit)) return true;
    p.tell(msg::NoRight);
    return false;
}
}  // namespace

QString typeRefusal(qint64 type) { return type <= 0 ? msg::InvalidType : QString(); }

// The left joins keep a row whose service, insurer, department or class no longer exists, with a
// null name. Rows that share a radif are ordered by id.
Rows standardServices(Database& db, qint64 type) {
    return db.rows(
        "SELECT t.id, t.radif, t.code_noa_bastari, t.code_darman, t.code_bimeh, t.code_bakhsh, t.code_tabagheh_darman,"
        " t.code_daro, t.r_azad, t.r_bimar, t.r_bimeh, t.r_mabeh, t.r_pezeshk, d.name_darman, b.name_bimeh,"
        " k.name_bakhsh, c.name_tabagheh_darman"
        " FROM darmanhay_bastari t"
        " LEFT JOIN darmanha d ON d.code_darman = t.code_darman"
        " LEFT JOIN bimeha b ON b.code_bimeh = t.code_bimeh"
        " LEFT JOIN bakhshha k ON k.code_bakhsh = t.code_bakhsh"
        " LEFT JOIN tabagheh_darman c ON c.code_tabagheh_darman = t.code_tabagheh_darman"
        " WHERE t.code_noa_bastari = ? ORDER BY t.radif, t.id",
        {type});
}

qint64 addStandardService(Database& db, AppState& state, qint64 type, const std::function<void()>& pick,
                          const Prompts& p) {
    if (!mayEdit(state, p)) return 0;
    if (const QString r = typeRefusal(type); !r.isEmpty()) {
        p.tell(r);
        return 0;
    }
    if (!p.ask(msg::AskNewItem)) return 0;
    // The picker answers through the state; 0 beforehand makes a closed picker count as no choice.
    state.Code_Darman_Entekhabi = 0;
    pick();
    const auto s = pickedService(db, state);
    if (!s) return 0;
    // Opened only after the picker has closed, so the transaction spans just the count and the
    // insert.
    Transaction tx(db);
    // The position is the number of the type's rows plus one: four rows give 5.
    const qint64 radif =
        db.scalar("SELECT COUNT(*) FROM darmanhay_bastari WHERE code_noa_bastari=?", {type}).toLongLong() + 1;
    const qint64 id = db.insertReturningId(
        "INSERT INTO darmanhay_bastari (radif, code_noa_bastari, code_darman, code_bimeh, code_bakhsh,"
        " code_tabagheh_darman, code_daro, r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
        {radif, type, s->code_darman, s->code_bimeh, s->code_bakhsh, s->code_tabagheh_darman, s->code_daro,
         s->unit.azad.toVariant(), s->unit.bimar.toVariant(), s->unit.bimeh.toVariant(), s->unit.mabeh.toVariant(),
         s->unit.pezeshk.toVariant()},
        "id");
    tx.commit();
    return id;
}

// Service, insurer, department and class stay as they were added. Lines already written to
// episodes keep their own unit amounts and do not follow this edit.
bool updateStandardService(Database& db, const AppState& state, qint64 id, qint64 radif, const UnitAmounts& u,
                           const Prompts& p) {
    if (!mayEdit(state, p)) return false;
    db.exec("UPDATE darmanhay_bastari SET radif=?, r_azad=?, r_bimar=?, r_bimeh=?, r_mabeh=?, r_pezeshk=? WHERE id=?",
            {radif, u.azad.toVariant(), u.bimar.toVariant(), u.bimeh.toVariant(), u.mabeh.toVariant(),
             u.pezeshk.toVariant(), id});
    return true;
}

bool deleteStandardService(Database& db, const AppState& state, qint64 id, const Prompts& p) {
    if (!mayEdit(state, p)) return false;
    if (!p.ask(msg::AskDelete)) return false;
    db.exec("DELETE FROM darmanhay_bastari WHERE id=?", {id});
    return true;
}

Rows inpatientTypes(Database& db) {
    return db.rows("SELECT code_noa_bastari, name_noa_bastari FROM noa_bastari ORDER BY code_noa_bastari");
}

// A null setting reads as 0, which typeRefusal treats as no valid type.
qint64 storedType(Database& db) { return db.scalar("SELECT code_noa_bastari FROM setting").toLongLong(); }

}  // namespace clinic::insurance::inpatient
