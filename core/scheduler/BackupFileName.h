#pragma once
// The name of an automatic backup file: <database>_yyyyMMdd_HHmm_<n>_<computer>.dat on the
// Gregorian workstation clock, zero-padded so names sort by time and two days never share
// a name (2021/1/11 and 2021/11/1 would both read 2021111), n a random number from 0 to
// 999 that keeps two backups of the same minute apart.
#include <QDateTime>
#include <QString>

namespace clinic::scheduler {

QString autoBackupFileName(const QString& database, const QDateTime& at, int n, const QString& computer);
int randomBackupNumber();   // 0..999

}  // namespace clinic::scheduler
