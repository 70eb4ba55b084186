/*
 * Prices, stores, re-prices and deletes the service lines of an inpatient episode. A service taken
 * from the picker or from a type's standard list becomes a ServiceSource, which writeNewLine turns
 * into a visit line with its unit amounts stored beside it. A later save fetches those units with
 * unitOf and lets priceLine make the amounts again. Adding a line and removing lines both lock the
 * episode's row first, so the two cannot overlap. The functions that the windows call check the
 * user's right before they write, and they report refusals through Prompts.
 */
#include "insurance/inpatient/ServiceLines.h"
#include "insurance/inpatient/InpatientTexts.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/VisitSave.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/time/Clock.h"

namespace clinic::insurance::inpatient {

using reception::visit::VisitLine;

namespace {

// The unit amounts of a line as written beside it; a line without them (written before they
// were kept) takes its amounts over its count, so a later save keeps what it shows.
UnitAmounts unitOf(Database& db, const VisitLine& line) {
    const Rows r = db.rows("SELECT r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk FROM bastari_darman_vahed"
                           " WHERE code_morajeh=?",
                           {line.code()});
    if (!r.empty()) return UnitAmounts::fromRow(r.front());
    UnitAmounts u;
    const qint64 n = line.integer("tedad_darman");
    // With no count there is nothing to divide by, so the units stay as default-constructed.
    if (n <= 0) return u;
    Money* parts[] = {&u.azad, &u.bimar, &u.bimeh, &u.mabeh, &u.pezeshk};
    // The pointers stand in the order of unitColumns, so index i means the same amount in both. A
    // line showing r_azad 300 at count 3 gets a unit of 100, and saving it at count 5 then gives
    // 500.
    for (int i = 0; i < 5; ++i) *parts[i] = line.money(unitColumns()[i]).dividedBy(n);
    return u;
}

// Units are stored apart from the line so that they outlive a count of 0: the line's amounts
// become 0, yet unitOf still finds the units and a later count of 2 prices the line again.
void writeUnits(Database& db, qint64 code_morajeh, const UnitAmounts& u) {
    // A stale row of a code deleted elsewhere and given again is replaced.
    db.exec("DELETE FROM bastari_darman_vahed WHERE code_morajeh=?", {code_morajeh});
    db.exec("INSERT INTO bastari_darman_vahed (code_morajeh, r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk)"
            " VALUES (?,?,?,?,?,?)",
            {code_morajeh, u.azad.toVariant(), u.bimar.toVariant(), u.bimeh.toVariant(), u.mabeh.toVariant(),
             u.pezeshk.toVariant()});
}

// One new line of count 1 for the episode, written through the visit writer with its unit
// amounts in the same transaction. Throws DbError with the writer's refusal.
qint64 writeNewLine(reception::admission::DeskContext& ctx, const Episode& e, const ServiceSource& s) {
    Transaction tx(ctx.db);
    // Held until the line is written: the episode's delete at another workstation either
    // waits and then sees this line among those it was not shown, or went first and this
    // line is refused.
    if (!rowversion::lockReferenced(ctx.db, "bastari", "code_bastari", e.code())) throw DbError(rowversion::staleMessage());
    const AppState& st = ctx.state;
    VisitLine l;
    l.set("code_bastari", e.code());
    // The line takes the episode's date, not today's; the moment of entry goes into insert_time.
    l.set("tarikh", e.text("tarikh"));
    l.set("code_bimar", e.integer("code_bimar"));
    l.set("code_bimeh", s.code_bimeh);
    l.set("code_bakhsh", s.code_bakhsh);
    l.set("code_darman", s.code_darman);
    l.set("code_pezeshk", s.code_pezeshk);
    l.set("code_tabagheh_darman", s.code_tabagheh_darman);
    l.set("code_daro", s.code_daro);
    l.set("tedad_darman", 1);
    // The discount must be set before priceLine runs, because the payable is computed from it.
    l.setMoney("r_takhfif", Money());
    for (const char* c : {"code_yaraneh", "code_mokammel", "ID_Anbar_Hdr", "code_dastyar"}) l.set(c, 0);
    l.set("insert_time", Clock::now());
    l.set("code_user_insert", st.Program_Code_User);
    l.set("code_shift", st.Program_Code_Shift);
    l.set("code_shobeh", st.Program_code_shobeh);
    priceLine(l, s.unit);
    reception::admission::RoutineTag routine(ctx);
    // The units are stored from the callback because their key is the line's code, and l was given
    // none above; the code is read from the line as the writer hands it back.
    const reception::admission::SaveOutcome o = reception::admission::writeLine(
        ctx, l, true, [&](Database& db, const VisitLine& written) { writeUnits(db, written.code(), s.unit); });
    // The writer reports a refusal in its outcome. Throwing skips the commit here and also ends
    // the loop in addStandardServices at the first refused service.
    if (!o.saved()) throw DbError(o.message);
    tx.commit();
    return o.code;
}

// A line points to its episode by code_bastari, so an episode without a code above 0 cannot take
// lines yet; the user is told to save it first.
bool storedEpisode(const Episode& e, const Prompts& p) {
    if (e.code() > 0) return true;
    p.tell(msg::SaveEpisodeFirst);
    return false;
}

}  // namespace

// The order is shared by index with UnitAmounts::at and with the pointer list in unitOf; a change
// here must be made in both.
const QStringList& unitColumns() {
    static const QStringList c = {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_pezeshk"};
    return c;
}

// The braces fill the fields by position, so the values must follow the order in which UnitAmounts
// declares them.
UnitAmounts UnitAmounts::fromRow(const Row& r) {
    return {Money::fromVariant(r["r_azad"]), Money::fromVariant(r["r_bimar"]), Money::fromVariant(r["r_bimeh"]),
            Money::fromVariant(r["r_mabeh"]), Money::fromVariant(r["r_pezeshk"])};
}

// Index 4 and any index outside 0 to 4 give pezeshk; the callers here count from 0 to 4.
Money UnitAmounts::at(int i) const {
    switch (i) {
    case 0: return azad;
    case 1: return bimar;
    case 2: return bimeh;
    case 3: return mabeh;
    default: return pezeshk;
    }
}

// Count and discount must already be on the line. With units r_azad 100 and r_bimeh 70, count 3
// and discount 20, r_azad becomes 300, r_bimeh 210 and r_bed 300 - 210 - 20 = 70. The discount
// belongs to the whole line and is not multiplied.
void priceLine(VisitLine& line, const UnitAmounts& unit) {
    const qint64 n = line.integer("tedad_darman");
    for (int i = 0; i < 5; ++i) line.setMoney(unitColumns()[i], n > 0 ? unit.at(i).times(n) : Money());
    line.setMoney("r_bed", n > 0 ? line.money("r_azad") - line.money("r_bimeh") - line.money("r_takhfif") : Money());
}

std::optional<ServiceSource> tariffService(Database& db, qint64 code_darman) {
    const Rows r = db.rows("SELECT code_darman, code_bimeh, code_bakhsh, code_tabagheh_darman, code_daro,"
                           " r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk FROM darmanha WHERE code_darman=?",
                           {code_darman});
    if (r.empty()) return std::nullopt;
    return ServiceSource::fromRow(r.front());
}

// code_pezeshk stays 0 here; pickedService takes it from the login state and addStandardServices
// from the episode.
ServiceSource ServiceSource::fromRow(const Row& r) {
    ServiceSource s;
    s.code_darman = r.integer("code_darman");
    s.code_bimeh = r.integer("code_bimeh");
    s.code_bakhsh = r.integer("code_bakhsh");
    s.code_tabagheh_darman = r.integer("code_tabagheh_darman");
    s.code_daro = r.integer("code_daro");
    s.unit = UnitAmounts::fromRow(r);
    return s;
}

std::optional<ServiceSource> pickedService(Database& db, const AppState& state) {
    if (state.Code_Darman_Entekhabi <= 0) return std::nullopt;
    auto s = tariffService(db, state.Code_Darman_Entekhabi);
    if (!s) return std::nullopt;
    // The tariff place the picker showed, which is the service row's own.
    s->code_bimeh = state.Code_Bimeh_Entekhabi;
    s->code_bakhsh = state.reception.Code_Bakhsh_Entekhabi;
    // Class, drug flag and unit amounts stay those of the tariff row just read; only the insurer,
    // department and doctor come from the state.
    s->code_pezeshk = state.Code_Pezeshk_Entekhabi;
    return s;
}

qint64 addPickedService(reception::admission::DeskContext& ctx, const Episode& e, const std::function<void()>& pick,
                        const Prompts& p) {
    if (!ctx.right(right::Insert)) {
        p.tell(msg::NoRight);
        return 0;
    }
    if (!storedEpisode(e, p)) return 0;
    // Cleared before the picker opens, so that closing it without a choice leaves 0 and an earlier
    // choice is not added again.
    ctx.state.Code_Darman_Entekhabi = 0;
    pick();
    const auto s = pickedService(ctx.db, ctx.state);
    if (!s) return 0;
    try {
        return writeNewLine(ctx, e, *s);
    } catch (const DbError& err) {
        p.tell(err.message());
        return 0;
    }
}

// A result of 0 covers a refusal, a declined question, a failed write and a type without standard
// services; the first and third are also told to the user.
int addStandardServices(reception::admission::DeskContext& ctx, const Episode& e, qint64 type, const QString& typeName,
                        const Prompts& p) {
    if (!ctx.right(right::Insert)) {
        p.tell(msg::NoRight);
        return 0;
    }
    if (type < 1) {
        p.tell(msg::ChooseType);
        return 0;
    }
    if (!storedEpisode(e, p)) return 0;
    if (!p.ask(msg::askAddStandard(typeName))) return 0;
    const Rows standard = ctx.db.rows("SELECT * FROM darmanhay_bastari WHERE code_noa_bastari=? ORDER BY radif, id", {type});
    int written = 0;
    try {
        // All of the type's services or none: a refused line leaves the episode as it was.
        Transaction tx(ctx.db);
        for (const Row& t : standard) {
            ServiceSource s = ServiceSource::fromRow(t);
            s.code_pezeshk = e.integer("code_pezeshk_moalej");
            writeNewLine(ctx, e, s);
            ++written;
        }
        tx.commit();
    } catch (const DbError& err) {
        p.tell(err.message());
        return 0;
    }
    return written;
}

bool saveServiceLine(reception::admission::DeskContext& ctx, qint64 code_morajeh, qint64 asRead, qint64 count, Money discount,
                     const Prompts& p) {
    if (!ctx.right(right::Edit)) {
        p.tell(msg::NoRight);
        return false;
    }
    auto line = reception::visit::load(ctx.db, code_morajeh);
    // The line as the grid showed it: another workstation's change since is not written over.
    if (!line || line->rowVersion() != asRead) {
        p.tell(rowversion::staleMessage());
        return false;
    }
    if (line->integer("code_bastari") <= 0) return false;
    // The units must be read before the new count is set, because unitOf may divide by the count.
    // For a line of 300 at count 3 changed to 5, reading afterwards would give 60 instead of 100
    // and the total would stay 300.
    const UnitAmounts unit = unitOf(ctx.db, *line);
    line->set("tedad_darman", count);
    line->setMoney("r_takhfif", discount);
    line->set("code_user_edit", ctx.state.Program_Code_User);
    line->set("edit_time", Clock::now());
    priceLine(*line, unit);
    reception::admission::SaveOutcome o;
    {
        reception::admission::RoutineTag routine(ctx);
        // The units are written back even when they were worked out from the amounts, so a line
        // that had none gets its own row at this save.
        o = reception::admission::writeLine(ctx, *line, false,
                                 [&](Database& db, const VisitLine& w) { writeUnits(db, w.code(), unit); });
    }
    if (!o.saved()) {
        p.tell(o.message);
        return false;
    }
    return true;
}

bool removeEpisodeLines(reception::admission::DeskContext& ctx, qint64 episode, const QString& question, const Prompts& p,
                        const ShownLines& lines, std::optional<qint64> episodeAsRead,
                        const std::function<void()>& alsoRemove) {
    if (!ctx.right(right::Delete)) {
        p.tell(msg::NoRight);
        return false;
    }
    // Asked before the transaction opens, so no lock is held while the user decides.
    if (!p.ask(question)) return false;
    Transaction tx(ctx.db);
    // The episode is locked first: a line being added to it at another workstation holds it
    // until written (see writeNewLine), so it is either among the lines compared here or
    // waits and then finds the episode gone.
    const auto now = rowversion::lock(ctx.db, {"bastari", "code_bastari", episode, std::nullopt});
    // The comparison covers codes and versions together: lines shown as 11 at version 3 and 12 at
    // version 1 no longer match once 11 is at version 4, 12 is gone or a 13 was added. Without
    // episodeAsRead the episode only has to exist.
    if (!now || (episodeAsRead && *now != *episodeAsRead) || shownLines(serviceLines(ctx.db, episode)) != lines)
        throw StaleRowError(rowversion::staleMessage());
    deleteServiceLines(ctx, episode);
    // Runs before the commit, so whatever the caller adds is removed together with the lines or
    // not at all.
    if (alsoRemove) alsoRemove();
    tx.commit();
    return true;
}

bool removeAllServices(reception::admission::DeskContext& ctx, qint64 episode, const ShownLines& lines, const Prompts& p) {
    return removeEpisodeLines(ctx, episode, msg::AskRemoveAll, p, lines, std::nullopt);
}

// Maps each line's code to its row version, so the rows passed in must carry both columns.
ShownLines shownLines(const Rows& lines) {
    ShownLines out;
    for (const Row& r : lines) out.emplace(r.integer("code_morajeh"), r.integer(rowversion::Column));
    return out;
}

// The left join keeps a line in the list even when its service is no longer in the tariff; its
// name is then null.
Rows serviceLines(Database& db, qint64 episode) {
    return db.rows("SELECT m.code_morajeh, m.code_darman, d.name_darman, m.tedad_darman, m.r_azad, m.r_bimeh,"
                   " m.r_bimar, m.r_takhfif, m.r_bed, m.row_version FROM morajeat m"
                   " LEFT JOIN darmanha d ON d.code_darman = m.code_darman"
                   " WHERE m.code_bastari = ? ORDER BY ABS(m.code_morajeh)",
                   {episode});
}

// Checks no right and asks nothing; removeEpisodeLines does both before it calls this.
void deleteServiceLines(reception::admission::DeskContext& ctx, qint64 episode) {
    Database& db = ctx.db;
    const Rows codes = db.rows("SELECT code_morajeh FROM morajeat WHERE code_bastari=? ORDER BY ABS(code_morajeh)", {episode});
    for (const Row& r : codes) {
        const auto line = reception::visit::load(db, r.integer("code_morajeh"));
        // A line that is gone by the time it is loaded needs no delete and is passed over.
        if (!line) continue;
        if (!reception::admission::deleteLine(ctx, *line).deleted) throw DbError(reception::visit::staleRowMessage());
        db.exec("DELETE FROM bastari_darman_vahed WHERE code_morajeh=?", {line->code()});
    }
    // Unit amounts left behind by lines deleted at the admission desk go too.
    db.exec("DELETE FROM bastari_darman_vahed WHERE NOT EXISTS"
            " (SELECT 1 FROM morajeat m WHERE m.code_morajeh = bastari_darman_vahed.code_morajeh)");
}

}  // namespace clinic::insurance::inpatient
