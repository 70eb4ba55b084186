#pragma once
// Where terminal programs answer: one local socket per answering name (sender_form_class)
// of this workstation's terminal rows. A program connects, writes its reply and closes;
// each reply is stored when it carries a positive amount and its message is shown.
#include "core/db/Database.h"
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

class TerminalAnswers : public QObject {
    Q_OBJECT
public:
    TerminalAnswers(Database& db, AppState& state, std::function<void(const QString&)> show, QObject* parent = nullptr);
    ~TerminalAnswers() override;
    // Listens under each name not listened under yet; returns the names newly listened under.
    QStringList listen(const QStringList& names);
    // Listens for every active terminal row of this workstation, those added since the last
    // call included; returns the names newly listened under.
    QStringList listenForWorkstation() { return listen(workstationNames(m_db, m_state)); }
    // The answering names of this workstation's active terminal rows.
    static QStringList workstationNames(Database& db, const AppState& state);
    // The main window's own name, which a terminal program told no other name answers.
    static QString mainWindowName() { return QStringLiteral("TF_Main"); }

signals:
    void replyHandled(const QString& message);

private:
    void accept(QLocalServer* server);
    void finish(QLocalSocket* socket);
    Database& m_db;
    AppState& m_state;
    std::function<void(const QString&)> m_show;
    QList<QLocalServer*> m_servers;
    QStringList m_names;   // the names listened under
    QHash<QLocalSocket*, QByteArray> m_pending;
};

}  // namespace clinic::accounts::terminal
