#pragma once
// Starting a helper program of the desktop (calculator, printer or network settings) beside
// the program. Such programs come with the desktop, not with every workstation: when one is
// missing the user is told so by name, never left wondering why nothing opened.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace clinic::outside {

// " برنامه «galculator» روی این رایانه نصب نیست " and the like.
QString notInstalledText(const QString& program);
QString notStartedText(const QString& program);

// Starts the program on its own (an argument list, no shell). False, after telling the user
// which program is missing or would not start, when it did not.
bool start(const QString& program, const QStringList& arguments = {});

// Opening a folder, a file or a web address with the desktop's own program (xdg-open). When
// nothing opens it (no opener installed, no program for the kind of file) the user is told
// which folder, file or address did not open, instead of a click that silently does nothing.
QString notOpenedText(const QUrl& url);
bool open(const QUrl& url);
bool openLocal(const QString& path);   // a folder or file of this computer

// The tests' stand-in for the desktop's opener; an empty one restores the desktop's.
using DesktopOpener = std::function<bool(const QUrl&)>;
void setDesktopOpener(DesktopOpener opener);

}  // namespace clinic::outside
