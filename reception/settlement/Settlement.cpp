/*
 * Reads a patient's visit lines into three lists and settles one unpaid line by adding a payment
 * line for it. Whether a line counts as settled is decided by the link, not by its r_bed_tas mark:
 * another line must point at it through cm_linke_sandogh. The link written near the end of a
 * settlement is therefore what moves the line from one list to the other on the next load.
 * Settling runs in one transaction, and its early returns leave before the commit.
 */
#include "reception/settlement/Settlement.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::settlement {

namespace {

// Lines that are neither paid nor payment lines; `linked` picks those some line settles.
QString listSql(bool linked) {
    // Both lists share this filter and differ only in the NOT before EXISTS, so a line cannot be
    // in both. A line with an amount in r_bes, or with a link of its own, is in neither and shows
    // only in the full list. The left joins keep a line whose codes have no row in the joined
    // tables.
    return QStringLiteral(
               "SELECT m.code_morajeh, m.tarikh, m.r_bed, m.r_bes, m.r_bed_tas, d.name_darman, b.name_bakhsh,"
               " p.name_pezeshk FROM morajeat m"
               " LEFT JOIN darmanha d ON d.code_darman=m.code_darman"
               " LEFT JOIN bakhshha b ON b.code_bakhsh=m.code_bakhsh"
               " LEFT JOIN pezeshkan p ON p.code_pezeshk=m.code_pezeshk"
               " WHERE m.code_bimar=? AND m.cm_linke_sandogh=0 AND m.r_bes=0 AND ") +
           (linked ? "" : "NOT ") +
           QStringLiteral("EXISTS (SELECT 1 FROM morajeat m2 WHERE m2.cm_linke_sandogh=m.code_morajeh)"
                          " ORDER BY m.tarikh, m.code_morajeh");
}

// Columns are read by name, so a statement passed here must return these eight names and take the
// patient's code as its single parameter.
std::vector<SettlementLine> lines(Database& db, const QString& sql, qint64 code_bimar) {
    std::vector<SettlementLine> out;
    for (const Row& r : db.rows(sql, {code_bimar})) {
        SettlementLine l;
        l.code_morajeh = r.integer("code_morajeh");
        l.tarikh = r.text("tarikh");
        l.name_darman = r.text("name_darman");
        l.name_bakhsh = r.text("name_bakhsh");
        l.name_pezeshk = r.text("name_pezeshk");
        l.r_bed = Money::fromVariant(r.value("r_bed"));
        l.r_bes = Money::fromVariant(r.value("r_bes"));
        l.r_bed_tas = r.flag("r_bed_tas");
        out.push_back(l);
    }
    return out;
}

}  // namespace

SettlementLists Load_Tasvieh_Bimar(Database& db, qint64 code_bimar) {
    SettlementLists s;
    s.settled = lines(db, listSql(true), code_bimar);
    s.unsettled = lines(db, listSql(false), code_bimar);
    s.all = lines(db,
                  "SELECT m.code_morajeh, m.tarikh, m.r_bed, m.r_bes, m.r_bed_tas, d.name_darman, b.name_bakhsh,"
                  " p.name_pezeshk FROM morajeat m"
                  " LEFT JOIN darmanha d ON d.code_darman=m.code_darman"
                  " LEFT JOIN bakhshha b ON b.code_bakhsh=m.code_bakhsh"
                  " LEFT JOIN pezeshkan p ON p.code_pezeshk=m.code_pezeshk"
                  " WHERE m.code_bimar=? ORDER BY m.tarikh, m.code_morajeh",
                  code_bimar);
    // The name is looked up only when there are lines; a patient without any gets a caption of
    // just the two blanks.
    const QString name = s.all.empty() ? QString() : records::Name_Kamel_Bimar_With_Code(db, code_bimar);
    s.caption = (s.all.empty() ? QString() : QString::number(code_bimar)) + "  " + name;
    return s;
}

bool Tasvieh_Morajeh(Database& db, const AppState& state, qint64 code_morajeh) {
    Transaction tx(db);
    // The line is loaded before the lock because it tells which patient's row has to be locked.
    const auto u = reception::visit::load(db, code_morajeh);
    if (!u) return false;
    const qint64 patient = u->integer("code_bimar");
    rowversion::lock(db, {"bimaran", "code_bimar", patient, std::nullopt}, rowversion::LockMode::Write);
    // Still unsettled now that the patient is ours: two desks settling one line add one payment.
    const bool open = db.scalar("SELECT COUNT(*) FROM morajeat m WHERE m.code_morajeh=? AND m.cm_linke_sandogh=0"
                                " AND m.r_bes=0 AND NOT EXISTS (SELECT 1 FROM morajeat m2"
                                " WHERE m2.cm_linke_sandogh=m.code_morajeh)",
                                {code_morajeh})
                          .toLongLong() == 1;
    if (!open) return false;
    db.exec("UPDATE morajeat SET r_bed_tas=1, row_version=row_version+1 WHERE code_morajeh=?", {code_morajeh});

    reception::visit::VisitLine p;
    p.set("code_morajeh", records::New_Code_Morajeh_Max(db));
    for (const char* c : {"code_bimar", "code_bakhsh", "code_pezeshk"}) p.set(c, u->value(c));
    p.set("code_darman", settingText(db, "settinga", "code_darman_daryaft_sandogh").toLongLong());
    for (const char* c : {"code_bimeh", "code_dastyar", "code_yaraneh", "code_mokammel"}) p.set(c, 1);
    p.set("tarikh", state.Program_Tarikh);
    p.set("tedad_darman", 1);
    for (const QString& c : reception::visit::moneyColumns()) p.setMoney(c, Money());
    // Must follow the loop above, which zeroes the money columns. A line with r_bed 200000 gets a
    // payment line with r_bes 200000.
    p.setMoney("r_bes", u->money("r_bed"));
    p.set("code_pay", 1);   // cash
    for (const char* c : {"code_noskheh", "ID_Anbar_Hdr", "code_labratvar", "code_sabt_daem_darman", "code_moaref"})
        p.set(c, 0);
    p.set("code_user_insert", state.Program_Code_User);
    p.set("code_shobeh", state.Program_code_shobeh);
    p.set("code_shift", state.Program_Code_Shift);
    p.set("insert_time", Clock::now());
    for (const char* c : {"Not_Finished", "Kar_Bargashti", "Kar_Erjaei", "Kar_khob", "Kar_Bad", "Not_bimeh", "r_bimeh_tas",
                          "r_bed_tas", "adam_mohasebe_dar_karkerd", "elate_bimari", "elate_hadese", "esterdad"})
        p.set(c, 0);
    reception::visit::insert(db, p);
    db.exec("UPDATE morajeat SET cm_linke_sandogh=? WHERE code_morajeh=?", {code_morajeh, p.code()});
    // Called before the commit, so what it writes through db stands or falls with the payment.
    reception::balance::linesChanged(db, patient);
    tx.commit();
    return true;
}

}  // namespace clinic::reception::settlement
