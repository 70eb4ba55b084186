#include "reception/visit/SheetPaymentLine.h"
#include "core/lookup/Lookups.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitStore.h"
#include "records/lookup/RecordLookups.h"
#include <set>

namespace clinic::reception::visit {

namespace {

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

void syncSheetPayment(Database& db, const AppState& state, qint64 code_noskheh, const QString& text,
                      qint64 department, qint64 formerPatient) {
    const Row s = db.first("SELECT code_bimar, code_pezeshk, tarikh, r_bes, code_morajeh_pardakht FROM noskhehha"
                           " WHERE code_noskheh = ?",
                           {code_noskheh});
    if (s.isEmpty()) return;
    const Money paid = Money::fromVariant(s.value("r_bes"));
    const qint64 linked = s.integer("code_morajeh_pardakht");
    std::optional<VisitLine> line = linked > 0 ? load(db, linked) : std::nullopt;
    const qint64 linePatient = line ? line->integer("code_bimar") : 0;
    if (paid == Money()) {
        if (line) db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
        if (linked != 0) db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    } else {
        // A line removed at another desk is written again: the sheet says the money was taken.
        VisitLine l = line ? *line : newPaymentLine(db, text);
        const bool same = line && l.integer("code_bimar") == s.integer("code_bimar") &&
                          l.integer("code_pezeshk") == s.integer("code_pezeshk") && l.text("tarikh") == s.text("tarikh") &&
                          l.integer("code_bakhsh") == department && l.money("r_bes") == paid;
        if (!same) {
            l.set("code_bimar", s.integer("code_bimar"));
            l.set("code_pezeshk", s.integer("code_pezeshk"));
            l.set("tarikh", s.text("tarikh"));
            l.set("code_bakhsh", department);
            l.setMoney("r_bes", paid);
            const QDateTime now = Clock::now();
            l.set("insert_time", now);
            l.set("sandogh_time", now);
            l.set("code_user_insert", state.Program_Code_User);
            l.set("code_sandogh", state.Program_Code_User);
            l.set("code_shift", state.Program_Code_Shift);
            if (line) {
                update(db, l);
            } else {
                insert(db, l);
                db.exec("UPDATE noskhehha SET code_morajeh_pardakht = ? WHERE code_noskheh = ?", {l.code(), code_noskheh});
            }
        }
    }
    balancesOf(db, {s.integer("code_bimar"), linePatient, formerPatient});
}

QString sheetPaymentPaidExpression(const QString& sheetAlias) {
    return QStringLiteral("COALESCE((SELECT pl.r_bes FROM morajeat pl WHERE pl.code_morajeh = %1.code_morajeh_pardakht"
                          " AND %1.code_morajeh_pardakht > 0), 0)")
        .arg(sheetAlias);
}

bool isSheetPayment(Database& db, qint64 code_morajeh) {
    if (code_morajeh <= 0) return false;
    return db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_morajeh_pardakht = ?", {code_morajeh}).toLongLong() > 0;
}

QString notSheetPaymentCondition() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM noskhehha sp WHERE sp.code_morajeh_pardakht = m.code_morajeh)");
}

qint64 removeSheetPayment(Database& db, qint64 code_noskheh) {
    const qint64 linked =
        db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    if (linked <= 0) return 0;
    const qint64 patient = db.scalar("SELECT code_bimar FROM morajeat WHERE code_morajeh = ?", {linked}).toLongLong();
    db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
    db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    return patient;
}

}  // namespace clinic::reception::visit
