#pragma once
// The files of one imaging picture: the imaging program's bitmap, named from the picture's
// time, found in one of the subfolders of its picture folder; our JPEG copy, named from the
// patient's chart and the same time, written into the destination folder.
#include <QDateTime>
#include <QString>

namespace clinic::dental::imaging {

// The 15-character stamp yyyyMMdd_HHmmss.
QString Tarikh_Saat_Tasvir(const QDateTime& at);
// "s" (c_type 2) or "i", the stamp, "_0000.bmp".
QString bitmapName(const QDateTime& at, int c_type);
// A chart that names a patient: digits only (and not too many for a code).
bool validChart(const QString& chart);
// The JPEG copy's path inside the destination folder: chart, "HV@", stamp, "@.jpg". Empty
// when the chart is no patient code or the path would leave the folder.
QString jpegPath(const QString& destination, const QString& chart, const QDateTime& at);
// The bitmap in the first subfolder (in name order) of the picture folder that holds it;
// empty when none does.
QString findBitmap(const QString& pictureFolder, const QString& bitmap);
// Loads the bitmap and saves it as a JPEG with the default settings; false when either fails.
bool Tabdil_Bmp_Be_Jpeg(const QString& bmpFile, const QString& jpegFile);

}  // namespace clinic::dental::imaging
