/*
 * Derives both file names of a picture from its time, finds the bitmap below the picture folder
 * and converts it. A name or file that cannot be had comes back as an empty string, a failed
 * conversion as false.
 */
#include "dental/imaging/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace clinic::dental::imaging {

QString Tarikh_Saat_Tasvir(const QDateTime& at) { return at.toString(QStringLiteral("yyyyMMdd_HHmmss")); }

QString bitmapName(const QDateTime& at, int c_type) {
    // Type 2 taken on 2024-03-05 at 14:07:09 gives s20240305_140709_0000.bmp; other types start
    // with i.
    return (c_type == 2 ? QStringLiteral("s") : QStringLiteral("i")) + Tarikh_Saat_Tasvir(at) + QStringLiteral("_0000.bmp");
}

bool validChart(const QString& chart) {
    const QString c = chart.trimmed();
    // Eighteen digits fit a qint64 whatever they are; nineteen may not.
    if (c.isEmpty() || c.size() > 18) return false;
    for (const QChar ch : c)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

QString jpegPath(const QString& destination, const QString& chart, const QDateTime& at) {
    if (!validChart(chart) || destination.trimmed().isEmpty()) return {};
    const QString folder = QDir::cleanPath(QDir(destination).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + chart.trimmed() + QStringLiteral("HV@") +
                                         Tarikh_Saat_Tasvir(at) + QStringLiteral("@.jpg"));
    // The cleaned path must lie directly in the folder, not above or below it.
    return QFileInfo(path).absolutePath() == folder ? path : QString();
}

QString findBitmap(const QString& pictureFolder, const QString& bitmap) {
    const QDir root(pictureFolder);
    // Looks one level down only; a bitmap in the root itself is not found.
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString candidate = root.filePath(sub + QLatin1Char('/') + bitmap);
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

bool Tabdil_Bmp_Be_Jpeg(const QString& bmpFile, const QString& jpegFile) {
    QImage image;
    if (!image.load(bmpFile, "BMP")) return false;
    return image.save(jpegFile, "JPG");
}

}  // namespace clinic::dental::imaging
