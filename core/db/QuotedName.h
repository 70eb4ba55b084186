#pragma once
// A table, column or function name as a quoted SQL identifier ("a""b" for a"b): both engines
// accept it, and a name read from the catalogue can never end the quote and add SQL of its own.
// Every statement that writes a name it did not spell itself (catalogue searches, dumps, calls
// to the server's functions) quotes it here.
#include <QString>

namespace clinic {

inline QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace clinic
