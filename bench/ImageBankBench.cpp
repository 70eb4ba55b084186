// The image bank over ten years of a busy centre: 500,000 pictures (small JPEG blobs) of
// patients 1 to a million beside the reception's visit lines, one patient with 300 pictures
// and one picture of about 500 KB, filled once and kept. Cases: the window's first list on
// the working date and on that patient, the patient's whole list (admission's hand-over),
// and showing the large picture (its row and its decoded picture).
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "patients/image_bank/ImageBank.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;
using namespace clinic::patients::imagebank;

namespace {

constexpr qint64 kPictures = 500000;
constexpr qint64 kBusyPatient = 777777;
const QString kDay = QStringLiteral("1402/05/10");

QByteArray jpegOf(const QImage& img, int quality) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG", quality);
    return bytes;
}

// About 500 KB: noise compresses poorly.
QByteArray largeJpeg() {
    QImage img(900, 700, QImage::Format_RGB32);
    QRandomGenerator rnd(7);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rnd.generate() | 0xFF000000);
    return jpegOf(img, 92);
}

// "yyyy/mm/dd" spread over 1393 to 1402.
QString dateOf(qint64 i) {
    return QString::asprintf("%04d/%02d/%02d", int(1393 + i % 10), int(1 + (i / 10) % 12), int(1 + (i / 120) % 29));
}

qint64 fill(Database& db) {
    static qint64 large = 0;
    if (large) return large;
    const qint64 have = db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toLongLong();
    if (have < kPictures) {
        std::fprintf(stderr, "filling the image bank from %lld to %lld pictures ...\n", have, kPictures);
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::gray);
        const QByteArray blob = jpegOf(small, 80);
        const QString sql = "INSERT INTO Bimaran_Image (code_bimar, image_bimar, code_pezeshk, sharh, tarikh, "
                            "code_user_insert, selected) VALUES (?, ?, ?, ?, ?, 1, 0)";
        for (qint64 i = have; i < kPictures;) {
            Transaction t(db);
            for (const qint64 end = std::min(kPictures, i + 5000); i < end; ++i) {
                // Patient kBusyPatient gets 300 pictures; the working date its share of the rest.
                const bool busy = i % (kPictures / 300) == 0;
                db.exec(sql, {busy ? kBusyPatient : 1 + (i * 7919) % 1000000, blob, 1 + i % 60, QStringLiteral("picture"),
                              busy ? dateOf(i) : (i % 3650 == 0 ? kDay : dateOf(i))});
            }
            t.commit();
        }
    }
    large = db.scalar("SELECT MAX(id) FROM Bimaran_Image WHERE code_bimar=? AND sharh=?", {kBusyPatient, "large"})
                .toLongLong();
    if (!large) {
        large = db.insertReturningId("INSERT INTO Bimaran_Image (code_bimar, image_bimar, sharh, tarikh, selected) "
                                     "VALUES (?, ?, 'large', ?, 0)",
                                     {kBusyPatient, largeJpeg(), kDay}, "id");
    }
    return large;
}

void BM_ImageBankOpenWorkingDate(benchmark::State& s) {
    Database& db = bench::receptionData();
    fill(db);
    AppState& state = bench::state();
    state.Program_Tarikh = kDay;
    ImageBank bank(db, state);
    for (auto _ : s) benchmark::DoNotOptimize(bank.opening(0));
    s.counters["rows"] = double(bank.opening(0).size());
}
BENCHMARK(BM_ImageBankOpenWorkingDate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBankOpenPatient(benchmark::State& s) {
    Database& db = bench::receptionData();
    fill(db);
    ImageBank bank(db, bench::state());
    for (auto _ : s) benchmark::DoNotOptimize(bank.opening(kBusyPatient));
}
BENCHMARK(BM_ImageBankOpenPatient)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBankPatientAllPictures(benchmark::State& s) {
    Database& db = bench::receptionData();
    fill(db);
    ImageBank bank(db, bench::state());
    for (auto _ : s) benchmark::DoNotOptimize(bank.ofPatient(kBusyPatient));
    s.counters["rows"] = double(bank.ofPatient(kBusyPatient).size());
}
BENCHMARK(BM_ImageBankPatientAllPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBankShowLargePicture(benchmark::State& s) {
    Database& db = bench::receptionData();
    const qint64 id = fill(db);
    ImageBank bank(db, bench::state());
    for (auto _ : s) {
        benchmark::DoNotOptimize(bank.record(id));
        benchmark::DoNotOptimize(bank.picture(id));
    }
    s.counters["bytes"] = double(bank.storedBytes(id).size());
}
BENCHMARK(BM_ImageBankShowLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
