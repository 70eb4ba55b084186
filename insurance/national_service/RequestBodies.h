#pragma once
// The bodies the national health-insurance service expects, each built from its fixed
// format text with the values JSON-escaped (a quote or backslash in a value cannot change
// the message). The terminal id goes in unquoted, as a number: only digits are accepted.
#include <QByteArray>
#include <QString>

namespace clinic::insurance::nationalservice::bodies {

// The inside of a JSON string literal for the text (no surrounding quotes), UTF-8.
QByteArray jsonEscaped(const QString& text);
// True when the terminal id can be written as the service's number: digits only.
bool validTerminalId(const QString& terminalId);

QByteArray token(const QString& terminalId, const QString& userName, const QString& password);
QByteArray cpartySession(const QString& centerId1, const QString& centerId2);
QByteArray citizenSession(const QString& sessionId, const QString& nationalCode, const QString& mobile);
QByteArray userInfo(const QString& sessionId);
// The auth code is always sent empty.
QByteArray citizenInfo(const QString& sessionId, const QString& citizenSessionId);
QByteArray samadCode(const QString& sessionId, const QString& citizenSessionId);
// The subscriptions list is always sent empty.
QByteArray savePrescription(const QString& sessionId, const QString& citizenSessionId, const QString& samadCode);

}  // namespace clinic::insurance::nationalservice::bodies
