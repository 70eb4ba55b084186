/*
 * Loads and stores a patient's pictures, with the file name as the sole link between a slot and
 * its picture. Reading and writing both go through slotFile, so changing its pattern would leave
 * the stored files unfound.
 */
#include "patients/picture_slots/PictureSlots.h"

#include "core/state/Paths.h"
#include "patients/camera/StoredPicture.h"
#include "patients/portrait/Portrait.h"

#include <QFile>
#include <QSaveFile>

namespace clinic::patients::pictureslots {

QString patientFolder(qint64 code) { return paths::pictureFolder() + QString::number(code) + '/'; }

QString slotFile(qint64 code, int slot) {
    // Code 42 and slot 3 give 42_3.jpg inside the folder 42.
    return patientFolder(code) + QStringLiteral("%1_%2.jpg").arg(code).arg(slot);
}

QString fileFilter() { return QStringLiteral("JPG (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"); }

QString notPictureText() { return portrait::notPictureText(); }
QString noPatientText() { return QString::fromUtf8("بيمار انتخاب نشده است"); }
QString folderFailedText() { return QString::fromUtf8("پوشه تصاوير بيمار ساخته نشد"); }

std::vector<QImage> loadSlots(qint64 code) {
    std::vector<QImage> out(kSlotCount);
    if (code < 1) return out;
    for (int n = 1; n <= kSlotCount; ++n) {
        QFile f(slotFile(code, n));
        // Slots count from 1 and the vector from 0, so slot 7 lands in out[6]. A file that cannot
        // be opened leaves its image null.
        if (f.open(QIODevice::ReadOnly)) out[n - 1] = pictures::storedImage(f.readAll());
    }
    return out;
}

QString fillSlot(qint64 code, int slot, const QString& sourceFile) {
    if (code < 1 || slot < 1 || slot > kSlotCount) return noPatientText();
    if (!pictures::isPictureName(sourceFile)) return notPictureText();
    QFile in(sourceFile);
    if (!in.open(QIODevice::ReadOnly)) return notPictureText();
    // Converting before the folder is made means a refused picture leaves no empty folder behind.
    const QByteArray jpeg = pictures::toStoredJpeg(in.readAll());
    if (jpeg.isEmpty()) return notPictureText();
    if (!paths::makePrivateFolder(patientFolder(code))) return folderFailedText();
    // Written whole or not at all: a failed write keeps the slot's earlier picture.
    QSaveFile out(slotFile(code, slot));
    if (!out.open(QIODevice::WriteOnly)) return folderFailedText();
    out.write(jpeg);
    // QSaveFile remembers a failed write and commit() then returns false, so this test covers the
    // write above as well.
    if (!out.commit()) return folderFailedText();
    return {};
}

}  // namespace clinic::patients::pictureslots
