/*
 * Decodes the centre's picture from the settings blob, dropping whatever bytes stand ahead of the
 * JPEG start marker.
 */
#include "appointments/prints/CentrePicture.h"
#include "patients/PatientCodes.h"

namespace clinic::appointments::prints {

QImage Load_ARM_Markaz(Database& db) {
    const QByteArray blob = db.scalar("SELECT ARM_Markaz FROM setting").toByteArray();
    const int at = patients::JpegStartsInBlob(blob);
    if (at < 0) return {};
    return QImage::fromData(blob.mid(at), "JPEG");
}

}  // namespace clinic::appointments::prints
