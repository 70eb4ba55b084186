#pragma once
// The program's one mail client (libcurl over SMTP). Every message goes over TLS: STARTTLS
// on an ordinary submission port (the upgrade is required, a server that does not offer it
// gets nothing), or TLS from the start on port 465. The server's certificate and name are
// always verified. A message is text/plain UTF-8, or multipart/mixed with the text and one
// attached file. Blocking, with a connect and a total time-out: call it off the window thread.
#include <QString>
#include <QStringList>

namespace clinic::net {

struct SmtpServer {
    QString host;
    int port = 587;
    QString user;          // empty: no login
    QString password;
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 120000;
    // A PEM file of certificate authorities trusted as well as the system's directory: a
    // test server's throw-away certificate, or a centre's own mail server. Never a way
    // round verification.
    QString caFile;
};

struct MailMessage {
    QString from;
    QStringList to;             // one or more addresses
    QString subject;
    QString body;               // sent byte for byte (UTF-8, base64 on the wire)
    // Multipart: the message is multipart/mixed; the file is attached when attachmentPath
    // names an existing file, else the text goes alone in the multipart body.
    bool multipart = false;
    QString attachmentPath;
};

// Sent only when the server accepted the whole message. A refused or broken connection,
// a server without STARTTLS, an untrusted certificate, a refused login or address all give
// !sent with the reason; none of them throws.
struct SmtpResult {
    bool sent = false;
    QString error;   // libcurl's or the server's words when not sent
};

SmtpResult sendMail(const SmtpServer& server, const MailMessage& message);

// "a@b.c; d@e.f" or "a@b.c, d@e.f" to a list of trimmed addresses.
QStringList addressList(const QString& text);

}  // namespace clinic::net
