/*
 * Finds the template file for a report and hands it to the host or the PDF writer. Showing,
 * designing and PDF writing first settle which file can be read: the path asked for, or the
 * shipped template standing in for a user copy not yet made. Design gets that readable file plus a
 * separate save path, so edits of a shipped template land in the user's folder. Showing and PDF
 * writing go through one loader that tells the user of its own failure, so callers just pass the
 * outcome on.
 */
#include "core/report/ReportTemplates.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTrace.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::report {

namespace {

const QString kEmpty = QStringLiteral("Empty.html");

// Both sides of each prefix test below pass through this, so a doubled slash, a trailing slash or,
// on Windows, a backslash cannot make two spellings of one folder differ.
QString clean(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

QString joinPath(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return clean(a + '/' + b);
}

// The file to read for a path: the path itself, else (for a user copy not yet made) the
// shipped template it would copy.
QString readablePath(const QString& path) {
    if (QFileInfo::exists(path)) return path;
    const QString shipped = shippedCounterpart(path);
    if (!shipped.isEmpty() && QFileInfo::exists(shipped)) return shipped;
    return {};
}

// Where Design saves: the path itself, except a shipped template, whose edits go to the
// user's copy so that the shipped one stays as delivered.
QString savePathFor(const QString& path) {
    // The slash is added after cleaning, which strips a trailing one: a sibling folder whose name
    // merely begins like the shipped folder's does not match, and mid() leaves a path without a
    // leading slash. The shipped "reception/Receipt.html" is thus saved as
    // "reception/Receipt.html" under the user's folder.
    const QString shippedRoot = clean(paths::shippedReportsFolder()) + '/';
    if (clean(path).startsWith(shippedRoot)) return userCopyPath(clean(path).mid(shippedRoot.size()));
    return clean(path);
}

Outcome runShow(const Rendered& r, bool print) {
    if (print) return host().print(r) ? Outcome::Printed : Outcome::NotPrinted;
    // A true answer from the preview means the report was printed from there; closing it without
    // printing gives Previewed.
    return host().preview(r) ? Outcome::Printed : Outcome::Previewed;
}

// Loads the template for a mode: false (after the message) when it cannot be shown.
bool load(const QString& readable, const ReportData& data, Rendered& out, Outcome& failure) {
    out = renderFile(readable, data);
    if (out.ok) return true;
    host().message(out.error);
    // A missing file is told from bad tags only by this prefix of the error text, so it must stay
    // the same as the one the renderer writes. The failure is set only when false is returned;
    // callers must not read it otherwise.
    failure = out.error.startsWith(QStringLiteral(" No File : ")) ? Outcome::Missing : Outcome::Invalid;
    return false;
}

Outcome designAt(const QString& path, const QString& readable, const ReportData& data) {
    host().design(readable, savePathFor(path), data);
    return Outcome::Designed;
}

QString relativeToProgram(const QString& path) {
    return QDir(paths::programPath()).relativeFilePath(path);
}

}  // namespace

namespace {
// A local static is built on first use, so a trace line from another file's static initialisation
// still finds a valid, empty sink.
std::function<void(const QString&)>& traceSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
}  // namespace

void setTrace(std::function<void(const QString& line)> trace) { traceSink() = std::move(trace); }

void traceLine(const QString& line) {
    if (traceSink()) traceSink()(line);
}

QString userReportsFolder() { return paths::sub(QStringLiteral("FR")); }
QString shippedPath(const QString& relative) { return joinPath(paths::shippedReportsFolder(), relative); }
QString userCopyPath(const QString& relative) { return joinPath(userReportsFolder(), relative); }

QString templatePath(const QString& relative) {
    const QString user = userCopyPath(relative);
    if (QFileInfo::exists(user)) return user;
    const QString shipped = shippedPath(relative);
    // With neither file present the user's path is returned, so the message about the missing
    // template names the place where a copy would count.
    return QFileInfo::exists(shipped) ? shipped : user;
}

// Works on the path text alone and does not look at the disk; callers check that the result exists
// before reading it.
QString shippedCounterpart(const QString& path) {
    const QString root = clean(userReportsFolder()) + '/';
    const QString p = clean(path);
    if (!p.startsWith(root)) return {};
    return shippedPath(p.mid(root.size()));
}

QString noFileMessage(const QString& path) { return QStringLiteral(" No File : ") + path; }

QString notExitMessage(const QString& path) {
    return QStringLiteral("File \n\r") + path + QStringLiteral("\n\r  Not Exit !");
}

QString thereIsNoFileMessage(const QString& path) { return QStringLiteral(" There is no file  :  ") + path; }

QString usePrintFileMessage(const QString& fileName) {
    return QStringLiteral(" Use Print File : \n\r\n\r") + fileName + QStringLiteral("\n\r");
}

Outcome FR_All_Report_Show_Design(const QString& fileName, int mode, const ReportData& data) {
    const QString readable = readablePath(clean(fileName));
    if (readable.isEmpty()) {
        host().message(noFileMessage(fileName));
        return Outcome::Missing;
    }
    traceLine(QStringLiteral(" FR_All_Report_Show_Design Load FR :  ") + fileName);
    // Design comes before rendering, so a template whose tags do not parse can still be opened in
    // the editor and put right.
    if (mode == ShowMode::Design) return designAt(fileName, readable, data);
    Rendered r;
    Outcome failure;
    if (!load(readable, data, r, failure)) return failure;
    if (mode == ShowMode::Print) return runShow(r, true);
    if (mode == ShowMode::Preview) return runShow(r, false);
    return Outcome::Loaded;
}

Outcome FR_All_Report_Show_Design_Folder(const QString& baseDir, const QString& folder, const QString& subfolder,
                                         const QString& fileName, int mode, const ReportData& data) {
    const QString subPath = joinPath(joinPath(baseDir, folder), subfolder);
    if (!QFileInfo(subPath).isDir()) {
        QDir().mkdir(joinPath(baseDir, folder));
        QDir().mkpath(subPath);   // failures show later, when the template is looked for
    }
    const QString path = joinPath(subPath, fileName);
    const QString readable = readablePath(path);

    auto target = [&] {
        host().openFolder(subPath);
        host().message(usePrintFileMessage(fileName));
    };

    if (readable.isEmpty()) {
        // Seed the missing template: the sub-folder's Empty.html, else its shipped counterpart,
        // else the program's own empty template. Never overwrite.
        QStringList seeds{joinPath(subPath, kEmpty)};
        if (const QString s = shippedCounterpart(joinPath(subPath, kEmpty)); !s.isEmpty()) seeds << s;
        seeds << shippedPath(QStringLiteral("core/") + kEmpty);
        // Seeds run from the most specific to the most general, and a failed copy moves on to the
        // next one. QFile::copy refuses an existing target, which is what keeps a template from
        // being overwritten.
        for (const QString& seed : seeds)
            if (QFileInfo::exists(seed) && QFile::copy(seed, path)) {
                // QFile::copy carries the source's permissions over, so a read-only seed would
                // give a template the user could not edit.
                QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
                return Outcome::Seeded;
            }
        host().message(noFileMessage(path));
        target();
        return Outcome::Missing;
    }

    traceLine(QStringLiteral(" FR_All_Report_Show_Design Load FR :  ") + path);
    // Handled before any rendering, so the folder opens for a template with broken tags too.
    if (mode == FolderMode::Target) {
        target();
        return Outcome::FolderShown;
    }
    if (mode == FolderMode::Design) return designAt(path, readable, data);
    Rendered r;
    Outcome failure;
    if (!load(readable, data, r, failure)) return failure;
    // The numbers differ from ShowMode: 1 previews here but prints in FR_All_Report_Show_Design,
    // so a mode must not be passed from one routine to the other unchanged.
    if (mode == FolderMode::Preview) return runShow(r, false);
    if (mode == FolderMode::Print) return runShow(r, true);
    return Outcome::Loaded;
}

Outcome showReport(const QString& relative, const ReportData& data) { return showReport(relative, data, nullptr); }

Outcome designReport(const QString& relative, const ReportData& data) { return designReport(relative, data, nullptr); }

Outcome showReport(const QString& relative, const ReportData& data, MissingText missing) {
    const QString path = templatePath(relative);
    // templatePath falls back to the shipped file, so a path that does not exist here means that
    // both files are absent.
    if (missing && !QFileInfo::exists(path)) {
        host().message(missing(path));
        return Outcome::Missing;
    }
    return FR_All_Report_Show_Design(path, ShowMode::Preview, data);
}

Outcome designReport(const QString& relative, const ReportData& data, MissingText missing) {
    const QString path = templatePath(relative);
    // Without words of the window's own, Design says what the loader says of a missing file.
    if (missing && !QFileInfo::exists(path)) {
        host().message(missing(path));
        return Outcome::Missing;
    }
    return FR_All_Report_Show_Design(path, ShowMode::Design, data);
}

Outcome targetReport(const QString& relative) {
    const QString user = userCopyPath(relative);
    const QString shipped = shippedPath(relative);
    // The folder must exist before the copy, since QFile::copy creates no directories.
    QDir().mkpath(QFileInfo(user).absolutePath());
    // An existing user copy is left alone, so calling this again does not undo the user's edits.
    if (!QFileInfo::exists(user) && QFileInfo::exists(shipped)) {
        QFile::copy(shipped, user);
        QFile::setPermissions(user, QFile::permissions(user) | QFileDevice::WriteOwner);
    }
    // The disk is asked again instead of trusting the copy's answer. The folder is opened even
    // without a file, so the user can put one there.
    if (!QFileInfo::exists(user)) host().message(QStringLiteral(" No file \n\r") + user);
    host().openFolder(QFileInfo(user).absolutePath());
    host().message(usePrintFileMessage(relativeToProgram(user)));
    return QFileInfo::exists(user) ? Outcome::FolderShown : Outcome::Missing;
}

Outcome writeReportPdf(const QString& fileName, const ReportData& data, const QString& pdfPath) {
    const QString readable = readablePath(clean(fileName));
    if (readable.isEmpty()) {
        host().message(noFileMessage(fileName));
        return Outcome::Missing;
    }
    Rendered r;
    Outcome failure;
    if (!load(readable, data, r, failure)) return failure;
    QString error;
    if (!writePdf(r, pdfPath, &error)) {
        host().message(error);
        return Outcome::PdfFailed;
    }
    return Outcome::PdfWritten;
}

}  // namespace clinic::report
