#include "patients/fiscal_year/NewFiscalYear.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

#include <vector>

namespace clinic::patients {

namespace {

struct Opening {
    qint64 code = 0;
    Money balance;
    QString tarikh;
    QString tozihat;
};

// Opening rows per statement: few round trips, well inside both engines' limit of values.
constexpr int Batch = 200;

QString yearOf(const QString& tarikh) { return tarikh.left(4); }

// Each patient's balance over the closed rows, summed in ten-thousandths so that it is
// exact on both engines, with the date of the last closed row and the patient's remark.
std::vector<Opening> closedBalances(Database& db, const QString& programTarikh) {
    const Rows rows = db.rows(
        "SELECT g.code_bimar, CAST(g.bal AS VARCHAR(40)) AS bal, g.last_tarikh, b.tozihat"
        " FROM (SELECT m.code_bimar,"
        " SUM(CAST(ROUND(m.r_bed * 10000) AS BIGINT) - CAST(ROUND(m.r_bes * 10000) AS BIGINT)) AS bal,"
        " MAX(m.tarikh) AS last_tarikh"
        " FROM morajeat m WHERE m.tarikh <> ? AND m.code_bimar IS NOT NULL GROUP BY m.code_bimar) g"
        " LEFT JOIN bimaran b ON b.code_bimar = g.code_bimar ORDER BY g.code_bimar",
        {programTarikh});
    std::vector<Opening> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        Opening o;
        o.code = r.integer("code_bimar");
        o.balance = Money::fromUnits(r.value("bal").toString().toLongLong());
        o.tarikh = r.value("last_tarikh").toString();
        o.tozihat = r.value("tozihat").toString();
        out.push_back(std::move(o));
    }
    return out;
}

void writeOpenings(Database& db, const AppState& state, const std::vector<Opening>& rows) {
    if (rows.empty()) return;
    const bool pg = db.engine() == Engine::Postgres;
    const QString stamp = pg ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    const QString one = "(?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, CAST(? AS NUMERIC(19,4)), CAST(? AS NUMERIC(19,4)),"
                        " CAST(? AS NUMERIC(19,4)), 1, CAST(? AS VARCHAR(10)), CAST(? AS INTEGER), ?, " + stamp +
                        ", ?, CAST(? AS VARCHAR(4000)), CAST(? AS VARCHAR(250)))";
    const QString head =
        "INSERT INTO morajeat (code_morajeh, row_version, code_bimar, code_pezeshk, code_darman, code_bimeh,"
        " code_bakhsh, code_yaraneh, code_mokammel, tedad_darman, code_pay, code_noskheh, code_labratvar,"
        " code_moaref, r_azad, r_bed, r_bes, code_sabt_daem_darman, tarikh, code_mah, code_shift, insert_time,"
        " code_user_insert, tozihat, sharh_darman) VALUES ";
    // The codes follow on from the one allocator; its lock holds until the transaction ends.
    qint64 code = records::New_Code_Morajeh_Max(db);
    const QDateTime now = Clock::now();
    for (size_t at = 0; at < rows.size(); at += Batch) {
        const size_t end = std::min(rows.size(), at + Batch);
        QStringList values;
        QVariantList v;
        for (size_t i = at; i < end; ++i) {
            const Opening& o = rows[i];
            const Money bed = o.balance > Money() ? o.balance : Money();
            const Money bes = o.balance < Money() ? -o.balance : Money();
            values << one;
            v << code++ << o.code << bed.toVariant() << bed.toVariant() << bes.toVariant() << o.tarikh
              << records::visit::monthValue(o.tarikh) << state.Program_Code_Shift << now << state.Program_Code_User << o.tozihat
              << openingDescription(o.balance, state.Program_Tarikh);
        }
        db.execute(head + values.join(','), v);
    }
}

// Removes every closed line and returns how many went. Nearly all lines go, so the few that
// stay (the working date's) are set aside, the table is emptied at once (SQLite's whole-table
// delete, PostgreSQL's TRUNCATE; both inside the transaction) and they are put back: deleting
// millions of lines one index entry at a time takes many minutes.
int removeClosed(Database& db, const QString& programTarikh) {
    const qint64 total = db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong();
    db.exec("CREATE TEMP TABLE fiscal_year_keep AS SELECT * FROM morajeat WHERE 1 = 0");
    const qint64 kept = db.execute("INSERT INTO fiscal_year_keep SELECT * FROM morajeat WHERE tarikh = ? OR tarikh IS NULL",
                                   {programTarikh});
    db.exec(db.engine() == Engine::Postgres ? "TRUNCATE morajeat" : "DELETE FROM morajeat");
    db.exec("INSERT INTO morajeat SELECT * FROM fiscal_year_keep");
    db.exec("DROP TABLE fiscal_year_keep");
    return int(total - kept);
}

}  // namespace

QString openingDescription(const Money& balance, const QString& programTarikh) {
    return "[" + balance.toPlainText() + "]" + QStringLiteral("مانده از") + "[" + programTarikh + "]" +
           QStringLiteral("به قبل");
}

QString fiscalYearMadeThisYear(Database& db, const AppState& state) {
    const QString year = yearOf(state.Program_Tarikh);
    const Row r = db.first(
        "SELECT t.transaction_tarikh, t.code_user, u.name_user FROM transaction_log t"
        " LEFT JOIN users u ON u.code_user = t.code_user"
        " WHERE t.babat_sabt = ? AND t.transaction_error = 0 AND t.transaction_tarikh BETWEEN ? AND ?"
        " ORDER BY t.id DESC",
        {FiscalYearKind, year + "/00/00", year + "/99/99"});
    if (r.isEmpty()) return {};
    QString user = r.value("name_user").toString().trimmed();
    if (user.isEmpty()) user = r.value("code_user").toString();
    return QStringLiteral(" سال مالي جديد در تاريخ ") + r.value("transaction_tarikh").toString() +
           QStringLiteral(" توسط كاربر ") + user + QStringLiteral(" ايجاد شده است و تكرار آن در اين سال ممكن نيست ");
}

FiscalYearOutcome makeNewFiscalYear(Database& db, const AppState& state) {
    FiscalYearOutcome out;
    Transaction tx(db);
    // One workstation at a time: a second one waits here and then finds the year made.
    dialect::lockKey(db, "transaction_log:" + QString::number(FiscalYearKind));
    out.refusal = fiscalYearMadeThisYear(db, state);
    if (!out.refusal.isEmpty()) return out;
    const std::vector<Opening> openings = closedBalances(db, state.Program_Tarikh);
    out.deleted = removeClosed(db, state.Program_Tarikh);
    writeOpenings(db, state, openings);
    out.written = int(openings.size());
    db.execute("INSERT INTO transaction_log (babat_sabt, transaction_tarikh, transaction_error, transaction_tedad,"
               " code_user) VALUES (?, ?, 0, ?, ?)",
               {FiscalYearKind, state.Program_Tarikh, out.written, state.Program_Code_User});
    tx.commit();
    return out;
}

}  // namespace clinic::patients
