/*
 * Cancels a visit line by writing a second line with negated amounts and linking it to the first.
 * The refusal rules run twice: returnRefusal() applies them before the user is asked, and
 * returnLine() repeats them on the row it reloads under the lock, since the line may have changed
 * in between. counterOf() only builds the new line; returnLine() writes it and then stores the
 * link in code_morajeh_odati, the column both database checks depend on.
 */
#include "reception/returns/VisitReturn.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/VisitSave.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/time/Clock.h"
#include "core/lookup/Lookups.h"

namespace clinic::reception::returns {

using admission::DeskContext;
using visit::VisitLine;

namespace msg {
QString noPermission() { return QStringLiteral(" No permission  or code_sabt_daem_darman  "); }
QString question() { return QStringLiteral("  آیا مراجعه مورد نظر عودت داده شود  ؟  "); }
QString alreadyReturned() { return QStringLiteral(" این مراجعه قبلا عودت داده شده است "); }
QString counterLine() { return QStringLiteral(" رکورد عودتی قابل عودت نیست "); }
}  // namespace msg
namespace {

const char* const kCopiedCodes[] = {"code_bimar",    "code_bimeh",   "code_bakhsh",   "code_pezeshk",
                                    "code_yaraneh",  "code_mokammel", "code_dastyar", "code_darman",
                                    "code_tabagheh_darman"};
const char* const kNegatedAmounts[] = {"r_pezeshk", "r_azad",    "r_mabeh",       "r_bimar",     "r_bimeh", "r_yaraneh",
                                       "r_mokammel", "r_takhfif", "r_takhfif_p", "r_labratvar_2", "r_bed",   "r_bes"};
// Payment kind of a counter line: money handed back.
constexpr int kPayReturned = 4;

qint64 returnedBy(Database& db, qint64 code) {
    return db.scalar("SELECT code_morajeh FROM morajeat WHERE code_morajeh_odati=?", {code}).toLongLong();
}

// A null or 0 in code_morajeh_odati both read as 0, which means an ordinary line.
bool isCounterLine(Database& db, qint64 code) {
    return db.scalar("SELECT code_morajeh_odati FROM morajeat WHERE code_morajeh=?", {code}).toLongLong() > 0;
}

// The first rule that applies gives the message. The first test uses the line passed in, the other
// two query the database, so the answer is only as fresh as that line.
QString refusalOf(const DeskContext& ctx, const VisitLine& l) {
    if (l.integer("code_sabt_daem_darman") > 0) return msg::noPermission();
    if (isCounterLine(ctx.db, l.code())) return msg::counterLine();
    if (returnedBy(ctx.db, l.code()) > 0) return msg::alreadyReturned();
    return {};
}

}  // namespace

QString returnRefusal(const DeskContext& ctx, const VisitLine& l) {
    // The right is tested here alone: returnLine() repeats refusalOf() but not this, so callers
    // have to come through here first.
    if (!ctx.right("ab_odati")) return msg::noPermission();
    return refusalOf(ctx, l);
}

VisitLine counterOf(DeskContext& ctx, const VisitLine& o) {
    // Starting from a new line instead of a copy leaves the fields not set below as newLine()
    // gives them.
    VisitLine c = reception::admission::newLine(ctx, o.integer("code_bimar"), {});
    for (const char* k : kCopiedCodes) c.set(k, o.value(k));
    for (const char* k : kNegatedAmounts) c.setMoney(k, -o.money(k));
    // A line with count 2 and r_bimar 500 gets -2 and -500, so the two lines add up to zero.
    c.set("tedad_darman", -o.integer("tedad_darman"));
    c.set("code_pay", kPayReturned);
    const QString doctor = Name_Pezeshk_With_Code(ctx.db, o.integer("code_pezeshk"));
    const QString text = QStringLiteral(" عودتی ") + o.text("tarikh") + "   " + doctor +
                         QStringLiteral("  odati  code_morajeh=") + QString::number(o.code());
    c.set("sharh_darman", text);
    c.set("tozihat", text);
    c.set("tarikh", ctx.state.Program_Tarikh);
    c.set("insert_time", Clock::now());
    c.set("code_moaref", 0);
    c.set("esterdad", 1);
    return c;
}

ReturnOutcome returnLine(DeskContext& ctx, const VisitLine& read) {
    Database& db = ctx.db;
    ReturnOutcome out;
    Transaction tx(db);
    // Two desks returning one line take the patient's lock in turn, so the second finds the
    // first one's counter line and is refused.
    rowversion::lock(db, {"bimaran", "code_bimar", read.integer("code_bimar"), std::nullopt},
                     rowversion::LockMode::Write);
    // Loaded only after the lock is taken, so the checks and the negated amounts use the row as it
    // is now, not as the desk read it.
    const auto current = reception::visit::load(db, read.code());
    // A line that is gone gives code 0 with an empty refusal.
    if (!current) return out;
    if (out.refusal = refusalOf(ctx, *current); !out.refusal.isEmpty()) return out;
    VisitLine counter = counterOf(ctx, *current);
    // Bookkeeping, not a person's save: no receipt or payment prompts, no credit discount.
    // The desk's Tag comes back whatever the write does, so the person's next save prompts.
    reception::admission::RoutineTag routine(ctx);
    const reception::admission::SaveOutcome saved = reception::admission::writeLine(ctx, counter, true);
    if (!saved.saved()) {
        out.refusal = saved.message;
        return out;
    }
    db.exec("UPDATE morajeat SET code_morajeh_odati=? WHERE code_morajeh=?", {current->code(), saved.code});
    tx.commit();
    // Set only after the commit, so a code other than 0 means the counter line is stored.
    out.code = saved.code;
    return out;
}


}  // namespace clinic::reception::returns
