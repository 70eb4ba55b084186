/*
 * Builds the blank Word document, lists templates, chooses the folder of working copies and hands
 * files to the desktop. A new template folder is seeded by writing three fixed XML parts into a
 * zip package, and isDocxFile accepts any zip that holds the main one of those parts. The working
 * root and the opener are function-local statics shared by the whole process: while they are
 * empty, workingFolder asks the system for a location and openWithDesktop uses the desktop.
 */
#include "patients/documents/DocxFiles.h"
#include "core/state/Paths.h"
#include "core/zip/ZipArchive.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace clinic::patients::documents {

namespace {

QString& workingRoot() {
    static QString root;
    return root;
}

Opener& opener() {
    static Opener o;
    return o;
}

const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

// The target must stay the same as the part name given in writeBlankDocx, since a reader finds the
// main document through this relationship.
const char* kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// One empty right-to-left paragraph (it starts at the right edge), on an A4 page.
const char* kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:pPr><w:bidi/></w:pPr></w:p>"
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>"
    "<w:bidi/></w:sectPr></w:body></w:document>";

}  // namespace

QString blankTemplateName() { return QStringLiteral("Blank.docx"); }

bool writeBlankDocx(const QString& path) {
    zip::ZipWriter w(path);
    // The chain stops at the first part that fails, so commit runs only after all three parts were
    // accepted.
    return w.addBytes(QStringLiteral("[Content_Types].xml"), kContentTypes) &&
           w.addBytes(QStringLiteral("_rels/.rels"), kRels) &&
           w.addBytes(QStringLiteral("word/document.xml"), kDocument) && w.commit();
}

// Decided by the content alone: the file's extension is not looked at, and the XML inside is not
// parsed.
bool isDocxFile(const QString& path) {
    zip::ZipReader r;
    return r.open(path) && r.contains(QStringLiteral("word/document.xml"));
}

QString ensureTemplateFolder(const QString& folder) {
    // Read before the folder is made, as afterwards it would be there in both cases; a folder that
    // existed gets no blank document, even when it is empty.
    const bool existed = QFileInfo(folder).isDir();
    paths::makePrivateFolder(folder);
    QString f = QDir::cleanPath(folder) + QLatin1Char('/');
    if (!existed) writeBlankDocx(f + blankTemplateName());
    return f;
}

QStringList templateFiles(const QString& folder, const QString& text) {
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        // Must come before the text test, which cuts five characters as the ending: "Blank.docx"
        // is searched as "Blank", so the text "doc" does not find it.
        if (!name.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive)) continue;
        // The word processor's lock and owner files are not templates.
        if (name.startsWith(QStringLiteral(".~lock.")) || name.startsWith(QStringLiteral("~$"))) continue;
        // The mask "*" + text + "*.DOCX": the text before the ending, in any letter case.
        if (!text.isEmpty() && !name.chopped(5).contains(text, Qt::CaseInsensitive)) continue;
        out << name;
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

QString workingFolder(const QString& kindFolder) {
    QString root = workingRoot();
    // The user's runtime folder is the user's own (Qt checks owner and permissions, creating
    // it when missing), so no other account can prepare or read it as it could in /tmp.
    if (root.isEmpty()) root = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Systems without a runtime location fall back to the user's cache folder.
    if (root.isEmpty()) root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With root "/run/user/1000" and kind folder "A" the result is
    // "/run/user/1000/clinic-documents/A/"; a root from setWorkingRoot gets the same subfolders.
    const QString folder = QDir::cleanPath(root + QStringLiteral("/clinic-documents/") + kindFolder);
    paths::makePrivateFolder(folder);
    return folder + QLatin1Char('/');
}

void setWorkingRoot(const QString& root) { workingRoot() = root; }

bool isHeld(const QString& path) {
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    const QDir dir = fi.dir();
    // For "Report.docx" these are ".~lock.Report.docx#" and "~$port.docx"; a name of two
    // characters or fewer has nothing left for the second form and is tested only for the first.
    return QFileInfo::exists(dir.filePath(QStringLiteral(".~lock.") + name + QLatin1Char('#'))) ||
           (name.size() > 2 && QFileInfo::exists(dir.filePath(QStringLiteral("~$") + name.mid(2))));
}

bool openWithDesktop(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpener(Opener o) { opener() = std::move(o); }

}  // namespace clinic::patients::documents
