/*
 * Builds both sides of a name search, the SQL that folds a stored column and the folded LIKE
 * pattern, which match only while both fold alike.
 */
#include "reception/catalogue/NameSearch.h"
#include "core/text/Digits.h"

namespace clinic::reception::catalogue {

QString foldedColumn(const QString& column) {
    QString e = "COALESCE(" + column + ",'')";
    const std::pair<QChar, QString> folds[] = {
        {QChar(0x064A), QString(QChar(0x06CC))}, {QChar(0x0649), QString(QChar(0x06CC))},
        {QChar(0x0643), QString(QChar(0x06A9))}, {QChar(0x200C), QString()}, {QChar(0x0640), QString()}};
    // Each pass wraps the previous expression, so the REPLACE calls end up nested around COALESCE
    // with the first fold innermost.
    for (const auto& [from, to] : folds) e = "REPLACE(" + e + ",'" + from + "','" + to + "')";
    return e;
}

QString containsPattern(const QString& typed) { return "%" + foldPersian(typed) + "%"; }

}  // namespace clinic::reception::catalogue
