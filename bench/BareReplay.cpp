#include "bench/BareReplay.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace clinic::bench {

namespace {

struct Statement {
    QString sql;
    QVariantList params;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Plain queries of one case, one per statement text, prepared on first sight (untimed).
class Bare {
public:
    explicit Bare(Database& db) : m_db(db) {}
    void prepare(const std::vector<Statement>& list) {
        for (const Statement& st : list) {
            if (st.params.isEmpty() || m_queries.count(st.sql)) continue;
            auto q = std::make_unique<QSqlQuery>(m_db.handle());
            q->setForwardOnly(m_db.forwardOnly());
            if (!q->prepare(st.sql)) throw DbError(q->lastError().text(), st.sql);
            m_queries.emplace(st.sql, std::move(q));
        }
    }
    void run(const std::vector<Statement>& list) {
        for (const Statement& st : list) {
            QSqlQuery plain(m_db.handle());
            QSqlQuery* q = &plain;
            bool ok;
            if (st.params.isEmpty()) {
                plain.setForwardOnly(m_db.forwardOnly());
                ok = plain.exec(st.sql);
            } else {
                q = m_queries.at(st.sql).get();
                for (int i = 0; i < st.params.size(); ++i) q->bindValue(i, Database::bindable(st.params[i]));
                ok = q->exec();
            }
            if (!ok) throw DbError(q->lastError().text(), st.sql);
            if (q->isSelect()) {
                const int n = q->record().count();
                while (q->next())
                    for (int c = 0; c < n; ++c) benchmark::DoNotOptimize(q->value(c));
            }
            q->finish();
        }
    }
private:
    Database& m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
};

}  // namespace

void measure(benchmark::State& s, Database& db, const char* name, const std::function<void(size_t)>& body,
             const std::function<void()>& undo, const std::function<void(size_t)>& minimal) {
    size_t i = 0;
    for (auto _ : s) {
        body(i++);
        if (undo) {
            s.PauseTiming();
            undo();
            s.ResumeTiming();
        }
    }
    // The same inputs, program against bare statements (and the hand-written SQL), one after
    // the other.
    const size_t n = std::clamp<size_t>(i, 10, 40);
    std::vector<double> prog, bare, least;
    Bare replay(db);
    QElapsedTimer t;
    const bool show = qEnvironmentVariableIntValue("CLINIC_BENCH_SHOW") != 0;
    for (size_t k = 0; k < n; ++k) {
        std::vector<Statement> recorded;
        db.setStatementHook([&](const QString& sql, const QVariantList& p) { recorded.push_back({sql, p}); });
        body(k);
        db.setStatementHook({});
        if (undo) undo();
        if (show && k == 0) {
            std::fprintf(stderr, "-- %s: %zu statements\n", name, recorded.size());
            for (const Statement& st : recorded) {
                QStringList values;
                for (const QVariant& v : st.params) values << v.toString().left(40);
                std::fprintf(stderr, "%s  [%s]\n", qPrintable(st.sql), qPrintable(values.join(", ")));
            }
        }
        replay.prepare(recorded);
        // Each right after a run of the same input, in turns first, so none finds the caches
        // warmer than the others.
        auto timeProgram = [&] {
            t.start();
            body(k);
            prog.push_back(double(t.nsecsElapsed()) / 1e6);
            if (undo) undo();
        };
        auto timeBare = [&] {
            t.start();
            replay.run(recorded);
            bare.push_back(double(t.nsecsElapsed()) / 1e6);
            if (undo) undo();
        };
        auto timeMinimal = [&] {
            t.start();
            minimal(k);
            least.push_back(double(t.nsecsElapsed()) / 1e6);
            if (undo) undo();
        };
        if (!minimal) {
            if (k % 2) { timeBare(); timeProgram(); }
            else { timeProgram(); timeBare(); }
            continue;
        }
        if (k == 0) {   // the hand-written statements prepared before they are timed
            minimal(k);
            if (undo) undo();
        }
        switch (k % 3) {
        case 0: timeProgram(); timeBare(); timeMinimal(); break;
        case 1: timeBare(); timeMinimal(); timeProgram(); break;
        default: timeMinimal(); timeProgram(); timeBare(); break;
        }
    }
    const double p = median(prog), b = median(bare);
    s.counters["prog_ms"] = p;
    s.counters["bare_ms"] = b;
    s.counters["ratio"] = b > 0 ? p / b : 0;
    if (!minimal) {
        std::fprintf(stderr, "| %-36s | %9.2f | %9.2f | %5.2f |\n", name, p, b, b > 0 ? p / b : 0);
        return;
    }
    const double m = median(least);
    s.counters["min_ms"] = m;
    s.counters["prog_min"] = m > 0 ? p / m : 0;
    std::fprintf(stderr, "| %-36s | %9.2f | %9.2f | %5.2f | %9.2f | %6.2f |\n", name, p, b, b > 0 ? p / b : 0, m,
                 m > 0 ? p / m : 0);
}

}  // namespace clinic::bench
