/*
 * Matches stored names against typed text by folding both sides alike, the column in SQL and the
 * text through foldPersian.
 */
#include "warehouse/goods/FoldedSearch.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

namespace clinic::warehouse {

QString foldedColumn(const QString& column) {
    // Alef maksura (0649) becomes Persian yeh too, sharing %3 with Arabic yeh.
    return QStringLiteral("replace(replace(replace(replace(replace(%1, '%2', '%3'), '%4', '%3'), '%5', '%6'), "
                          "'%7', ''), '%8', '')")
        .arg(column, QChar(0x064A), QChar(0x06CC), QChar(0x0649), QChar(0x0643), QChar(0x06A9), QChar(0x200C),
             QChar(0x0640));
}

void addContains(Conditions& c, const QString& column, const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return;
    // Folding comes before escaping, so likeContains escapes the final text.
    c.add(foldedColumn(column) + " like ? escape '\\'", {text::likeContains(foldPersian(t))});
}

}  // namespace clinic::warehouse
