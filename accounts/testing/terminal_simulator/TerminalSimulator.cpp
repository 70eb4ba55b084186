// A stand-in for card terminals, for the tests and for trying the desks by hand.
//
// As a terminal program (started like a real one):
//   terminal_simulator IP AMOUNT ANSWER_NAME     (the cash desk's form)
//   terminal_simulator AMOUNT                    (kind 2; answers under TERMINAL_SIM_SOCKET)
// it writes a reply to the local socket ANSWER_NAME and ends. The reply is, in this order:
// the bytes of the file TERMINAL_SIM_REPLY_FILE; else TERMINAL_SIM_REPLY with "|" between
// lines; else a successful payment of AMOUNT. TERMINAL_SIM_ARGS_FILE receives the
// arguments, one a line; TERMINAL_SIM_DELAY_MS waits before answering.
//
// As a terminal service:
//   terminal_simulator --http PORT [--mode MODE] [--record FILE]
// serves on 127.0.0.1 until killed (PORT 0: any free port; "PORT n" is printed first).
// The last part of the request path picks the answer, else MODE: success, failure,
// nonjson, error (status 500) or silence (never answers). FILE receives each request.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <cstdio>

namespace {

QByteArray successReply(const QString& amount) {
    return QByteArray("TERMINAL-SIM\r\n00\r\n6037-99**-****-1234\r\n") + amount.toLatin1() +
           "\r\n123456\r\n1405/01/15 10:20\r\n";
}

int runProgram(const QStringList& args) {
    const QString amount = args.size() >= 3 ? args.at(1) : args.value(0);
    const QString name = (args.size() >= 3 ? args.at(2) : qEnvironmentVariable("TERMINAL_SIM_SOCKET", "TF_Main")).trimmed();
    if (const QString f = qEnvironmentVariable("TERMINAL_SIM_ARGS_FILE"); !f.isEmpty()) {
        QFile out(f);
        if (out.open(QIODevice::WriteOnly)) out.write(args.join('\n').toUtf8() + '\n');
    }
    QByteArray reply = successReply(amount);
    if (const QString f = qEnvironmentVariable("TERMINAL_SIM_REPLY_FILE"); !f.isEmpty()) {
        QFile in(f);
        if (!in.open(QIODevice::ReadOnly)) return 2;
        reply = in.readAll();
    } else if (qEnvironmentVariableIsSet("TERMINAL_SIM_REPLY")) {
        reply = qEnvironmentVariable("TERMINAL_SIM_REPLY").replace('|', QStringLiteral("\r\n")).toLocal8Bit();
    }
    if (const int delay = qEnvironmentVariableIntValue("TERMINAL_SIM_DELAY_MS"); delay > 0) QThread::msleep(delay);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(5000)) {
        std::fprintf(stderr, "cannot reach %s: %s\n", qPrintable(name), qPrintable(socket.errorString()));
        return 1;
    }
    socket.write(reply);
    socket.waitForBytesWritten(5000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(5000);
    return 0;
}

QByteArray answer(const QString& mode, const QByteArray& requestBody) {
    auto http = [](int status, const QByteArray& reason, const QByteArray& type, const QByteArray& body) {
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
               "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    };
    // The amount of the request, from a form or a JSON body.
    QString amount = QJsonDocument::fromJson(requestBody).object().value("Amount").toString();
    if (amount.isEmpty()) {
        const QUrlQuery form(QString::fromUtf8(requestBody));
        amount = form.queryItemValue("amount").isEmpty() ? form.queryItemValue("Amount") : form.queryItemValue("amount");
    }
    QJsonObject o;
    if (mode == "success") {
        o = {{"ReturnCode", "100"}, {"status", "100"}, {"amount", amount}, {"TotalAmount", amount},
             {"PAN", "6037-99**-****-1234"}, {"TraceNumber", "123456"}, {"cardNumber", "6037-99**-****-1234"},
             {"message", "OK"}};
    } else if (mode == "failure") {
        o = {{"ReturnCode", "101"}, {"status", "101"}, {"error_code", "51"},
             {"message", QStringLiteral("موجودی کافی نیست")}};
    } else if (mode == "nonjson") {
        return http(200, "OK", "text/html", "<html>terminal busy</html>");
    } else if (mode == "error") {
        return http(500, "Internal Server Error", "text/plain", "terminal service failed");
    }
    return http(200, "OK", "application/json; charset=utf-8", QJsonDocument(o).toJson(QJsonDocument::Compact));
}

class Service : public QObject {
public:
    Service(QString mode, QString record) : m_mode(std::move(mode)), m_record(std::move(record)) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }

private:
    void read(QTcpSocket* s) {
        QByteArray& buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        qsizetype length = 0;
        for (const QByteArray& line : buffer.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length) return;
        const QByteArray request = buffer.left(end + 4 + length);
        m_buffers.remove(s);
        const QByteArray body = request.mid(end + 4);
        if (!m_record.isEmpty()) {
            QFile f(m_record);
            if (f.open(QIODevice::Append)) f.write("=== request\n" + request + "\n=== end\n");
        }
        const QByteArray path = request.left(request.indexOf('\n')).split(' ').value(1);
        const QString last = QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1));
        const QString mode =
            QStringList{"success", "failure", "nonjson", "error", "silence"}.contains(last) ? last : m_mode;
        if (mode == "silence") return;   // the connection stays open, unanswered
        s->write(answer(mode, body));
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QString m_mode;
    QString m_record;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) != "--http") return runProgram(args);
    const quint16 port = quint16(args.value(1).toUInt());
    const int modeAt = int(args.indexOf("--mode"));
    const int recordAt = int(args.indexOf("--record"));
    Service service(modeAt >= 0 ? args.value(modeAt + 1) : QStringLiteral("success"),
                    recordAt >= 0 ? args.value(recordAt + 1) : QString());
    if (!service.listen(port)) {
        std::fprintf(stderr, "cannot listen on port %u\n", unsigned(port));
        return 1;
    }
    std::printf("PORT %u\n", unsigned(service.port()));
    std::fflush(stdout);
    return app.exec();
}
