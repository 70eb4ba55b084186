#pragma once
// Reading the service's replies: the envelope (resCode, resMessage, info) and members of
// info by a dotted path with indexes ("message.snackMessage[0].text"). A missing member
// reads as empty text.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace clinic::insurance::nationalservice {

struct Envelope {
    bool success = false;   // resCode is 1
    QString resMessage;
    QJsonValue info;
};
// nullopt when the body is not a JSON object.
std::optional<Envelope> readEnvelope(const QByteArray& body);

// The member as text: strings as they are, numbers without exponent or trailing zeros,
// true/false, objects and arrays as compact JSON, null or missing as empty.
QString member(const QJsonValue& info, const QString& path);
// The value as the text the window shows (compact JSON for objects and arrays).
QString asText(const QJsonValue& value);

}  // namespace clinic::insurance::nationalservice
