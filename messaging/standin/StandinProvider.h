#pragma once
// A stand-in for the text-message provider: a small HTTP server of our own on 127.0.0.1
// that answers the requests of ProviderHttp.cpp (both the account service under
// "/account" and the sending service under "/service"). Tests start one and script its
// answers to sends; a tester runs it by hand as the sms-standin program.
//
// It serves from a thread of its own, so a caller may block on a request to it.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

class QThread;
class QObject;
class QTcpServer;
class QTcpSocket;

namespace clinic::messaging::sms::standin {

struct Reply {
    enum class Kind { Text, ServerError, Silence };
    Kind kind = Kind::Text;
    QByteArray body;
    static Reply text(const QByteArray& body) { return {Kind::Text, body}; }
    static Reply serverError() { return {Kind::ServerError, {}}; }
    static Reply silence() { return {Kind::Silence, {}}; }   // never answers
};

struct Received {
    QString path;                    // e.g. "/account/send"
    QMap<QString, QString> fields;   // the decoded form
};

class StandinProvider {
public:
    StandinProvider();
    ~StandinProvider();
    StandinProvider(const StandinProvider&) = delete;
    StandinProvider& operator=(const StandinProvider&) = delete;

    // Listens on 127.0.0.1; port 0 lets the system choose. False when it cannot listen.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }
    // Base addresses for the settings SMS_Host and sms_2_host.
    QString accountUrl() const;
    QString serviceUrl() const;

    // The answers to the next sends, in order; afterwards each send gets a new message
    // number ("[n]" on the sending service).
    void queueSendReplies(const QList<Reply>& replies);
    // A fixed answer to another call ("online", "userinfo", "receive", ...).
    void setReply(const QString& call, const Reply& reply);
    // A message waiting at the provider: the next "receive" delivers every waiting one,
    // once (unless a fixed "receive" answer was set).
    void queueIncoming(const QString& from, const QString& time, const QString& date, const QString& text);

    QList<Received> received() const;
    QList<Received> sends() const;   // the requests to ".../send" only
    // Called (on the server's thread) with every request as it arrives.
    void setObserver(std::function<void(const Received&)> observer);

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    Reply answer(const Received& r);
    mutable QMutex m_mutex;
    QList<Reply> m_sendReplies;
    QMap<QString, Reply> m_fixed;
    QList<QByteArray> m_incoming;   // lines of the receive answer, one per waiting message
    QList<Received> m_received;
    std::function<void(const Received&)> m_observer;
    qint64 m_nextNumber = 1000;
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
};

}  // namespace clinic::messaging::sms::standin
