#include "warehouse/pharmacy/SheetPayment.h"
#include "warehouse/pharmacy/PharmacySheets.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/SheetPaymentLine.h"
#include "reception/visit/VisitStore.h"
#include <set>

namespace clinic::warehouse::pharmacy {

QString paymentText() { return QStringLiteral(" پرداخت داروخانه "); }

qint64 paymentLine(Database& db, qint64 code_noskheh) {
    return db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
}

namespace {

void balancesOf(Database& db, std::initializer_list<qint64> patients) {
    std::set<qint64> done;
    // A sheet without a patient moves no one's balance (code 0 gathers every walk-in line).
    for (qint64 p : patients)
        if (p > 0 && done.insert(p).second) reception::balance::linesChanged(db, p);
}

reception::visit::VisitLine newPaymentLine(Database& db) {
    reception::visit::VisitLine l;
    const bool up = settingFlag(db, "settinga", "auto_code_morajeh", true);
    l.set("code_morajeh", up ? New_Code_Morajeh_Max(db) : New_Code_Morajeh_Min(db));
    for (const QString& c : reception::visit::moneyColumns()) l.setMoney(c, Money());
    l.set("code_darman", 0);
    l.set("tedad_darman", 1);
    l.set("sharh_darman", paymentText());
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

void syncPayment(Database& db, const AppState& state, qint64 code_noskheh, qint64 formerPatient) {
    const Row s = db.first("SELECT code_bimar, code_pezeshk, tarikh, r_bes, code_morajeh_pardakht FROM noskhehha"
                           " WHERE code_noskheh = ?",
                           {code_noskheh});
    if (s.isEmpty()) return;
    const Money paid = Money::fromVariant(s.value("r_bes"));
    const qint64 linked = s.integer("code_morajeh_pardakht");
    std::optional<reception::visit::VisitLine> line = linked > 0 ? reception::visit::load(db, linked) : std::nullopt;
    const qint64 linePatient = line ? line->integer("code_bimar") : 0;
    if (paid == Money()) {
        if (line) db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
        if (linked != 0) db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    } else {
        // A line removed at another desk is written again: the sheet says the money was taken.
        reception::visit::VisitLine l = line ? *line : newPaymentLine(db);
        const qint64 department = loadSettings(db).lineDepartment();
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
                reception::visit::update(db, l);
            } else {
                reception::visit::insert(db, l);
                db.exec("UPDATE noskhehha SET code_morajeh_pardakht = ? WHERE code_noskheh = ?",
                        {l.code(), code_noskheh});
            }
        }
    }
    balancesOf(db, {s.integer("code_bimar"), linePatient, formerPatient});
}

qint64 removePayment(Database& db, qint64 code_noskheh) { return reception::visit::removeSheetPayment(db, code_noskheh); }

}  // namespace clinic::warehouse::pharmacy
