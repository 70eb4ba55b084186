#pragma once
// What a backup's structure lacks or adds beside the program's own, and the refusal that
// names it. The program's own structure is that of a database it has just migrated, so a
// backup of another version, or a file with objects the program never creates (triggers,
// views, functions, other tables), is told apart before anything is replaced.
#include <QSet>
#include <QString>
#include <QStringList>

namespace clinic::backup {

// Migration steps as "subsystem number" (the version of the structure).
QString versionRefusal(const QSet<QString>& program, const QSet<QString>& file);
// Steps in the file that this program does not have: the file was made by another program,
// whose structure this one cannot know. Empty when every step of the file is the program's
// (a file of an older program, which the program's own migrations bring up).
QString unknownStepsRefusal(const QSet<QString>& program, const QSet<QString>& file);
// The line a refusal of an older file adds: the program's steps the file lacks.
QString missingStepsNote(const QSet<QString>& program, const QSet<QString>& file);

struct ShapeDifferences {
    QStringList extra;     // in the file, not the program's ("trigger syslog_x")
    QStringList missing;   // the program's, not in the file
    QStringList changed;   // in both, defined otherwise
    bool isEmpty() const { return extra.isEmpty() && missing.isEmpty() && changed.isEmpty(); }
    // Compares named objects ("kind name") with their definitions.
    void compare(const QHash<QString, QString>& program, const QHash<QString, QString>& file);
};

// Empty when there is no difference.
QString shapeRefusal(const ShapeDifferences& d);

}  // namespace clinic::backup
