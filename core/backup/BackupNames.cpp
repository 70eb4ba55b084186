/*
 * Builds backup names from the text and time passed in, without looking at the disk, so a name may
 * already exist. Names go through fileNamePart before they are put into a pattern.
 */
#include "core/backup/BackupNames.h"

#include <QRandomGenerator>

namespace clinic::backup {

// Letters of any script stay, and outer blanks are dropped first: " PC/1 A " becomes "PC_1_A".
QString fileNamePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.trimmed())
        out += (c.isLetterOrNumber() || c == '-' || c == '.') ? c : QChar('_');
    return out;
}

QString dialogFileName(const QString& database, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1_%2_%3_%4_%5_%6")
        .arg(fileNamePart(database)).arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute());
}

QString autoBackupFileName(const QString& database, const QDateTime& now, int n, const QString& computer) {
    return QStringLiteral("%1_%2_%3_%4.dat")
        .arg(fileNamePart(database), now.toString(QStringLiteral("yyyyMMdd_HHmm")))
        .arg(n)
        .arg(fileNamePart(computer));
}

// The bound itself is excluded, so 999 is the highest.
int randomBackupNumber() { return int(QRandomGenerator::global()->bounded(1000)); }

// Case is ignored: "a.DAT" stays as it is, "a.bak" becomes "a.bak.dat".
QString withDatSuffix(const QString& chosen) {
    return chosen.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".dat");
}

}  // namespace clinic::backup
