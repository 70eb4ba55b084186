/*
 * Turns picture bytes into the JPEG form that is kept and back into an image, and sorts file names
 * by extension. On store the type is judged by content, so the name tests play no part in the
 * conversion.
 */
#include "patients/camera/StoredPicture.h"
#include "patients/PatientCodes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace clinic::patients::pictures {

QByteArray toStoredJpeg(const QByteArray& fileBytes) {
    QBuffer in;
    in.setData(fileBytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    // Decoding comes before the JPEG shortcut, so bytes Qt cannot decode are refused even when
    // they begin like a JPEG.
    if (image.isNull()) return {};
    // A JPEG is stored untouched: no second loss of quality.
    if (format == "jpeg" || format == "jpg") return fileBytes;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // A picture with transparency would turn black where it is clear.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before flat is encoded.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    if (!flat.save(&buffer, "JPG", 90)) return {};
    return out;
}

QImage storedImage(const QByteArray& blob) {
    // With three other bytes in front, start is 3 and decoding covers size - 3 bytes.
    const int start = JpegStartsInBlob(blob);
    if (start < 0) return {};
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(blob.constData()) + start, int(blob.size() - start), "JPG");
    return image;
}

bool isPdfName(const QString& fileName) { return QFileInfo(fileName).suffix().compare("pdf", Qt::CaseInsensitive) == 0; }

// Only the last extension counts: scan.pdf.JPG is a picture.
bool isPictureName(const QString& fileName) {
    const QString s = QFileInfo(fileName).suffix().toLower();
    return s == "jpg" || s == "jpeg" || s == "png";
}

}  // namespace clinic::patients::pictures
