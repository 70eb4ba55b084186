#pragma once
// Fifteen fixed picture slots per patient, kept as JPEG files in the program's picture
// folder: Picture/<code>/<code>_<n>.jpg. The database holds nothing of them.
#include <QImage>
#include <QString>
#include <vector>

namespace clinic::patients::pictureslots {

inline constexpr int kSlotCount = 15;

QString patientFolder(qint64 code);          // Picture/<code>/
QString slotFile(qint64 code, int slot);     // Picture/<code>/<code>_<slot>.jpg

// The open dialog's filter: the picture types a slot takes.
QString fileFilter();
// Refusals of filling a slot.
QString notPictureText();
QString folderFailedText();
QString noPatientText();          // no patient (or no such slot) to fill

// The pictures of slots 1..15 (index 0 is slot 1); a null image for an empty slot. A code
// below 1 (a temporary patient) loads nothing.
std::vector<QImage> loadSlots(qint64 code);

// Stores a .jpg, .jpeg or .png file (any letter case) in the slot as JPEG, replacing what it
// held; the patient's folder is made when missing. Returns the refusal shown to the user
// (nothing written then), empty when stored.
QString fillSlot(qint64 code, int slot, const QString& sourceFile);

}  // namespace clinic::patients::pictureslots
