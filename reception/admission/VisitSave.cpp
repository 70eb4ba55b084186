#include "reception/admission/VisitSave.h"
#include "reception/admission/RotaCount.h"
#include "reception/admission/SaveTogether.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/admission/TariffFill.h"
#include "reception/admission/TurnNumbers.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitStore.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/terminal/PaymentTerminal.h"
#include "core/db/CodeAllocator.h"
#include "core/date/TypedDate.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"
#include "records/lookup/RecordLookups.h"

#include <utility>

namespace clinic::reception::admission {

using visit::VisitLine;

namespace {

SaveOutcome refused(const QString& message, const QString& focus = {}) {
    SaveOutcome o;
    o.status = SaveStatus::Refused;
    o.message = message;
    o.focus = focus;
    return o;
}
SaveOutcome cancelled(const QString& message) {
    SaveOutcome o;
    o.status = SaveStatus::Cancelled;
    o.message = message;
    return o;
}

// Raised inside the saving transaction to abandon it with a refusal.
struct Abandon {
    SaveOutcome outcome;
};

QString grouped(Money m) { return Ragham_Bandi(QString::number(m.toWhole())); }

void updateSheet(Database& db, const VisitLine& l) {
    const qint64 sheet = l.integer("code_noskheh");
    if (sheet <= 0) return;
    if (db.rows("SELECT code_noskheh FROM noskhehha WHERE code_noskheh=?", {sheet}).size() != 1) return;
    db.exec("UPDATE noskhehha SET code_bimar=?, code_pezeshk=?, code_bimeh=?, code_bakhsh=?, tarikh=?,"
            " code_noa_khadamat=? WHERE code_noskheh=?",
            {l.integer("code_bimar"), l.integer("code_pezeshk"), l.integer("code_bimeh"), l.integer("code_bakhsh"),
             l.text("tarikh"), l.integer("code_noa_khedmat"), sheet});
}

// The manager hears of every payment through the messaging desk's one payment message; it
// runs inside this save, so the message and the visit line are written together or not at all.
void queuePaymentMessage(DeskContext& ctx, const VisitLine& l) {
    AppState onThisConnection = ctx.state;
    onThisConnection.db = &ctx.db;
    modules::callHook("Add_List_Auto_SMS_Payment", onThisConnection,
                      {l.money("r_bes").toPlainText(), QString::number(l.code()), QString::number(l.integer("code_bimar")),
                       QString::number(l.integer("code_pezeshk"))});
}

}  // namespace

QString beforePostRefusal(DeskContext& ctx, const VisitLine& line) {
    // No patient, then no doctor (only while the line is still being saved), then an
    // inactive patient, which is told even after an earlier refusal.
    QStringList said;
    if (line.integer("code_bimar") == 0) said << msg::ZeroPatient;
    else if (line.integer("code_pezeshk") == 0) said << msg::ZeroDoctor;
    if (ctx.settings.b("check_Active_Bimar_for_Paziresh") && !patients::Active_Bimar(ctx.db, line.integer("code_bimar")))
        said << msg::InactivePatientSave;
    return said.join(QLatin1Char('\n'));
}

QString missingPatientMessage(qint64 codeBimar) {
    return QStringLiteral(" بيماري با كد %1 وجود ندارد؛ مراجعه ثبت نشد ").arg(codeBimar);
}

bool needsSlotsFirst(DeskContext& ctx, const VisitLine& line) {
    return line.integer("code_nobat") <= 0 && !ctx.settings.s("nobat_on_bakhsh") &&
           line.integer("code_noa_khedmat") == 21 &&
           !doctorHasSlots(ctx.db, line.integer("code_pezeshk"), ctx.state.Program_Tarikh);
}

qint64 turnForLine(DeskContext& ctx, const VisitLine& line, bool* noSlots) {
    // The day's turns are counted on the working date, also for a line dated back.
    if (ctx.settings.s("nobat_on_bakhsh"))
        return Nobat_Jadid(ctx.db, ctx.state.Program_Tarikh, true, line.integer("code_bakhsh"), line.integer("code_pezeshk"));
    if (line.integer("code_noa_khedmat") == 21) {
        const BookTurn t = Nobat_Az_Vaght_Dehi(ctx.db, line.integer("code_bimar"), line.integer("code_pezeshk"),
                                               ctx.state.Program_Tarikh);
        if (noSlots) *noSlots = t.noSlots;
        return t.turn;
    }
    return 0;
}

namespace {
// Steps 2 to 6 of the save checks, after the insurer's rules.
SaveOutcome checksAfterInsurerRules(DeskContext& ctx, VisitLine& line, bool inserting) {
    SaveOutcome pass;
    pass.status = SaveStatus::Saved;
    Database& db = ctx.db;
    const qint64 bimar = line.integer("code_bimar"), bimeh = line.integer("code_bimeh");
    // 2. The patient's own ceiling in its period.
    if (bimar != 0) {
        const Row p = firstOnce(ctx, "SELECT * FROM bimaran WHERE code_bimar=?", {bimar});
        if (p.has("code_bimar")) {
            const Money ceiling = Money::fromVariant(p["saghfe_bimeh"]);
            const QString from = p.text("tarikh_bimeh_from"), to = p.text("tarikh_bimeh_to");
            if (ceiling > Money() && from.size() > 7 && to.size() > 7 && p.integer("code_bimeh") == bimeh) {
                const Money left =
                    services().periodCeilingRemaining(ctx, line, from, to, ceiling).rounded();
                if (line.money("r_bimeh") > left)
                    return refused(msg::periodCeiling(from, to, grouped(ceiling), grouped(left)), "DBE_code_bimar");
            }
        }
    }
    // 3. The insurer's ceiling: the insurer keeps what is left of it (never below 0), the
    // patient share takes the rest and the payable follows at once; the line waits for review.
    const Row ins = firstOnce(ctx, "SELECT check_saghf_on_paziresh FROM bimeha WHERE code_bimeh=?", {bimeh});
    if (ins.flag("check_saghf_on_paziresh") && bimar != 0 && bimeh != 0 && !line.text("tarikh").isEmpty() &&
        line.money("r_bimeh") > Money()) {
        Add_Debug_Log(ctx.state, QStringLiteral("Begin check saghf bimeh _sp_bimeh_bimar_sarjam_saghf_mandeh "));
        const Money left = services().insurerCeilingRemaining(ctx, line);
        Add_Debug_Log(ctx.state, QStringLiteral("End check saghf bimeh _sp_bimeh_bimar_sarjam_saghf_mandeh "));
        // Without a period the operation says why the insurer grants nothing.
        const QString why = std::exchange(ctx.state.insurance.Saghf_Mandeh_Bimeh_Message, QString());
        if (line.money("r_bimeh") > left) {
            reception::pricing::LineAmounts a = amountsOf(line);
            reception::pricing::applyInsurerCeiling(a, left, inserting, ctx.settings.s("ziro_for_r_bes"));
            storeAmounts(line, a);
            return refused(msg::insurerCeiling(max(left, Money()).toDisplayText()) + (why.isEmpty() ? QString() : "\n\r" + why),
                           "DBE_r_mabeh");
        }
    }
    // 4. The database's own rule.
    if (ctx.settings.c("check_sp_morajeat_befor_Save_")) {
        const BeforeSaveReply r = services().beforeSave(ctx, beforeSaveParams(ctx, line));
        if (!r.allow) return cancelled(r.message + msg::SpRefusedTail);
    }
    // 5. Teeth.
    if (ctx.settings.c("elzam_shomare_dandan_paziresh") && ctx.settings.b("show_dental_chart") &&
        line.text("UL").trimmed().isEmpty() && line.text("UR").trimmed().isEmpty() &&
        line.text("LL").trimmed().isEmpty() && line.text("LR").trimmed().isEmpty())
        return refused(msg::ToothRequired, "DBE_UL");
    // 6. Unfinished treatments before this line's date.
    const qint64 limit = ctx.settings.cText("adam_sabte_paziresh_after_not_finished_ted").trimmed().toLongLong();
    if (limit > 0) {
        const qint64 open = db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_bimar=? AND Not_Finished<>0 AND tarikh<?",
                                      {bimar, line.text("tarikh")}).toLongLong();
        if (open > limit) return cancelled(msg::notFinishedLimit(limit));
    }
    return pass;
}
}  // namespace

SaveOutcome checkBeforeSave(DeskContext& ctx, VisitLine& line, bool inserting) {
    // A date that reaches the save in Persian or Arabic-Indic digits is stored as the
    // calendar's "yyyy/mm/dd": the day and month figures and every date search read it so.
    if (const QString typed = line.text("tarikh"); toLatinDigits(typed) != typed) {
        const QString day = date::fromTyped(typed);
        if (day.isEmpty()) return refused(msg::DateWrong, "DBE_tarikh");
        line.set("tarikh", day);
    }
    // A line that broke a repeat restriction waits for the acceptance word.
    if (const QString held = restrictionRefusal(line); !held.isEmpty()) return refused(held);
    // 1. The insurer's rules.
    QStringList passed;
    Add_Debug_Log(ctx.state, QStringLiteral("Q_Setting.FieldByName(check_sharayet_bimeh).AsBoolean "));
    if (ctx.settings.s("check_sharayet_bimeh")) {
        if (const RuleVerdict v = services().insurerRulesPass(ctx, line); !v.pass) {
            SaveOutcome o = refused(msg::InsurerRulesBreach, "DBE_code_bimar");
            if (!v.message.isEmpty()) o.notices << v.message;
            return o;
        }
        passed << msg::InsurerRulesPass;
    }
    // The rules' approval is told whatever a later step decides: a ceiling that then sends
    // the line back for review does not hide that the insurer accepted it.
    SaveOutcome o = checksAfterInsurerRules(ctx, line, inserting);
    o.notices = passed + o.notices;
    return o;
}

SaveOutcome writeLine(DeskContext& ctx, VisitLine& line, bool inserting, const AlongsideWrite& alongside) {
    Database& db = ctx.db;
    const bool person = ctx.tag == TagPerson;
    // Before-post checks that refuse a person's line (a routine's lines skip them).
    if (person)
        if (const QString refusal = beforePostRefusal(ctx, line); !refusal.isEmpty()) return cancelled(refusal);

    SaveOutcome out;
    VisitLine written;
    try {
        withRetry(db, [&] {
            VisitLine w = line;   // each attempt numbers a fresh copy
            // The patient's row is locked for the rest of the save, first of all locks: a
            // deletion of the patient on another workstation either waits for this line (and
            // then finds it) or has already removed the patient, and the line is refused.
            // It is a write lock because the balance copies rewrite that row at the end;
            // taking a weaker lock now and the write lock then would let two desks saving
            // for one patient each wait for the other (one holding the numbering lock).
            // A row locked for an earlier line of the same save stays locked.
            auto firstLock = [&](const char* table, qint64 key) {
                return !ctx.together || ctx.together->firstLock(QLatin1String(table) + ':' + QString::number(key));
            };
            if (const qint64 bimar = w.integer("code_bimar");
                bimar != 0 && firstLock("bimaran", bimar) &&
                !rowversion::lock(db, {"bimaran", "code_bimar", bimar, std::nullopt}, rowversion::LockMode::Write))
                throw Abandon{refused(missingPatientMessage(bimar), "DBE_code_bimar")};
            // The doctor and the service the line names cannot be deleted while it is written.
            if (w.integer("code_pezeshk") != 0 && firstLock("pezeshkan", w.integer("code_pezeshk")))
                rowversion::lockReferenced(db, "pezeshkan", "code_pezeshk", w.integer("code_pezeshk"));
            if (w.integer("code_darman") != 0 && firstLock("darmanha", w.integer("code_darman")))
                rowversion::lockReferenced(db, "darmanha", "code_darman", w.integer("code_darman"));
            if (w.integer("code_nobat") <= 0) w.set("code_nobat", turnForLine(ctx, w));
            if (w.integer("code_noa_khedmat") > 0 && w.integer("radif_morajeh") <= 0) {
                CodeRequest r{"morajeat", "radif_morajeh", CodeDirection::Up, 1, "code_noa_khedmat=?",
                              {w.integer("code_noa_khedmat")}};
                w.set("radif_morajeh", allocateCode(db, r));
            }
            for (const QString& c : reception::visit::moneyColumns())
                if (w.isNull(c)) w.setMoney(c, Money());
            if (inserting) {
                const bool up = ctx.settings.a("auto_code_morajeh");
                const qint64 code = up ? records::New_Code_Morajeh_Max(db) : records::New_Code_Morajeh_Min(db);
                // The ceiling on visit codes holds before a code is given: the line that
                // would reach it is not written.
                const qint64 ceiling = ctx.settings.sInt("hade_code_morajeh");
                if (ceiling > 0 && code >= ceiling) {
                    SaveOutcome o = refused(msg::CodeCeiling1 + "\n" + msg::CodeCeiling2);
                    throw Abandon{o};
                }
                w.set("code_morajeh", code);
                const Rows d = readOnce(ctx, "SELECT darsad FROM pezeshkan WHERE code_pezeshk=?", {w.integer("code_pezeshk")});
                w.set("darsad_pezeshk", d.size() == 1 ? d.front().value("darsad") : QVariant());
                reception::visit::insert(db, w);
                countOnRota(db, nullptr, &w);
                // A card payment the terminal already reported belongs to this line.
                if (w.money("r_bes") > Money()) accounts::terminal::linkPaymentLine(db, ctx.state, w.money("r_bes"), code);
            } else {
                const VisitLine before = w.asRead();
                // Nothing changed: only who opened it and when is written; nothing is audited
                // or recomputed.
                if (!reception::visit::update(db, w, [&] { auditEdit(ctx, before); })) {
                    reception::visit::stampEdit(db, w);
                    written = w;
                    return;
                }
                countOnRota(db, &before, &w);
            }
            // Bookkeeping that belongs to the line: its prescription sheet and the balance
            // copies whoever wrote it (a routine's line moves the balance as much as a
            // person's); a person's save also gets the running balance and the message.
            updateSheet(db, w);
            const qint64 bimar = w.integer("code_bimar");
            const bool running = person && ctx.settings.s("update_list_bimaran_after_insert_morajeat") &&
                                 ctx.right("mohasebe_mandeh_dar_khat_paziresh");
            if (const std::optional<Money> m = balanceAfterLine(ctx, bimar, w.code(), running)) w.setMoney("r_mandeh", m->abs());
            if (person && w.money("r_bes") > Money() && ctx.settings.s("SMS_Auto_Send_Payment")) queuePaymentMessage(ctx, w);
            if (alongside) alongside(db, w);
            written = w;
        });
    } catch (const Abandon& a) {
        return a.outcome;
    }
    if (const auto fresh = reception::visit::load(db, written.code())) line = *fresh; else line = written;
    out.status = SaveStatus::Saved;
    out.code = line.code();
    if (person) {
        const qint64 pay = line.integer("code_pay");
        const bool reg = ctx.settings.s("vorod_check_paziresh");
        if (pay == 2 && reg) {
            if (ctx.right("ab_insert_cheque")) out.after.openCheque = true;
            else out.after.registerRefusal = msg::NoChequeRight;
        }
        if (pay == 3 && reg && ctx.settings.c("show_Variz_Be_Hesab_Banki_paziresh")) {
            if (ctx.right("ab_insert_Variz_Be_Hesab")) out.after.openDeposit = true;
            else out.after.registerRefusal = msg::NoDepositRight;
        }
        out.after.offerReceipt = ctx.settings.s("print_ghabz_bimar") && ctx.right("ab_alarm_print_paziresh");
        out.after.offerSheet = ctx.settings.s("sabte_auto_noskheh") && line.money("r_bimeh") > Money() &&
                               line.integer("code_noskheh") <= 0;
    }
    return out;
}

SaveOutcome saveLine(DeskContext& ctx, VisitLine& line, bool inserting) {
    SaveOutcome checks = checkBeforeSave(ctx, line, inserting);
    if (!checks.saved()) return checks;
    if (!ctx.right("AB_Edit_Darman") && !ctx.right("AB_Insert_Darman")) {
        checks.status = SaveStatus::NotPermitted;
        return checks;
    }
    SaveOutcome w = writeLine(ctx, line, inserting);
    w.notices = checks.notices + w.notices;
    return w;
}

}  // namespace clinic::reception::admission
