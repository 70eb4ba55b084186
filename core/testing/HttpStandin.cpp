/*
 * Serves one request per connection from the server thread: a new socket is wired up, its bytes
 * are gathered until head and body are complete, the request is recorded and a reply picked, and
 * the reply's kind decides between an answer, a dropped connection and an end to listening. The
 * script and the record are shared with the test's thread under one mutex. The QTcpServer belongs
 * to the server thread, so calls from outside reach it through m_serving. The server must be
 * started before its URL is used, since the port is known only then.
 */
#include "core/testing/HttpStandin.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace clinic::test {

namespace {

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The length counts the bytes of the body, and "Connection: close" tells the client what readFrom
// does after writing the answer.
QByteArray httpAnswer(const HttpStandinReply& reply) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out + reply.body;
}

QString pathOnly(const QString& path) { return path.section('?', 0, 0); }

}  // namespace

QByteArray HttpStandinRequest::header(const QByteArray& name) const {
    // With the colon in the prefix, "Content" does not match "Content-Length: 5", while
    // "content-length" does and gives "5".
    const QByteArray wanted = name.toLower() + ':';
    for (const QByteArray& line : headers)
        if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
    return {};
}

HttpStandin::HttpStandin() = default;

HttpStandin::~HttpStandin() { stop(); }

bool HttpStandin::start(quint16 port) {
    // The set-up runs on the server thread while the caller waits, so m_port is set when this
    // returns. On a server that already runs, the set-up is skipped and the port argument has no
    // effect.
    return m_serving.start([&](QObject* context) {
        m_server = new QTcpServer(context);
        QObject::connect(m_server, &QTcpServer::newConnection, context, [this] { accept(); });
        const bool ok = m_server->listen(QHostAddress::LocalHost, port);
        // With port 0 this is the port the system chose; it is kept so that listenAgain can take
        // the same one.
        m_port = m_server->serverPort();
        return ok;
    });
}

void HttpStandin::stop() {
    m_serving.stop();
    // The server was a child of the context and has been deleted with it, so only the pointer is
    // cleared.
    m_server = nullptr;
}

void HttpStandin::refuseConnections() {
    m_serving.run([this] { m_server->close(); });
}

bool HttpStandin::listenAgain() {
    bool ok = false;
    // A server that still listens counts as success. When the thread is stopped the call does not
    // run and the result stays false.
    m_serving.run([&] { ok = m_server->isListening() || m_server->listen(QHostAddress::LocalHost, m_port); });
    return ok;
}

QString HttpStandin::url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path; }

// The path must come without a query: a reply set for "/a?x=1" is not found, because take looks up
// "/a".
void HttpStandin::setReply(const QString& path, const HttpStandinReply& reply) {
    QMutexLocker l(&m_mutex);
    m_fixed.insert(path, reply);
}

void HttpStandin::queueReplies(const QString& path, const QList<HttpStandinReply>& replies) {
    QMutexLocker l(&m_mutex);
    m_queued[path] += replies;
}

void HttpStandin::setDefaultReply(const HttpStandinReply& reply) {
    QMutexLocker l(&m_mutex);
    m_default = reply;
}

QList<HttpStandinRequest> HttpStandin::requests() const {
    QMutexLocker l(&m_mutex);
    return m_requests;
}

QList<HttpStandinRequest> HttpStandin::requestsTo(const QString& path) const {
    QList<HttpStandinRequest> out;
    // requests() locks and returns a copy, so this method must not hold the mutex itself, which is
    // not recursive.
    for (const HttpStandinRequest& r : requests())
        if (pathOnly(r.path) == path) out << r;
    return out;
}

void HttpStandin::clearRequests() {
    QMutexLocker l(&m_mutex);
    m_requests.clear();
}

void HttpStandin::accept() {
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { readFrom(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void HttpStandin::readFrom(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes so far are kept on the socket itself,
    // where connections cannot mix.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    QList<QByteArray> head = buffer.left(headEnd).split('\n');
    for (QByteArray& line : head)
        if (line.endsWith('\r')) line.chop(1);
    HttpStandinRequest r;
    const QList<QByteArray> requestLine = head.value(0).split(' ');
    r.method = requestLine.value(0);
    r.path = QString::fromUtf8(requestLine.value(1));
    r.headers = head.mid(1);
    // Only bodies with a Content-Length are read (the program's client always sends one).
    const qsizetype length = r.header("Content-Length").toLongLong();
    // With a head of 100 bytes and a Content-Length of 20, the request is complete at 124 bytes.
    // Without that header the length is 0 and the body is taken as empty.
    if (buffer.size() < headEnd + 4 + length) {
        // A client that sent this header may hold its body back until it gets the interim answer.
        // The property keeps it from being sent again when more pieces arrive.
        if (r.header("Expect").toLower() == "100-continue" && !socket->property("continued").toBool()) {
            socket->setProperty("continued", true);
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;   // the body is still coming
    }
    socket->setProperty("buffer", QByteArray());
    r.body = buffer.mid(headEnd + 4, length);

    // The request is recorded before the reply's kind is looked at, so refused and dropped
    // requests show up in requests() too.
    const HttpStandinReply reply = take(r);
    switch (reply.kind) {
    case HttpStandinReply::Kind::Refuse:
        m_server->close();
        socket->abort();
        return;
    case HttpStandinReply::Kind::Close:
        socket->abort();
        return;
    case HttpStandinReply::Kind::Answer:
        socket->write(httpAnswer(reply));
        // This closes only after the written answer has gone out; abort() would discard it.
        socket->disconnectFromHost();
        return;
    }
}

HttpStandinReply HttpStandin::take(const HttpStandinRequest& r) {
    QMutexLocker l(&m_mutex);
    m_requests << r;
    const QString path = pathOnly(r.path);
    auto queued = m_queued.find(path);
    // A queued reply is used up: with a 503 queued and a standing 200, the first request gets 503
    // and the next 200.
    if (queued != m_queued.end() && !queued->isEmpty()) return queued->takeFirst();
    return m_fixed.value(path, m_default);
}

}  // namespace clinic::test
