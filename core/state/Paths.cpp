/*
 * Derives the program's folders and files from one root and creates folders for their owner only
 * as they are asked for. programPath() reads the environment on each call and makes the root when
 * it is missing, so even a getter such as configFile() can touch the disk.
 * restrictNewFilesToOwner() remembers the user's umask before narrowing it, and giveUsualMode()
 * later uses that mask to widen a finished file outside the root.
 */
#include "core/state/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include "core/SourceDir.h"

namespace clinic::paths {

namespace {
// The umask the program was started with, before it narrowed its own to 077.
mode_t g_userUmask = 0;
bool g_userUmaskKnown = false;

mode_t userUmask() {
    if (g_userUmaskKnown) return g_userUmask;
    // The mask can be read only by setting another, so 022 stands in until the next call puts the
    // old one back.
    const mode_t current = ::umask(022);
    ::umask(current);
    return current;
}
}  // namespace

void restrictNewFilesToOwner() {
    // If the user's own mask is 077 already, nothing is recorded; userUmask() then reads 077 from
    // the process, which is the same answer.
    const mode_t old = ::umask(077);
    if (old != 077) {   // a second call must not take the narrowed mask for the user's
        g_userUmask = old;
        g_userUmaskKnown = true;
    }
}

// With a user mask of 022 the file ends as 0666 & ~022 = 0644, with 027 as 0640.
void giveUsualMode(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return;
    // The closing slash keeps a sibling folder apart: /home/u/clinic2/a.pdf does not start with
    // /home/u/clinic/.
    const QString inside = QDir::cleanPath(QFileInfo(programPath()).absoluteFilePath()) + '/';
    if (QDir::cleanPath(info.absoluteFilePath()).startsWith(inside)) return;
    ::chmod(QFile::encodeName(info.absoluteFilePath()).constData(), 0666 & ~userUmask());
}

bool makePrivateFolder(const QString& path) {
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs to the nearest existing folder, putting parents first: for /a/b/c with only /a
    // present, the list becomes /a/b, /a/b/c, the order mkdir needs.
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

QString saveProposal(const QString& fileName) {
    return QDir(exportFolder()).filePath(QFileInfo(fileName).fileName());
}
QString pictureFolder() { return sub("Picture"); }
QString installationKeyFile() { return programPath() + "installation.key"; }

QString shippedReportsFolder() {
    const QString env = qEnvironmentVariable("CLINIC_REPORTS");
    if (!env.isEmpty()) return env.endsWith('/') ? env : env + '/';
    // An installed program finds them in its data folder; a program run from its build
    // folder, beside the sources.
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/" CLINIC_DATA_FROM_BIN "/reports/"),
        QCoreApplication::applicationDirPath() + "/reports/",
        QCoreApplication::applicationDirPath() + "/../reports/",
        QCoreApplication::applicationDirPath() + "/../../reports/",
        QStringLiteral(CLINIC_SOURCE_DIR "/reports/"),
    };
    for (const QString& c : candidates)
        if (QDir(c).exists()) return QDir(c).absolutePath() + '/';
    // With no candidate on disk the last one is returned all the same, so a caller may get a
    // folder that does not exist.
    return candidates.last();
}

QString helperProgramsFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" CLINIC_HELPERS_FROM_BIN));
}

}  // namespace clinic::paths
