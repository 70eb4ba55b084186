#pragma once
// Lengths as the user and the database count them, and characters no column can hold.
// QString counts UTF-16 units, so a character outside the basic plane (an emoji) counts
// two there; VARCHAR limits and "three characters" thresholds count characters.
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::text {

// Characters (code points), not UTF-16 units.
int charCount(const QString& s);
// The first n characters, never splitting a surrogate pair.
QString leftChars(const QString& s, int n);

// A NUL character: PostgreSQL refuses it in any text and SQLite cuts the text there.
bool hasNul(const QString& s);
QString nulRefusedText();

// A UTF-16 surrogate without its partner, which is no character: SQLite's UTF-8 merges it
// with its neighbour and PostgreSQL stores "?", so the row would not hold what was typed and
// a search for it would list rows that do not hold it either.
bool hasLoneSurrogate(const QString& s);
QString loneSurrogateRefusedText();

// Why no column can hold this text (NUL, a lone surrogate), empty when it is fit: the one
// check every text written to the database passes.
QString unfitTextReason(const QString& s);

// A text longer than its column holds: PostgreSQL refuses it with its own words where SQLite
// keeps it whole, so the program refuses it alike on both, naming the box and its width.
QString tooLongText(const QString& caption, int width);
// Throws InputError (field() = `field`) when `s` has more characters than `width`; a width
// of 0 or less is no limit.
void requireWidth(const QString& s, int width, const QString& caption, const QString& field = {});
// The same against the declared width of a table's column (field() = the column).
void requireFits(Database& db, const QString& table, const QString& column, const QString& s, const QString& caption);

// A one-line field's text as it is kept: control characters (pasted tabs, line breaks, bells,
// \x01 ...) are no part of a name or a number. A tab or a line break stands between words,
// so it becomes one blank; the others are dropped. Multi-line notes keep their line breaks and
// do not pass here.
QString singleLine(const QString& s);

// Lower case one character at a time (simple case mapping), so the result never has more
// characters than the text: QString::toLower maps U+0130 to two.
QString lowerSameLength(const QString& s);

}  // namespace clinic::text
