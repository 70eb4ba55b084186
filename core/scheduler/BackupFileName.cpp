#include "core/scheduler/BackupFileName.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace clinic::scheduler {

namespace {
// A SQLite database is named by its file: only the file's own name goes into the backup's.
// Characters no file name may hold become '_'.
QString namePart(const QString& text) {
    QString out = QFileInfo(QString(text).replace('\\', '/')).fileName();
    for (QChar& c : out)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = '_';
    return out;
}
}  // namespace

QString autoBackupFileName(const QString& database, const QDateTime& at, int n, const QString& computer) {
    const QDate d = at.date();
    const QTime t = at.time();
    return namePart(database) + QString::asprintf("_%04d%02d%02d_%02d%02d_%d_", d.year(), d.month(), d.day(),
                                                  t.hour(), t.minute(), n) +
           namePart(computer) + QStringLiteral(".dat");
}

int randomBackupNumber() { return int(QRandomGenerator::global()->bounded(1000)); }

}  // namespace clinic::scheduler
