/*
 * Writes a text file of party mobile numbers and keeps one JPEG per party. The export runs from
 * the rows through mobileNumbers() to the path mobileListPath() picks, and reports refusal or
 * failure in a FileOutcome. The picture functions build their paths from pictureFolder(), with the
 * party code as the file name, and addPicture() reports problems by throwing InputError instead.
 */
#include "accounts/parties/PartyFiles.h"
#include "accounts/parties/PartyRegister.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/text/Windows1256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace clinic::accounts::parties {

QStringList mobileNumbers(const Rows& list) {
    QStringList out;
    for (const Row& r : list) {
        const QString m = r.text("Mobil").trimmed();
        // Counts characters after trimming and does not look at what they are: a number written
        // with one space inside has 12 and is left out. Duplicates stay in.
        if (m.size() == 11) out << m;
    }
    return out;
}

QString mobileListPath(Database& db) {
    QString folder = settingText(db, "setting", "path_moshtari_mobile").trimmed();
    if (folder.isEmpty()) folder = paths::exportFolder();
    return QDir(folder).filePath(MobileListFileName);
}

FileOutcome writeMobileList(Database& db, const AppState& state, const Rows& list) {
    if (!state.Program_admin) return {false, texts::NoRight};
    const QString file = mobileListPath(db);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The writer returns its error text; an empty text means the file was written.
    const QString failed = text::writeWindows1256Lines(file, mobileNumbers(list));
    if (!failed.isEmpty()) return {false, failed};
    return {true, QDir::toNativeSeparators(file)};
}

QString pictureFolder(const AppState& state) {
    QString base = state.Program_Path_Picture;
    if (!base.endsWith('/')) base += '/';
    return base + "Moshtari/";
}

QString pictureFile(const AppState& state, qint64 code_moshtari) {
    return pictureFolder(state) + QString::number(code_moshtari) + ".jpg";
}

QString pictureToShow(const AppState& state, qint64 code_moshtari) {
    const QString own = pictureFile(state, code_moshtari);
    if (QFileInfo::exists(own)) return own;
    const QString fallback = pictureFolder(state) + "0.jpg";
    return QFileInfo::exists(fallback) ? fallback : QString();
}

void addPicture(const AppState& state, qint64 code_moshtari, const QString& sourceFile) {
    // Code 0 would name the same "0.jpg" that pictureToShow() falls back on, so an addition
    // without a party must stop here.
    if (code_moshtari <= 0) throw InputError(texts::NoPartyForPicture);
    QImageReader reader(sourceFile, "jpeg");
    // The source is decoded before the folder or the target is touched, so an unreadable file
    // leaves an older picture as it was.
    const QImage image = reader.read();
    if (image.isNull()) throw InputError(QStringLiteral(" تصوير JPEG نيست : ") + sourceFile);
    if (!paths::makePrivateFolder(pictureFolder(state)))
        throw InputError(QStringLiteral(" پوشه تصوير ساخته نشد : ") + pictureFolder(state));
    const QString target = pictureFile(state, code_moshtari);
    if (!image.save(target, "JPEG")) throw InputError(QStringLiteral(" تصوير ذخيره نشد : ") + target);
}

bool deletePicture(const AppState& state, qint64 code_moshtari) {
    const QString file = pictureFile(state, code_moshtari);
    // A picture that exists but cannot be removed gives false as well.
    return QFileInfo::exists(file) && QFile::remove(file);
}

}  // namespace clinic::accounts::parties
