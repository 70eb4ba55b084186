#pragma once
// Names of backup files: the one the backup dialog proposes, the one the automatic backup
// writes, and the ".dat" ending every backup carries.
#include <QDateTime>
#include <QString>

namespace clinic::backup {

// A database or computer name made fit for a file name on every system: anything but
// letters, digits, '-' and '.' becomes '_' (a computer name may hold '/' or ':').
QString fileNamePart(const QString& text);

// What the backup dialog offers: <db>_<year>_<month>_<day>_<hour>_<minute>, the clock's
// values without leading zeros (Pezvan_2021_11_28_14_5); no ".dat" yet.
QString dialogFileName(const QString& database, const QDateTime& now);

// The automatic backup's file: <db>_yyyyMMdd_HHmm_<n>_<computer>.dat. Zero-padded, so the
// files of a folder sort by their time; n keeps two workstations' files of one minute apart.
QString autoBackupFileName(const QString& database, const QDateTime& now, int n, const QString& computer);
int randomBackupNumber();   // 0..999

// The chosen name with ".dat" appended unless it already ends so.
QString withDatSuffix(const QString& chosen);

}  // namespace clinic::backup
