#pragma once
// A small HTTP server of the tests' own on 127.0.0.1 that stands in for an outside web
// service. It records every request as it came (method, path, header lines in the order
// sent, body) and answers each path from a script: a status and a body, a closed
// connection without an answer, or a refusal (it stops listening, so the next connections
// are refused until listenAgain()).
//
// It serves from a thread of its own, so a test may block on a request to it (the program's
// HTTP client blocks).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include "core/testing/ServerThread.h"

class QObject;
class QThread;
class QTcpServer;
class QTcpSocket;

namespace clinic::test {

struct HttpStandinReply {
    enum class Kind { Answer, Close, Refuse };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";

    static HttpStandinReply answer(int status, const QByteArray& body,
                                   const QByteArray& contentType = "application/json; charset=utf-8") {
        return {Kind::Answer, status, body, contentType};
    }
    static HttpStandinReply json(const QByteArray& body) { return answer(200, body); }
    // The connection is closed without a byte of answer.
    static HttpStandinReply close() { return {Kind::Close, 0, {}, {}}; }
    // The connection is closed unanswered and the server stops listening.
    static HttpStandinReply refuse() { return {Kind::Refuse, 0, {}, {}}; }
};

struct HttpStandinRequest {
    QByteArray method;
    QString path;                  // as sent, query included
    QList<QByteArray> headers;     // "Name: value", in the order they came
    QByteArray body;
    // The value of the first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray& name) const;
};

class HttpStandin {
public:
    HttpStandin();
    ~HttpStandin();
    HttpStandin(const HttpStandin&) = delete;
    HttpStandin& operator=(const HttpStandin&) = delete;

    // Listens on 127.0.0.1; port 0 lets the system choose. False when it cannot listen.
    bool start(quint16 port = 0);
    void stop();
    // Stops listening (connections are refused) / listens again on the same port.
    void refuseConnections();
    bool listenAgain();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path.
    QString url(const QString& path = {}) const;

    // The standing answer for a path (the query is ignored when matching).
    void setReply(const QString& path, const HttpStandinReply& reply);
    // Answers used once each, in order, before the standing answer of that path.
    void queueReplies(const QString& path, const QList<HttpStandinReply>& replies);
    // The answer to a path with neither (by default 404 with an empty body).
    void setDefaultReply(const HttpStandinReply& reply);

    QList<HttpStandinRequest> requests() const;
    QList<HttpStandinRequest> requestsTo(const QString& path) const;
    void clearRequests();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    HttpStandinReply take(const HttpStandinRequest& r);
    mutable QMutex m_mutex;
    QMap<QString, HttpStandinReply> m_fixed;
    QMap<QString, QList<HttpStandinReply>> m_queued;
    HttpStandinReply m_default = HttpStandinReply::answer(404, {});
    QList<HttpStandinRequest> m_requests;
    ServerThread m_serving;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
};

}  // namespace clinic::test
