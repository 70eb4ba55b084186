#pragma once
// Pictures kept in byte columns (the centre's signature and logo, insurers' logos, doctors'
// pictures). The printed forms that read them look for the start of a JPEG image inside the
// stored bytes, which may carry other data before it; what is stored here always holds one.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace clinic::settingswindow {

// Byte offset of the first FF D8 pair (the start of a JPEG image), or -1.
int jpegStartInBlob(const QByteArray& blob);

// The image of a stored value: null for an empty value or one holding no decodable JPEG.
QImage storedPicture(const QByteArray& blob);

// The bytes to store for a chosen picture file: a JPEG file unchanged; another image (a
// PNG named .jpg, say) converted to JPEG, so that every reader finds its image. Nothing
// (and the reason in *error) when the file cannot be read or holds no image.
std::optional<QByteArray> pictureBytesOfFile(const QString& path, QString* error = nullptr);

// The message for a chosen file that holds no picture.
QString notAPictureText();

}  // namespace clinic::settingswindow
