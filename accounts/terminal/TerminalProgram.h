#pragma once
// Starting a terminal program. It must lie inside the program's folder: a row naming an
// absolute path or climbing out with ".." is refused, so a terminal row cannot start any
// program of the machine. Arguments go as a list, never through a shell.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace clinic::accounts::terminal {

// The program file for a row's trimmed file name inside `folder`, or nullopt (with the
// reason in `why`) when the name is empty, absolute, climbs out, or names no file there.
std::optional<QString> programInside(const QString& folder, const QString& fileName, QString* why = nullptr);

// The amount as the program receives it: a whole number.
QString programAmount(const QString& amountText);

// Starts a program without waiting for it; false with the error when it could not start.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& args, QString* error)>;
bool startDetached(const QString& program, const QStringList& args, QString* error);

// The folders terminal programs are looked for in, in order: the program's own folder, then the
// installed helper programs' folder.
QStringList programFolders();

// programInside over `folders` in order: the first that holds the file; otherwise the reason
// the first folder gave.
std::optional<QString> programInsideAny(const QStringList& folders, const QString& fileName, QString* why = nullptr);

}  // namespace clinic::accounts::terminal
