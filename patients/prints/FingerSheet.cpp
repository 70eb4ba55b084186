/*
 * Turns a patient's stored fingerprint images into data URIs for the fixed picture slots of a
 * sheet. readFingers collects the table rows and the raw images in one pass, newest first, then
 * lets fingerSlots spread the images over the slots. The image bytes are kept out of the row
 * table.
 */
#include "patients/prints/FingerSheet.h"

#include "core/db/Database.h"

namespace clinic::patients::prints {

namespace {
const QStringList kFingerFields = {"id", "code_person", "insert_time", "tarikh", "code_user_insert", "code_user_edit",
                                   "selected"};
}

QString imageDataUri(const QByteArray& bytes) {
    const char* type = "image/bmp";
    // The leading bytes decide the type; bytes that match none of the signatures, even damaged
    // ones, are labelled BMP.
    if (bytes.startsWith("\xFF\xD8")) type = "image/jpeg";
    else if (bytes.startsWith("\x89PNG")) type = "image/png";
    else if (bytes.startsWith("GIF8")) type = "image/gif";
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(type)) + QString::fromLatin1(bytes.toBase64());
}

QStringList fingerSlots(const std::vector<QByteArray>& newestFirst) {
    QStringList pictures;
    for (int i = 0; i < kFingerSlots; ++i) {
        if (newestFirst.empty()) {
            pictures << QString();
            continue;
        }
        // Past the last image the oldest one stays.
        const size_t at = std::min(size_t(i), newestFirst.size() - 1);
        // With two images, newest A and older B, the slots become A, B, B, B. An empty image gives
        // an empty text rather than a URI without data.
        pictures << (newestFirst[at].isEmpty() ? QString() : imageDataUri(newestFirst[at]));
    }
    return pictures;
}

FingerSheet readFingers(Database& db, qint64 codeBimar) {
    FingerSheet sheet{DataTable(kFingerFields), fingerSlots({})};
    std::vector<QByteArray> images;
    for (const Row& r : db.rows("SELECT * FROM Fingers_Bmp WHERE code_person=? ORDER BY id DESC", {codeBimar})) {
        QVariantList values;
        for (const QString& f : kFingerFields) values << r.value(f);
        sheet.rows.addRow(values);
        images.push_back(r.value("finger_bmp").toByteArray());
    }
    sheet.pictures = fingerSlots(images);
    return sheet;
}

}  // namespace clinic::patients::prints
