#pragma once
// The files around stored documents: the blank document a new template folder starts with,
// the test that a file is a Word document, the template list of a folder, the per-user folder
// of working copies, whether the word processor still holds a copy, and the opener that hands
// a copy to the desktop's program for .docx files.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace clinic::patients::documents {

// The name of the blank document written into a template folder when the folder is created.
QString blankTemplateName();

// Writes an empty right-to-left Word document (.docx) to path. False when it cannot be written.
bool writeBlankDocx(const QString& path);

// Whether the file is a Word document: a zip package holding word/document.xml.
bool isDocxFile(const QString& path);

// Creates the folder when missing; a folder created now gets the blank document, so the first
// Add has something to start from. Returns the folder with a trailing '/'.
QString ensureTemplateFolder(const QString& folder);

// The .docx files of the folder, sorted by name; a non-empty text keeps only the names that
// contain it. Letter case does not matter, neither for the text nor for the extension.
QStringList templateFiles(const QString& folder, const QString& text = {});

// The folder of this user's working copies for one kind of document (created, owner only):
// the user's runtime folder (a temporary folder of the operating-system user's own), then
// clinic-documents/`kindFolder`. Copies of two users or two workstations sharing a program
// folder never meet there.
QString workingFolder(const QString& kindFolder);
// Tests put the working copies elsewhere (empty: the runtime folder again).
void setWorkingRoot(const QString& root);

// Whether a word processor still has the file open: LibreOffice keeps ".~lock.<name>#" and
// Word "~$<name without its first two letters>" beside a document while it is open.
bool isHeld(const QString& path);

// Opens the file with the desktop's program for its type, without waiting for it. False when
// the desktop found none. Replaceable (tests put an editor of their own).
using Opener = std::function<bool(const QString& path)>;
bool openWithDesktop(const QString& path);
void setOpener(Opener opener);   // empty: the desktop again

}  // namespace clinic::patients::documents
