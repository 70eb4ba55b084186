// A camera import of 50 new shots (1600x1200 JPEG, about 200 KB each) into the image bank:
// each run makes a fresh patient folder, so every file is new, and imports it on the
// benchmark database (which may hold years of pictures beside it).
#ifdef CLINIC_HAS_patients
#include "bench/BenchSupport.h"
#include "patients/camera/CameraImport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

QByteArray cameraShot() {
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    // Noise-like stripes keep the JPEG near a real photograph's size.
    for (int y = 0; y < img.height(); y += 3)
        p.fillRect(0, y, img.width(), 3, QColor::fromHsv((y * 7) % 360, 80 + y % 150, 120 + (y * 13) % 130));
    p.end();
    QByteArray out;
    QFile tmp(QDir::temp().filePath("clinic-bench-shot.jpg"));
    img.save(tmp.fileName(), "JPG", 90);
    tmp.open(QIODevice::ReadOnly);
    out = tmp.readAll();
    return out;
}

void BM_CameraImport50(benchmark::State& s) {
    Database& db = bench::database();
    const QByteArray shot = cameraShot();
    QTemporaryDir root;
    qint64 code = 900000000 + (QDateTime::currentMSecsSinceEpoch() % 1000000) * 100;
    patients::camera::ImportContext ctx{QStringLiteral("1402/05/10"), 1};
    for (auto _ : s) {
        s.PauseTiming();
        ++code;
        const QString folder = patients::camera::patientFolder(root.path(), code);
        QDir().mkpath(folder);
        for (int i = 0; i < 50; ++i) {
            QFile f(folder + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(shot);
        }
        s.ResumeTiming();
        const auto out = patients::camera::importPatient(db, ctx, root.path(), code, patients::camera::Target::ImageBank);
        if (out.imported != 50) s.SkipWithError("not every shot was imported");
    }
    s.counters["shot_kb"] = double(shot.size()) / 1024.0;
}
BENCHMARK(BM_CameraImport50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
#endif
