#include "reception/balance/BalanceCopies.h"
#include "accounts/balance/PatientBalance.h"
#include "reception/balance/RunningBalance.h"

namespace clinic::reception::balance {

Money Bedehi_Bimar(Database& db, qint64 codeBimar) { return accounts::mandehBimar(db, codeBimar); }

Money Sum_R_Bed_Bimar(Database& db, qint64 codeBimar) { return accounts::patientSums(db, codeBimar).bed; }

Money Sum_R_Bes_Bimar(Database& db, qint64 codeBimar) { return accounts::patientSums(db, codeBimar).bes; }

QString Last_Tarikh_Bimar(Database& db, qint64 codeBimar) {
    return db.scalar("SELECT MAX(tarikh) FROM morajeat WHERE code_bimar=?", {codeBimar}).toString();
}

QString Last_Tozihat_Morajeh(Database& db, qint64 codeBimar) {
    return db.scalar("SELECT tozihat FROM morajeat WHERE code_bimar=? ORDER BY code_morajeh DESC LIMIT 1",
                     {codeBimar}).toString();
}

Money Ghabel_Pardakht_Bimar_Roz(Database& db, qint64 codeBimar, const QString& tarikh) {
    return Money::fromVariant(db.scalar("SELECT SUM(r_bed) FROM morajeat WHERE code_bimar=? AND tarikh=?",
                                        {codeBimar, tarikh}));
}

qint64 Darsad_Pezeshk(Database& db, qint64 codePezeshk) {
    const Rows r = db.rows("SELECT darsad FROM pezeshkan WHERE code_pezeshk=?", {codePezeshk});
    return r.size() == 1 ? r.front().integer("darsad") : 0;
}

namespace {
// The copies are computed and written by one statement, from the sums as they are when it
// runs. On PostgreSQL the patient's row is locked first: a statement waiting for another
// desk's copy keeps the sums it read before that desk committed, so the sums are read only
// once the lock is held and every change of the patient's lines before it has committed.
// (SQLite: the write transaction already keeps every other desk out.)
void lockPatient(Database& db, qint64 codeBimar) {
    if (db.engine() == Engine::Postgres)
        db.rows("SELECT code_bimar FROM bimaran WHERE code_bimar=? FOR UPDATE", {codeBimar});
}

// The copies hold the accounts' balance rule: the lines, a whole pharmacy sheet for its lines.
QString sums() {
    return " FROM (SELECT COALESCE(SUM(r_bed),0) AS bed, COALESCE(SUM(r_bes),0) AS bes, MAX(tarikh) AS last FROM " +
           accounts::balanceRows(" AND m.code_bimar=?") + " b) s WHERE bimaran.code_bimar=?";
}
}  // namespace

void Update_Bedehi_Bimar(Database& db, qint64 codeBimar) {
    lockPatient(db, codeBimar);
    db.exec(QStringLiteral("UPDATE bimaran SET bedehi=s.bed - s.bes, s_r_bed=s.bed, s_r_bes=s.bes, Last_Tarikh=s.last") +
                sums(),
            {codeBimar, codeBimar, codeBimar});
}

void Update_Bedehi_Bimar_Gozaresh(Database& db, qint64 codeBimar) {
    lockPatient(db, codeBimar);
    db.exec(QStringLiteral("UPDATE bimaran SET bedehi=s.bed - s.bes, s_r_bed=s.bed, s_r_bes=s.bes") + sums(),
            {codeBimar, codeBimar, codeBimar});
}

void linesChanged(Database& db, qint64 codeBimar) {
    Update_Bedehi_Bimar(db, codeBimar);
    writeRunningBalances(db, codeBimar);
}

int refreshAllBalanceCopies(Database& db) {
    return db.execute("UPDATE bimaran SET bedehi=s.bed - s.bes, s_r_bed=s.bed, s_r_bes=s.bes, Last_Tarikh=s.last"
                      " FROM (SELECT b.code_bimar, COALESCE(SUM(m.r_bed),0) AS bed, COALESCE(SUM(m.r_bes),0) AS bes,"
                      " MAX(m.tarikh) AS last FROM bimaran b LEFT JOIN " + accounts::balanceRows() +
                      " m ON m.code_bimar=b.code_bimar GROUP BY b.code_bimar) s WHERE bimaran.code_bimar=s.code_bimar");
}

void update_bedehi_roz_bimaran(Database& db, const QString& tarikh) {
    db.exec("UPDATE bimaran SET bedehi=s.kol, bedehi_roz=s.kol - s.ghabl"
            " FROM (SELECT m.code_bimar, COALESCE(SUM(m.r_bed - m.r_bes),0) AS kol,"
            " COALESCE(SUM(CASE WHEN m.tarikh<? THEN m.r_bed - m.r_bes ELSE 0 END),0) AS ghabl FROM " +
                accounts::balanceRows(" AND m.code_bimar IN (SELECT code_bimar FROM morajeat WHERE tarikh>=?)") +
                " m GROUP BY m.code_bimar) s WHERE bimaran.code_bimar=s.code_bimar",
            {tarikh, tarikh, tarikh});
}

}  // namespace clinic::reception::balance
