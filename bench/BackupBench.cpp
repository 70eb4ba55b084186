// A full backup of the benchmark database, as the closing offer and the automatic backup
// take it: the time it takes and the size of the file, beside the size of the data. Run it
// after the desks' benchmarks have filled the database (e.g. --benchmark_filter=Backup on a
// later run); on an empty database it measures next to nothing.
#include "bench/BenchSupport.h"
#include "core/backup/Backup.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

double databaseBytes(Database& db) {
    if (db.engine() == Engine::Sqlite) return double(QFileInfo(db.params().sqliteFile).size());
    if (!db.params().schema.isEmpty())
        return db.scalar("SELECT COALESCE(sum(pg_total_relation_size(c.oid)), 0) FROM pg_class c "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind IN ('r', 'm')",
                         {db.params().schema}).toDouble();
    return db.scalar("SELECT pg_database_size(current_database())").toDouble();
}

void BM_FullBackup(benchmark::State& s) {
    Database& db = bench::database();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.dat");
    double fileBytes = 0;
    for (auto _ : s) {
        const backup::Outcome out = backup::writeBackup(db, path);
        if (!out.ok) {
            s.SkipWithError(out.error.toStdString().c_str());
            return;
        }
        fileBytes = double(QFileInfo(path).size());
        QFile::remove(path);
    }
    s.counters["file_MB"] = fileBytes / 1e6;
    s.counters["data_MB"] = databaseBytes(db) / 1e6;
    std::fprintf(stderr, "backup of %s: %.1f MB file\n", db.engine() == Engine::Sqlite ? "SQLite" : "PostgreSQL",
                 fileBytes / 1e6);
}

}  // namespace

BENCHMARK(BM_FullBackup)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
