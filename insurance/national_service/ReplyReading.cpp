/*
 * Turns a reply body into an envelope and then picks single values out of its info as text.
 * readEnvelope parses the body once and keeps info as JSON; member walks that value along a path
 * and hands what it finds to asText, which also renders resMessage. Nothing is shared between
 * calls except two constant patterns.
 */
#include "insurance/national_service/ReplyReading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace clinic::insurance::nationalservice {

std::optional<Envelope> readEnvelope(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    Envelope e;
    const QJsonValue code = o.value("resCode");
    // The code may arrive as a number or as text, so 1 and " 1 " both count as success; a missing
    // resCode leaves success false.
    e.success = (code.isDouble() && code.toDouble() == 1) || (code.isString() && code.toString().trimmed() == "1");
    e.resMessage = asText(o.value("resMessage"));
    e.info = o.value("info");
    return e;
}

QString asText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers go through qint64 so that 12345678 reads "12345678"; six-digit default
        // formatting would give "1.23457e+07".
        if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

QString member(const QJsonValue& info, const QString& path) {
    static const QRegularExpression part(QStringLiteral(R"(^([^\[\]]*)((?:\[\d+\])*)$)"));
    static const QRegularExpression index(QStringLiteral(R"(\[(\d+)\])"));
    QJsonValue v = info;
    for (const QString& step : path.split('.')) {
        // Splits a step into name and indexes: "snackMessage[0]" gives "snackMessage" and "[0]". A
        // bare "[0]" has no name, so it indexes the current value directly.
        const QRegularExpressionMatch m = part.match(step);
        if (!m.hasMatch()) return {};
        if (!m.captured(1).isEmpty()) {
            if (!v.isObject()) return {};
            v = v.toObject().value(m.captured(1));
        }
        auto it = index.globalMatch(m.captured(2));
        while (it.hasNext()) {
            const int i = it.next().captured(1).toInt();
            // Checked before each descent, so an index equal to the array's size ends the walk
            // with empty text.
            if (!v.isArray() || i >= v.toArray().size()) return {};
            v = v.toArray().at(i);
        }
    }
    return asText(v);
}

}  // namespace clinic::insurance::nationalservice
