#pragma once
// The LIKE pattern of "contains this typed text", for statements that declare
// ESCAPE '\': a typed %, _ or \ is matched as itself, never as a wildcard.
#include <QString>

namespace clinic::staff {

inline QString likeContains(const QString& text) {
    QString t = text;
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return "%" + t + "%";
}

}  // namespace clinic::staff
