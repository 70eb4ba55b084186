// The accounts back office on ten years of a busy centre: two million ledger rows of two
// thousand parties (one supplier with 20,000 rows), half a million cash-book rows, and the
// reception's ten million visit lines (filled by the reception benchmark's loader). Measures
// what the bookkeeper waits for: a party's statement, a month's ledger search with its
// totals, a year's trial balance, the cash desk's work summaries of a day and of a month,
// a month's debtor list with brought-forward balances, a month's cash book, and the
// Peyvast voucher of a month (about 80,000 visit lines).
#ifdef CLINIC_HAS_accounts
#ifdef CLINIC_HAS_reception
#include "accounts/cashbook/CashBookList.h"
#include "accounts/ledger_report/LedgerReport.h"
#include "accounts/statements/DebtorLists.h"
#include "accounts/statements/PartyStatement.h"
#include "accounts/statements_ui/TF_List_Hesab_Moshtari.h"
#include "accounts/ledger_report_ui/TF_Karkerd_Hesab.h"
#include "accounts/summaries/WorkSummary.h"
#include "accounts/vouchers/VoucherTargets.h"
#include "bench/BareReplay.h"
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "bench/HandSql.h"
#include "bench/ReceptionData.h"
#include "core/settings/SettingsReaders.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kLedgerRows = 2000000;
constexpr qint64 kCashBookRows = 500000;
constexpr int kParties = 2000;
const QString kHeavyParty = QStringLiteral("7");   // every 100th ledger row: 20,000 rows
const QString kDay = QStringLiteral("1402/05/10");
const QString kMonthFrom = QStringLiteral("1402/05/01"), kMonthTo = QStringLiteral("1402/05/30");

void fillParties(Database& db) {
    if (db.scalar("SELECT COUNT(*) FROM moshtari").toLongLong() >= kParties) return;
    const bool pg = db.engine() == Engine::Postgres;
    Transaction tx(db);
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, daraje, foroshande_kala)"
            " SELECT i, 'طرف حساب ' || CAST(i AS VARCHAR(10)), CAST(i AS VARCHAR(10)), i % 3, 1 FROM (" +
                bench::sequence(pg) + ") s",
            {1, kParties});
    tx.commit();
}

// Row i: ten years in id order (about 550 rows a day), party 7 on every 100th row, the
// others spread over the two thousand; a debit or a credit with a heading and a payment kind.
void fillLedger(Database& db) {
    const qint64 have = db.scalar("SELECT COUNT(*) FROM hesab").toLongLong();
    if (have >= kLedgerRows) return;
    const bool pg = db.engine() == Engine::Postgres;
    std::fprintf(stderr, "filling %lld ledger rows ...\n", kLedgerRows - have);
    QElapsedTimer t;
    t.start();
    const QString d = "(CAST(i - 1 AS BIGINT) * 3600 / " + QString::number(kLedgerRows) + ")";
    const QString party = "CASE WHEN i % 100 = 0 THEN '" + kHeavyParty + "' ELSE CAST(1 + (i * 7919) % " +
                          QString::number(kParties) + " AS VARCHAR(10)) END";
    const QString amount = "(((i * 31) % 97 + 1) * 25000)";
    const QString sql =
        "INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sharh, code_pay, code_babat, code_babat_item,"
        " shomare_sanad, code_fac, sabte_auto, adam_namayesh_dar_tafkik_be_hesab, code_user_insert, insert_time,"
        " code_shift, row_version)"
        " SELECT " + bench::dayOf(pg, d) + ", 0, " + party + ","
        " CASE WHEN i % 2 = 0 THEN " + amount + " ELSE 0 END, CASE WHEN i % 2 = 1 THEN " + amount + " ELSE 0 END,"
        " 'سند نمونه', 1 + i % 5, 1 + i % 30, 1 + i % 90, i, 0, 0, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END,"
        " 1 + i % 12, " + (pg ? "CAST(? AS TIMESTAMP)" : "?") + ", 1 + i % 2, 0 FROM (" + bench::sequence(pg) + ") s";
    const qint64 chunk = 500000;
    for (qint64 from = have + 1; from <= kLedgerRows; from += chunk) {
        const qint64 to = std::min(kLedgerRows, from + chunk - 1);
        Transaction tx(db);
        db.exec(sql, {QDateTime(QDate(2020, 1, 1), QTime(10, 0)), from, to});
        tx.commit();
        std::fprintf(stderr, "  %lld rows, %lld s\n", to, t.elapsed() / 1000);
    }
    db.exec(pg ? "ANALYZE hesab" : "ANALYZE");
}

void fillCashBook(Database& db) {
    const qint64 have = db.scalar("SELECT COUNT(*) FROM hesab_sandogh").toLongLong();
    if (have >= kCashBookRows) return;
    const bool pg = db.engine() == Engine::Postgres;
    const QString d = "(CAST(i - 1 AS BIGINT) * 3600 / " + QString::number(kCashBookRows) + ")";
    const QString amount = "(((i * 17) % 53 + 1) * 10000)";
    Transaction tx(db);
    db.exec("INSERT INTO hesab_sandogh (tarikh, sharh, bed, bes, code_pay, code_babat, code_user, code_shift,"
            " code_sandogh, insert_time)"
            " SELECT " + bench::dayOf(pg, d) + ", 'دريافت و پرداخت', CASE WHEN i % 3 = 0 THEN " + amount +
                " ELSE 0 END, CASE WHEN i % 3 <> 0 THEN " + amount + " ELSE 0 END, 1 + i % 4, 1 + i % 30,"
                " 1 + i % 12, 1 + i % 2, 1, " + (pg ? "CAST(? AS TIMESTAMP)" : "?") + " FROM (" +
                bench::sequence(pg) + ") s",
            {QDateTime(QDate(2020, 1, 1), QTime(10, 0)), have + 1, kCashBookRows});
    tx.commit();
    db.exec(pg ? "ANALYZE hesab_sandogh" : "ANALYZE");
}

// The accounts a voucher needs on every doctor, service, insurer and payment kind of the
// reception's data, so that a build is written rather than refused.
void fillVoucherAccounts(Database& db) {
    Transaction tx(db);
    db.exec("UPDATE pezeshkan SET darsad_naghd=40, darsad_bimeh=30, code_kol='31', code_goroh='3',"
            " code_moein='611', code_tafzil=CAST(700 + code_pezeshk AS VARCHAR(10)), code_kol_2='32', code_goroh_2='3',"
            " code_moein_2='612', code_tafzil_2=CAST(800 + code_pezeshk AS VARCHAR(10))");
    db.exec("UPDATE darmanha SET code_tafzil=CAST(900 + code_darman AS VARCHAR(10))");
    for (int b = 1; b <= 5; ++b)
        if (db.scalar("SELECT COUNT(*) FROM bimeha WHERE code_bimeh=?", {b}).toInt() == 0)
            db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?)", {b, QStringLiteral("بيمه %1").arg(b)});
    db.exec("UPDATE bimeha SET code_kol='13', code_goroh='1', code_moein='131',"
            " code_tafzil=CAST(500 + code_bimeh AS VARCHAR(10)), code_tafzil_bimaran=CAST(600 + code_bimeh AS VARCHAR(10))");
    db.exec("UPDATE pay SET code_kol='11', code_goroh='1', code_moein='101', code_tafzil=CAST(200 + code_pay AS VARCHAR(10))");
    for (const char* kind : {"pezeshkan", "daramad"}) {
        setSetting(db, "settingc", QString("code_kol_") + kind, "41");
        setSetting(db, "settingc", QString("code_goroh_") + kind, "4");
        setSetting(db, "settingc", QString("code_moein_") + kind, "411");
        setSetting(db, "settingc", QString("code_tafzil_") + kind, "0");
    }
    tx.commit();
}

Database& accountsData() {
    static bool done = false;
    Database& db = bench::receptionData();
    if (!done) {
        fillParties(db);
        fillLedger(db);
        fillCashBook(db);
        fillVoucherAccounts(db);
        done = true;
    }
    return db;
}

void BM_AccountsPartyStatement(benchmark::State& s) {
    Database& db = accountsData();
    // What the statement window reads on opening: the party, the whole account's totals and
    // the first page of rows; the rest follows as the list is scrolled.
    bench::measure(s, db, "statement of a party with 20,000 rows", [&](size_t) {
        accounts::statements::StatementPages pages(db, kHeavyParty);
        const auto first = pages.next(clinic::accounts::TF_List_Hesab_Moshtari::PageSize);
        s.counters["rows"] = double(first.size());
    });
}

void BM_AccountsLedgerMonth(benchmark::State& s) {
    Database& db = accountsData();
    accounts::ledgerreport::Filter f;
    f.base.fromDate = kMonthFrom;
    f.base.toDate = kMonthTo;
    // What the window reads for a search: count and totals, then the first page of rows.
    bench::measure(s, db, "a month's ledger search with totals", [&](size_t) {
        const accounts::ledgerreport::Found found = accounts::ledgerreport::countAndTotals(db, f);
        RowPages pages = accounts::ledgerreport::searchPages(db, f);
        const Rows rows = pages.next(clinic::accounts::TF_Karkerd_Hesab::PageSize);
        s.counters["rows"] = double(found.count);
        benchmark::DoNotOptimize(rows.size());
    });
}

void BM_AccountsTrialBalance(benchmark::State& s) {
    Database& db = accountsData();
    accounts::ledgerreport::Filter f;
    f.base.fromDate = "1402/01/01";
    f.base.toDate = "1402/12/30";
    bench::measure(s, db, "a year's trial balance", [&](size_t) {
        const auto r = accounts::ledgerreport::summary(db, accounts::ledgerreport::Summary::TrialBalance, f, false);
        s.counters["accounts"] = double(r.lines.size());
    });
}

// By hand: the day's visit lines in one grouped pass (department, payment kind, sign), the
// day's ledger rows in one, the cash desk's services, the names, the messages and bookings.
void daySummaryByHand(bench::HandSql& hand, const QString& day) {
    size_t read = 0;
    const auto desk = hand.rows("SELECT code_darman_daryaft_sandogh, code_bakhsh_sandogh FROM settinga");
    const QVariant cashService = desk.empty() ? QVariant() : desk.front()[0];
    const QVariant cashDepartment = desk.empty() ? QVariant() : desk.front()[1];
    // Every figure of the visit lines in one grouped pass: by department, payment kind, the
    // payment's sign, whether the line had anything payable, and the cash desk's own services.
    read += hand.rows(
        "SELECT code_bakhsh, code_pay, CASE WHEN r_bes > 0 THEN 1 WHEN r_bes < 0 THEN -1 ELSE 0 END,"
        " CASE WHEN r_bed = 0 THEN 1 ELSE 0 END, CASE WHEN code_bakhsh = ? AND code_darman <> ? THEN code_darman END,"
        " COUNT(*), SUM(CASE WHEN code_darman = ? THEN 0 ELSE COALESCE(tedad_darman, 0) END),"
        " SUM(CAST(ROUND(r_azad * 10000) AS BIGINT)), SUM(CAST(ROUND(r_bimar * 10000) AS BIGINT)),"
        " SUM(CAST(ROUND(r_bimeh * 10000) AS BIGINT)), SUM(CAST(ROUND(r_mabeh * 10000) AS BIGINT)),"
        " SUM(CAST(ROUND((COALESCE(r_takhfif, 0) + COALESCE(r_takhfif_p, 0)) * 10000) AS BIGINT)),"
        " SUM(CAST(ROUND(r_bed * 10000) AS BIGINT)), SUM(CAST(ROUND(r_bes * 10000) AS BIGINT)),"
        " SUM(CAST(ROUND(r_mokammel * 10000) AS BIGINT)), SUM(CAST(ROUND(r_yaraneh * 10000) AS BIGINT)),"
        " SUM(CAST(ROUND(r_pezeshk * 10000) AS BIGINT))"
        " FROM morajeat WHERE tarikh = ? GROUP BY 1, 2, 3, 4, 5",
        {cashDepartment, cashService, cashService, day}).size();
    // What the day's whole sheets owe beyond their lines.
    // (A sheet belongs to a line of its own patient: the day's patients' sheets are the ones to look at.)
    read += hand.rows(
        "SELECT SUM(COALESCE(s.r_bed, 0) - (SELECT COALESCE(SUM(l.r_bed), 0) FROM morajeat l WHERE l.code_noskheh = s.code_noskheh"
        " AND l.code_bimar = s.code_bimar)) FROM noskhehha s WHERE s.code_bimar IN (SELECT code_bimar FROM morajeat WHERE tarikh = ?)"
        " AND s.mandeh_ba_noskheh <> 0 AND EXISTS (SELECT 1 FROM morajeat m WHERE m.code_bimar = s.code_bimar AND m.tarikh = ?"
        " AND (m.code_noskheh = s.code_noskheh OR (s.code_morajeh_pardakht <> 0 AND m.code_morajeh = s.code_morajeh_pardakht)"
        " OR (m.code_noskheh_pardakht <> 0 AND m.code_noskheh_pardakht = s.code_noskheh)))", {day, day}).size();
    // The ledger's day in one pass: by heading, automatic or not, expense kind or not, shown in the split or not.
    read += hand.rows("SELECT code_babat, sabte_auto, CASE WHEN code_pay = 5 THEN 1 ELSE 0 END, adam_namayesh_dar_tafkik_be_hesab,"
                      " SUM(CAST(ROUND(bed * 10000) AS BIGINT)), SUM(CAST(ROUND(bes * 10000) AS BIGINT)) FROM hesab"
                      " WHERE tarikh = ? GROUP BY 1, 2, 3, 4", {day}).size();
    read += hand.rows("SELECT code_bakhsh, name_bakhsh FROM bakhshha").size();
    read += hand.rows("SELECT code_babat, name_babat FROM babat").size();
    // The calendar's days around it, the messages of the day and the day before, the coming days' bookings.
    const auto before = hand.rows("SELECT tarikh FROM tarikh WHERE tarikh < ? ORDER BY tarikh DESC LIMIT 1", {day});
    const auto after = hand.rows("SELECT tarikh FROM tarikh WHERE tarikh > ? ORDER BY tarikh LIMIT 3", {day});
    const QString yesterday = before.empty() ? QStringLiteral("00") : before.front()[0].toString();
    QVariantList next;
    for (int i = 0; i < 3; ++i) next << (i < int(after.size()) ? after[size_t(i)][0].toString() : QStringLiteral("00"));
    read += hand.rows("SELECT tarikh, COUNT(*) FROM auto_sms WHERE SendAnswer > 0 AND tarikh IN (?, ?) GROUP BY tarikh",
                      {day, yesterday}).size();
    read += hand.rows("SELECT tarikh, COUNT(*) FROM vaght_dehi WHERE tarikh IN (?, ?, ?) AND code_bimar > 0"
                      " AND (canceli = 0 OR canceli IS NULL) GROUP BY tarikh", next).size();
    benchmark::DoNotOptimize(read);
}

void BM_AccountsWorkSummaries(benchmark::State& s) {
    Database& db = accountsData();
    using accounts::summaries::Scope;
    const Scope scope = s.range(0) == 0   ? Scope::userShiftDate(3, 1, kDay)
                        : s.range(0) == 1 ? Scope::workingDate(kDay)
                                          : Scope::dateRange(kMonthFrom, kMonthTo);
    static const char* names[] = {"work summary: a user's shift", "work summary: a day",
                                  "work summary: a month"};
    bench::HandSql hand(db);
    // The day's page beside the least SQL for the same figures.
    const std::function<void(size_t)> byHand = [&](size_t) { daySummaryByHand(hand, kDay); };
    bench::measure(s, db, names[s.range(0)], [&](size_t) {
        benchmark::DoNotOptimize(accounts::summaries::buildWorkSummary(db, bench::state(), scope));
    }, {}, s.range(0) == 1 ? byHand : std::function<void(size_t)>());
}

void BM_AccountsDebtorsMonth(benchmark::State& s) {
    Database& db = accountsData();
    accounts::statements::VisitConditions c;
    c.conditions.add("m.tarikh BETWEEN ? AND ?", {kMonthFrom, kMonthTo});
    c.fromDate = kMonthFrom;
    c.toDate = kMonthTo;
    bench::measure(s, db, "a month's debtor list with brought-forward balances", [&](size_t) {
        const auto list = accounts::statements::patientBalances(db, c, accounts::statements::BalanceSide::Debtors);
        const auto rows = accounts::statements::withBroughtForward(db, c, list);
        s.counters["debtors"] = double(rows.size());
    });
}

void BM_AccountsCashBookMonth(benchmark::State& s) {
    Database& db = accountsData();
    accounts::cashbook::Filter f;
    f.fromDate = kMonthFrom;
    f.toDate = kMonthTo;
    bench::measure(s, db, "a month's cash book with totals", [&](size_t) {
        const Rows rows = accounts::cashbook::list(db, f);
        benchmark::DoNotOptimize(accounts::cashbook::totalsOf(rows));
        s.counters["rows"] = double(rows.size());
    });
}

// The build replaces the target's lines inside its own transaction; the outer one puts the
// database back as it was after the run.
void BM_AccountsPeyvastVoucherMonth(benchmark::State& s) {
    Database& db = accountsData();
    db.begin();
    bench::measure(s, db, "Peyvast voucher of a month", [&](size_t) {
        const accounts::vouchers::VoucherResult r = accounts::vouchers::buildVoucher(db, bench::state(), 5, kMonthFrom, kMonthTo);
        if (!r.ok()) s.SkipWithError(qPrintable(r.refusal.left(200)));
        s.counters["lines"] = double(r.rowsWritten);
    });
    db.rollback();
}

}  // namespace

BENCHMARK(BM_AccountsPartyStatement)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AccountsLedgerMonth)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AccountsTrialBalance)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccountsWorkSummaries)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccountsDebtorsMonth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccountsCashBookMonth)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AccountsPeyvastVoucherMonth)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
#endif
