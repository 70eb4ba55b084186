/*
 * Plays an SMTP server on the local host for tests and keeps the mails it is given. accept() makes
 * a Session for each connection, readFrom() cuts the incoming bytes into command lines or a
 * message, command() answers them, and finishMessage() parses the message and adds it to the
 * received list. A client has to pass STARTTLS before it can log in or hand over mail. The
 * received list and the count of messages to refuse are guarded by m_mutex, as the test reads and
 * sets them from outside.
 */
#include "messaging/smtp_standin/SmtpStandin.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace clinic::messaging::mail::standin {

namespace {

// ok tells whether the files can be used; start() and certificateFile() look at it before anything
// else.
struct Certificate {
    QString certFile;
    QString keyFile;
    bool ok = false;
};

// One key pair for the whole test process, made on first use.
const Certificate& certificate() {
    // Static, so the PEM files last until the process ends; serverTls() reads them again for later
    // connections. Declared before c, whose initializer writes into it.
    static QTemporaryDir dir;
    static const Certificate c = [] {
        Certificate out;
        out.certFile = dir.filePath("standin-cert.pem");
        out.keyFile = dir.filePath("standin-key.pem");
        QProcess p;
        p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", out.keyFile, "-out", out.certFile});
        // A missing openssl program makes waitForFinished return false, so it ends in ok = false
        // like a timeout or an error code.
        out.ok = p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(out.certFile);
        return out;
    }();
    return c;
}

// The server-side TLS setup, read once per connection from the PEM files.
QSslConfiguration serverTls() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    QFile cert(certificate().certFile), key(certificate().keyFile);
    if (cert.open(QIODevice::ReadOnly)) c.setLocalCertificate(QSslCertificate(&cert, QSsl::Pem));
    if (key.open(QIODevice::ReadOnly)) c.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    // The client is not asked for a certificate of its own.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

// QTcpServer would create plain QTcpSocket objects. Creating QSslSocket here is what makes the
// static_cast in accept() valid.
class SslServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        // Only prepares the keys. The connection stays in clear text until command() starts the
        // encryption.
        s->setSslConfiguration(serverTls());
        addPendingConnection(s);
    }
};

struct Part {
    QMap<QString, QString> headers;   // lower-case names, unfolded values
    QByteArray body;
};

// Cuts a message or one multipart piece at its first empty line. Without such a line everything
// counts as headers and the body is empty.
Part splitPart(const QByteArray& raw) {
    Part p;
    qsizetype end = raw.indexOf("\r\n\r\n");
    const QByteArray head = end < 0 ? raw : raw.left(end);
    p.body = end < 0 ? QByteArray() : raw.mid(end + 4);
    QString last;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.isEmpty()) continue;
        // A folded header goes on in a line starting with a blank or tab. It is added to the
        // header before it with that blank kept, so "Subject: a" followed by " b" gives "a b".
        if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
            p.headers[last] += QString::fromUtf8(l);
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        if (colon < 0) continue;
        last = QString::fromUtf8(l.left(colon)).trimmed().toLower();
        // A header that occurs twice keeps its last value.
        p.headers[last] = QString::fromUtf8(l.mid(colon + 1)).trimmed();
    }
    return p;
}

// Takes a value with or without quotes, up to the next quote or semicolon: boundary="abc"; gives
// abc. No match gives an empty string. The name goes into the pattern unescaped, so pass plain
// words only.
QString parameter(const QString& header, const QString& name) {
    const QRegularExpression re(name + QStringLiteral("=\"?([^\";]+)\"?"), QRegularExpression::CaseInsensitiveOption);
    return re.match(header).captured(1);
}

// Only base64 is undone; a body in any other transfer encoding is returned as it came.
QByteArray decoded(const Part& p) {
    if (p.headers.value("content-transfer-encoding").compare("base64", Qt::CaseInsensitive) == 0)
        return QByteArray::fromBase64(p.body);
    return p.body;
}

QString decodeWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(word)) return text;
    // The bytes of all words are joined before the UTF-8 conversion, because a sender may split
    // one multi-byte character between two words.
    QByteArray bytes;
    auto it = word.globalMatch(text);
    while (it.hasNext()) bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

}  // namespace

// Fills only what the message itself says. Sender, recipients, login and the TLS flag come from
// the session and are added by finishMessage().
ReceivedMail parseMessage(const QByteArray& raw) {
    ReceivedMail m;
    m.raw = raw;
    const Part top = splitPart(raw);
    m.subject = decodeWords(top.headers.value("subject"));
    const QString type = top.headers.value("content-type");
    m.contentType = type.section(';', 0, 0).trimmed().toLower();
    if (!m.contentType.startsWith("multipart/")) {
        m.body = QString::fromUtf8(decoded(top));
        return m;
    }
    const QByteArray boundary = "--" + parameter(type, "boundary").toUtf8();
    const QList<QByteArray> pieces = top.body.split('\n');
    // Split on boundary lines; the first piece is the preamble, the last the epilogue.
    QList<QByteArray> parts;
    QByteArray current;
    bool inside = false;
    for (const QByteArray& line : pieces) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.startsWith(boundary)) {
            // Each line was put back with CRLF, but the last CRLF belongs to the boundary, so two
            // bytes are cut. qMin covers a part with no lines.
            if (inside) parts << current.chopped(qMin<qsizetype>(2, current.size()));
            current.clear();
            // The closing boundary has two more dashes; lines after it are ignored.
            inside = !l.startsWith(boundary + "--");
            continue;
        }
        if (inside) current += l + "\r\n";
    }
    for (const QByteArray& rawPart : parts) {
        const Part p = splitPart(rawPart);
        const QString name = parameter(p.headers.value("content-disposition"), "filename");
        // A file name alone is enough to count as an attachment. Of several attachments, or
        // several text parts, the last one stays.
        if (!name.isEmpty() || p.headers.value("content-disposition").startsWith("attachment")) {
            m.hasAttachment = true;
            m.attachmentName = name;
            m.attachment = decoded(p);
        } else {
            m.body = QString::fromUtf8(decoded(p));
        }
    }
    return m;
}

// The state of one connection. mode decides how the next bytes are read, buffer holds what has not
// been used yet, and mail collects the login and envelope before the message itself arrives.
struct SmtpStandin::Session {
    enum class Mode { Commands, AuthPlain, Data };
    Mode mode = Mode::Commands;
    QByteArray buffer;
    bool tls = false;
    ReceivedMail mail;
};

SmtpStandin::SmtpStandin() = default;

SmtpStandin::~SmtpStandin() { stop(); }

QString SmtpStandin::certificateFile() { return certificate().ok ? certificate().certFile : QString(); }

bool SmtpStandin::start(quint16 port) {
    if (!certificate().ok) return false;
    return m_serving.start([&](QObject* context) {
        m_server = new SslServer(context);
        QObject::connect(m_server, &QTcpServer::newConnection, context, [this] { accept(); });
        const bool ok = m_server->listen(QHostAddress::LocalHost, port);
        // Read after listen(), because with port 0 the system picks the port only then.
        m_port = m_server->serverPort();
        return ok;
    });
}

// Sessions are dropped in the callback. The server object belongs to the context it was created
// with, so only the pointer is cleared here.
void SmtpStandin::stop() {
    m_serving.stop([this] { m_sessions.clear(); });
    m_server = nullptr;
}

void SmtpStandin::refuseNextMessages(int n) {
    QMutexLocker l(&m_mutex);
    m_refuse = n;
}

QList<ReceivedMail> SmtpStandin::received() const {
    QMutexLocker l(&m_mutex);
    return m_received;
}

void SmtpStandin::accept() {
    // One newConnection signal may stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket* t = m_server->nextPendingConnection()) {
        auto* s = static_cast<QSslSocket*>(t);
        m_sessions.insert(s, std::make_shared<Session>());
        QObject::connect(s, &QSslSocket::readyRead, s, [this, s] { readFrom(s); });
        // deleteLater, because the socket is still emitting this signal.
        QObject::connect(s, &QSslSocket::disconnected, s, [this, s] {
            m_sessions.remove(s);
            s->deleteLater();
        });
        s->write("220 standin ESMTP\r\n");
    }
}

// TCP may deliver half a line or several commands at once. The bytes are gathered, and the loop
// runs until no complete line or message is left.
void SmtpStandin::readFrom(QSslSocket* socket) {
    // This copy of the shared pointer keeps the session alive if a command disconnects the socket
    // and its map entry goes.
    auto session = m_sessions.value(socket);
    if (!session) return;
    session->buffer += socket->readAll();
    for (;;) {
        if (session->mode == Session::Mode::Data) {
            QByteArray& b = session->buffer;
            // A message ends at a line holding a single dot. With "Hi\r\n.\r\nQUIT\r\n" the mark
            // is found at 2: data becomes "Hi\r\n", 7 bytes are removed, and "QUIT\r\n" is left
            // for the next turn. A dot line at the very start means an empty message.
            qsizetype end = b.startsWith(".\r\n") ? 0 : b.indexOf("\r\n.\r\n");
            if (end < 0) return;
            QByteArray data = end == 0 ? QByteArray() : b.left(end + 2);
            b.remove(0, end == 0 ? 3 : end + 5);
            // SMTP clients double a dot that begins a line; the extra one is removed here. The
            // first line has no CRLF before it and needs the separate check.
            data.replace("\r\n..", "\r\n.");
            if (data.startsWith("..")) data.remove(0, 1);
            session->mode = Session::Mode::Commands;
            finishMessage(socket, data);
            continue;
        }
        const qsizetype eol = session->buffer.indexOf("\r\n");
        if (eol < 0) return;
        const QByteArray line = session->buffer.left(eol);
        session->buffer.remove(0, eol + 2);
        command(socket, line);
        // After STARTTLS the rest of the buffer (none, from a well-behaved client) is stale.
        if (!m_sessions.contains(socket)) return;
    }
}

void SmtpStandin::command(QSslSocket* socket, const QByteArray& line) {
    Session& s = *m_sessions.value(socket);
    auto reply = [socket](const QByteArray& text) { socket->write(text + "\r\n"); };
    // The line is the base64 login of AUTH PLAIN: "\0user\0pw" splits into "", "user" and "pw",
    // hence fields 1 and 2. Every login is accepted and only recorded for the test to compare.
    if (s.mode == Session::Mode::AuthPlain) {
        s.mode = Session::Mode::Commands;
        const QList<QByteArray> f = QByteArray::fromBase64(line).split('\0');
        s.mail.user = QString::fromUtf8(f.value(1));
        s.mail.password = QString::fromUtf8(f.value(2));
        reply("235 2.7.0 Authentication successful");
        return;
    }
    const QByteArray verb = line.split(' ').value(0).toUpper();
    if (verb == "EHLO" || verb == "HELO") {
        // STARTTLS is offered only before encryption and AUTH only after it, so a client has to
        // ask again with EHLO once TLS is on.
        if (!s.tls && m_offerStartTls) reply("250-standin\r\n250-STARTTLS\r\n250 8BITMIME");
        else if (s.tls) reply("250-standin\r\n250-AUTH PLAIN\r\n250 8BITMIME");
        else reply("250-standin\r\n250 8BITMIME");
    } else if (verb == "STARTTLS" && m_offerStartTls && !s.tls) {
        // This answer has to be written in clear text before the encryption starts, as the client
        // begins its handshake only after reading it.
        reply("220 2.0.0 Ready to start TLS");
        s.tls = true;
        s.buffer.clear();
        socket->startServerEncryption();
    } else if (verb == "AUTH" && s.tls) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(1).toUpper() != "PLAIN") return reply("504 5.5.4 Unrecognised mechanism");
        // The login may come on the AUTH line itself. It is then passed through the same branch as
        // a login sent on the next line.
        if (parts.size() > 2) {
            s.mode = Session::Mode::AuthPlain;
            command(socket, parts.value(2));
        } else {
            s.mode = Session::Mode::AuthPlain;
            reply("334 ");
        }
    } else if (!s.tls && verb != "QUIT" && verb != "NOOP" && verb != "RSET") {
        reply("530 5.7.0 Must issue a STARTTLS command first");
    } else if (verb == "MAIL") {
        // Keeps what stands between the angle brackets: "MAIL FROM:<x> SIZE=10" gives x. A new
        // MAIL starts a new envelope, so the recipients of the previous one are cleared.
        s.mail.mailFrom = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).section('>', 0, 0).remove('<').trimmed();
        s.mail.rcptTo.clear();
        reply("250 2.1.0 Ok");
    } else if (verb == "RCPT") {
        s.mail.rcptTo << QString::fromUtf8(line.mid(line.indexOf(':') + 1)).section('>', 0, 0).remove('<').trimmed();
        reply("250 2.1.5 Ok");
    } else if (verb == "DATA") {
        // From here readFrom() takes the bytes as message text until the dot line.
        s.mode = Session::Mode::Data;
        reply("354 End data with <CR><LF>.<CR><LF>");
    } else if (verb == "RSET" || verb == "NOOP") {
        reply("250 2.0.0 Ok");
    } else if (verb == "QUIT") {
        reply("221 2.0.0 Bye");
        socket->disconnectFromHost();
    } else {
        reply("502 5.5.2 Command not recognised");
    }
}

void SmtpStandin::finishMessage(QSslSocket* socket, const QByteArray& data) {
    Session& s = *m_sessions.value(socket);
    {
        QMutexLocker l(&m_mutex);
        // A refused message uses up one of the refusals and is not recorded.
        if (m_refuse > 0) {
            --m_refuse;
            socket->write("554 5.6.0 Message refused\r\n");
            return;
        }
        ReceivedMail m = parseMessage(data);
        // Copied rather than moved, so a further message on the same connection still carries the
        // login.
        m.mailFrom = s.mail.mailFrom;
        m.rcptTo = s.mail.rcptTo;
        m.user = s.mail.user;
        m.password = s.mail.password;
        m.overTls = s.tls;
        m_received << m;
    }
    // Sent after the message is in the list, so a client that has this answer will find its mail
    // in received().
    socket->write("250 2.0.0 Ok: queued\r\n");
}

}  // namespace clinic::messaging::mail::standin
