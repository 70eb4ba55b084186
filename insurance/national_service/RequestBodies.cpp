/*
 * Builds the JSON body of each service call by filling a fixed format text with values. The public
 * builders escape their text through jsonEscaped and pass it to fill, which puts the values in by
 * position. Nothing is kept between calls, and session ids and codes come from the caller.
 */
#include "insurance/national_service/RequestBodies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

namespace clinic::insurance::nationalservice::bodies {

namespace {

// Puts each value in place of the next "%s" of the format, from left to right; a value
// never takes part in the search, so a "%s" inside a value stays as it is.
QByteArray fill(const char* format, const QList<QByteArray>& values) {
    // Callers must pass one value per "%s", in the format's order, since the position found is
    // used unchecked. With "a%sb%s" and the values 1 and 2, the first pass appends "a1" and moves
    // from to 3, past the placeholder; the second appends "b2", and the rest of the format is
    // empty.
    const QByteArray f(format);
    QByteArray out;
    qsizetype from = 0;
    for (const QByteArray& v : values) {
        const qsizetype at = f.indexOf("%s", from);
        out += f.mid(from, at - from) + v;
        from = at + 2;
    }
    return out + f.mid(from);
}

}  // namespace

QByteArray jsonEscaped(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);   // ["..."]
    // Drops the two bytes [" in front and "] behind, hence size minus 4. Empty text serialises to
    // four bytes and gives an empty result.
    return array.mid(2, array.size() - 4);
}

bool validTerminalId(const QString& terminalId) {
    if (terminalId.isEmpty()) return false;
    // Compares with the ASCII digits rather than using QChar::isDigit, which also accepts Persian
    // and Arabic digits that Latin-1 cannot carry. Signs and inner spaces are refused too.
    for (const QChar c : terminalId)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Does not check terminalId itself: validTerminalId must have accepted it first, because it is
// written without quotes or escaping.
QByteArray token(const QString& terminalId, const QString& userName, const QString& password) {
    return fill(R"({"terminalId":%s,"userName":"%s","password":"%s"})",
                {terminalId.toLatin1(), jsonEscaped(userName), jsonEscaped(password)});
}

QByteArray cpartySession(const QString& centerId1, const QString& centerId2) {
    return fill(R"({"identifiers": [{"id":"%s", "issuer":"IHIO", "type":"PC_ContractingParty_UN"}, {"id":"%s", "issuer":"IHIO", "type":"PC_ContractingParty_PW"}]})",
                {jsonEscaped(centerId1), jsonEscaped(centerId2)});
}

// All three parameters are QString, so swapped arguments would compile and send the mobile number
// as the national code.
QByteArray citizenSession(const QString& sessionId, const QString& nationalCode, const QString& mobile) {
    return fill(R"({"cpartySessionId":"%s", "identifiers": [ { "id":"%s", "issuer":"National_Org_Civil_Reg", "type":"National_Code" }, { "id":"%s", "issuer":"National_Org_Civil_Reg", "type":"Cell_Phone_Number" }]})",
                {jsonEscaped(sessionId), jsonEscaped(nationalCode), jsonEscaped(mobile)});
}

QByteArray userInfo(const QString& sessionId) {
    return fill(R"({"cpartySessionId":"%s" })", {jsonEscaped(sessionId)});
}

QByteArray citizenInfo(const QString& sessionId, const QString& citizenSessionId) {
    // The empty third value is still needed: without it the last "%s" would stay in the body as
    // the auth code.
    return fill(R"({"cpartySessionId":"%s","citizenSessionId":"%s","authCode":"%s"})",
                {jsonEscaped(sessionId), jsonEscaped(citizenSessionId), QByteArray()});
}

QByteArray samadCode(const QString& sessionId, const QString& citizenSessionId) {
    return fill(R"({"cpartySessionId":"%s","citizenSessionId":"%s"})",
                {jsonEscaped(sessionId), jsonEscaped(citizenSessionId)});
}

QByteArray savePrescription(const QString& sessionId, const QString& citizenSessionId, const QString& samadCode) {
    return fill(R"({"cpartySessionId":"%s","citizenSessionId":"%s","samadCode":"%s","subscriptions":[]})",
                {jsonEscaped(sessionId), jsonEscaped(citizenSessionId), jsonEscaped(samadCode)});
}

}  // namespace clinic::insurance::nationalservice::bodies
