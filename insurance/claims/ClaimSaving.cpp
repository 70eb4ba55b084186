#include "insurance/claims/ClaimSaving.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <QDir>
#include <QSaveFile>

namespace clinic::insurance::claims {

namespace {

QString writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return path + ": " + f.errorString();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return path + ": " + f.errorString();
    }
    if (!f.commit()) return path + ": " + f.errorString();
    // Inside the program folder a claim file is its owner's only; in a folder the centre chose
    // it gets the mode any other program's file would.
    QFile::setPermissions(path, paths::kOwnerOnlyFile);
    paths::giveUsualMode(path);
    return {};
}

}  // namespace

QString stampedName(const QString& fdDigits, const QString& tdDigits, const QString& insurerName) {
    QString insurer;
    for (const QChar c : insurerName)
        if (c.unicode() >= 0x20 && !QStringLiteral("<>:\"/\\|?*").contains(c)) insurer += c;
    const QTime t = Clock::now().time();
    return fdDigits + "_" + tdDigits + "_" + QString::number(t.hour()) + "_" + QString::number(t.minute()) + "_" +
           QString::number(t.second()) + "_" + insurer + "_.txt";
}

QString secondFolder(Database& db) {
    const QString configured = db.scalar("SELECT path_disket FROM setting", {}).toString().trimmed();
    // Claim files hold patients' data: without a folder of the centre's choice they stay in
    // the program's own export folder, readable by its owner only, not in the home folder.
    return configured.isEmpty() ? paths::exportFolder() : configured;
}

SavedClaimFile saveFileCopies(const QByteArray& bytes, const QString& plainName,
                              const std::function<QString()>& stamped, const QString& second,
                              const QString& secondPrefix) {
    SavedClaimFile out;
    const QString disket = paths::programPath() + "_Disket";
    if (!paths::makePrivateFolder(disket)) {
        out.error = disket + QString::fromUtf8(": پوشه ساخته نشد");
        return out;
    }
    const auto save = [&](const QString& path) {
        out.error = writeWhole(path, bytes);
        if (out.error.isEmpty()) out.written << path;
        return out.error.isEmpty();
    };
    if (!save(disket + "/" + plainName) || !save(disket + "/" + stamped())) return out;
    if (!QDir().mkpath(second)) {
        out.error = second + QString::fromUtf8(": پوشه دوم فایل دیسکت ساخته نشد");
        return out;
    }
    const QString secondPlain = QDir(second).filePath(plainName);
    if (!save(secondPlain) || !save(QDir(second).filePath(secondPrefix + stamped()))) return out;
    out.secondPlain = QDir::toNativeSeparators(secondPlain);
    return out;
}

SavedClaimFile saveClaimFile(const QByteArray& bytes, const ClaimVariant& v, const QString& fd, const QString& td,
                             const QString& insurerName, const QString& second) {
    return saveFileCopies(bytes, v.fileName, [&] { return stampedName(fd, td, insurerName); }, second,
                          v.secondPrefix);
}

QString doneMessage(const QString& path) { return path + QString::fromUtf8(" .فايل ديسكت آماده شد "); }

}  // namespace clinic::insurance::claims
