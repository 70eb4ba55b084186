#include "accounts/terminal/TerminalAnswers.h"
#include "accounts/terminal/TerminalReply.h"
#include "accounts/terminal/TerminalRows.h"
#include "core/log/Trace.h"
#include <QLocalServer>
#include <QLocalSocket>

namespace clinic::accounts::terminal {

namespace {
// A reply is a few short lines; anything longer is no terminal's.
constexpr qsizetype kMaxReply = 64 * 1024;
}

TerminalAnswers::TerminalAnswers(Database& db, AppState& state, std::function<void(const QString&)> show,
                                 QObject* parent)
    : QObject(parent), m_db(db), m_state(state), m_show(std::move(show)) {}

TerminalAnswers::~TerminalAnswers() = default;

QStringList TerminalAnswers::workstationNames(Database& db, const AppState& state) {
    QStringList names;
    for (const PosRow& r : workstationRows(db, state)) {
        // A terminal program started with the amount alone (kind 2) is told no window to
        // answer: it answers the main window by that window's own name.
        const QString name = r.senderClass.trimmed().isEmpty() && r.kind == 2 ? mainWindowName()
                                                                               : r.senderClass.trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

QStringList TerminalAnswers::listen(const QStringList& names) {
    QStringList listening;
    for (const QString& name : names) {
        if (m_names.contains(name)) continue;
        auto* server = new QLocalServer(this);
        // Only this user's programs may hand in a payment.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        bool ok = server->listen(name);
        if (!ok && server->serverError() == QAbstractSocket::AddressInUseError) {
            // A socket left behind by a program that ended abnormally.
            QLocalServer::removeServer(name);
            ok = server->listen(name);
        }
        if (!ok) {
            Add_Debug_Log(m_state, QStringLiteral("terminal answers: cannot listen as ") + name + ": " +
                                       server->errorString());
            delete server;
            continue;
        }
        connect(server, &QLocalServer::newConnection, this, [this, server] { accept(server); });
        m_servers << server;
        m_names << name;
        listening << name;
    }
    return listening;
}

void TerminalAnswers::accept(QLocalServer* server) {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        m_pending.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray& buffer = m_pending[socket];
            buffer += socket->readAll();
            if (buffer.size() > kMaxReply) {
                m_pending.remove(socket);
                socket->abort();
                socket->deleteLater();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
    }
}

void TerminalAnswers::finish(QLocalSocket* socket) {
    if (!m_pending.contains(socket)) return;
    QByteArray bytes = m_pending.take(socket) + socket->readAll();
    socket->deleteLater();
    QString message;
    try {
        message = receiveReply(m_db, m_state, bytes);
    } catch (const DbError& e) {
        // Not stored: the cashier must know what the terminal took, to record it by hand.
        const TerminalReply reply = parseReply(bytes);
        Add_Debug_Log(m_state, QStringLiteral("terminal reply not stored: card ") + reply.card + " amount " +
                                   reply.amount.toPlainText() + " date " + reply.date + ": " + e.message());
        message = replyMessage(reply) + QStringLiteral("\n\rError\n\r") + e.message();
    }
    if (m_show) m_show(message);
    emit replyHandled(message);
}

}  // namespace clinic::accounts::terminal
