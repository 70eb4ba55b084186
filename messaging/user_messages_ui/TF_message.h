#pragma once
// Messages between users: the other users with the messaging right, the conversation with
// the one under the cursor (what he sent is marked seen as it shows) and a box to send a
// line. A single-instance child window; the scheduler opens it, or moves it to the sender,
// when unseen messages wait.
#include "core/db/Row.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::messaging {

class TF_message : public QWidget {
    Q_OBJECT
public:
    TF_message(AppState& state, QWidget* parent = nullptr);
    ~TF_message() override;

    // Show_Message_Karbar: the conversation with the user under the cursor, marked seen.
    void showConversation();
    // The scheduler's call: to the front at this sender's conversation (0: only to the front).
    void raiseAt(qint64 sender);
    void selectUser(qint64 code);
    qint64 currentUser() const;
    void send();
    void deleteLine();
    void deleteAll();
    const Rows& lines() const { return m_lines; }

    QTableWidget* DBG_Users = nullptr;
    QTableWidget* DBG_message = nullptr;
    QLineEdit* E_Message = nullptr;
    QPushButton* BB_Send_MSG = nullptr;
    QPushButton* BB_Del = nullptr;
    QMenu* PopupMenu = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    Database& m_db;
    Rows m_users;
    Rows m_lines;
};

}  // namespace clinic::messaging
