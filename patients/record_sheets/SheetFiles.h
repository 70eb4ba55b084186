#pragma once
// The files around record sheets: which chosen files become a sheet and how they are stored,
// the template pictures new sheets start from, and the per-user folder of working copies
// (the sheet being drawn, the copy an outside editor works on, a PDF opened on the desktop).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace clinic::patients::recordsheets {

// bimaran_parvandeh.FileType
inline constexpr int PictureSheet = 0;
inline constexpr int PdfSheet = 1;

enum class FileKind { Picture, Pdf, Unsupported };
// By the extension, without regard to case: .jpg .jpeg .png are pictures, .pdf a document.
FileKind kindOfFile(const QString& fileName);

// The bytes a sheet stores for a chosen file's content: pictures as JPEG (converted when
// needed), PDF documents as they are. Empty when a picture does not decode or the file is
// no PDF.
QByteArray storedBytes(FileKind kind, const QByteArray& fileBytes);

// JPEG bytes of a picture at quality 90.
QByteArray jpegOf(const QImage& picture);

// The template of new sheets number n in the program's picture folder: parvandeh_temp_n.bmp
// for the pen, parvandeh_temp_n.jpg for the outside editor; each way reads its own
// format only. Empty when it does not exist.
QString templateFile(int n, bool jpeg);
// The path reported when template n is missing.
QString expectedTemplate(int n, bool jpeg);
// A new installation has nothing to draw on: writes a plain white A4-shaped template 1 in
// the way's format when it does not exist. False when it could not be written.
bool ensureWhiteTemplate(bool jpeg);

// This user's folder of working copies (owner only, never shared between users).
QString workingFolder();
// parvandeh_<code>.jpg in the working folder: the sheet as it will be stored.
QString workingJpeg(qint64 code_bimar);
// A copy of a stored PDF sheet for the desktop's program.
QString workingPdf(qint64 sheetId);

// Writes bytes to a file, replacing it. False when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The whole file; a null array when it cannot be read.
QByteArray readFile(const QString& path);

}  // namespace clinic::patients::recordsheets
