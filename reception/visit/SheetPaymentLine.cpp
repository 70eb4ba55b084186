#include "reception/visit/SheetPaymentLine.h"
#include "core/audit/AuditLog.h"
#include "core/lookup/Lookups.h"
#include "core/money/ExactSum.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitStore.h"
#include "records/lookup/RecordLookups.h"
#include "records/sheet/SheetMoney.h"
#include <set>

namespace clinic::reception::visit {

namespace {

// Payment kind of money handed back, as on reception's counter lines.
constexpr int kPayRefund = 4;

void balancesOf(Database& db, std::initializer_list<qint64> patients) {
    std::set<qint64> done;
    // A sheet without a patient moves no one's balance (code 0 gathers every walk-in line).
    for (qint64 p : patients)
        if (p > 0 && done.insert(p).second) reception::balance::linesChanged(db, p);
}

VisitLine newPaymentLine(Database& db, const QString& text) {
    VisitLine l;
    const bool up = settingFlag(db, "settinga", "auto_code_morajeh", true);
    l.set("code_morajeh", up ? records::New_Code_Morajeh_Max(db) : records::New_Code_Morajeh_Min(db));
    for (const QString& c : moneyColumns()) l.setMoney(c, Money());
    l.set("code_darman", 0);
    l.set("tedad_darman", 1);
    l.set("sharh_darman", text);
    l.set("code_bimeh", 0);
    l.set("code_noskheh", 0);
    l.set("not_bimeh", 1);
    l.set("code_pay", 1);   // cash
    for (const char* c : {"code_yaraneh", "code_mokammel", "code_dastyar", "ID_Anbar_Hdr", "code_labratvar",
                          "code_sabt_daem_darman", "code_moaref", "Not_Finished", "esterdad"})
        l.set(c, 0);
    return l;
}

}  // namespace

namespace {

// A line of its own on the working day that changes what was paid for the sheet: a refund
// (negative, money handed back) or a later payment.
VisitLine changeLine(Database& db, const AppState& state, const Row& sheet, qint64 code_noskheh, const QString& text,
                     qint64 department, const Money& amount) {
    const bool refund = amount.isNegative();
    VisitLine l = newPaymentLine(db, (refund ? QStringLiteral(" عودتی ") : QString()) + text + QStringLiteral(" نسخه ") +
                                         QString::number(code_noskheh));
    l.set("code_bimar", sheet.integer("code_bimar"));
    l.set("code_pezeshk", sheet.integer("code_pezeshk"));
    l.set("tarikh", state.Program_Tarikh);
    l.set("code_bakhsh", department);
    l.setMoney("r_bes", amount);
    if (refund) {
        l.set("code_pay", kPayRefund);
        l.set("esterdad", 1);
    }
    const QDateTime now = Clock::now();
    l.set("insert_time", now);
    l.set("sandogh_time", now);
    l.set("code_user_insert", state.Program_Code_User);
    l.set("code_sandogh", state.Program_Code_User);
    l.set("code_shift", state.Program_Code_Shift);
    return l;
}

// Writes the change line and names the sheet on it (a column the visit line writer does not carry).
void insertChange(Database& db, VisitLine& l, qint64 code_noskheh) {
    insert(db, l);
    db.exec("UPDATE morajeat SET " + QString::fromLatin1(records::sheet::kPaymentOf) + " = ? WHERE code_morajeh = ?",
            {code_noskheh, l.code()});
}

void auditPaid(Database& db, const AppState& state, qint64 code_noskheh, const QString& text, const Money& from,
               const Money& to, int auditSystem) {
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User,
                             Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                             text + QStringLiteral(" نسخه ") + QString::number(code_noskheh),
                             audit::Edit,
                             QStringLiteral("r_bes ") + from.toDisplayText() + QStringLiteral(" -> ") + to.toDisplayText(),
                             auditSystem, 0);
}

}  // namespace

void syncSheetPayment(Database& db, const AppState& state, qint64 code_noskheh, const QString& text,
                      qint64 department, int auditSystem, qint64 formerPatient) {
    const Row s = db.first("SELECT code_bimar, code_pezeshk, tarikh, r_bes, code_morajeh_pardakht FROM noskhehha"
                           " WHERE code_noskheh = ?",
                           {code_noskheh});
    if (s.isEmpty()) return;
    const Money paid = Money::fromVariant(s.value("r_bes"));
    const qint64 linked = s.integer("code_morajeh_pardakht");
    std::optional<VisitLine> line = linked > 0 ? load(db, linked) : std::nullopt;
    const qint64 linePatient = line ? line->integer("code_bimar") : 0;
    const QString paymentOf = QString::fromLatin1(records::sheet::kPaymentOf);
    // (Every look-up by the sheet also says "<> 0": the column's index holds only the lines
    // that name a sheet, and the engines use it only when the statement says so.)
    // The refunds and later payments already written for the sheet: money handed back or
    // taken on their own days, never rewritten.
    const Row later = db.first("SELECT COUNT(*) AS n, " + money::unitsSum("r_bes") + " AS s, MAX(code_bimar) AS p"
                               " FROM morajeat WHERE " + paymentOf + " = ? AND " + paymentOf + " <> 0",
                               {code_noskheh});
    const bool hasLater = later.integer("n") > 0;
    const Money taken = (line ? line->money("r_bes") : Money()) + money::unitsValue(later.value("s"));
    // While the payment line is the working day's and nothing was refunded or added since, the
    // counter is still taking the money: the line follows the sheet. Afterwards money taken
    // stays as taken and every change is a line of its own on the day it is made.
    const bool open = line && line->text("tarikh") == state.Program_Tarikh && !hasLater;
    if (line && !open) {
        // The sheet's payment lines go with its patient and doctor.
        db.exec("UPDATE morajeat SET code_bimar = ?, code_pezeshk = ?, row_version = row_version + 1 WHERE (code_morajeh = ?"
                " OR (" + paymentOf + " = ? AND " + paymentOf + " <> 0)) AND (code_bimar <> ? OR code_pezeshk <> ? OR code_bimar IS NULL"
                " OR code_pezeshk IS NULL)",
                {s.integer("code_bimar"), s.integer("code_pezeshk"), linked, code_noskheh, s.integer("code_bimar"),
                 s.integer("code_pezeshk")});
        if (paid != taken) {
            VisitLine c = changeLine(db, state, s, code_noskheh, text, department, paid - taken);
            insertChange(db, c, code_noskheh);
            if (paid < taken) auditPaid(db, state, code_noskheh, text, taken, paid, auditSystem);
        }
    } else if (paid == Money()) {
        if (line) {
            db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
            auditPaid(db, state, code_noskheh, text, taken, paid, auditSystem);
        }
        if (linked != 0) db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    } else if (!line && hasLater) {
        // The payment line went at another desk: what is missing is taken today.
        if (paid != taken) {
            VisitLine c = changeLine(db, state, s, code_noskheh, text, department, paid - taken);
            insertChange(db, c, code_noskheh);
        }
    } else {
        // A line removed at another desk is written again: the sheet says the money was taken.
        VisitLine l = line ? *line : newPaymentLine(db, text);
        const bool same = line && l.integer("code_bimar") == s.integer("code_bimar") &&
                          l.integer("code_pezeshk") == s.integer("code_pezeshk") && l.text("tarikh") == s.text("tarikh") &&
                          l.integer("code_bakhsh") == department && l.money("r_bes") == paid;
        if (!same) {
            const Money before = line ? line->money("r_bes") : Money();
            l.set("code_bimar", s.integer("code_bimar"));
            l.set("code_pezeshk", s.integer("code_pezeshk"));
            l.set("tarikh", s.text("tarikh"));
            l.set("code_bakhsh", department);
            l.setMoney("r_bes", paid);
            const QDateTime now = Clock::now();
            if (line) {
                // The money was taken when the line was first written; an edit is stamped as one.
                l.set("code_user_edit", state.Program_Code_User);
                l.set("edit_time", now);
                update(db, l, [&] {
                    if (paid < before) auditPaid(db, state, code_noskheh, text, before, paid, auditSystem);
                });
            } else {
                l.set("insert_time", now);
                l.set("sandogh_time", now);
                l.set("code_user_insert", state.Program_Code_User);
                l.set("code_sandogh", state.Program_Code_User);
                l.set("code_shift", state.Program_Code_Shift);
                insert(db, l);
                db.exec("UPDATE noskhehha SET code_morajeh_pardakht = ? WHERE code_noskheh = ?", {l.code(), code_noskheh});
            }
        }
    }
    balancesOf(db, {s.integer("code_bimar"), linePatient, later.integer("p"), formerPatient});
}

QString sheetPaymentPaidExpression(const QString& sheetAlias) {
    return QStringLiteral("COALESCE((SELECT SUM(pl.r_bes) FROM morajeat pl WHERE %1), 0)")
        .arg(records::sheet::paymentLineOf(QStringLiteral("pl"), sheetAlias));
}

bool isSheetPayment(Database& db, qint64 code_morajeh) {
    if (code_morajeh <= 0) return false;
    return db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_morajeh_pardakht = ?", {code_morajeh}).toLongLong() > 0 ||
           db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_morajeh = ? AND " +
                         QString::fromLatin1(records::sheet::kPaymentOf) + " <> 0",
                     {code_morajeh}).toLongLong() > 0;
}

QString notSheetPaymentCondition() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM noskhehha sp WHERE sp.code_morajeh_pardakht = m.code_morajeh) AND"
                          " COALESCE(m.%1, 0) = 0")
        .arg(QString::fromLatin1(records::sheet::kPaymentOf));
}

qint64 removeSheetPayment(Database& db, qint64 code_noskheh) {
    const qint64 linked =
        db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    // The refunds and later payments go with the sheet's payment.
    const QString paymentOf = QString::fromLatin1(records::sheet::kPaymentOf);
    qint64 patient = code_noskheh != 0 ? db.scalar("SELECT MAX(code_bimar) FROM morajeat WHERE " + paymentOf + " = ? AND " + paymentOf + " <> 0",
                                                   {code_noskheh}).toLongLong()
                                       : 0;
    if (code_noskheh != 0) db.exec("DELETE FROM morajeat WHERE " + paymentOf + " = ? AND " + paymentOf + " <> 0", {code_noskheh});
    if (linked <= 0) return patient;
    patient = db.scalar("SELECT code_bimar FROM morajeat WHERE code_morajeh = ?", {linked}).toLongLong();
    db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
    db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    return patient;
}

}  // namespace clinic::reception::visit
