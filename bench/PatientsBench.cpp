// The patient registry at the size of a large centre: a million patients with Persian
// names, national codes, mobiles and dates. Measures what a receptionist waits for: the
// quick search while a surname is typed, the registry's searches, the picker's opening
// list and the save of a new patient.
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/HandSql.h"
#include "core/db/Schema.h"
#include "patients/PatientCodes.h"
#include "patients/PatientSearch.h"
#include "patients/PatientStore.h"
#include "records/schema/RecordTables.h"
#include "patients/QuickSearch.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;
using namespace clinic::patients;

namespace {

constexpr qint64 kPatients = 1000000;

const char* kMale[] = {"علی", "محمد", "حسین", "رضا", "مهدی", "حسن", "امیر", "احمد", "مصطفی", "سعید", "مجید",
                       "جواد", "کاظم", "یوسف", "ابراهیم", "اکبر", "محسن", "مرتضی", "عباس", "حمید", "کریم",
                       "بهروز", "فرهاد", "کامران", "پیمان", "یاسر", "میلاد", "آرش", "کیوان", "داوود"};
const char* kFemale[] = {"فاطمه", "زهرا", "مریم", "سمیرا", "نرگس", "لیلا", "سارا", "مینا", "الهام", "زینب",
                         "معصومه", "کبری", "شیرین", "نازنین", "یاسمن", "پریسا", "سکینه", "طاهره", "کوثر", "نیلوفر"};
const char* kFamily[] = {"احمدی", "محمدی", "حسینی", "رضایی", "کریمی", "موسوی", "جعفری", "کاظمی", "رحیمی",
                         "صادقی", "یوسفی", "اکبری", "قاسمی", "نوری", "عباسی", "حیدری", "کرمی", "ملکی",
                         "یزدانی", "شریفی", "طاهری", "کیانی", "فتحی", "بهرامی", "نجفی", "سلیمانی", "زارعی",
                         "میرزایی", "اسدی", "کامرانی", "یعقوبی", "کشاورز", "شیرازی", "کرمانی", "تهرانی",
                         "اصفهانی", "قربانی", "رستمی", "سبحانی", "کوهی", "باقری", "امیری", "خسروی", "مرادی",
                         "نیک\u200cنام", "پاک\u200cنژاد", "علی\u200cپور", "حسن\u200cزاده", "کریم\u200cخانی", "یگانه"};

QString pick(const char* const* list, size_t n, quint32 r) { return QString::fromUtf8(list[r % n]); }
template <size_t N> QString pick(const char* const (&list)[N], quint32 r) { return pick(list, N, r); }

// Some rows carry the Arabic forms of yeh and kaf, as text typed on another keyboard does.
QString arabicForms(QString s) {
    s.replace(QChar(0x06CC), QChar(0x064A));
    s.replace(QChar(0x06A9), QChar(0x0643));
    return s;
}

QString date(int y, int m, int d) {
    return QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0'));
}

QString mobileOf(qint64 i) { return QStringLiteral("09%1").arg((i * 7919 + 123456789) % 1000000000, 9, 10, QChar('0')); }
QString meliOf(qint64 i) { return QStringLiteral("%1").arg((i * 104729 + 1234567) % 10000000000LL, 10, 10, QChar('0')); }

void fill(Database& db) {
    const qint64 have = db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar > 0").toLongLong();
    if (have >= kPatients) return;
    std::fprintf(stderr, "filling %lld patients ...\n", kPatients - have);
    QElapsedTimer t;
    t.start();
    // The substring indexes are built once after the load instead of row by row.
    if (db.engine() == Engine::Sqlite) {
        for (const char* tr : {"bimaran_fts_ai", "bimaran_fts_ad", "bimaran_fts_au"}) db.exec(QString("DROP TRIGGER IF EXISTS ") + tr);
        db.exec("DROP TABLE IF EXISTS bimaran_fts");
    } else {
        for (const char* c : {"name_key", "famil_key", "pedar_key", "mobil", "code_meli", "unid"})
            db.exec(QString("DROP INDEX IF EXISTS ix_bimaran_trgm_") + c);
    }
    const QStringList cols = {"code_bimar", "name", "famil", "pedar", "name_key", "famil_key", "pedar_key", "code_gens",
                              "tavalod", "sen", "code_meli", "unid", "Mobil", "tel", "tarikh", "last_tarikh",
                              "code_bimeh", "sh_bimeh", "Active", "bedehi", "code_nesbat", "tedad_morajeat"};
    // SQLite: one prepared row statement in large transactions. PostgreSQL: whole batches
    // through unnest() of array parameters, one round trip per batch.
    const bool pg = db.engine() == Engine::Postgres;
    const int batch = pg ? 20000 : 50000;
    static const QStringList pgTypes = {"int", "text", "text", "text", "text", "text", "text", "int", "text", "int",
                                        "text", "text", "text", "text", "text", "text", "int", "text", "int",
                                        "numeric", "int", "int"};
    QStringList marks, unnest;
    for (int i = 0; i < cols.size(); ++i) {
        marks << "?";
        unnest << "CAST(? AS " + pgTypes[i] + "[])";
    }
    QSqlQuery row(db.handle());
    if (!pg) row.prepare("INSERT INTO bimaran (" + cols.join(",") + ") VALUES (" + marks.join(",") + ")");
    auto arrayText = [](const QStringList& items) {
        QStringList q;
        for (const QString& x : items) q << "\"" + x + "\"";
        return "{" + q.join(",") + "}";
    };
    QRandomGenerator rnd(20240101);
    qint64 next = have + 1;
    while (next <= kPatients) {
        const int n = int(std::min<qint64>(batch, kPatients - next + 1));
        std::vector<QStringList> columns(size_t(cols.size()));
        Transaction tx(db);
        for (int k = 0; k < n; ++k, ++next) {
            const bool woman = rnd.bounded(2) == 1;
            QString name = woman ? pick(kFemale, rnd.generate()) : pick(kMale, rnd.generate());
            QString famil = pick(kFamily, rnd.generate());
            QString pedar = pick(kMale, rnd.generate());
            if (rnd.bounded(10) == 0) { name = arabicForms(name); famil = arabicForms(famil); }
            const int by = 1320 + int(rnd.bounded(82));
            const int fy = 1390 + int(rnd.bounded(13));
            const QString fileDate = date(fy, 1 + int(rnd.bounded(12)), 1 + int(rnd.bounded(29)));
            const QVariantList v = {
                next, name, famil, pedar, searchKey(name), searchKey(famil), searchKey(pedar), woman ? 2 : 1,
                date(by, 1 + int(rnd.bounded(12)), 1 + int(rnd.bounded(29))), 1402 - by, meliOf(next),
                rnd.bounded(4) == 0 ? meliOf(next / 4 + 7) : meliOf(next), mobileOf(next),
                QStringLiteral("021%1").arg(rnd.bounded(10000000, 99999999)), fileDate, fileDate,
                int(rnd.bounded(20)), QString::number(rnd.bounded(100000000, 999999999)), 1,
                qint64(rnd.bounded(0, 2000000)) - 500000, 1 + int(rnd.bounded(4)), int(rnd.bounded(30))};
            if (pg) {
                for (int c = 0; c < v.size(); ++c) columns[size_t(c)] << v[c].toString();
            } else {
                for (const QVariant& x : v) row.addBindValue(x);
                if (!row.exec()) throw DbError(row.lastError().text());
            }
        }
        if (pg) {
            QVariantList arrays;
            for (const QStringList& c : columns) arrays << arrayText(c);
            db.exec("INSERT INTO bimaran (" + cols.join(",") + ") SELECT * FROM unnest(" + unnest.join(",") + ")", arrays);
        }
        tx.commit();
        std::fprintf(stderr, "  %lld rows, %lld s\n", next - 1, t.elapsed() / 1000);
    }
    records::tables::searchIndexes(db);
    if (db.engine() == Engine::Postgres) db.exec("ANALYZE bimaran");
    else db.exec("ANALYZE");
    std::fprintf(stderr, "filled in %lld s\n", t.elapsed() / 1000);
}

Database& filled() {
    static bool done = false;
    Database& db = bench::database();
    if (!done) {
        fill(db);
        AppState& st = bench::state();
        st.rights.insert("ab_insert_bimar", 1);
        st.rights.insert("ab_insert_bimar_kholase", 1);
        done = true;
    }
    return db;
}

// By hand, what the registry window's opening needs: the settings rows it reads, each lookup
// box's codes and names, the newest hundred and the first one's whole row.
void registryWindowByHand(bench::HandSql& hand) {
    size_t read = 0;
    // The settings the window reads, one row of each settings table.
    read += hand.rows("SELECT tel_bimar_onsave, tedad_ragham_bimar, select_pezeshk_Be_Nobat, search_bimar_first_code_meli,"
                      " SMS_tabrik_Tashkil_Parvandeh, onvan, alarm_bad_ghol, alarm_bad_hesab FROM setting").size();
    read += hand.rows("SELECT code_moaref_not_null FROM settinga").size();
    read += hand.rows("SELECT SMS_Tabrik_Tashkil_Parvandeh_2, sms_to_moraf_for_introduction, sms_to_moraf_shodeh_for_introduction,"
                      " check_Active_Bimar_for_Vaghtdehi, check_Active_Bimar_for_Paziresh FROM settingb").size();
    read += hand.rows("SELECT elzam_sh_bimeh, elzam_tarikh_saghf_bimeh, max_or_min_code_bimar FROM settingc").size();
    read += hand.rows("SELECT elzam_code_meli, elzam_code_meli_sarparast FROM settingd").size();
    // Each lookup's codes and names once (the search panel and the record pages show the same
    // lists; the grid names every insurer, the boxes the active ones). The data has no marital
    // status table: its box offers the empty choice only.
    static const char* const lookups[] = {
        "SELECT code_gens, name_gens FROM gens ORDER BY code_gens",
        "SELECT code_nesbat, name_nesbat FROM nesbat ORDER BY code_nesbat",
        "SELECT code_tahsilat, name_tahsilat FROM tahsilat ORDER BY code_tahsilat",
        "SELECT code_job, name_job FROM job ORDER BY code_job",
        "SELECT code_tabagheh, name_tabagheh FROM tabagheh ORDER BY code_tabagheh",
        "SELECT code_mahale_khedmat, name_mahale_khedmat FROM mahale_khedmat ORDER BY code_mahale_khedmat",
        "SELECT code_bimeh, name_bimeh, active FROM bimeha ORDER BY code_bimeh",
        "SELECT code_yaraneh, name_yaraneh FROM yaraneha ORDER BY code_yaraneh",
        "SELECT code_mokammel, name_mokammel FROM mokammelha ORDER BY code_mokammel",
        "SELECT code_pezeshk, name_pezeshk FROM pezeshkan ORDER BY code_pezeshk",
        "SELECT code_moaref, name_moaref FROM bimaran_moaref ORDER BY code_moaref"};
    for (const char* l : lookups) read += hand.rows(l).size();
    // The newest hundred (names of insurer and relation from the lists above) and the first one in full.
    const auto newest = hand.rows("SELECT code_bimar, code_nesbat, code_bimeh, name, famil, pedar, tel, Mobil, Tel2, Active, code_meli,"
                                  " sh_kargozini, sh_bimeh, s_r_bed, s_r_bes, bedehi, tedad_morajeat, tarikh, last_tarikh, tavalod,"
                                  " sen, bad_ghol, bad_hesab, not_finished, sabeghe_bimari, tarikh_etebar_daftar FROM bimaran"
                                  " ORDER BY code_bimar DESC LIMIT 100");
    if (!newest.empty()) read += hand.rows("SELECT * FROM bimaran WHERE code_bimar = ?", {newest.front()[0]}).size();
    benchmark::DoNotOptimize(read);
}

// Fragments a receptionist types: the first letters of common surnames and of less common ones.
const char* kTyped[] = {"احم", "کری", "یزد", "کاظ", "شیر", "نیک", "سلی", "رستم", "باق", "تهر"};

void BM_QuickSearchWhileTypingSurname(benchmark::State& s) {
    Database& db = filled();
    size_t n = 0, rows = 0;
    bench::measure(s, db, "quick search while typing", [&](size_t i) {
        clinic::patients::QuickBoxes b;
        b.name = QString::fromUtf8(kMale[i % std::size(kMale)]);
        b.famil = QString::fromUtf8(kTyped[i % std::size(kTyped)]);
        // The first page, as the window reads it before the grid scrolls.
        rows += searchPage(db, typingFilter(db, b, {}), 200).size();
        ++n;
    });
    s.counters["rows"] = double(rows) / double(n);
}

void registrySearch(benchmark::State& s, const char* name, const std::function<SearchCriteria(size_t)>& make,
                    const std::function<void(size_t)>& minimal = {}) {
    Database& db = filled();
    size_t n = 0;
    double rows = 0, count = 0;
    bench::measure(s, db, name, [&](size_t i) {
        // What the window runs: the filter, the first page of the list and the caption's count.
        const clinic::patients::PatientFilter f = buildFilter(db, make(i));
        rows += double(searchPage(db, f, 200).size());
        count += double(countMatches(db, f, CountCap));
        ++n;
    }, {}, minimal);
    s.counters["rows"] = rows / double(n);
    s.counters["found"] = count / double(n);
}

// By hand: the registry's list columns of the patients whose column equals the whole number,
// in the registry's order, the first page of 200 and the caption's count (from the page when
// it is not full, else counted up to the caption's cap).
std::function<void(size_t)> wholeNumber(bench::HandSql& hand, const QString& where, const std::function<QString(size_t)>& value,
                                        int bound) {
    const bool pg = filled().engine() == Engine::Postgres;
    const QString order = pg ? " ORDER BY tarikh DESC NULLS LAST, code_nesbat NULLS FIRST, code_bimar"
                             : " ORDER BY tarikh DESC, code_nesbat, code_bimar";
    const QString page = "SELECT code_bimar, code_nesbat, code_bimeh, name, famil, pedar, tel, Mobil, Tel2, Active, code_meli,"
                         " sh_kargozini, sh_bimeh, s_r_bed, s_r_bes, bedehi, tedad_morajeat, tarikh, last_tarikh, tavalod,"
                         " sen, bad_ghol, bad_hesab, not_finished, sabeghe_bimari, tarikh_etebar_daftar FROM bimaran WHERE " +
                         where + order + " LIMIT 200";
    const QString count = "SELECT COUNT(*) FROM (SELECT 1 FROM bimaran WHERE " + where + " LIMIT 1001) c";
    return [&hand, page, count, value, bound](size_t i) {
        const QVariantList values(bound, value(i));
        const auto rows = hand.rows(page, values);
        benchmark::DoNotOptimize(rows.size() < 200 ? qint64(rows.size()) : hand.scalar(count, values).toLongLong());
    };
}

void BM_RegistrySurnameContains(benchmark::State& s) {
    registrySearch(s, "registry: surname contains", [](size_t i) { SearchCriteria c; c.famil = QString::fromUtf8(kTyped[i % std::size(kTyped)]); return c; });
}

void BM_RegistrySurnameTwoLetters(benchmark::State& s) {
    registrySearch(s, "registry: surname two letters", [](size_t i) {
        SearchCriteria c;
        c.famil = QString::fromUtf8(kTyped[i % std::size(kTyped)]).left(2);
        return c;
    });
}

void BM_RegistrySurnameStartsWith(benchmark::State& s) {
    registrySearch(s, "registry: surname starts with", [](size_t i) {
        SearchCriteria c;
        c.famil = QString::fromUtf8(kTyped[i % std::size(kTyped)]);
        c.familStarts = true;
        return c;
    });
}

void BM_RegistryByNationalCode(benchmark::State& s) {
    // The national code box finds the number in either of the two national-code columns.
    bench::HandSql hand(filled());
    registrySearch(s, "registry: national code", [](size_t i) { SearchCriteria c; c.code_meli = meliOf(qint64(i * 7717 % kPatients) + 1); return c; },
                   wholeNumber(hand, "code_meli = ? OR unid = ?", [](size_t i) { return meliOf(qint64(i * 7717 % kPatients) + 1); }, 2));
}

void BM_RegistryByMobile(benchmark::State& s) {
    registrySearch(s, "registry: mobile, 7 digits", [](size_t i) {
        SearchCriteria c;
        c.mobil = mobileOf(qint64(i * 7717 % kPatients) + 1).left(7);
        return c;
    });
}

void BM_RegistryByFullMobile(benchmark::State& s) {
    bench::HandSql hand(filled());
    registrySearch(s, "registry: full mobile", [](size_t i) { SearchCriteria c; c.mobil = mobileOf(qint64(i * 7717 % kPatients) + 1); return c; },
                   wholeNumber(hand, "Mobil = ?", [](size_t i) { return mobileOf(qint64(i * 7717 % kPatients) + 1); }, 1));
}

// The registry window opened with no patient chosen: its settings, every lookup box, the
// newest hundred and the first of them shown in full. The program's time includes building
// the widgets; its replay (bare) is the database's part alone.
void BM_RegistryWindowOpens(benchmark::State& s) {
    Database& db = filled();
    AppState& st = bench::state();
    st.Code_Bimar_Entekhabi = 0;
    bench::HandSql hand(db);
    bench::measure(s, db, "registry window opens", [&](size_t) {
        TF_Bimaran w(st);
        benchmark::DoNotOptimize(&w);
    }, {}, [&](size_t) { registryWindowByHand(hand); });
}

void BM_RegistryByName(benchmark::State& s) {
    registrySearch(s, "registry: name and surname", [](size_t i) {
        SearchCriteria c;
        c.name = QString::fromUtf8(kFemale[i % std::size(kFemale)]);
        c.famil = QString::fromUtf8(kFamily[(i * 7) % std::size(kFamily)]);
        return c;
    });
}

void BM_PickerNewestHundred(benchmark::State& s) {
    Database& db = filled();
    bench::measure(s, db, "picker: newest hundred", [&](size_t) { benchmark::DoNotOptimize(openingList(db, 0).size()); });
}

void BM_SaveNewPatient(benchmark::State& s) {
    Database& db = filled();
    AppState& st = bench::state();
    const clinic::patients::RegistrySettings rs = loadRegistrySettings(db, st);
    // The registry's saves leave no trace: the next run finds the database as this one did.
    auto undo = [&] { db.exec("DELETE FROM bimaran WHERE code_bimar < 0"); };
    undo();
    bench::measure(s, db, "save a new patient", [&](size_t i) {
        NewPatient n = newPatient(db, st, rs, {QString::fromUtf8(kMale[i % std::size(kMale)]),
                                               QString::fromUtf8(kFamily[i % std::size(kFamily)]),
                                               QString::fromUtf8("رضا"), "", "", meliOf(qint64(i))});
        n.record.set("Mobil", mobileOf(qint64(i)));
        benchmark::DoNotOptimize(save(db, st, rs, n.record, RowState::Adding, clinic::patients::CodeSeries::TemporaryDown, false, nullptr).code);
    }, undo);
    undo();
}

}  // namespace

BENCHMARK(BM_QuickSearchWhileTypingSurname)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistrySurnameContains)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistrySurnameStartsWith)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistrySurnameTwoLetters)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistryByNationalCode)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistryByMobile)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistryByFullMobile)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistryByName)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RegistryWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PickerNewestHundred)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveNewPatient)->Unit(benchmark::kMillisecond)->Iterations(30);
