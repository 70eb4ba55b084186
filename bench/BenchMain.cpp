#include "bench/BenchSupport.h"
#include "app/AllModules.h"
#include "core/db/Schema.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>


namespace clinic::bench {

namespace {
std::unique_ptr<Database> g_db;
AppState g_state;

ConnectionParams params() {
    ConnectionParams p;
    const QString pg = qEnvironmentVariable("CLINIC_BENCH_PG");
    if (pg.isEmpty()) {
        const QString dir = qEnvironmentVariable("CLINIC_BENCH_DIR", "/tmp/clinic-bench");
        QDir().mkpath(dir);
        p.sqliteFile = dir + "/bench.db";
        return p;
    }
    p.engine = Engine::Postgres;
    for (const QString& part : pg.split(' ', Qt::SkipEmptyParts)) {
        const QString k = part.section('=', 0, 0), v = part.section('=', 1);
        if (k == "host") p.host = v;
        else if (k == "port") p.port = v.toInt();
        else if (k == "dbname") p.database = v;
        else if (k == "user") p.user = v;
        else if (k == "password") p.password = v;
    }
    p.schema = qEnvironmentVariable("CLINIC_BENCH_SCHEMA", "clinic_bench");
    return p;
}

void registerModules() { registerAllModules(); }
}  // namespace

Database& database() {
    if (!g_db) {
        g_db = std::make_unique<Database>();
        g_db->open(params());
        schema::migrate(*g_db);
        g_state.db = g_db.get();
        g_state.Program_Tarikh = "1402/05/10";
        g_state.Program_Tarikh_Shift = "1402/05/10";
        g_state.Program_Code_User = 1;
        g_state.Program_admin = true;
    }
    return *g_db;
}

void shutdown() {
    if (g_db) g_db->close();
    g_db.reset();
}

AppState& state() {
    database();
    return g_state;
}

}  // namespace clinic::bench

int main(int argc, char** argv) {
    // Some cases open a window (what its load asks of the database): off screen unless told.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    clinic::bench::registerModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    clinic::bench::shutdown();   // before the application object goes
    return 0;
}
