/*
 * Prepares new visit lines, decides whether a line may be edited or deleted, words the questions
 * asked beforehand and carries out the delete. The refusal functions return an empty text for
 * permission and are separate from the work: beginEdit and deleteLine check no rights, so the
 * caller must ask canEdit or canDelete first. An edit is stamped on the line in memory and stored
 * by the save, which calls auditEdit, whereas deleteLine opens its own transaction and commits
 * audit row, removal and balance together.
 */
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/ListAudit.h"
#include "accounts/balance/PatientBalance.h"
#include "reception/admission/RotaCount.h"
#include "reception/admission/SaveTogether.h"
#include "accounts/terminal/PaymentTerminal.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/cashdesk/CashDesk.h"
#include "reception/visit/SheetPaymentLine.h"
#include "reception/visit/VisitStore.h"
#include "core/audit/AuditLog.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::admission {

using visit::VisitLine;

QString canInsert(const DeskContext& ctx) { return ctx.right("AB_Insert_Darman") ? QString() : msg::NoInsertRight; }

VisitLine newLine(DeskContext& ctx, qint64 codeBimar, const DeskDefaults& defaults) {
    VisitLine l;
    const AppState& s = ctx.state;
    l.set("code_bimar", codeBimar);
    l.set("code_bimeh", 1);
    l.set("code_bakhsh", 1);
    l.set("tarikh", s.Program_Tarikh);
    l.set("tedad_darman", 1);
    // Two rows are enough to tell a sole active doctor from several. With one, that doctor is
    // taken; with none or more, the doctor used last, or code 1 if none is remembered.
    const Rows doctors = readOnce(ctx, "SELECT code_pezeshk FROM pezeshkan WHERE active<>0 LIMIT 2", {});
    l.set("code_pezeshk", doctors.size() == 1 ? doctors.front().integer("code_pezeshk")
                                              : (defaults.codePezeshkJari >= 1 ? defaults.codePezeshkJari : 1));
    l.set("code_dastyar", defaults.codeDastyarJari >= 2 ? defaults.codeDastyarJari : 1);
    l.set("code_yaraneh", 1);
    l.set("code_mokammel", 1);
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_pezeshk", "r_mabeh", "r_takhfif", "r_bed", "r_bes",
                          "r_labratvar_2", "r_takhfif_p", "r_mandeh", "r_yaraneh", "r_mokammel"})
        l.setMoney(c, Money());
    // A code_nobat or radif_morajeh of 0 means not numbered yet: writeLine looks for 0 or less and
    // takes the numbers inside its transaction, so none is set here.
    for (const char* c : {"code_pay", "code_noskheh", "ID_Anbar_Hdr", "code_labratvar", "code_sabt_daem_darman",
                          "code_moaref", "tedad_print", "code_nobat", "radif_morajeh"})
        l.set(c, 0);
    l.set("code_user_insert", s.Program_Code_User);
    l.set("code_shobeh", s.Program_code_shobeh);
    l.set("code_shift", s.Program_Code_Shift);
    if (ctx.settings.b("show_last_tozihat_morajeat"))
        l.set("tozihat", balance::Last_Tozihat_Morajeh(ctx.db, codeBimar));
    if (!ctx.settings.s("sefer_shodan_saat_dar_paziresh")) l.set("insert_time", Clock::now());
    for (const char* c : {"Not_Finished", "Kar_Bargashti", "Kar_Erjaei", "Kar_khob", "Kar_Bad", "not_bimeh",
                          "r_bimeh_tas", "r_bed_tas", "adam_mohasebe_dar_karkerd", "elate_bimari", "elate_hadese",
                          "esterdad", "select_print", "nazarsanji"})
        l.set(c, 0);
    return l;
}

namespace {
bool isCashDeskLine(const DeskContext& ctx, const VisitLine& l) {
    // A setting of 0 means no payment service is configured; without the test for it, a line with
    // no service yet (code_darman 0) would pass as a payment.
    const qint64 cash = ctx.settings.aInt("code_darman_daryaft_sandogh");
    return cash != 0 && l.integer("code_darman") == cash;
}
}  // namespace

// The first test lets either right through and the second narrows it: a user with AB_Edit_Darman
// alone may open the lines he inserted, but gets EditOthers on a colleague's. No right lifts the
// refusal of a permanent line or of a sheet payment.
QString canEdit(const DeskContext& ctx, const VisitLine& l) {
    if (!ctx.right("AB_Edit_Darman") && !ctx.right("ab_edit_darman_users")) return msg::EditNoRight;
    if (l.integer("code_user_insert") != ctx.state.Program_Code_User && !ctx.right("ab_edit_darman_users"))
        return msg::EditOthers;
    if (l.integer("code_sabt_daem_darman") > 0) return msg::EditPermanent;
    if (isCashDeskLine(ctx, l) && !ctx.right("ab_del_sandogh")) return msg::EditCashDesk;
    if (reception::visit::isSheetPayment(ctx.db, l.code())) return msg::SheetPaymentLine;
    return {};
}

QString canDelete(const DeskContext& ctx, const VisitLine& l) {
    if (!ctx.right("AB_Delete_Darman") && !ctx.right("ab_del_darman_users")) return msg::DeleteNoRight;
    if (l.integer("code_user_insert") != ctx.state.Program_Code_User && !ctx.right("ab_del_darman_users"))
        return msg::DeleteOthers;
    if (l.integer("code_sabt_daem_darman") > 0) return msg::DeletePermanent;
    // Deleting is stricter than editing here: a line tied to a sheet can be edited, and
    // updateSheet in the save then carries the change over, but it cannot be deleted.
    if (l.integer("code_noskheh") > 0) return msg::DeleteHasSheet;
    if (isCashDeskLine(ctx, l) && !ctx.right("ab_del_sandogh")) return msg::DeleteCashDesk;
    if (reception::visit::isSheetPayment(ctx.db, l.code())) return msg::SheetPaymentLine;
    return {};
}

namespace {
Money owed(const VisitLine& l) { return l.money("r_bed") - l.money("r_bes"); }

// With a balance of 50 and a change of -80 the balance ends at -30, so 30 is returned. An existing
// credit is counted in: from -20, a change of -10 also gives 30. A change of zero or more returns
// zero without reading the balance.
Money creditLeft(DeskContext& ctx, qint64 patient, const Money& change) {
    if (patient == 0 || !(change < Money())) return {};
    const Money now = accounts::mandehBimar(ctx.db, patient);
    const Money after = now + change;
    return after < Money() ? Money() - after : Money();
}

QString withCredit(const QString& question, const Money& credit) {
    return credit > Money() ? msg::creditLeft(question, credit.toDisplayText()) : question;
}
}  // namespace

namespace {
// Deleting a line takes away its charge and, when its payment goes with it (a payment line of
// the desk), that payment too; a service line's payment stays as the patient's credit.
Money changeByDelete(DeskContext& ctx, const VisitLine& line) {
    // A payment line with r_bed 0 and r_bes 100 owes -100, so its delete moves the balance by +100
    // and leaves no credit to name. A service line charged 100 and paid 100 moves it by -100.
    return isCashDeskLine(ctx, line) ? Money() - owed(line) : Money() - line.money("r_bed");
}
}  // namespace

Money creditLeftByDelete(DeskContext& ctx, const VisitLine& line) {
    return creditLeft(ctx, line.integer("code_bimar"), changeByDelete(ctx, line));
}

Money creditLeftByEdit(DeskContext& ctx, const VisitLine& before, const VisitLine& after) {
    // A line moved to another patient leaves this one's balance as a delete would.
    if (before.integer("code_bimar") != after.integer("code_bimar"))
        return creditLeft(ctx, before.integer("code_bimar"), Money() - owed(before));
    // A fully paid charge cut from 100 to 60 goes from 0 owed to -40, so a balance of 0 leaves a
    // credit of 40.
    return creditLeft(ctx, before.integer("code_bimar"), owed(after) - owed(before));
}

QString deleteQuestion(DeskContext& ctx, const VisitLine& line) {
    return withCredit(msg::AskDelete, creditLeftByDelete(ctx, line));
}

QString saveQuestion(DeskContext& ctx, const VisitLine& line, bool editing) {
    if (!editing) return msg::AskSave;
    // The line in hand already carries the clerk's changes, so the values before them are read
    // again from the database. If the line is gone, the plain question is asked.
    const auto stored = reception::visit::load(ctx.db, line.code());
    return stored ? withCredit(msg::AskSave, creditLeftByEdit(ctx, *stored, line)) : msg::AskSave;
}

QString auditHead(const DeskContext& ctx, const VisitLine& l, bool edit, AuditStamp stamp) {
    // A line without a patient code takes its name from the line itself.
    const QString name = l.integer("code_bimar") != 0 ? records::Name_Kamel_Bimar_With_Code(ctx.db, l.integer("code_bimar"))
                                                       : l.text("bimar_sarpaei");
    return (edit ? QStringLiteral("  ويرايش مراجعات كد مراجعه :") : QStringLiteral("  حذف مراجعات كد مراجعه :")) +
           QString::number(l.code()) + QStringLiteral(" كد بيمار :") + QString::number(l.integer("code_bimar")) +
           QStringLiteral(" نام  : ") + name + QStringLiteral(" كاربر :") + ctx.state.Program_Name_User +
           QStringLiteral("  شيفت :") + ctx.state.Program_Name_Shift + " " +
           Clock::now().toString(stamp == AuditStamp::DateOnly ? "yyyy/MM/dd" : "yyyy/MM/dd HH:mm");
}

QString auditValues(const VisitLine& l, bool edit) {
    auto m = [&](const char* c) { return l.money(c).toPlainText(); };
    return "Code=[" + QString::number(l.code()) + "],Code_Bimar=[" + QString::number(l.integer("code_bimar")) +
           "],Code_Pezeshk=[" + QString::number(l.integer("code_pezeshk")) + "],Azad=[" + m("r_azad") +
           "],Bimar=[" + m("r_bimar") + "],Bimeh=[" + m("r_bimeh") + "],Mabeh=[" + m("r_mabeh") + "],Takhfif=[" +
           m("r_takhfif") + "],Ghabel_ParDakht=[" + m("r_bed") + "],Pardakhti=[" + m("r_bes") +
           (edit ? "][Edit]" : "][Del]");
}

void beginEdit(DeskContext& ctx, VisitLine& l) {
    // Only the stamps: the audit row is written by the save, with the change it records,
    // so a cancelled or refused edit leaves none.
    if (ctx.settings.s("sefer_shodan_saat_dar_paziresh")) l.set("edit_time", QVariant());
    else l.set("edit_time", Clock::now());
    l.set("code_user_edit", ctx.state.Program_Code_User);
}

void auditEdit(DeskContext& ctx, const VisitLine& before) { auditEdit(ctx, before, AuditStamp::DateAndTime); }

void auditEdit(DeskContext& ctx, const VisitLine& before, AuditStamp stamp) {
    Add_Record_List_Del_Edit(ctx.db, ctx.state.Program_Tarikh, ctx.state.Program_Code_User,
                             Clock::now().toString("yyyy/MM/dd HH:mm"), auditHead(ctx, before, true, stamp), audit::Edit,
                             auditValues(before, true), audit::Reception, 0);
}

DeleteOutcome deleteLine(DeskContext& ctx, const VisitLine& l, AuditStamp stamp) {
    DeleteOutcome out;
    Database& db = ctx.db;
    // The result of the patient lock below is not checked, so a line without a patient row is not
    // refused for that, unlike in the save.
    Transaction tx(db);
    // The patient's row before the line's, in the order a save takes them, so a delete and
    // an edit of one line on two desks never wait for each other.
    rowversion::lock(db, {"bimaran", "code_bimar", l.integer("code_bimar"), std::nullopt}, rowversion::LockMode::Write);
    // A line changed since it was read is not deleted (StaleRowError); one made permanent
    // meanwhile by another workstation stays, and so does everything of it.
    const auto permanent = [&] {
        return db.scalar("SELECT count(*) FROM morajeat WHERE code_morajeh=? AND code_sabt_daem_darman>=1",
                         {l.code()}).toLongLong();
    };
    // Passed to rowversion::remove instead of being run here, so the audit row and the clearing of
    // deposits and cheques hang on the outcome for the line itself. A notice is added when rows
    // were really removed.
    const auto audited = [&] {
        Add_Record_List_Del_Edit(db, ctx.state.Program_Tarikh, ctx.state.Program_Code_User,
                                 Clock::now().toString("yyyy/MM/dd HH:mm"), auditHead(ctx, l, false, stamp), audit::Delete,
                                 auditValues(l, false), audit::Reception, l.code());
        if (db.execute("DELETE FROM Variz_Be_Hesab_Banki WHERE code_morajeh=?", {l.code()}) > 0)
            out.notices << msg::DepositsDeleted;
        if (db.execute("DELETE FROM Cheque WHERE code_morajeh=?", {l.code()}) > 0) out.notices << msg::ChequesDeleted;
        accounts::terminal::unlinkPaymentLine(db, l.code());
    };
    const rowversion::RowRef row{"morajeat", "code_morajeh", l.code(), l.rowVersion()};
    // Returns a fresh outcome instead of out, so no collected notice is shown for a line that
    // stayed, and the transaction ends without a commit.
    if (rowversion::remove(db, row, permanent, audited) != rowversion::DeleteResult::Deleted) return {};
    // The pair is the line before and after: a delete has no after, as an insert in writeLine has
    // no before.
    countOnRota(db, &l, nullptr);
    cashdesk::keepPaymentOfDeleted(db, ctx.settings.aInt("code_darman_daryaft_sandogh"), l);
    // Runs after the line is gone and its payment is kept, because the patient's balance copies
    // must reflect both.
    reception::balance::linesChanged(db, l.integer("code_bimar"));
    tx.commit();
    out.deleted = true;
    return out;
}

}  // namespace clinic::reception::admission
