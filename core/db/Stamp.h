#pragma once
// A date-time read from a column: PostgreSQL hands back a QDateTime, SQLite the text it was
// bound as ("yyyy-MM-dd HH:mm:ss", sometimes with milliseconds or in ISO form).
#include <QDateTime>
#include <QVariant>

namespace clinic {

// Invalid for a null or unreadable value.
QDateTime dateTimeOf(const QVariant& v);

}  // namespace clinic
