#include "insurance/ceilings/CeilingPeriods.h"
#include "core/text/Digits.h"
#include "core/date/DateText.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "insurance/ceilings/Ceiling.h"
#include "insurance/ceilings/CeilingTexts.h"

namespace clinic::insurance::ceilings {

namespace {

const QString listSql = QStringLiteral(
    "SELECT p.code_bb, p.code_bimeh, p.code_bimar, p.tarikh_shoro, p.tarikh_payan, p.saghf_bimeh, "
    "p.saghf_khanevadeh, p.row_version, i.name_bimeh, COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'') AS name_bimar "
    "FROM bimeh_bimar p LEFT JOIN bimeha i ON i.code_bimeh=p.code_bimeh "
    "LEFT JOIN bimaran b ON b.code_bimar=p.code_bimar ");

// The dates in the digits the columns keep; their form is still checked.
PeriodValues folded(PeriodValues v) {
    v.tarikh_shoro = toLatinDigits(v.tarikh_shoro).trimmed();
    v.tarikh_payan = toLatinDigits(v.tarikh_payan).trimmed();
    return v;
}

QString refusalOf(Database& db, const PeriodValues& v, qint64 self) {
    // A temporary patient (a negative code) may have a ceiling period too; 0 is no patient.
    if (v.code_bimeh <= 0 || v.code_bimar == 0) return msg::NoInsurerOrPatient;
    if (!date::isValid(v.tarikh_shoro) || !date::isValid(v.tarikh_payan)) return msg::BadDates;
    if (v.tarikh_shoro > v.tarikh_payan) return msg::StartAfterEnd;
    if (v.saghf_bimeh.isNegative()) return msg::NegativeCeiling;
    const int others = db.scalar("SELECT count(*) FROM bimeh_bimar WHERE code_bimar=? AND code_bimeh=? AND code_bb<>? "
                                 "AND tarikh_shoro<=? AND tarikh_payan>=?",
                                 {v.code_bimar, v.code_bimeh, self, v.tarikh_payan, v.tarikh_shoro}).toInt();
    return others > 0 ? msg::Overlap : QString();
}

QVariantList valuesOf(const PeriodValues& v) {
    return {v.code_bimeh, v.code_bimar, v.tarikh_shoro, v.tarikh_payan, v.saghf_bimeh.toVariant(),
            v.saghf_khanevadeh ? 1 : 0};
}

bool periodExists(Database& db, qint64 code_bb) {
    return db.first("SELECT code_bb FROM bimeh_bimar WHERE code_bb=?", {code_bb}).has("code_bb");
}

// Two workstations entering periods of one patient at once: the patient's row is locked
// first, so the overlap check of one sees the other's period (PostgreSQL reads committed
// rows only; SQLite's write lock already holds the file).
void lockPatient(Database& db, qint64 code_bimar) {
    rowversion::lock(db, {"bimaran", "code_bimar", code_bimar, std::nullopt}, rowversion::LockMode::Write);
}

}  // namespace

Change addPeriod(Database& db, const AppState& state, const PeriodValues& typed) {
    const PeriodValues v = folded(typed);
    if (!state.right("ab_insert_noskheh")) return {msg::NoRight};
    Transaction tx(db);
    lockPatient(db, v.code_bimar);
    if (const QString why = refusalOf(db, v, 0); !why.isEmpty()) return {why};
    const qint64 code = db.insertReturningId(
        "INSERT INTO bimeh_bimar (code_bimeh, code_bimar, tarikh_shoro, tarikh_payan, saghf_bimeh, saghf_khanevadeh) "
        "VALUES (?,?,?,?,?,?)", valuesOf(v), "code_bb");
    tx.commit();
    return {{}, code};
}

Change editPeriod(Database& db, const AppState& state, qint64 code_bb, qint64 asRead, const PeriodValues& typed) {
    const PeriodValues v = folded(typed);
    if (!state.right("ab_edit_noskheh")) return {msg::NoRight};
    Transaction tx(db);
    lockPatient(db, v.code_bimar);
    if (!periodExists(db, code_bb)) return {msg::NoSuchPeriod};
    if (const QString why = refusalOf(db, v, code_bb); !why.isEmpty()) return {why};
    static const QStringList columns = {"code_bimeh", "code_bimar", "tarikh_shoro", "tarikh_payan", "saghf_bimeh",
                                        "saghf_khanevadeh"};
    const QVariantList values = valuesOf(v);
    rowversion::Edit e;
    e.row = {"bimeh_bimar", "code_bb", code_bb, asRead};
    for (int i = 0; i < columns.size(); ++i) e.changes.push_back({columns[i], values[i]});
    try {
        rowversion::update(db, e);
    } catch (const StaleRowError&) {
        return {rowversion::staleMessage()};
    }
    tx.commit();
    return {{}, code_bb};
}

Change deletePeriod(Database& db, const AppState& state, qint64 code_bb, qint64 asRead, const ShownPayments& payments) {
    if (!state.right("ab_del_noskheh")) return {msg::NoRight};
    Transaction tx(db);
    // The period is locked first: a payment being added to it at another workstation holds it
    // until written, so it is either among the payments compared below or waits and then
    // finds the period gone. A period changed, or whose payments changed, since it was shown
    // is not deleted: the other workstation's payment would go with it unseen.
    const auto now = rowversion::lock(db, {"bimeh_bimar", "code_bb", code_bb, std::nullopt});
    if (!now || *now != asRead || shownPayments(db, code_bb) != payments) return {rowversion::staleMessage()};
    db.exec("DELETE FROM bimeh_bimar_pardakhti WHERE code_bb=?", {code_bb});
    db.exec("DELETE FROM bimeh_bimar WHERE code_bb=?", {code_bb});
    tx.commit();
    return {{}, code_bb};
}

Change addPayment(Database& db, const AppState& state, qint64 code_bb, const QString& tarikh, Money amount) {
    if (!state.right("ab_insert_noskheh")) return {msg::NoRight};
    if (!date::isValid(tarikh)) return {msg::BadPaymentDate};
    Transaction tx(db);
    // Held until the payment is written, so the period cannot be deleted in between.
    if (!rowversion::lockReferenced(db, "bimeh_bimar", "code_bb", code_bb)) return {msg::NoSuchPeriod};
    const qint64 id = db.insertReturningId(
        "INSERT INTO bimeh_bimar_pardakhti (code_bb, pardakhti_bimeh, pardakhti_tarikh) VALUES (?,?,?)",
        {code_bb, amount.toVariant(), tarikh}, "id");
    tx.commit();
    return {{}, id};
}

Change editPayment(Database& db, const AppState& state, qint64 id, qint64 asRead, const QString& tarikh, Money amount) {
    if (!state.right("ab_edit_noskheh")) return {msg::NoRight};
    if (!date::isValid(tarikh)) return {msg::BadPaymentDate};
    rowversion::Edit e;
    e.row = {"bimeh_bimar_pardakhti", "id", id, asRead};
    e.changes = {{"pardakhti_bimeh", amount.toVariant()}, {"pardakhti_tarikh", tarikh}};
    try {
        rowversion::update(db, e);
    } catch (const StaleRowError&) {
        return {rowversion::staleMessage()};
    }
    return {{}, id};
}

Change deletePayment(Database& db, const AppState& state, qint64 id, qint64 asRead) {
    if (!state.right("ab_del_noskheh")) return {msg::NoRight};
    try {
        if (rowversion::remove(db, {"bimeh_bimar_pardakhti", "id", id, asRead}) != rowversion::DeleteResult::Deleted)
            return {rowversion::staleMessage()};
    } catch (const StaleRowError&) {
        return {rowversion::staleMessage()};
    }
    return {{}, id};
}

ShownPayments shownPayments(const Rows& payments) {
    ShownPayments out;
    for (const Row& r : payments) out.emplace(r.integer("id"), r.integer(rowversion::Column));
    return out;
}

ShownPayments shownPayments(Database& db, qint64 code_bb) { return shownPayments(paymentsOf(db, code_bb)); }

Rows periodsFor(Database& db, qint64 patient, bool* found) {
    if (found) *found = true;
    if (patient == 0) return db.rows(listSql + "ORDER BY p.code_bb DESC LIMIT 10");
    const auto periodsOf = [&](qint64 who) {
        return db.rows(listSql + "WHERE p.code_bimar=? ORDER BY p.tarikh_shoro, p.code_bb", {who});
    };
    Rows rows = periodsOf(patient);
    if (rows.empty()) {
        const qint64 head = familyHead(db, patient);
        if (head != 0) rows = periodsOf(head);
    }
    if (found) *found = !rows.empty();
    return rows;
}

Rows paymentsOf(Database& db, qint64 code_bb) {
    return db.rows("SELECT id, code_bb, pardakhti_bimeh, pardakhti_tarikh, row_version FROM bimeh_bimar_pardakhti "
                   "WHERE code_bb=? ORDER BY pardakhti_tarikh, id", {code_bb});
}

}  // namespace clinic::insurance::ceilings
