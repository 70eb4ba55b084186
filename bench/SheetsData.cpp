/*
 * Adds prescription sheets, laboratory orders and their results to the reception's benchmark
 * database, and hands that same database back. The sheets come first and are cut from existing
 * visit lines, so receptionData must have filled those before. Sheets and orders share the table
 * noskhehha: numbers up to kSheets are sheets, those above are orders. Each fill counts what is
 * already there, writes what it finds lacking and reports whether it wrote, which decides if the
 * planner's statistics are renewed.
 */
#ifdef CLINIC_HAS_lab
#include "bench/SheetsData.h"
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"

#include <QElapsedTimer>
#include <cstdio>

namespace clinic::bench {

namespace {

// Returns true if sheets were written. The count serves as the last number filled, which holds
// only while sheets 1 to have are without gaps: with 500,000 present, the fill goes on at 500,001.
bool fillSheets(Database& db, QElapsedTimer& t) {
    const qint64 have = db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh <= ?", {kSheets}).toLongLong();
    if (have >= kSheets) return false;
    std::fprintf(stderr, "filling %lld prescription sheets ...\n", kSheets - have);
    // Sheet k holds visit line 4k and takes its patient, doctor, insurer, department, date and amounts.
    const qint64 chunk = 250000;
    // Each chunk is committed by itself, so a fill that is broken off resumes after the last whole
    // chunk. The upper end is cut at kSheets, which matters when the start is not on a chunk
    // boundary.
    for (qint64 from = have + 1; from <= kSheets; from += chunk) {
        const qint64 to = std::min(kSheets, from + chunk - 1);
        // The sheets and the links from their visit lines must be committed together: a later run
        // counts sheets only and would not notice lines left unlinked.
        Transaction tx(db);
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_takhasos,"
                " code_noa_khadamat, tarikh, tarikh_noskheh, tarikh_etebar_daftar, RD_Tarikh_Aval, LD_Tarikh_Akhar,"
                " shomare_safeh_noskheh, sh_bimeh, serialn, sen, code_gens, code_goroh_pezeshk, code_noa_bimeh,"
                " code_noa_daftarche, code_noa_markaz, r_noskheh, r_bimar, r_bimeh, code_user_insert, code_shift, radif)"
                " SELECT code_morajeh / 4, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, 1, '1', tarikh, tarikh,"
                " tarikh, tarikh, tarikh, 1 + code_morajeh % 30, 'B' || code_bimar, 'S' || code_morajeh, 30, 1, '1', '1',"
                " '1', '1', r_azad, r_bimar, r_bimeh, code_user_insert, code_shift, 0"
                " FROM morajeat WHERE code_morajeh BETWEEN ? AND ? AND code_morajeh % 4 = 0",
                {from * 4, to * 4});
        db.exec("UPDATE morajeat SET code_noskheh = code_morajeh / 4, not_bimeh = 0"
                " WHERE code_morajeh BETWEEN ? AND ? AND code_morajeh % 4 = 0",
                {from * 4, to * 4});
        tx.commit();
        std::fprintf(stderr, "  %lld sheets, %lld s\n", to, t.elapsed() / 1000);
    }
    return true;
}

// Returns true if orders or results were written. Orders resume after those present, while results
// are kept whole or filled again from the first row.
bool fillLabOrders(Database& db, QElapsedTimer& t) {
    const bool pg = db.engine() == Engine::Postgres;
    const qint64 have = db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_noskheh > ?", {kSheets}).toLongLong();
    // The day index of order i, spreading the orders evenly over 3,600 days: order 1 gives 0,
    // order 150,001 gives 1800 and order 300,000 gives 3599. Dividing last keeps the fraction from
    // being lost early.
    const QString d = "(CAST(i - 1 AS BIGINT) * 3600 / " + QString::number(kLabOrders) + ")";
    if (have < kLabOrders) {
        std::fprintf(stderr, "filling %lld laboratory orders ...\n", kLabOrders - have);
        Transaction tx(db);
        // The year and month columns treat the index as twelve months of 30 days: index 1800 is
        // year 1398, month 1. As 7919 and 999,999 share no factor, the orders get different
        // patients. The first two bound values belong to the placeholders inside the sequence, the
        // third to the last condition.
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, tarikh,"
                " tarikh_noskheh, tarikh_etebar_daftar, sen, code_gens, code_sal, code_mah, code_nobat, shomare_nobat,"
                " r_noskheh, r_bimar, r_bimeh, r_azad_kol, r_bimar_kol, r_bed, r_bes, r_mandeh, bardar, orzhansi,"
                " tedad_print, code_user_insert)"
                " SELECT " + QString::number(kSheets) + " + i, 2 + (i * 7919) % 999999, 1 + i % 60, 1 + i % 5, " +
                    QString::number(kLabDepartment) + ", " + dayOf(pg, d) + ", " + dayOf(pg, d) + ", " + dayOf(pg, d) +
                    ", 30, 1 + i % 2, 1393 + " + d + " / 360, (" + d + " % 360) / 30 + 1, 1 + (i - 1) % 2500,"
                    " '' || (1 + (i - 1) % 2500), 500000, 150000, 350000, 500000, 150000, 150000, 150000, 0, 0, 0, 0, 1"
                " FROM (" + sequence(pg) + ") seq WHERE i > ?",
                {1, kLabOrders, have});
        tx.commit();
        std::fprintf(stderr, "  orders, %lld s\n", t.elapsed() / 1000);
    }
    // Filled with the worklists' tests (401 to 450, Ferritin 441 among them) as single tests, in
    // the worklists' classes 901 to 904.
    const qint64 results = db.scalar("SELECT COUNT(*) FROM natije_azmayeshat").toLongLong();
    const bool worklistTests =
        db.scalar("SELECT COUNT(*) FROM natije_azmayeshat WHERE child_radif = 441 AND code_tabagheh > 900").toLongLong() > 0;
    // Orders may have been added above even when the results need nothing, so the answer still
    // depends on the count taken before.
    if (results >= kLabOrders * 10 && worklistTests) return have < kLabOrders;
    std::fprintf(stderr, "filling %lld result rows ...\n", kLabOrders * 10);
    // A refill broken off leaves fewer rows than the check above asks for, so the next run empties
    // the table and starts over.
    db.exec("DELETE FROM natije_azmayeshat");
    // Order k: ten tests ordered alone, 401 + (k + 7n) % 50, in the order's date.
    const QString order = "((i - 1) / 10 + 1)";
    // The step of 7 shares no factor with 50, so the ten tests of an order differ: order 1 gets
    // 402, 409, 416 and so on to 444, then 401, 408 and 415.
    const QString test = "(401 + (" + order + " + 7 * ((i - 1) % 10)) % 50)";
    const QString od = "(CAST(" + order + " - 1 AS BIGINT) * 3600 / " + QString::number(kLabOrders) + ")";
    const qint64 chunk = 1000000;
    for (qint64 from = 1; from <= kLabOrders * 10; from += chunk) {
        const qint64 to = std::min(kLabOrders * 10, from + chunk - 1);
        Transaction tx(db);
        // Patient, insurer and date repeat the formulas of the orders with the order number in
        // place of i, so they must be changed together. Values run from 0 to 199: 151 and above
        // are flagged H, 9 and below L. Test 441 falls in class 901 + 441 % 4 = 902.
        db.exec("INSERT INTO natije_azmayeshat (code_noskheh, shomare_nobat, code_darman, code_ertebat, parent_radif,"
                " child_radif, priority, code_bimeh, code_bakhsh, code_tabagheh, code_bimar, tarikh, Natije_Azmayesh,"
                " Natije_Normal, Low, High, code_unit, Alert, code_user_insert)"
                " SELECT " + QString::number(kSheets) + " + " + order + ", '' || " + order + ", " + test + ", '' || " +
                    test + ", " + test + ", " + test + ", 0, 1 + " + order +
                    " % 5, " + QString::number(kLabDepartment) + ", 901 + " + test + " % 4, 2 + (" + order +
                    " * 7919) % 999999, " + dayOf(pg, od) + ", '' || (i % 200), '10 - 150', 10, 150, 1,"
                    " CASE WHEN i % 200 > 150 THEN 'H' WHEN i % 200 < 10 THEN 'L' ELSE '' END, 1"
                " FROM (" + sequence(pg) + ") seq",
                {from, to});
        tx.commit();
        std::fprintf(stderr, "  %lld result rows, %lld s\n", to, t.elapsed() / 1000);
    }
    return true;
}

}  // namespace

Database& sheetsData() {
    // Set only at the very end, so a fill that throws is tried again at the next call.
    static bool done = false;
    Database& db = receptionData();
    if (done) return db;
    QElapsedTimer t;
    t.start();
    // Both results are kept in variables, because joining the calls with || would skip the orders
    // whenever sheets had been written.
    const bool sheets = fillSheets(db, t);
    const bool orders = fillLabOrders(db, t);
    db.exec("UPDATE setting SET code_bakhsh_azmayeshgah=?", {kLabDepartment});
    if (sheets || orders) {
        std::fprintf(stderr, "analyzing ...\n");
        // On PostgreSQL the tables are named one by one; morajeat is among them because linking
        // the sheets updated a quarter of its lines.
        if (db.engine() == Engine::Postgres) {
            db.exec("ANALYZE noskhehha");
            db.exec("ANALYZE natije_azmayeshat");
            db.exec("ANALYZE morajeat");
        } else {
            db.exec("ANALYZE");
        }
        std::fprintf(stderr, "filled in %lld s\n", t.elapsed() / 1000);
    }
    done = true;
    return db;
}

}  // namespace clinic::bench
#endif
