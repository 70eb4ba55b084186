/*
 * Applies the insurer rules to the line being typed, using editedCode so that an already stored
 * line does not count against itself. Tariff and ceiling routines only report what is left or what
 * is wrong. The repeat restriction has a state of its own, kept in two values on the line:
 * holdForRestriction sets or clears it, restrictionRefusal turns it into the save message, and
 * acceptRestriction releases the line. insurerCeilingLeft also leaves the operation's message in
 * the shared state.
 */
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/admission/DeskContext.h"
#include "reception/procedures/DeskProcedures.h"
#include "core/audit/AuditLog.h"
#include "core/time/Clock.h"

namespace clinic::reception::admission {

using visit::VisitLine;

namespace {
// Kept on the line while it is typed; never a column of morajeat, so never written.
const QString kHeldBy = QStringLiteral("held_by_restriction");
// Holds the text of the accepted restriction rather than a yes or no, so that a different breach
// later is recognised as not yet accepted.
const QString kAccepted = QStringLiteral("accepted_restriction");
// An invalid QVariant stands for absent, which is how both keys are cleared below; an empty text
// would still count as present.
bool present(const VisitLine& line, const QString& key) { return line.value(key).isValid(); }
}  // namespace

// Both signs are needed: a line with a code but no values read from the database still counts as
// new.
std::optional<qint64> editedCode(const VisitLine& line) {
    if (line.asRead().values().isEmpty() || line.code() == 0) return std::nullopt;
    return line.code();
}

reception::insurerrules::TariffCheck tariffRules(DeskContext& ctx, const VisitLine& line) {
    return reception::insurerrules::check_sharayet_bimeh(ctx.db, ctx.state, line.integer("code_darman"), line.integer("code_bimar"),
                                               line.money("r_bimeh").rounded(), line.integer("tedad_darman"),
                                               editedCode(line));
}

Money periodCeilingLeft(DeskContext& ctx, const VisitLine& line, const QString& from, const QString& to, Money ceiling) {
    return reception::insurerrules::check_saghf_bimeh_bimar_and_tarikh(ctx.db, ctx.state, line.integer("code_bimar"),
                                                             line.integer("code_bimeh"), from, to, ceiling,
                                                             editedCode(line));
}

// The operation is not told which line is being edited, so its figure may already include this
// line's saved share. That share is taken off here, and only if the operation can have counted it:
// same patient, same insurer, date within the period and claimed from the insurer.
Money insurerCeilingLeft(DeskContext& ctx, const VisitLine& line) {
    const qint64 bimar = line.integer("code_bimar"), bimeh = line.integer("code_bimeh");
    const reception::deskprocedures::CeilingReply r = reception::deskprocedures::saghfMandehReply(
        ctx.db, ctx.state, QString::number(bimar), QString::number(bimeh), line.text("tarikh"));
    // Set before the early returns, so the message belongs to this call whichever way the result
    // is reached.
    ctx.state.insurance.Saghf_Mandeh_Bimeh_Message = r.message;
    if (!editedCode(line) || r.from.isEmpty() || r.to.isEmpty()) return r.remaining;
    const VisitLine stored = line.asRead();
    // The stored date decides, not the one now typed, because the operation counted the line as
    // saved. The dates are compared as text with both ends included, so they must share one
    // fixed-width, year-first form.
    const QString day = stored.text("tarikh");
    // The stored line is in the ceiling's use only when it was claimed from the insurer.
    if (stored.integer("code_bimar") != bimar || stored.integer("code_bimeh") != bimeh || day < r.from || day > r.to ||
        stored.integer("not_bimeh") != 0)
        return r.remaining;
    // With a ceiling of 1000, 700 used and 200 of that from this line, others used 500 and 500 is
    // left. If others alone had used 1200, the result is 0, not -200.
    const Money usedByOthers = Money::fromVariant(r.used) - stored.money("r_bimeh");
    return max(Money::fromVariant(r.ceiling) - usedByOthers, Money());
}

// Works in two stages: the inputs the check needs are tested first, and the check itself runs only
// when none is missing.
QStringList ceilingWarnings(DeskContext& ctx, const VisitLine& line) {
    const Row insurer = ctx.db.first("SELECT * FROM bimeha WHERE code_bimeh=?", {line.integer("code_bimeh")});
    if (!insurer.flag("saghfe_khanevadeh") && !insurer.flag("saghfe_shakhs")) return {};
    namespace t = reception::insurerrules::msg;
    QStringList out;
    const QString staff = line.text("sh_kargozini").trimmed();
    if (line.integer("code_bimar") < 1) out << t::NoPatientCode;
    if (staff.isEmpty()) out << t::NoStaffNumber;
    // A share below one whole unit, such as 0.5, is treated like zero.
    if (line.money("r_bimeh") < Money::whole(1)) out << t::ZeroForCeiling;
    // The missing inputs are reported together, and the ceiling check is skipped because it would
    // run on incomplete values.
    if (!out.isEmpty()) return out;
    const reception::insurerrules::CeilingCheck c = reception::insurerrules::check_sharayet_saghfe_bimeh(
        ctx.db, ctx.state, line.integer("code_bimar"), line.integer("code_bimeh"), staff, line.money("r_bimeh"),
        editedCode(line));
    out << c.messages;
    if (c.exceeded) out << t::CheckCeilings;
    return out;
}

// Suppose restriction A was accepted. If the next check reports A again, neither branch runs and
// the line stays released; if it reports B, the line is held for B and the old acceptance is
// dropped.
reception::insurerrules::RestrictionCheck holdForRestriction(DeskContext& ctx, VisitLine& line) {
    const reception::insurerrules::RestrictionCheck r = reception::insurerrules::check_darmanha_restriction(
        ctx.db, line.text("code_ertebat"), line.integer("code_pezeshk"), line.text("code_bimeh"),
        line.integer("code_bimar"), ctx.state.Program_Tarikh, editedCode(line));
    if (!r.broken) {
        // The acceptance goes too, so breaking the same restriction again later needs a new
        // acceptance.
        line.set(kHeldBy, QVariant());
        line.set(kAccepted, QVariant());
    } else if (!present(line, kAccepted) || line.text(kAccepted) != r.description) {
        line.set(kHeldBy, r.description);
        line.set(kAccepted, QVariant());
    }
    return r;
}

// Accepting leaves the held text in place, so the line counts as held only while no acceptance
// stands beside it.
bool restrictionHeld(const VisitLine& line) { return present(line, kHeldBy) && !present(line, kAccepted); }

QString restrictionRefusal(const VisitLine& line) {
    if (!restrictionHeld(line)) return {};
    return line.text(kHeldBy) + "\r\n" + QStringLiteral("لطفا در کادر پایین gsod ludv را تایپ نمایید");
}

// Does nothing for a line that is not held, so a repeated call writes no second audit row.
void acceptRestriction(DeskContext& ctx, VisitLine& line) {
    if (!restrictionHeld(line)) return;
    const QString description = line.text(kHeldBy);
    Transaction tx(ctx.db);
    Add_Record_List_Del_Edit(
        ctx.db, ctx.state.Program_Tarikh, ctx.state.Program_Code_User, Clock::now().toString("yyyy/MM/dd HH:mm"),
        QStringLiteral("  تایید محدودیت تکرار درمان كاربر :") + ctx.state.Program_Name_User + " : " + description,
        audit::Edit,
        "Restriction=[" + description + "],Code_Bimar=[" + QString::number(line.integer("code_bimar")) +
            "],Code_Pezeshk=[" + QString::number(line.integer("code_pezeshk")) + "],Code_Ertebat=[" +
            line.text("code_ertebat") + "],Code=[" + QString::number(line.code()) + "]",
        audit::Reception, 0);
    tx.commit();
    // Set only after the commit: if the audit row cannot be written, the line stays held.
    line.set(kAccepted, description);
}

}  // namespace clinic::reception::admission
