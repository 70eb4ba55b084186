#pragma once
// The fingerprint images of a patient for the printed sheets. A sheet has four picture
// slots; the newest image goes in the first, and with fewer than four images the remaining
// slots repeat the oldest one. Pictures travel as data URIs, nothing is written to disk.
#include "core/export/DataTable.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::patients::prints {

inline constexpr int kFingerSlots = 4;

// The slots Picture1..Picture4 from images ordered newest first: empty texts without images.
QStringList fingerSlots(const std::vector<QByteArray>& newestFirst);
// An image as a data URI, its type told by its first bytes (JPEG, PNG, GIF, else BMP).
QString imageDataUri(const QByteArray& bytes);

struct FingerSheet {
    DataTable rows;          // the images' rows newest first, without the image itself
    QStringList pictures;    // kFingerSlots data URIs (or empty texts)
};
// The patient's fingerprint rows; a database without the fingerprint table gives none.
FingerSheet readFingers(Database& db, qint64 codeBimar);

}  // namespace clinic::patients::prints
