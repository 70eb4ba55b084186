/*
 * Sends one mail through libcurl, over TLS, and reports whether the server took it. The host,
 * port, sender and recipients are checked before a handle is made. The message then goes one of
 * two ways: a plain one is written whole in memory and fed to libcurl by a read callback, while a
 * multipart one is handed over as parts that libcurl encodes itself. Both use the same header
 * lines, cleaned of line breaks. The public call adds a log line on failure. Buffers and lists
 * given to libcurl must outlive the transfer, so they are declared in the sending function and
 * freed at its end.
 */
#include "core/net/Smtp.h"
#include "core/log/SupportLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>
#include <mutex>

namespace clinic::net {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A header value never carries a line break: one in a subject or address would start a
// header (or a body) of the sender's choosing.
QString oneLine(const QString& text) {
    QString out = text;
    out.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return out.trimmed();
}

// Control characters, tabs among them, count as not ASCII, so a text holding one is sent encoded.
bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) return false;
    return true;
}

// RFC 2047 encoded words for a text beyond ASCII, each under the 75-character limit and
// never splitting a character.
QByteArray headerText(const QString& text) {
    if (isAscii(text)) return text.toLatin1();
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        // Between two encoded words goes a line break and a space, which marks the next line as a
        // continuation of the same header; mail readers drop that gap when decoding.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one unit of two, so that both halves are converted to UTF-8
        // together.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        // 45 bytes become 60 base64 characters, and with the 12 around them an encoded word is 72
        // long, under the limit of 75. Persian letters take two bytes each, so a word holds 22 of
        // them (44 bytes) before the next forces a flush.
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
        i += n - 1;
    }
    flush();
    return out;
}

QByteArray angle(const QString& address) { return "<" + oneLine(address).toUtf8() + ">"; }

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b = data.toBase64();
    QByteArray out;
    // Room for the text plus two bytes for each line end: 100 bytes of data give 136 characters in
    // lines of 76 and 60, 140 bytes in all.
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

// The subject passes through oneLine before headerText; the other way round, oneLine would flatten
// the line folds that headerText puts in on purpose. Each call makes a new date and Message-ID.
QList<QByteArray> headerLines(const MailMessage& m) {
    QStringList to;
    for (const QString& a : m.to) to << oneLine(a);
    return {
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "From: " + angle(m.from),
        "To: " + to.join(QStringLiteral(", ")).toUtf8(),
        "Subject: " + headerText(oneLine(m.subject)),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@clinic>",
    };
}

// A plain message written whole: headers, then the text in base64, so every byte of it
// (carriage returns included) arrives as it was written.
QByteArray plainMessage(const MailMessage& m) {
    QByteArray out;
    for (const QByteArray& h : headerLines(m)) out += h + "\r\n";
    // The empty line at the end separates the headers from the body and must stay last.
    out += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(m.body.toUtf8());
    return out;
}

// The message being uploaded and how far libcurl has read it; at never passes the size of data.
struct Reader {
    QByteArray data;
    qsizetype at = 0;
};

// Hands over as much as fits and moves on: 150 bytes through a 64-byte buffer go as 64, 64 and 22.
// The next call returns 0, which tells libcurl that the upload is complete.
size_t readChunk(char* buffer, size_t size, size_t count, void* user) {
    auto* r = static_cast<Reader*>(user);
    const size_t n = std::min(size * count, size_t(r->data.size() - r->at));
    memcpy(buffer, r->data.constData() + r->at, n);
    r->at += qsizetype(n);
    return n;
}

// A host name or address as the settings hold it; anything that would change the URL's
// meaning is refused.
bool plainHost(const QString& host) {
    // Slashes, "@" and colons are left out because the host is pasted into a URL below. An IPv6
    // address is refused for its colons, and an empty host because at least one character is
    // needed.
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9.\\-]+$"));
    return ok.match(host).hasMatch();
}

}  // namespace

// Splits at semicolons and commas and drops blank parts, so "a; b,,c" gives three entries. The
// addresses are not checked for form, and duplicates stay.
QStringList addressList(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

namespace {

SmtpResult send(const SmtpServer& server, const MailMessage& message) {
    globalInit();
    SmtpResult out;
    const QString host = server.host.trimmed();
    // Comes before the URL is built, since the pattern is what keeps the host from adding a path,
    // a port or a login to it.
    if (!plainHost(host)) {
        out.error = QStringLiteral("mail server name is not valid: ") + host;
        return out;
    }
    if (server.port <= 0 || server.port > 65535) {
        out.error = QStringLiteral("mail server port is not valid");
        return out;
    }
    if (message.to.isEmpty() || oneLine(message.from).isEmpty()) {
        out.error = QStringLiteral("no sender or no recipient");
        return out;
    }
    CURL* h = curl_easy_init();
    if (!h) {
        out.error = QStringLiteral("libcurl could not start a request");
        return out;
    }
    // Port 465 speaks TLS from the first byte; any other port must upgrade with STARTTLS.
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(server.port == 465 ? "smtps" : "smtp", host)
                               .arg(server.port).toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // With CURLUSESSL_ALL a server that does not offer the upgrade makes the transfer fail, rather
    // than sending the login and the mail unencrypted.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = server.caFile.toUtf8();
    // Names the file of certificate authorities to check the server against; when it is empty,
    // libcurl's default stays in force.
    if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(server.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(server.totalTimeoutMs));
    // No proxy from the environment: the mail goes straight to the configured server.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    const QByteArray user = server.user.trimmed().toUtf8();
    const QByteArray password = server.password.toUtf8();
    // Without a user name no login is set, for servers that accept mail without one.
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = angle(message.from);
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* rcpt = nullptr;
    QList<QByteArray> keep;
    for (const QString& to : message.to) {
        keep << angle(to);
        rcpt = curl_slist_append(rcpt, keep.last().constData());
    }
    // These are the envelope recipients, which decide who gets the mail; the To header only shows
    // them.
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);

    Reader reader;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    QByteArray bodyBytes;
    if (!message.multipart) {
        reader.data = plainMessage(message);
        // The callback gets the address of reader, so reader has to stay in place until the
        // transfer has ended.
        curl_easy_setopt(h, CURLOPT_READFUNCTION, readChunk);
        curl_easy_setopt(h, CURLOPT_READDATA, &reader);
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(reader.data.size()));
    } else {
        // libcurl builds the multipart body and streams the file from the disk, so a large
        // archive is never held in memory.
        for (const QByteArray& line : headerLines(message)) {
            keep << line;
            headers = curl_slist_append(headers, keep.last().constData());
        }
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        mime = curl_mime_init(h);
        curl_mimepart* text = curl_mime_addpart(mime);
        bodyBytes = message.body.toUtf8();
        curl_mime_data(text, bodyBytes.constData(), size_t(bodyBytes.size()));
        curl_mime_type(text, "text/plain; charset=UTF-8");
        // Base64 here as in the plain form, so the text's line ends and long lines survive the
        // mail servers on the way.
        curl_mime_encoder(text, "base64");
        const QFileInfo file(message.attachmentPath);
        if (!message.attachmentPath.isEmpty() && file.isFile()) {
            curl_mimepart* part = curl_mime_addpart(mime);
            const QByteArray path = QFile::encodeName(file.absoluteFilePath());
            const QByteArray name = file.fileName().toUtf8();
            curl_mime_filedata(part, path.constData());
            // Gives the recipient the bare file name, in UTF-8, while the path above is in the
            // encoding the file system uses.
            curl_mime_filename(part, name.constData());
            curl_mime_type(part, "application/octet-stream");
            curl_mime_encoder(part, "base64");
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(h);
    out.sent = rc == CURLE_OK;
    if (!out.sent) out.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
    // The parts and lists are released after the transfer, as the handle refers to them until
    // then. The header list is null for a plain message, which curl_slist_free_all accepts.
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(h);
    return out;
}

}  // namespace

// Mail refused by the checks before any connection is logged as well, because they set error and
// leave sent false.
SmtpResult sendMail(const SmtpServer& server, const MailMessage& message) {
    SmtpResult out = send(server, message);
    // The server and the reason; never the account, the addresses or the text.
    if (!out.sent)
        supportlog::write(QStringLiteral("mail to the server %1:%2 not sent: %3").arg(server.host.trimmed()).arg(server.port).arg(out.error));
    return out;
}

}  // namespace clinic::net
