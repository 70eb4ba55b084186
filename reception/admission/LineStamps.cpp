/*
 * Looks up the names behind a line's shift and user codes and converts its stamps to text and
 * back. Both directions share one format, so text made by stampText can be read by stampFromText.
 */
#include "reception/admission/LineStamps.h"
#include "core/db/Stamp.h"

namespace clinic::reception::admission {

namespace {
// Whole seconds only: a stamp that goes through the text loses its fraction of a second.
const QString StampFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
}

LineStampNames lineStampNames(Database& db, const reception::visit::VisitLine& line) {
    // Scalar subqueries without a FROM give one row even when a code matches nothing; that name is
    // then NULL and the others still arrive.
    const Row r = db.first("SELECT (SELECT name_shift FROM shiftha WHERE code_shift=?) AS s,"
                           " (SELECT name_user FROM users WHERE code_user=?) AS i,"
                           " (SELECT name_user FROM users WHERE code_user=?) AS e",
                           {line.integer("code_shift"), line.integer("code_user_insert"),
                            line.integer("code_user_edit")});
    return {r.text("s"), r.text("i"), r.text("e")};
}

QString stampText(const QVariant& stamp) {
    const QDateTime d = dateTimeOf(stamp);
    return d.isValid() ? d.toString(StampFormat) : QString();
}

QDateTime stampFromText(const QString& text) {
    return QDateTime::fromString(text.trimmed(), StampFormat);
}

}  // namespace clinic::reception::admission
