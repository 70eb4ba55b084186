// Caller identification and messages between users at the size of a large centre: a
// caller's number matched among a million patients (each call of the feed does it once),
// and the unseen-message check that every workstation runs each second over a million
// messages. Aim: 50 ms SQLite / 100 ms PostgreSQL; both walk indexes only.
#include "bench/BenchSupport.h"
#include "messaging/caller_id/CallerMatch.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "messaging/user_messages/UserMessages.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kPatients = 1000000;
constexpr qint64 kMessages = 1000000;
constexpr int kUsers = 100;

void fillPatients(Database& db) {
    const qint64 have = db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar > 0").toLongLong();
    if (have < kPatients) {
        std::fprintf(stderr, "filling %lld patients with phones ...\n", kPatients - have);
        db.exec("INSERT INTO bimaran (code_bimar, Mobil, tel) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "SELECT i, '0912' || (1000000 + i), '021' || (20000000 + i * 3) FROM n "
                "WHERE NOT EXISTS (SELECT 1 FROM bimaran b WHERE b.code_bimar = n.i)",
                {kPatients});
    }
    if (db.scalar("SELECT count(*) FROM bimaran WHERE (Mobil IS NOT NULL AND mobil_key IS NULL) "
                  "OR (tel IS NOT NULL AND tel_key IS NULL)").toLongLong() > 0) {
        std::fprintf(stderr, "writing the callers' digits keys ...\n");
        QElapsedTimer t;
        t.start();
        messaging::callerid::rebuildPatientPhoneKeys(db);
        std::fprintf(stderr, "keys written in %.1f s\n", double(t.elapsed()) / 1000.0);
    }
    if (db.engine() == Engine::Postgres) db.exec("ANALYZE bimaran");
}

void fillMessages(Database& db) {
    // The senders may be answered only with the messaging right: users the data lacks are added.
    for (int u = 1; u <= kUsers; ++u)
        if (db.scalar("SELECT count(*) FROM users WHERE code_user = ?", {u}).toInt() == 0)
            db.exec("INSERT INTO users (code_user, name_user, ab_message) VALUES (?,?,1)", {u, QStringLiteral("msgbench%1").arg(u)});
    if (db.scalar("SELECT count(*) FROM message").toLongLong() >= kMessages) return;
    std::fprintf(stderr, "filling %lld messages ...\n", kMessages);
    db.exec("DELETE FROM message");
    // Ten years of talk between a hundred users, all read except five lines to user 7.
    db.exec("INSERT INTO message (code_user_sender, code_user_reciver, tarikh, datetime, message, del, seen) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT (i % ?) + 1, ((i * 7) % ?) + 1, '1402/01/01', ?, 'salam', 0, 1 FROM n",
            {kMessages, kUsers, kUsers, QDateTime(QDate(2023, 3, 21), QTime(10, 0))});
    db.exec("UPDATE message SET seen = 0 WHERE id IN (SELECT id FROM message WHERE code_user_reciver = 7 ORDER BY id DESC LIMIT 5)");
    if (db.engine() == Engine::Postgres) db.exec("ANALYZE message");
}

void BM_CallerMatch(benchmark::State& st) {
    Database& db = bench::database();
    fillPatients(db);
    const QString known = db.scalar("SELECT Mobil FROM bimaran WHERE mobil_key IS NOT NULL ORDER BY code_bimar LIMIT 1").toString();
    const QStringList numbers = {known, "+98 " + known.mid(1), "02188776655", "66778899"};
    qint64 found = 0;
    for (auto _ : st)
        for (const QString& n : numbers) found += messaging::callerid::matchCaller(db, n) != 0;
    if (found == 0) st.SkipWithError("the known caller was not found");
    st.counters["calls"] = double(numbers.size());
}

void BM_UnseenMessages(benchmark::State& st) {
    Database& db = bench::database();
    fillMessages(db);
    int seen = 0;
    for (auto _ : st) {
        seen = messaging::usermessages::unseen(db, 7).count + messaging::usermessages::unseen(db, 8).count;
        benchmark::DoNotOptimize(seen);
    }
    st.counters["unseen"] = double(seen);
}

}  // namespace

BENCHMARK(BM_CallerMatch)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_UnseenMessages)->Unit(benchmark::kMillisecond)->Iterations(200);
