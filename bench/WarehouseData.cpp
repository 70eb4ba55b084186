#ifdef CLINIC_HAS_warehouse
#include "bench/WarehouseData.h"
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>

namespace clinic::bench {

namespace {

const QDateTime kStamp(QDate(2020, 1, 1), QTime(10, 0));

void fillGoods(Database& db, bool pg) {
    if (db.scalar("SELECT COUNT(*) FROM kala").toLongLong() >= kWarehouseGoods) return;
    Transaction tx(db);
    db.exec("INSERT INTO kala (code_kala, name_kala, shomareh_fani, code_goroh_kala, code_tabagheh_kala, code_unit,"
            " code_noa_kala, fi, fi_forosh, mojodi, hade_taghaza, active, barcode, selected)"
            " SELECT i, 'كالا ' || CAST(i AS VARCHAR(10)), CAST(i AS VARCHAR(10)), 1 + i % 40, 1 + i % 200, 1 + i % 6,"
            " 1 + i % 3, ((i * 13) % 90 + 1) * 1000, ((i * 13) % 90 + 1) * 1300, 0, 5, 1,"
            " 'BC' || CAST(i AS VARCHAR(10)), 0 FROM (" + sequence(pg) + ") s",
            {1, kWarehouseGoods});
    tx.commit();
}

// Document i: kind 1 + i % 8 with its number (i - 1) / 8 + 1 within the kind, a date of
// ten years in id order, store 1 + i % 5.
void fillDocuments(Database& db, bool pg) {
    if (db.scalar("SELECT COUNT(*) FROM Anbar_Hdr").toLongLong() >= kWarehouseDocuments) return;
    const QString d = "(CAST(i - 1 AS BIGINT) * 3600 / " + QString::number(kWarehouseDocuments) + ")";
    Transaction tx(db);
    db.exec("DELETE FROM anbar_itm");
    db.exec("DELETE FROM Anbar_Hdr");
    db.exec("INSERT INTO Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Noa_Anbar, Jam, Ezaf, Kasr, Kol, Sharh,"
            " Code_User_Insert, Insert_Time, Code_Anbar, Code_Tafzil, code_sabt)"
            " SELECT i, (i - 1) / 8 + 1, " + dayOf(pg, d) + ", 1 + i % 8, 0, 0, 0, 0, '.', 1 + i % 12, " +
                (pg ? "CAST(? AS TIMESTAMP)" : "?") + ", 1 + i % " + QString::number(kWarehouseStores) +
                ", CAST(1 + i % 2000 AS VARCHAR(10)), 0 FROM (" + sequence(pg) + ") s",
            {kStamp, 1, kWarehouseDocuments});
    tx.commit();
}

void fillLines(Database& db, bool pg) {
    const qint64 total = kWarehouseDocuments * kWarehouseLinesPerDocument;
    const qint64 have = db.scalar("SELECT COUNT(*) FROM anbar_itm").toLongLong();
    if (have >= total) return;
    std::fprintf(stderr, "filling %lld warehouse lines ...\n", total - have);
    QElapsedTimer t;
    t.start();
    // Line i belongs to document h = (i - 1) / 25 + 1 and takes its kind, store and date; a
    // kind's direction decides which quantity is filled (kind 8, the pro-forma, counts in no stock).
    const QString per = QString::number(kWarehouseLinesPerDocument);
    const QString h = "((i - 1) / " + per + " + 1)";
    const QString kind = "(1 + " + h + " % 8)";
    const QString inKind = kind + " IN (1, 3, 4, 6)";
    const QString outKind = kind + " IN (2, 5, 7)";
    const QString goods = "CASE WHEN i % 50 = 0 THEN " + QString::number(kWarehouseHeavyGoods) + " ELSE 2 + (i * 7919) % " +
                          QString::number(kWarehouseGoods - 1) + " END";
    const QString qty = "(1 + i % 7)";
    const QString fi = "(((i * 13) % 90 + 1) * 1000)";
    const QString d = "(CAST(" + h + " - 1 AS BIGINT) * 3600 / " + QString::number(kWarehouseDocuments) + ")";
    const QString sql =
        "INSERT INTO anbar_itm (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Tafzil, Tarikh, Code_Anbar, Code_Noa_Anbar, radif,"
        " Code_Kala, Code_Unit, qin, qout, Fi, Jam, Sharh, Code_User_Insert, Insert_Time, kardex, mandeh, Exp_Tarikh,"
        " code_sabt)"
        " SELECT " + h + ", (" + h + " - 1) / 8 + 1, CAST(1 + " + h + " % 2000 AS VARCHAR(10)), " + dayOf(pg, d) + ", 1 + " +
        h + " % " + QString::number(kWarehouseStores) + ", " + kind + ", (i - 1) % " + per + " + 1, " + goods +
        ", 1, CASE WHEN " + inKind + " THEN " + qty + " ELSE 0 END, CASE WHEN " + outKind + " THEN " + qty +
        " ELSE 0 END, " + fi + ", " + fi + " * " + qty + ", '.', 1, " + (pg ? "CAST(? AS TIMESTAMP)" : "?") +
        ", CASE WHEN " + kind + " = 8 THEN 0 ELSE 1 END, 0, " + dayOf(pg, "((" + d + " + 700) % 3600)") +
        ", 0 FROM (" + sequence(pg) + ") s";
    const qint64 chunk = 500000;
    for (qint64 from = have + 1; from <= total; from += chunk) {
        const qint64 to = std::min(total, from + chunk - 1);
        Transaction tx(db);
        db.exec(sql, {kStamp, from, to});
        tx.commit();
        std::fprintf(stderr, "  %lld lines, %lld s\n", to, t.elapsed() / 1000);
    }
    // Header totals from their lines, once.
    Transaction tx(db);
    db.exec("UPDATE Anbar_Hdr SET Jam = (SELECT COALESCE(SUM(i.Jam), 0) FROM anbar_itm i"
            " WHERE i.ID_Anbar_Hdr = Anbar_Hdr.ID_Anbar_Hdr)");
    db.exec("UPDATE Anbar_Hdr SET Kol = Jam");
    tx.commit();
    db.exec(pg ? "ANALYZE anbar_itm" : "ANALYZE");
    std::fprintf(stderr, "filled in %lld s\n", t.elapsed() / 1000);
}

}  // namespace

Database& warehouseData() {
    static bool done = false;
    Database& db = database();
    if (!done) {
        const bool pg = db.engine() == Engine::Postgres;
        fillGoods(db, pg);
        fillDocuments(db, pg);
        fillLines(db, pg);
        done = true;
    }
    return db;
}

}  // namespace clinic::bench
#endif
