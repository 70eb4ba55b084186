#include "lab/worklists/WorklistFilter.h"
#include "core/errors/InputError.h"

namespace clinic::lab::worklists {

namespace {

// One of the two given: that value alone; both: the range between them.
void addRange(Conditions& c, const QString& column, const QVariant& from, const QVariant& to) {
    const bool hasFrom = from.isValid(), hasTo = to.isValid();
    if (hasFrom && hasTo) c.add(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
    else if (hasFrom || hasTo) c.equal(column, hasFrom ? from : to);
}

QVariant dateValue(const QString& typed) {
    const QString t = typed.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant codeValue(const QString& typed, const char* box) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const qint64 code = t.toLongLong(&ok);
    if (!ok) throw InputError(QStringLiteral("كد نسخه معتبر نيست: ") + t, QString::fromLatin1(box));
    return code;
}

}  // namespace

Conditions worklistCondition(const WorklistRange& range) {
    Conditions c;
    addRange(c, "tarikh", dateValue(range.dateFrom), dateValue(range.dateTo));
    addRange(c, "code_noskheh", codeValue(range.codeFrom, "E_Code_Noskheh_From"),
             codeValue(range.codeTo, "E_Code_Noskheh_To"));
    return c;
}

}  // namespace clinic::lab::worklists
