#pragma once
// LIKE patterns of typed text, for statements that declare ESCAPE '\': a typed %, _ or backslash
// is matched as itself, never as a wildcard.
#include <QString>

namespace clinic::text {

inline QString escapeLike(QString t) {
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return t;
}

// "Contains this typed text".
inline QString likeContains(const QString& text) { return "%" + escapeLike(text) + "%"; }

}  // namespace clinic::text
