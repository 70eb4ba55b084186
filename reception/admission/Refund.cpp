/*
 * Refunds one visit line by zeroing and freezing it instead of deleting it. refundedOrPermanent
 * and refundRefusal are the checks around the user's confirmation, and refundLine does the write.
 * It repeats the first check on freshly loaded data but not the right, so the caller must have
 * asked refundRefusal before.
 */
#include "reception/admission/Refund.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/time/Clock.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::admission {

namespace msg {
QString alreadyDone() { return QStringLiteral(" رکورد  از قبل استرداد شده یا ثبت دائم شده است "); }
QString question(qint64 code) {
    return QStringLiteral("  آيا قبض شماره   ") + QString::number(code) + QStringLiteral("  استرداد گردد ");
}
QString done(qint64 code) {
    return QStringLiteral("  قبض شماره  ") + QString::number(code) + QStringLiteral("  استرداد گرديد ");
}
QString noRight() { return clinic::noRightText(); }
}  // namespace msg

namespace {
// An amount column missing from this list keeps its value on a refunded line, so a new one has to
// be added here.
const char* const kZeroedAmounts[] = {"r_azad",    "r_bimar",    "r_bimeh",       "r_takhfif",   "r_mabeh", "r_pezeshk",
                                      "r_mokammel", "r_yaraneh", "r_labratvar_2", "r_takhfif_p", "r_bed",   "r_bes"};
}  // namespace

// Either mark is enough. refundLine sets both, so a second refund of the same line is turned away.
bool refundedOrPermanent(const reception::visit::VisitLine& l) {
    return l.integer("esterdad") != 0 || l.integer("code_sabt_daem_darman") > 0;
}

// The narrower right looks at who inserted the line, not at who edited it last.
QString refundRefusal(const DeskContext& ctx, const reception::visit::VisitLine& l) {
    if (ctx.right("ab_esterdad_paziresh_all")) return {};
    if (ctx.right("ab_esterdad_ghabz_paziresh") && l.integer("code_user_insert") == ctx.state.Program_Code_User)
        return {};
    return msg::noRight();
}

bool refundLine(DeskContext& ctx, const reception::visit::VisitLine& read) {
    Database& db = ctx.db;
    Transaction tx(db);
    const qint64 patient = read.integer("code_bimar");
    // Taken before the line is loaded again, so another routine that takes the same patient lock
    // cannot change the line between the check and the write.
    rowversion::lock(db, {"bimaran", "code_bimar", patient, std::nullopt}, rowversion::LockMode::Write);
    // The line as it stands now: refunded or made permanent elsewhere since it was read, it
    // stays as it is; changed otherwise, the row-version guard refuses the write below.
    const auto current = reception::visit::load(db, read.code());
    // Leaves before anything is written; a line that no longer exists is answered the same way as
    // one already refunded.
    if (!current || refundedOrPermanent(*current)) return false;
    // Starts from the line the user saw, not from current, so that a change made in between is
    // noticed by the guard instead of being overwritten unseen.
    reception::visit::VisitLine l = read;
    for (const char* c : kZeroedAmounts) l.setMoney(c, Money());
    l.set("sharh_darman", read.text("sharh_darman") + QStringLiteral(" : استرداد قبض  ") + QString::number(read.code()) +
                              QStringLiteral("   كاربر :") + ctx.state.Program_Name_User);
    l.set("Not_Finished", 0);
    l.set("esterdad", 1);
    l.set("code_sabt_daem_darman", 1);
    l.set("code_pay", 0);
    l.set("Tedad_darman", 0);
    l.set("code_user_edit", ctx.state.Program_Code_User);
    l.set("edit_time", Clock::now());
    // The audit row keeps the amounts the line had: what was received stays on record.
    reception::visit::update(db, l, [&] { auditEdit(ctx, read); });
    // Runs after the update so that the balances are worked out from the zeroed line, and before
    // the commit so that both changes stand or fall together.
    reception::balance::linesChanged(db, patient);
    tx.commit();
    return true;
}

}  // namespace clinic::reception::admission
