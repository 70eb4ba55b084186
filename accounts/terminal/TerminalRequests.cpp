/*
 * Builds the HTTP request for a terminal row according to its kind, and later turns the service's
 * response into the text for the cashier. serviceRequest fills in either a request or a refusal,
 * and does neither for a kind it does not handle. answerMessage must be given the same kind, since
 * the kinds differ in the key they report success under. Nothing is sent from here.
 */
#include "accounts/terminal/TerminalRequests.h"
#include "core/text/Digits.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace clinic::accounts::terminal {

namespace {

const QString kSucceeded = QStringLiteral("تراکنش موفق");
const QString kFailed = QStringLiteral("تراکنش ناموفق");
const QByteArray kUserAgent =
    "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/65.0.3325.181 "
    "Safari/537.36";

// One JSON string literal; the service reads the keys in the order written, which a
// QJsonObject (sorted keys) would not keep.
QByteArray jsonString(const QString& s) {
    // Qt does the escaping: the string is written as a one-element array and the brackets are cut
    // off, so 5000 becomes ["5000"] and then "5000" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

net::HttpRequest post(const PosRow& row, const QByteArray& body, const QByteArray& contentType) {
    net::HttpRequest r;
    r.method = "POST";
    // For these rows the file name field holds the service's address, not a program file.
    r.url = row.fileName.trimmed();
    r.body = body;
    r.contentType = contentType;
    return r;
}

// Kinds 3 and 4: the amount read as a whole number, 0 when unreadable.
bool belowMinimum(const QString& amountText) {
    bool ok = false;
    const qint64 v = amountText.toLongLong(&ok);
    // An amount equal to kServiceMinimum passes. Text such as 5000.5 is not a whole number, so it
    // is refused with the same message as an amount that is too small.
    return amountText.isEmpty() || !ok || v < kServiceMinimum;
}

QString replyText(const QByteArray& body) { return QString::fromUtf8(body); }

// A JSON value compared as text: services send "100" or 100.
QString asText(const QJsonValue& v) {
    // Whole numbers go through an integer so that they print as plain digits. A missing key gives
    // empty text.
    if (v.isDouble()) return QString::number(v.toInteger());
    return v.toVariant().toString();
}

}  // namespace

QString belowMinimumText() { return QStringLiteral("مبلغ دریافتی کمتر از حد مجاز می باشد"); }

QString requestErrorText(const QString& error) { return QStringLiteral("Error on request: \r\n") + error; }

ServiceRequest serviceRequest(const PosRow& row, const QString& amountText, const QString& computerName) {
    ServiceRequest out;
    // The cashier types the amount in any digits; the terminal reads Latin ones.
    const QString amount = toLatinDigits(amountText).trimmed();
    switch (row.kind) {
    case 1: {
        net::HttpRequest r = post(row, net::formBody({{"ServiceCode", "4"}, {"PosIP", row.ip}, {"Amount", amount}}),
                                  "application/x-www-form-urlencoded");
        r.userAgent = kUserAgent;
        r.followRedirects = true;
        out.request = r;
        break;
    }
    case 3: {
        if (belowMinimum(amount)) {
            out.refusal = belowMinimumText();
            break;
        }
        const QByteArray body = "{\"ServiceCode\":\"1\",\"Amount\":" + jsonString(amount) +
                                ",\"PcID\":" + jsonString(computerName) + "}";
        net::HttpRequest r = post(row, body, "application/json; charset=utf-8");
        r.headers = {"Accept: application/json", "Cache-Control: no-cashe"};
        out.request = r;
        break;
    }
    case 4: {
        if (belowMinimum(amount)) {
            out.refusal = belowMinimumText();
            break;
        }
        net::HttpRequest r = post(row, net::formBody({{"servicecode", "1"}, {"amount", amount}}),
                                  "application/x-www-form-urlencoded; charset=utf-8");
        r.headers = {"Accept: application/x-www-form-urlencoded", "Cache-Control: no-cashe"};
        out.request = r;
        break;
    }
    case 5:
    case 6: {
        // The amount was read as a number by the caller, so it cannot break the JSON text.
        QString body = row.kind == 5 ? QStringLiteral("{ \"Amount\":\"%s\" }") : row.bodyTemplate.trimmed();
        // Only the first %s is replaced, and any other percent sign in the template is left alone.
        // For kind 5 an amount of 5000 gives { "Amount":"5000" }. A template without %s is sent as
        // it stands.
        if (const qsizetype at = body.indexOf(QStringLiteral("%s")); at >= 0) body.replace(at, 2, amount);
        out.request = post(row, body.toUtf8(), "application/json; charset=utf-8");
        break;
    }
    default:
        break;
    }
    return out;
}

QString answerMessage(int kind, const net::HttpResponse& response) {
    if (!response.ok()) {
        // A service that answered with an error status is shown with that status and its body; if
        // no answer came, the transport's own error text is used.
        const QString error = response.outcome == net::HttpResponse::Outcome::Answered
                                  ? QStringLiteral("HTTP %1 %2").arg(response.status).arg(replyText(response.body))
                                  : response.error;
        return requestErrorText(error.trimmed());
    }
    // For the other kinds a successful HTTP answer gives empty text, as their body is not
    // interpreted here.
    if (kind != 3 && kind != 4) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    const QJsonObject o = doc.object();
    const QString key = kind == 3 ? QStringLiteral("ReturnCode") : QStringLiteral("status");
    // An answer that is not a JSON object, or lacks the result key, counts as failed, and its raw
    // body is shown so the cashier can see what came back.
    if (!doc.isObject() || !o.contains(key)) return kFailed + "\r\n" + replyText(response.body);
    const bool ok = asText(o.value(key)) == QStringLiteral("100");
    if (kind == 3) return ok ? kSucceeded : kFailed;
    // Only kind 4 gets this far. A status of 100 with amount 5000 reports success and 5000, taking
    // the amount from the service's answer and not from the request; any other status reports
    // failure with the service's message.
    if (ok) return kSucceeded + QStringLiteral("\r\nمبلغ : ") + asText(o.value("amount")) + QStringLiteral("ریال");
    return kFailed + "\r\n" + asText(o.value("message"));
}

}  // namespace clinic::accounts::terminal
