#pragma once
// A Persian caption for a column that its window gives none. Column names are Persian
// words in Latin letters joined by "_" in Persian word order ("name_pezeshk": the doctor's
// name), so a caption is the words put back into Persian one by one. A name with a word
// not known here stays as it is, so no half-translated caption is shown.
#include <QString>

namespace clinic::display {

QString columnCaption(const QString& column);

}  // namespace clinic::display
