/*
 * Answers form-encoded HTTP requests with scripted, fixed or built-in replies and keeps a record
 * of each request. start() builds the server inside the worker thread, accept() connects each
 * socket, readFrom() gathers bytes until a request is whole, and answer() records it and picks the
 * reply. Callers script replies and read the record from other threads while requests are being
 * served, so these lists are touched only under m_mutex. The server and its sockets belong to the
 * worker thread and must be created and deleted there.
 */
#include "messaging/standin/StandinProvider.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace clinic::messaging::sms::standin {

namespace {

// The length is counted in bytes of the encoded body, not in characters. "Connection: close"
// agrees with readFrom(), which hangs up after each written answer.
QByteArray httpAnswer(int status, const QByteArray& body) {
    const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QMap<QString, QString> decodeForm(const QByteArray& body) {
    QMap<QString, QString> out;
    QByteArray plus = body;
    // Plus signs become blanks before the percent decoding, so an encoded plus survives: "a+b%2Bc"
    // gives "a b+c".
    plus.replace('+', ' ');
    for (const QByteArray& pair : plus.split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf('=');
        // A pair without "=" is kept as a name with an empty value. When a name comes twice, the
        // later value replaces the earlier.
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return out;
}

// The last path segment names the call, so "/account/send" and "/service/send" both give "send".
QString callOf(const QString& path) { return path.section('/', -1); }

}  // namespace

StandinProvider::StandinProvider() = default;

StandinProvider::~StandinProvider() { stop(); }

bool StandinProvider::start(quint16 port) {
    // A second start keeps the running server and ignores the new port.
    if (m_thread) return true;
    m_thread = new QThread;
    m_thread->start();
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    bool ok = false;
    // The call blocks until the lambda has run on the worker, which is what makes capturing the
    // locals by reference valid. Calling start() from the worker itself would deadlock.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            m_server = new QTcpServer(m_context);
            QObject::connect(m_server, &QTcpServer::newConnection, m_context, [this] { accept(); });
            ok = m_server->listen(QHostAddress::LocalHost, port);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    // A failed listen takes the thread down again, so a later start() begins afresh.
    if (!ok) stop();
    return ok;
}

void StandinProvider::stop() {
    if (!m_thread) return;
    // The server, its connections (children of it) and the context go with the thread.
    QMetaObject::invokeMethod(m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_context = nullptr;
    m_server = nullptr;
    // The event loop must have ended before the QThread object is deleted; deleting a running
    // QThread aborts the program.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

QString StandinProvider::accountUrl() const { return QStringLiteral("http://127.0.0.1:%1/account").arg(m_port); }
QString StandinProvider::serviceUrl() const { return QStringLiteral("http://127.0.0.1:%1/service").arg(m_port); }

void StandinProvider::queueSendReplies(const QList<Reply>& replies) {
    QMutexLocker l(&m_mutex);
    m_sendReplies += replies;
}

void StandinProvider::setReply(const QString& call, const Reply& reply) {
    QMutexLocker l(&m_mutex);
    m_fixed.insert(call, reply);
}

QList<Received> StandinProvider::received() const {
    QMutexLocker l(&m_mutex);
    return m_received;
}

QList<Received> StandinProvider::sends() const {
    QList<Received> out;
    // received() takes the lock and returns a copy, so no lock is taken here; the mutex is not
    // recursive.
    for (const Received& r : received())
        if (callOf(r.path) == "send") out << r;
    return out;
}

void StandinProvider::queueIncoming(const QString& from, const QString& time, const QString& date,
                                    const QString& text) {
    // Encoding each value keeps "&", "=" and line breaks in a text from being read as separators:
    // "a&b" travels as "a%26b". One message therefore stays one line of the receive answer.
    const QByteArray line = "from=" + QUrl::toPercentEncoding(from) + "&time=" + QUrl::toPercentEncoding(time) +
                            "&date=" + QUrl::toPercentEncoding(date) + "&text=" + QUrl::toPercentEncoding(text);
    QMutexLocker l(&m_mutex);
    m_incoming << line;
}

void StandinProvider::setObserver(std::function<void(const Received&)> observer) {
    QMutexLocker l(&m_mutex);
    m_observer = std::move(observer);
}

void StandinProvider::accept() {
    while (QTcpSocket* s = m_server->nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { readFrom(s); });
}

void StandinProvider::readFrom(QTcpSocket* socket) {
    // A request may arrive in several pieces, so what has come so far is kept on the socket as a
    // property.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QList<QByteArray> head = buffer.left(headEnd).split('\n');
    qsizetype length = 0;
    // 15 is the length of "content-length:"; trimming also drops the "\r" left by splitting at
    // "\n". Without this header the body counts as empty.
    for (const QByteArray& line : head)
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    // The 4 is the blank line that ends the head: a head of 100 bytes with a body of 20 is whole
    // at 124.
    if (buffer.size() < headEnd + 4 + length) return;   // the body is still coming
    socket->setProperty("buffer", QByteArray());

    Received r;
    const QList<QByteArray> requestLine = head.value(0).trimmed().split(' ');
    r.path = QString::fromUtf8(requestLine.value(1));
    r.fields = decodeForm(buffer.mid(headEnd + 4, length));
    const Reply reply = answer(r);
    switch (reply.kind) {
    case Reply::Kind::Silence: return;   // the connection stays open, unanswered
    case Reply::Kind::ServerError: socket->write(httpAnswer(500, "server error")); break;
    case Reply::Kind::Text: socket->write(httpAnswer(200, reply.body)); break;
    }
    // Bytes still waiting to be written are sent before the socket closes.
    socket->disconnectFromHost();
}

Reply StandinProvider::answer(const Received& r) {
    // Copied under the lock but called after it is released, so an observer may itself call
    // received() or queue replies without deadlocking.
    std::function<void(const Received&)> observer;
    Reply reply;
    {
        QMutexLocker l(&m_mutex);
        m_received << r;
        observer = m_observer;
        const QString call = callOf(r.path);
        const bool service = r.path.startsWith("/service");
        // Both send branches come before the fixed answers, so a setReply() for "send" has no
        // effect.
        if (call == "send" && !m_sendReplies.isEmpty()) {
            reply = m_sendReplies.takeFirst();
        } else if (call == "send") {
            const QByteArray n = QByteArray::number(++m_nextNumber);
            reply = Reply::text(service ? "[" + n + "]" : n);
        } else if (m_fixed.contains(call)) {
            reply = m_fixed.value(call);
        } else if (call == "online") {
            reply = Reply::text("1");
        } else if (call == "userinfo") {
            reply = Reply::text("30001234\n150000\n1403/01/01\n500");
        } else if (call == "length") {
            const int chars = int(r.fields.value("text").size());
            // Rounds up to whole parts of 70 characters: 70 gives 1, 71 gives 2. The third line of
            // the answer is the room in those parts, 140 for 71 characters.
            const int count = chars == 0 ? 0 : (chars + 69) / 70;
            reply = Reply::text(QByteArray::number(chars) + '\n' + QByteArray::number(count) + '\n' +
                                QByteArray::number(count * 70));
        } else if (call == "receive") {
            reply = Reply::text(QByteArray::number(m_incoming.size()) + '\n' + m_incoming.join('\n'));
            // Only this branch empties the queue; while a fixed "receive" answer is set, the
            // messages keep waiting.
            m_incoming.clear();
        } else {
            reply = Reply::text("1");
        }
    }
    if (observer) observer(r);
    return reply;
}

}  // namespace clinic::messaging::sms::standin
