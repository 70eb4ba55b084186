#pragma once
// The program's one HTTP client (libcurl): every request has a connect time-out and a
// total time-out, goes through the configured proxy when one is set, and verifies the
// server's TLS certificate and name (never switched off). Blocking: call it off the
// window thread. Safe to use from several threads at once (one handle per request).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace clinic::net {

struct Proxy {
    QString host;        // empty: no proxy
    int port = 0;
    QString user;
    QString password;
};

struct HttpOptions {
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
    Proxy proxy;
};

struct HttpRequest {
    QByteArray method = "GET";     // "GET" or "POST"
    QString url;
    QByteArray body;               // sent with POST
    QByteArray contentType;        // e.g. "application/x-www-form-urlencoded; charset=utf-8"
    QList<QByteArray> headers;     // further header lines, "Name: value"
    QByteArray userAgent;          // empty: libcurl sends none
    bool followRedirects = false;
};

struct HttpResponse {
    enum class Outcome {
        Answered,       // the server answered (any status)
        NotSent,        // no request reached the server (name, connection, proxy or TLS failure)
        NoAnswer,       // the request went out but no whole answer came back (time-out, cut)
    };
    Outcome outcome = Outcome::NotSent;
    int status = 0;                // HTTP status when answered
    QByteArray body;
    QString error;                 // libcurl's explanation when not answered
    bool ok() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

HttpResponse perform(const HttpRequest& request, const HttpOptions& options);

// "a=1&b=%D8%B3" from pairs: UTF-8, percent-encoded (application/x-www-form-urlencoded).
QByteArray formBody(const QList<QPair<QString, QString>>& fields);

}  // namespace clinic::net
