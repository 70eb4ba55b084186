#pragma once
// LIKE patterns of typed text, for statements that declare ESCAPE '\' (or the escape character
// given): a typed %, _ or escape character is matched as itself, never as a wildcard.
#include "core/text/TextChecks.h"
#include <QString>

namespace clinic::text {

// A search text is cut to this many characters: no searched column holds more than a stored
// note, and SQLite refuses a pattern past its own limit with a raw error ("LIKE or GLOB pattern
// too complex") where PostgreSQL would search, so an unbounded text behaved apart on the two.
inline constexpr int kSearchMaxChars = 255;

inline QString searchCap(const QString& typed) { return leftChars(typed, kSearchMaxChars); }

// Older statements declare ESCAPE '!' and bind patterns escaped with it.
inline QString escapeLike(QString t, QChar escape = QLatin1Char('\\')) {
    t = searchCap(t);
    t.replace(escape, QString(2, escape)).replace('%', QString(escape) + '%').replace('_', QString(escape) + '_');
    return t;
}

// "Contains this typed text".
inline QString likeContains(const QString& text, QChar escape = QLatin1Char('\\')) {
    return "%" + escapeLike(text, escape) + "%";
}

}  // namespace clinic::text
