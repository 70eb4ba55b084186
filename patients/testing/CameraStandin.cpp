// A stand-in for the outside camera program, for tests and trials: started with a patient
// code and "1"/"0", it writes one JPEG (capital extension) and one PNG into the patient's
// folder of the camera tree under $CLINIC_CAMERA_ROOT (default ~/camera), the way the real
// program leaves its shots, and exits.
#include "patients/camera/CameraImport.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    bool ok = false;
    const qint64 code = args.at(1).toLongLong(&ok);
    if (!ok || code == 0) return 2;
    QString root = qEnvironmentVariable("CLINIC_CAMERA_ROOT");
    if (root.isEmpty()) root = QDir::home().filePath(QStringLiteral("camera"));
    const QString folder = clinic::patients::camera::patientFolder(root, code);
    if (!QDir().mkpath(folder)) return 3;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"));
    QImage shot(640, 480, QImage::Format_RGB32);
    shot.fill(QColor(230, 210, 190));
    {
        QPainter p(&shot);
        p.setPen(QPen(Qt::darkRed, 6));
        p.drawEllipse(QRect(200, 120, 240, 240));
        p.drawText(QRect(0, 420, 640, 40), Qt::AlignCenter, QString::number(code) + QLatin1Char(' ') + stamp);
    }
    const bool jpg = shot.save(QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg(stamp)), "JPG", 90);
    const bool png = shot.scaled(320, 240).save(QDir(folder).filePath(QStringLiteral("scan_%1.png").arg(stamp)), "PNG");
    return jpg && png ? 0 : 4;
}
