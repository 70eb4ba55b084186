#pragma once
// The training films of the help folder: which files the help window lists, how the search
// box narrows them, and which of them the player cannot show (Flash films, kept in the
// folder from older releases, have to be converted to a video format first).
#include <QString>
#include <QStringList>

namespace clinic::helpvideos {

// The help folder "_Help_File_" under the program folder, created when missing.
QString helpFolder();
// The search box's text before the user types into it.
QString searchPrompt();

// Whether the file name is one the list shows: a playable video (.mp4, .webm, .ogv) or a
// Flash film (.swf), in any letter case.
bool isListed(const QString& fileName);
// The listed files of the folder whose names contain the search text (any letter case; an
// empty text or the prompt lists all), sorted by name. The text is plain: '*' or '?' in it
// are letters, not wildcards.
QStringList listFiles(const QString& folder, const QString& search);

// A Flash film: the player cannot show it.
bool needsConversion(const QString& path);
QString conversionMessage(const QString& path);
// The open dialog's file filter.
QString openFilter();

}  // namespace clinic::helpvideos
