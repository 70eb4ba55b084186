/*
 * Reads and writes the two tables behind quick admission, the doctors' visit services and the
 * shortcut-key presets. Rows become structs that carry the row_version they were read at; updates
 * and deletes pass it to the guarded calls, which refuse a row changed in between.
 * takePickedService only copies the picker's results from the shared state into such a struct, and
 * a save has to follow. A duplicate visit service is thrown as InputError, whereas the desk's
 * lookup returns its refusal as text.
 */
#include "reception/presets/Presets.h"
#include "core/db/CodeAllocator.h"
#include "core/db/GuardedRow.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"

namespace clinic::reception::presets {

namespace {
// Fields are fetched by column name, so a query feeding this has to select all six columns.
VisitService visitServiceFrom(const Row& r) {
    VisitService v;
    v.id = r.integer("id");
    v.radif_pezeshk = r.integer("radif_pezeshk");
    v.code_bimeh = r.integer("code_bimeh");
    v.code_bakhsh = r.integer("code_bakhsh");
    v.code_darman = r.integer("code_darman");
    v.row_version = r.integer("row_version");
    return v;
}

ShortcutPreset presetFrom(const Row& r) {
    ShortcutPreset p;
    p.code_key = int(r.integer("code_key"));
    p.code_darman = r.integer("code_darman");
    p.code_pezeshk = r.integer("code_pezeshk");
    p.code_dastyar = r.integer("code_dastyar");
    p.tedad_darman = r.integer("tedad_darman");
    p.code_bimeh = r.integer("code_bimeh");
    p.code_bakhsh = r.integer("code_bakhsh");
    p.code_mokammel = r.integer("code_mokammel");
    p.code_yaraneh = r.integer("code_yaraneh");
    p.code_takhasos = r.integer("code_takhasos");
    p.sharh_darman = r.text("sharh_darman");
    p.row_version = r.integer("row_version");
    return p;
}

// Shared by the list query and the single-key query, so both deliver what presetFrom reads. A new
// preset column has to be added here, in presetFrom and in savePreset.
const QString PresetColumns = QStringLiteral(
    "code_key, code_darman, code_pezeshk, code_dastyar, tedad_darman, code_bimeh, code_bakhsh, code_mokammel, "
    "code_yaraneh, code_takhasos, sharh_darman, row_version");
}  // namespace

QString msg::duplicateVisitService(qint64 radif_pezeshk, qint64 code_bimeh) {
    return QStringLiteral(" براي پزشك رديف %1 و بيمه %2 قبلا ويزيت تعريف شده است ").arg(radif_pezeshk).arg(code_bimeh);
}

// ---- doctors' visit services -------------------------------------------------------

std::vector<VisitService> visitServices(Database& db) {
    std::vector<VisitService> out;
    for (const Row& r : db.rows("SELECT id, radif_pezeshk, code_bimeh, code_bakhsh, code_darman, row_version FROM visite_pezeshkan "
                                "ORDER BY radif_pezeshk, id"))
        out.push_back(visitServiceFrom(r));
    return out;
}

// The id<>? condition keeps a row from counting as its own duplicate: row 7 saved again with
// doctor row 3 and insurer 12 finds no other, while a new row (id 0) with the same pair finds row
// 7 and is refused.
qint64 saveVisitService(Database& db, const VisitService& row) {
    // Asked first so the usual case gets the message without a failed statement; the
    // unique key still decides when two workstations store the same pair at once.
    const Row other = db.first("SELECT id FROM visite_pezeshkan WHERE radif_pezeshk=? AND code_bimeh=? AND id<>?",
                               {row.radif_pezeshk, row.code_bimeh, row.id});
    if (other.has("id")) throw InputError(msg::duplicateVisitService(row.radif_pezeshk, row.code_bimeh), "radif_pezeshk");
    try {
        Transaction t(db);
        qint64 id = row.id;
        // The insert names neither id nor row_version; the database supplies them, and the new id
        // goes back to the caller.
        if (id == 0) {
            id = db.insertReturningId("INSERT INTO visite_pezeshkan (radif_pezeshk, code_bimeh, code_bakhsh, code_darman) "
                                      "VALUES (?, ?, ?, ?)",
                                      {row.radif_pezeshk, row.code_bimeh, row.code_bakhsh, row.code_darman}, "id");
        } else {
            // The new version is not handed back, since row is const: after an update the caller
            // has to read the row again before saving it once more.
            rowversion::guardedSave(db, {"visite_pezeshkan", "id", row.id, row.row_version},
                                    {{"radif_pezeshk", row.radif_pezeshk}, {"code_bimeh", row.code_bimeh},
                                     {"code_bakhsh", row.code_bakhsh}, {"code_darman", row.code_darman}});
        }
        t.commit();
        return id;
    } catch (const DbError& e) {
        // Only a unique-key clash is turned into the duplicate message; other database errors go
        // on to the caller unchanged.
        if (isUniqueViolation(e))
            throw InputError(msg::duplicateVisitService(row.radif_pezeshk, row.code_bimeh), "radif_pezeshk");
        throw;
    }
}

void deleteVisitService(Database& db, const VisitService& row) {
    rowversion::guardedDelete(db, {"visite_pezeshkan", "id", row.id, row.row_version});
}

// Either visit or refusal is filled, not both. When several active doctors carry the same row
// number, the ordering by code_pezeshk makes the lowest code win.
QuickVisitLookup visitByDoctorRow(Database& db, qint64 radif_pezeshk, qint64 code_bimeh) {
    QuickVisitLookup out;
    // Only the doctors who work (the main window's doctor list): a retired doctor who still
    // carries the number books nothing.
    const Row doctor = db.first("SELECT code_pezeshk FROM pezeshkan WHERE radif=? AND active <> 0 ORDER BY code_pezeshk",
                                {radif_pezeshk});
    if (!doctor.has("code_pezeshk")) {
        out.refusal = msg::NoDoctorWithRow;
        return out;
    }
    // Two rows are asked for: a database filled before the unique key may still hold a
    // pair twice, and the desk then books neither.
    const Rows rows = db.rows("SELECT code_bakhsh, code_darman FROM visite_pezeshkan WHERE radif_pezeshk=? AND code_bimeh=? "
                              "ORDER BY id LIMIT 2",
                              {radif_pezeshk, code_bimeh});
    // LIMIT 2 is enough to tell none, one and several apart: 0 rows and 2 rows both end in the
    // same refusal, and only exactly 1 goes on.
    if (rows.size() != 1) {
        out.refusal = msg::NotOneVisitService;
        return out;
    }
    out.visit = QuickVisit{doctor.integer("code_pezeshk"), code_bimeh, rows.front().integer("code_bakhsh"),
                           rows.front().integer("code_darman")};
    return out;
}

// ---- shortcut-key presets ----------------------------------------------------------

std::vector<int> presetKeyCodes() {
    std::vector<int> keys;
    for (int k = 1; k <= 9; ++k) keys.push_back(k);
    // 10 is left out, in step with presetKeyCode, where Ctrl+9 gives 9 and Ctrl+F1 gives 11. The
    // shortcut table gets its rows from this list, so a code added here also adds a row.
    for (int k = 11; k <= 22; ++k) keys.push_back(k);
    return keys;
}

int presetKeyCode(QKeyCombination key) {
    // The keypad flag is masked off before an exact comparison: Ctrl with the number pad's 5 still
    // counts as Ctrl+5, while Ctrl+Shift+5 leaves an extra modifier and gives 0.
    if ((key.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return 0;
    const int k = key.key();
    // Qt numbers the digit keys consecutively, so Ctrl+5 gives 4 + 1 = 5. Ctrl+0 lies below the
    // range and ends at 0.
    if (k >= Qt::Key_1 && k <= Qt::Key_9) return k - Qt::Key_1 + 1;
    // The same holds for the function keys: F1 gives 0 + 11 = 11 and F12 gives 11 + 11 = 22.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return k - Qt::Key_F1 + 11;
    return 0;
}

std::vector<ShortcutPreset> shortcutPresets(Database& db) {
    std::vector<ShortcutPreset> out;
    for (const Row& r : db.rows("SELECT " + PresetColumns + " FROM short_cut_key ORDER BY code_key"))
        out.push_back(presetFrom(r));
    return out;
}

std::optional<ShortcutPreset> presetOfKey(Database& db, int code_key) {
    const Row r = db.first("SELECT " + PresetColumns + " FROM short_cut_key WHERE code_key=?", {code_key});
    // nullopt means the key has no row at all. A row still at its table defaults comes back as a
    // preset with count 1 and codes 0.
    if (!r.has("code_key")) return std::nullopt;
    return presetFrom(r);
}

void savePreset(Database& db, ShortcutPreset& p) {
    // The version is assigned only when guardedSave returns, so after a throw p still holds the
    // one it was read at. After a success p can be saved again without rereading. code_key only
    // finds the row and is not among the columns written.
    p.row_version = rowversion::guardedSave(
        db, {"short_cut_key", "code_key", p.code_key, p.row_version},
        {{"code_darman", p.code_darman}, {"code_pezeshk", p.code_pezeshk}, {"code_dastyar", p.code_dastyar},
         {"tedad_darman", p.tedad_darman}, {"code_bimeh", p.code_bimeh}, {"code_bakhsh", p.code_bakhsh},
         {"code_mokammel", p.code_mokammel}, {"code_yaraneh", p.code_yaraneh}, {"code_takhasos", p.code_takhasos},
         {"sharh_darman", p.sharh_darman}});
}

// ---- what the service picker handed back -------------------------------------------

void takePickedService(const AppState& state, VisitService& row) {
    // id, radif_pezeshk and row_version are left alone, so a stored row keeps its identity and the
    // following save is still checked against the version read.
    row.code_bimeh = state.Code_Bimeh_Entekhabi;
    row.code_bakhsh = state.reception.Code_Bakhsh_Entekhabi;
    row.code_darman = state.Code_Darman_Entekhabi;
}

void takePickedService(const AppState& state, ShortcutPreset& p) {
    p.code_bimeh = state.Code_Bimeh_Entekhabi;
    p.code_bakhsh = state.reception.Code_Bakhsh_Entekhabi;
    p.code_darman = state.Code_Darman_Entekhabi;
    p.code_pezeshk = state.Code_Pezeshk_Entekhabi;
    p.code_dastyar = state.Code_Dastyar_Entekhabi;
    p.code_takhasos = state.Code_Takhasos_Entekhabi;
    // Replaces any description typed before. The separators are fixed, so an empty assistant name
    // leaves the text ending in " - ".
    p.sharh_darman = state.reception.Name_Bimeh_Entekhabi + " - " + state.reception.Name_Bakhsh_Entekhabi +
                     " - " + state.service.Name_Darman_Entekhabi + " - " + state.Name_Pezeshk_Entekhabi + " - " +
                     state.reception.Name_Dastyar_Entekhabi;
}

}  // namespace clinic::reception::presets
