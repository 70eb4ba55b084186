#include "patients/camera/CameraImport.h"

#include <QDir>

// The folder tree alone, without the database: the camera stand-in links only this.
namespace clinic::patients::camera {

QString patientSubPath(qint64 code) {
    // Division truncates toward zero, as the camera program names its folders.
    const qint64 a = code / 10000 * 10000;
    const qint64 b = code / 100 * 100;
    return QStringLiteral("%1-%2/%3-%4/%5").arg(a).arg(a + 9999).arg(b).arg(b + 99).arg(code);
}

QString patientFolder(const QString& root, qint64 code) { return QDir(root).filePath(patientSubPath(code)); }

QStringList pictureFiles(const QString& folder) {
    QDir dir(folder);
    // QDir's name filters match without regard to case: IMG.JPG and scan.Png are both taken.
    return dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                         QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace clinic::patients::camera
