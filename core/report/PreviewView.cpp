/*
 * Reads a layout's opening wishes from its meta tags by pattern matching, without parsing the
 * HTML; missing or unusable tags leave the defaults.
 */
#include "core/report/PreviewView.h"
#include <QRegularExpression>

namespace clinic::report {

namespace {
QString meta(const QString& html, const QString& name) {
    // Matches only double-quoted attributes with name directly before content; no match gives an
    // empty string.
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(html).captured(1).trimmed();
}
}  // namespace

PreviewView previewViewOf(const QString& html) {
    PreviewView v;
    v.maximised = meta(html, QStringLiteral("preview-window")).compare(QStringLiteral("maximised"), Qt::CaseInsensitive) == 0;
    bool ok = false;
    // Must be a bare number: "110" is taken, while "110%" fails to convert and keeps 0.
    const int zoom = meta(html, QStringLiteral("preview-zoom")).toInt(&ok);
    if (ok && zoom > 0) v.zoomPercent = zoom;
    return v;
}

}  // namespace clinic::report
