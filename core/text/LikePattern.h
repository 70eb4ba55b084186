#pragma once
// LIKE patterns of typed text, for statements that declare ESCAPE '\': a typed %, _ or backslash
// is matched as itself, never as a wildcard.
#include "core/text/TextChecks.h"
#include <QString>

namespace clinic::text {

// A search text is cut to this many characters: no searched column holds more than a stored
// note, and SQLite refuses a pattern past its own limit with a raw error ("LIKE or GLOB pattern
// too complex") where PostgreSQL would search, so an unbounded text behaved apart on the two.
inline constexpr int kSearchMaxChars = 255;

inline QString searchCap(const QString& typed) { return leftChars(typed, kSearchMaxChars); }

inline QString escapeLike(QString t) {
    t = searchCap(t);
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return t;
}

// "Contains this typed text".
inline QString likeContains(const QString& text) { return "%" + escapeLike(text) + "%"; }

}  // namespace clinic::text
