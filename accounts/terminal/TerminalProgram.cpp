/*
 * Resolves a terminal row's file name to a real file inside an allowed folder, formats the amount
 * for it and launches it detached. The name is checked twice: first as text, then as the path the
 * file system resolves it to.
 */
#include "accounts/terminal/TerminalProgram.h"
#include "core/money/Money.h"
#include "core/state/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace clinic::accounts::terminal {

std::optional<QString> programInside(const QString& folder, const QString& fileName, QString* why) {
    auto refuse = [why](const QString& reason) -> std::optional<QString> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const QString name = fileName.trimmed();
    if (name.isEmpty()) return refuse(QStringLiteral("no program file"));
    const QString unified = QString(name).replace('\\', '/');
    // The colon test catches drive forms such as C:pos.exe, which is not an absolute path yet
    // would still leave the folder.
    if (QDir::isAbsolutePath(unified) || unified.startsWith('/') || (unified.size() > 1 && unified.at(1) == ':'))
        return refuse(QStringLiteral("the program file must be inside the program folder: ") + name);
    // Compares whole path segments, so a name like pos..v2.exe passes while tools/../pos.exe is
    // refused.
    if (unified.split('/').contains(QStringLiteral("..")))
        return refuse(QStringLiteral("the program file must be inside the program folder: ") + name);
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(folder).filePath(unified));
    const QString real = file.canonicalFilePath();
    // A link inside the folder that points out of it is refused as well.
    if (base.isEmpty() || real.isEmpty() || !file.isFile())
        return refuse(QStringLiteral("program file not found: ") + file.filePath());
    // The added slash stops a sibling folder from matching: with base /opt/app, the file
    // /opt/app2/pos starts with the base but not with /opt/app/.
    if (!real.startsWith(base + '/'))
        return refuse(QStringLiteral("the program file must be inside the program folder: ") + name);
    return real;
}

QString programAmount(const QString& amountText) {
    Money m;
    // Text that does not parse as money is passed on trimmed but otherwise unchanged, not turned
    // into 0.
    if (!Money::tryParse(amountText.trimmed(), m)) return amountText.trimmed();
    return QString::number(m.toWhole());
}

bool startDetached(const QString& program, const QStringList& args, QString* error) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (p.startDetached()) return true;
    if (error) *error = p.errorString();
    return false;
}

QStringList programFolders() { return {QCoreApplication::applicationDirPath(), paths::helperProgramsFolder()}; }

std::optional<QString> programInsideAny(const QStringList& folders, const QString& fileName, QString* why) {
    QString first;
    for (const QString& folder : folders) {
        QString reason;
        if (const std::optional<QString> program = programInside(folder, fileName, &reason)) return program;
        // Later reasons are dropped, so a file found nowhere is reported with its path in the
        // first folder.
        if (first.isEmpty()) first = reason;
    }
    if (why) *why = first;
    return std::nullopt;
}

}  // namespace clinic::accounts::terminal
