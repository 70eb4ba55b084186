/*
 * Starts helper programs and opens folders, files and addresses, turning a failure into a message
 * through the report host and a false return. start() launches a detached process itself, while
 * openLocal() leads into open(), which asks the opener kept in desktopOpener() or, when that is
 * empty, QDesktopServices. That opener is one process-wide value with no lock around it.
 */
#include "core/outside/OutsideProgram.h"
#include "core/report/ReportHost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace clinic::outside {

QString notInstalledText(const QString& program) {
    return QStringLiteral(" برنامه «%1» روی این رایانه نصب نیست ").arg(program);
}

QString notStartedText(const QString& program) { return QStringLiteral(" برنامه «%1» اجرا نشد ").arg(program); }

bool start(const QString& program, const QStringList& arguments) {
    const QString name = program.trimmed();
    // A bare name is looked up on the PATH; a path is left to the start to judge.
    const bool found = name.contains('/') || !QStandardPaths::findExecutable(name).isEmpty();
    if (name.isEmpty() || !found) {
        report::host().message(notInstalledText(name));
        return false;
    }
    // True says only that the process was launched; its exit code is not seen here.
    if (QProcess::startDetached(name, arguments)) return true;
    report::host().message(notStartedText(name));
    return false;
}

namespace {
DesktopOpener& desktopOpener() {
    static DesktopOpener o;
    return o;
}
}  // namespace

QString notOpenedText(const QUrl& url) {
    if (url.isLocalFile()) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        // The disk is asked at this moment, so a folder that does not exist gets the wording for a
        // file.
        return QFileInfo(url.toLocalFile()).isDir()
                   ? QStringLiteral(" پوشه «%1» باز نشد: برنامه‌ای برای باز کردن پوشه‌ها روی این رایانه نیست ").arg(path)
                   : QStringLiteral(" فایل «%1» باز نشد: برنامه‌ای برای باز کردن آن روی این رایانه نیست ").arg(path);
    }
    return QStringLiteral(" نشانی «%1» باز نشد: برنامه‌ای برای باز کردن آن روی این رایانه نیست ")
        .arg(url.toDisplayString());
}

bool open(const QUrl& url) {
    const bool opened = desktopOpener() ? desktopOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened) report::host().message(notOpenedText(url));
    return opened;
}

bool openLocal(const QString& path) { return open(QUrl::fromLocalFile(path)); }

void setDesktopOpener(DesktopOpener opener) { desktopOpener() = std::move(opener); }

}  // namespace clinic::outside
