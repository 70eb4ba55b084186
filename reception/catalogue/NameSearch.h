#pragma once
// Name searches of the catalogue and the picker: the stored name and the typed text are
// compared with the Arabic and Persian forms of yeh and kaf folded and the zero-width
// non-joiner and tatweel dropped; the stored text keeps what was typed.
#include <QString>

namespace clinic::reception::catalogue {
// The column's text folded in SQL (portable REPLACE calls), for "<folded> LIKE ?".
QString foldedColumn(const QString& column);
// The bound pattern: the typed text folded, between '%'.
QString containsPattern(const QString& typed);
}  // namespace clinic::reception::catalogue
