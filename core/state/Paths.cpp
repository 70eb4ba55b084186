#include "core/state/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include "core/SourceDir.h"

namespace clinic::paths {

void restrictNewFilesToOwner() { ::umask(077); }

bool makePrivateFolder(const QString& path) {
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString p = target; !QFileInfo(p).isDir(); p = QFileInfo(p).path()) {
        if (QFileInfo(p).path() == p) break;   // the root
        missing.prepend(p);
    }
    // mkdir fails when another process created the folder meanwhile; the check below decides.
    for (const QString& p : missing) QDir().mkdir(p, kOwnerOnlyFolder);
    return QFileInfo(target).isDir();
}

QString programPath() {
    QString p = qEnvironmentVariable("CLINIC_HOME");
    if (p.isEmpty()) p = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (p.isEmpty()) p = QDir::homePath() + "/.clinic";
    makePrivateFolder(p);
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString sub(const QString& relative) {
    const QString p = programPath() + relative;
    makePrivateFolder(p);
    return p.endsWith('/') ? p : p + '/';
}

QString configFile() { return programPath() + "config_database.dll"; }
QString dataFolder() { return sub("Data"); }
QString debugFolder() { return sub("Debug"); }
QString exportFolder() { return sub("Export"); }
QString pictureFolder() { return sub("Picture"); }
QString installationKeyFile() { return programPath() + "installation.key"; }

QString shippedReportsFolder() {
    const QString env = qEnvironmentVariable("CLINIC_REPORTS");
    if (!env.isEmpty()) return env.endsWith('/') ? env : env + '/';
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + "/reports/",
        QCoreApplication::applicationDirPath() + "/../reports/",
        QCoreApplication::applicationDirPath() + "/../../reports/",
        QStringLiteral(CLINIC_SOURCE_DIR "/reports/"),
    };
    for (const QString& c : candidates)
        if (QDir(c).exists()) return QDir(c).absolutePath() + '/';
    return candidates.last();
}

}  // namespace clinic::paths
