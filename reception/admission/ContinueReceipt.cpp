/*
 * Records a further payment as a new visit line that copies the people and places of a saved one
 * but none of its charges. continueReceiptRefusal is to be asked before the dialog opens;
 * Continue_Receipt does not repeat its check of the right to add lines. It tests amount, kind and
 * refund right, then has receiptLine build the line and writes it as an insert.
 */
#include "reception/admission/ContinueReceipt.h"
#include "core/time/Clock.h"

namespace clinic::reception::admission {

using visit::VisitLine;

namespace msg {
QString noSavedLine() { return QStringLiteral(" رکورد ثبت شده ای جهت ادامه دریافت وجود ندارد "); }
QString noPermission() { return QStringLiteral(" No Permission"); }
// The right by the name the users window gives it, never by its column.
QString noRefundRight() { return QStringLiteral(" عدم مجوز \n\rاسترداد قبض همه کاربران"); }
QString received() { return QStringLiteral("  دریافت  "); }
}  // namespace msg

QString continueReceiptRefusal(const DeskContext& ctx, bool lineBeingTyped, const VisitLine& current) {
    if (!ctx.right("AB_Insert_Darman")) return msg::noPermission();
    if (lineBeingTyped || current.integer("code_bimar") == 0) return msg::noSavedLine();
    return {};
}

VisitLine receiptLine(DeskContext& ctx, const VisitLine& current, const Payment& p) {
    VisitLine l;
    for (const char* c : {"code_bimar", "code_bimeh", "code_bakhsh", "code_pezeshk", "code_dastyar"})
        l.set(c, current.integer(c));
    l.set("code_darman", ctx.settings.aInt("code_darman_daryaft_sandogh"));
    l.set("tedad_darman", 1);
    l.set("sharh_darman", msg::received());
    l.set("tarikh", ctx.state.Program_Tarikh);
    // The charges are zero and the money stands in r_bes alone: a payment of 500 gives r_bed 0 and
    // r_bes 500, so the original service is not charged again.
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel", "r_bed"})
        l.setMoney(c, Money());
    l.set("code_user_insert", ctx.state.Program_Code_User);
    l.set("code_shobeh", ctx.state.Program_code_shobeh);
    l.set("code_shift", ctx.state.Program_Code_Shift);
    // With this setting on, insert_time is left unset here.
    if (!ctx.settings.s("sefer_shodan_saat_dar_paziresh")) l.set("insert_time", Clock::now());
    l.setMoney("r_bes", p.amount);
    l.set("code_pay", p.codePay);
    return l;
}

std::optional<SaveOutcome> Continue_Receipt(DeskContext& ctx, const VisitLine& current, const Payment& p) {
    if (p.amount.isZero() || p.codePay == 0) return std::nullopt;
    // An amount of -200 needs this right, +200 does not. The refusal comes before AppState is
    // touched.
    if (p.amount < Money() && !ctx.right("ab_esterdad_paziresh_all")) {
        SaveOutcome o;
        o.status = SaveStatus::Refused;
        o.message = msg::noRefundRight();
        return o;
    }
    // Set ahead of the write, so these selections stay changed even when writeLine refuses.
    AppState& s = ctx.state;
    s.Code_Bimar_Entekhabi = current.integer("code_bimar");
    s.Code_Bimeh_Entekhabi = current.integer("code_bimeh");
    s.reception.Code_Bakhsh_Entekhabi = current.integer("code_bakhsh");
    s.Code_Pezeshk_Entekhabi = current.integer("code_pezeshk");
    s.Code_Dastyar_Entekhabi = current.integer("code_dastyar");
    VisitLine line = receiptLine(ctx, current, p);
    return writeLine(ctx, line, true);
}

void payKindOnEnter(VisitLine& line, bool inserting) {
    if (!inserting) return;
    // A negative amount gives 0, just as an empty one does.
    line.set("code_pay", line.money("r_bes") > Money() ? 1 : 0);
}

}  // namespace clinic::reception::admission
