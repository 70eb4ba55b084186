#pragma once
// Name searches that find a name whichever keyboard typed it: the Arabic and Persian yeh
// and kaf are folded and ZWNJ/tatweel dropped, on the stored column and on the typed text.
#include "core/db/Conditions.h"

#include <QString>

namespace clinic::warehouse {

// The column's text folded, as SQL (the column name comes from the program).
QString foldedColumn(const QString& column);
// Adds "<folded column> like ?" with the folded, escaped text when the trimmed text is not
// empty.
void addContains(Conditions& c, const QString& column, const QString& typed);

}  // namespace clinic::warehouse
