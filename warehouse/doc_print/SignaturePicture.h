#pragma once
// The centre's signature (setting.Emza_Dijital) on the document prints. The stored bytes may
// carry other data before the JPEG image, so its start is looked for first.
#include "core/db/Database.h"

#include <QByteArray>
#include <QString>

namespace clinic::warehouse {

// Offset of the JPEG start (FF D8; in FF FF D8 the second FF) in the bytes, or -1.
int JpegStartsInBlob(const QByteArray& blob);

// Load_Emza_Dijital: the signature's JPEG bytes from their start, or empty when none is
// stored or the stored bytes hold no JPEG start (the document then prints without it).
QByteArray Load_Emza_Dijital(Database& db);

// "data:image/jpeg;base64,..." for a template's <img>; empty for no picture.
QString jpegDataUri(const QByteArray& jpeg);

}  // namespace clinic::warehouse
