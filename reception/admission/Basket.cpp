/*
 * Turns the rows of darmanha_select into visit lines within one retried transaction. writeBasket
 * saves the edited line first, then builds, prices, checks and writes one line per row, and last
 * settles the shared balance work and empties the basket. A refusal at any of these points is
 * thrown as Abandon and comes back as the outcome's message and row. applyPickerChoice is the
 * separate path for a single service, which only fills the line being typed.
 */
#include "reception/admission/Basket.h"
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/SaveTogether.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/balance/BalanceCopies.h"
#include "core/db/CodeAllocator.h"
#include "core/time/Clock.h"

namespace clinic::reception::admission {

using visit::VisitLine;

namespace {
// Thrown rather than returned, because a normal return from the lambda would look like success to
// withRetry and keep the lines already written.
struct Abandon {
    QString message;
    int row;
};
}  // namespace

PickerHandBack PickerHandBack::fromState(const AppState& s) {
    PickerHandBack p;
    p.codeBimeh = s.Code_Bimeh_Entekhabi;
    p.codeBakhsh = s.reception.Code_Bakhsh_Entekhabi;
    p.codeDarman = s.Code_Darman_Entekhabi;
    p.codePezeshk = s.Code_Pezeshk_Entekhabi;
    p.codeDastyar = s.Code_Dastyar_Entekhabi;
    p.codeTakhasos = s.Code_Takhasos_Entekhabi;
    return p;
}

Rows basketRows(Database& db, const AppState& state) {
    // The id settles equal insert times, so the order is fixed; failedRow and codes are positions
    // in this order.
    return db.rows("SELECT * FROM darmanha_select WHERE code_user_insert=? AND computer_name=? ORDER BY insert_time, id",
                   {state.Program_Code_User, state.Computer_Name});
}

void applyPickerChoice(VisitLine& line, const PickerHandBack& p) {
    line.set("code_bimeh", p.codeBimeh);
    line.set("code_bakhsh", p.codeBakhsh);
    line.set("code_darman", p.codeDarman);
    line.set("code_pezeshk", p.codePezeshk);
    line.set("code_dastyar", p.codeDastyar);
    line.set("code_takhasos", p.codeTakhasos);
}

BasketOutcome writeBasket(DeskContext& ctx, const PickerHandBack& picked, const BasketFrom& from) {
    BasketOutcome out;
    Database& db = ctx.db;
    try {
        withRetry(db, [&] {
            // withRetry may run this body more than once, so results of an earlier attempt are
            // dropped first; otherwise codes and notices would pile up.
            out.codes.clear();
            out.notices.clear();
            out.editedWritten = false;
            // The lines read the patient, their services, doctors and insurers once, and the
            // patient's balance copies are written once after the last line.
            SaveTogether together;
            ctx.together = &together;
            // ctx outlives together, so the pointer must be cleared on every way out, exceptions
            // included. leave is declared after together and is therefore destroyed first.
            struct Leave {
                DeskContext& c;
                ~Leave() { c.together = nullptr; }
            } leave{ctx};
            // The line being edited is left first, written when it changed, under the checks
            // of its own save; a refusal keeps it (and the basket) for the receptionist.
            if (from.editing) {
                VisitLine e = *from.editing;
                SaveOutcome c = checkBeforeSave(ctx, e, false);
                if (!c.saved()) throw Abandon{c.message, -1};
                out.notices += c.notices;
                SaveOutcome w = writeLine(ctx, e, false);
                if (!w.saved()) throw Abandon{w.message, -1};
                out.editedWritten = true;
            }
            qint64 bimar = ctx.state.Code_Bimar_Entekhabi;
            // Called inside the retried body, so a new attempt uses the patient code of its own
            // run and not one from an attempt that was undone.
            if (from.walkInPatient) bimar = from.walkInPatient(db);
            const Rows rows = basketRows(db, ctx.state);
            int i = 0;
            for (const Row& r : rows) {
                VisitLine l = newLine(ctx, bimar, {});
                if (!from.walkInName.isEmpty()) l.set("bimar_sarpaei", from.walkInName);
                l.set("insert_time", Clock::now());
                // Only doctor, speciality and assistant come from the picker here; insurer,
                // department and service are taken from the basket row below.
                l.set("code_pezeshk", picked.codePezeshk);
                l.set("code_takhasos", picked.codeTakhasos);
                l.set("code_dastyar", picked.codeDastyar);
                for (const char* c : {"code_bimeh", "code_bakhsh", "code_darman", "code_ertebat", "sharh_darman",
                                      "barcode", "LL", "LR", "UL", "UR"})
                    l.set(c, r[c]);
                // The count as the receptionist typed it in the basket.
                l.set("tedad_darman", r["tedad"]);
                // Runs once service, insurer and count are on the line, since the prices depend on
                // them. i is zero-based: a refusal on the third row reports 2, and the two lines
                // before it are given up too.
                const QString missing = services().tariffFill(ctx, l, true);
                if (!missing.isEmpty()) throw Abandon{missing, i};
                if (ctx.settings.a("adam_pardakhti_dar_entekhab_chantaei")) {
                    // Cleared after the fill and before the checks, so both the checks and the
                    // write see a line with nothing paid.
                    l.setMoney("r_bes", Money());
                    l.set("code_pay", 0);
                }
                SaveOutcome c = checkBeforeSave(ctx, l, true);
                if (!c.saved()) throw Abandon{c.message, i};
                out.notices += c.notices;
                SaveOutcome w = writeLine(ctx, l, true);
                if (!w.saved()) throw Abandon{w.message, i};
                out.codes.push_back(w.code);
                ++i;
            }
            together.settle(db);
            db.exec("DELETE FROM darmanha_select WHERE code_user_insert=? AND computer_name=?",
                    {ctx.state.Program_Code_User, ctx.state.Computer_Name});
        });
    } catch (const Abandon& a) {
        // The lines went with the transaction, so their codes must not reach the caller.
        out.codes.clear();
        out.editedWritten = false;
        out.message = a.message;
        out.failedRow = a.row;
        return out;
    }
    // An empty basket gives false with no message, even if the edited line was saved;
    // editedWritten tells that case apart.
    out.written = !out.codes.empty();
    return out;
}

}  // namespace clinic::reception::admission
