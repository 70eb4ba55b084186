/*
 * Cuts the stored signature down to its JPEG bytes and encodes them as text that a page can embed.
 */
#include "warehouse/doc_print/SignaturePicture.h"
#include "core/settings/StoredPicture.h"

namespace clinic::warehouse {

int JpegStartsInBlob(const QByteArray& blob) { return settingswindow::jpegStartInBlob(blob); }

QByteArray Load_Emza_Dijital(Database& db) {
    const QByteArray stored = db.scalar("select Emza_Dijital from setting").toByteArray();
    const int at = JpegStartsInBlob(stored);
    // With the start at offset 8, mid(8) drops bytes 0 to 7.
    return at < 0 ? QByteArray() : stored.mid(at);
}

QString jpegDataUri(const QByteArray& jpeg) {
    if (jpeg.isEmpty()) return {};
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

}  // namespace clinic::warehouse
