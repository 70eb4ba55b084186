#include "core/settings/StoredPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace clinic::settingswindow {

int jpegStartInBlob(const QByteArray& b) {
    const int n = int(b.size());
    for (int i = 0; i + 1 < n; ++i)
        if (quint8(b[i]) == 0xFF && quint8(b[i + 1]) == 0xD8) return i;
    return -1;
}

namespace {
QImage decodeJpeg(const QByteArray& bytes) {
    QImage img;
    img.loadFromData(bytes, "JPEG");
    return img;
}
}  // namespace

QImage storedPicture(const QByteArray& blob) {
    const int at = jpegStartInBlob(blob);
    if (at < 0) return {};
    return decodeJpeg(blob.mid(at));
}

QString notAPictureText() { return QStringLiteral(" فايل انتخاب شده تصوير قابل خواندن ندارد "); }

std::optional<QByteArray> pictureBytesOfFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (!storedPicture(bytes).isNull()) return bytes;
    const QImage other = QImage::fromData(bytes);
    if (other.isNull()) {
        if (error) *error = notAPictureText();
        return std::nullopt;
    }
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    other.convertToFormat(QImage::Format_RGB32).save(&buf, "JPEG", 90);
    return jpeg;
}

}  // namespace clinic::settingswindow
