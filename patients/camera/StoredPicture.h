#pragma once
// Pictures are kept as JPEG bytes: whatever readable picture a user or the camera program
// gives (JPEG, PNG, any type Qt reads) is converted on store. Older rows may hold other bytes
// before the JPEG data; reading starts at JpegStartsInBlob.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace clinic::patients::pictures {

// JPEG bytes of a picture file's content: JPEG input is kept as it is, any other readable
// picture is converted at quality 90. Empty when the bytes are no readable picture.
QByteArray toStoredJpeg(const QByteArray& fileBytes);

// The picture of stored bytes (from the first FF D8 pair); null when there is none or it
// does not decode.
QImage storedImage(const QByteArray& blob);

// Extension tests without regard to case.
bool isPdfName(const QString& fileName);
bool isPictureName(const QString& fileName);   // .jpg .jpeg .png

}  // namespace clinic::patients::pictures
