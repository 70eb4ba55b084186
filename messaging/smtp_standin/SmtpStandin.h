#pragma once
// A stand-in mail server for the tests: plain SMTP on 127.0.0.1 with STARTTLS and a
// throw-away certificate made with `openssl req` when the first one starts (its PEM file is
// what the client is told to trust). It takes AUTH PLAIN only over TLS and records every
// message it accepts: the envelope, the login, the subject, the text and the attached file.
//
// It serves from a thread of its own, so a caller may block on a send to it.
#include "core/testing/ServerThread.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QHash>
#include <QStringList>
#include <memory>

class QTcpServer;
class QSslSocket;

namespace clinic::messaging::mail::standin {

struct ReceivedMail {
    QString mailFrom;          // the envelope
    QStringList rcptTo;
    QString user;              // the login
    QString password;
    bool overTls = false;      // the message came after STARTTLS
    QString contentType;       // the message's own type, e.g. "text/plain" or "multipart/mixed"
    QString subject;           // decoded
    QString body;              // the text part, decoded from its transfer encoding
    bool hasAttachment = false;
    QString attachmentName;
    QByteArray attachment;
    QByteArray raw;            // the DATA as received, dots unstuffed
};

class SmtpStandin {
public:
    SmtpStandin();
    ~SmtpStandin();
    SmtpStandin(const SmtpStandin&) = delete;
    SmtpStandin& operator=(const SmtpStandin&) = delete;

    // Listens on 127.0.0.1 (port 0: the system chooses). False when it cannot listen or no
    // certificate could be made.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }
    // The certificate to trust (a PEM file that lives as long as the process).
    static QString certificateFile();

    // Without STARTTLS on offer the server takes nothing: the client must refuse to go on.
    void setOfferStartTls(bool on) { m_offerStartTls = on; }
    // The next n messages are refused at the end of DATA (554).
    void refuseNextMessages(int n);

    QList<ReceivedMail> received() const;

private:
    void accept();
    void readFrom(QSslSocket* socket);
    void command(QSslSocket* socket, const QByteArray& line);
    void finishMessage(QSslSocket* socket, const QByteArray& data);
    struct Session;
    QHash<QSslSocket*, std::shared_ptr<Session>> m_sessions;   // server thread only

    test::ServerThread m_serving;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    bool m_offerStartTls = true;
    mutable QMutex m_mutex;
    int m_refuse = 0;
    QList<ReceivedMail> m_received;
};

// Parts of a received message (the server's own reading; public for its tests).
ReceivedMail parseMessage(const QByteArray& raw);

}  // namespace clinic::messaging::mail::standin
