/*
 * Turns chosen files and drawn images into the bytes a sheet is stored as, and keeps the template
 * and working files on disk. Names are built in one place per kind of file, and writing goes
 * through writeFile. Failure is reported by an empty result or false, so callers must test before
 * going on.
 */
#include "patients/record_sheets/SheetFiles.h"
#include "core/state/Paths.h"
#include "patients/camera/StoredPicture.h"
#include "patients/documents/DocxFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace clinic::patients::recordsheets {

FileKind kindOfFile(const QString& fileName) {
    if (pictures::isPdfName(fileName)) return FileKind::Pdf;
    if (pictures::isPictureName(fileName)) return FileKind::Picture;
    return FileKind::Unsupported;
}

// The kind comes from the file name alone, so the content is tested here: a PDF must begin with
// %PDF. An empty result means the file is refused.
QByteArray storedBytes(FileKind kind, const QByteArray& fileBytes) {
    switch (kind) {
    case FileKind::Picture: return pictures::toStoredJpeg(fileBytes);
    case FileKind::Pdf: return fileBytes.startsWith("%PDF") ? fileBytes : QByteArray();
    case FileKind::Unsupported: break;
    }
    return {};
}

QByteArray jpegOf(const QImage& picture) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG", 90)) return {};
    return out;
}

static QString templateName(int n, const char* ext) {
    return paths::pictureFolder() + QStringLiteral("/parvandeh_temp_%1.%2").arg(n).arg(QLatin1String(ext));
}

QString templateFile(int n, bool jpeg) {
    const QString file = templateName(n, jpeg ? "jpg" : "bmp");
    return QFileInfo::exists(file) ? file : QString();
}

QString expectedTemplate(int n, bool jpeg) { return templateName(n, jpeg ? "jpg" : "bmp"); }

// An existing template 1 is left as it is. The two formats are separate files:
// parvandeh_temp_1.jpg does not satisfy a call for the bmp.
bool ensureWhiteTemplate(bool jpeg) {
    if (!templateFile(1, jpeg).isEmpty()) return true;
    // A4 at about 100 dots per inch: room for a hand-written page, small when stored.
    QImage white(827, 1169, QImage::Format_RGB32);
    white.fill(Qt::white);
    if (jpeg) return writeFile(templateName(1, "jpg"), jpegOf(white));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    return white.save(&buffer, "BMP") && writeFile(templateName(1, "bmp"), bmp);
}

QString workingFolder() { return documents::workingFolder(QStringLiteral("record-sheets")); }

// One file per patient code, so starting another sheet for the same patient overwrites it.
QString workingJpeg(qint64 code_bimar) { return workingFolder() + QStringLiteral("parvandeh_%1.jpg").arg(code_bimar); }

QString workingPdf(qint64 sheetId) { return workingFolder() + QStringLiteral("sheet_%1.pdf").arg(sheetId); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(paths::kOwnerOnlyFile);
    // Returning before commit discards the temporary file and leaves the previous one intact.
    if (f.write(bytes) != bytes.size()) return false;
    return f.commit();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    // Null is kept for a file that could not be opened; saveEditor tests isNull to tell that from
    // an empty file.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

}  // namespace clinic::patients::recordsheets
