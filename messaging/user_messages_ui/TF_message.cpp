/*
 * Shows a list of users beside the messages exchanged with the one under the cursor, with a box to
 * write to him. Moving the cursor in the user list runs showConversation, which reads that user's
 * lines into m_lines and refills the message grid. Sending and deleting write to the database
 * first and then run the same method, so the grid is refreshed from what was stored. Grid row
 * numbers serve as indexes into m_users and m_lines, so each grid and its vector must change
 * together. While the window lives, a named hook lets other code bring it forward through raiseAt.
 */
#include "messaging/user_messages_ui/TF_message.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/display/ListGrid.h"
#include "messaging/caller_id_ui/RowsGrid.h"
#include "messaging/user_messages/UserMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TF_message::TF_message(AppState& state, QWidget* parent) : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_message");
    setWindowTitle(u("پیغام"));
    setLayoutDirection(Qt::RightToLeft);
    auto* h = new QHBoxLayout(this);
    DBG_Users = ui::listGrid("DBG_Users", {u("کاربران")}, true, this);
    DBG_Users->setMaximumWidth(220);
    h->addWidget(DBG_Users);
    auto* v = new QVBoxLayout;
    DBG_message = ui::listGrid("DBG_message", {u("زمان"), u("پیام")}, true, this);
    v->addWidget(DBG_message, 1);
    auto* line = new QHBoxLayout;
    E_Message = new QLineEdit(this);
    E_Message->setObjectName("E_Message");
    // Key presses in the box pass through eventFilter first, which is how Enter sends.
    E_Message->installEventFilter(this);
    BB_Send_MSG = new QPushButton("send", this);
    BB_Send_MSG->setObjectName("BB_Send_MSG");
    BB_Del = new QPushButton(u("حذف"), this);
    BB_Del->setObjectName("BB_Del");
    BB_Del->setToolTip(u("حذف مورد"));
    line->addWidget(E_Message, 1);
    line->addWidget(BB_Send_MSG);
    line->addWidget(BB_Del);
    v->addLayout(line);
    h->addLayout(v, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    QAction* del = PopupMenu->addAction(u("حذف"));
    del->setObjectName("N_Del");
    del->setShortcut(Qt::Key_F6);
    // F6 works wherever the focus sits inside this window. The action must also be added to the
    // window itself, because the shortcut context is judged from the widgets that hold the action.
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(del);
    QAction* all = PopupMenu->addAction(u("حذف کلی"));
    all->setObjectName("N_Del_All");
    connect(del, &QAction::triggered, this, &TF_message::deleteLine);
    connect(all, &QAction::triggered, this, &TF_message::deleteAll);
    DBG_message->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this point in viewport coordinates, so it is mapped from the
    // viewport and not from the grid.
    connect(DBG_message, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBG_message->viewport()->mapToGlobal(p)); });
    connect(BB_Send_MSG, &QPushButton::clicked, this, &TF_message::send);
    connect(BB_Del, &QPushButton::clicked, this, &TF_message::deleteLine);

    m_users = messaging::usermessages::recipients(m_db, m_state);
    messaging::showRows(DBG_Users, m_users, {"name_user"});
    // Connected after the list is filled, so filling it cannot load a conversation.
    connect(DBG_Users, &QTableWidget::currentCellChanged, this, [this] { showConversation(); });
    // With a sender waiting the window opens at him: the first user's conversation is not
    // shown on the way, so none of that user's unread lines are marked seen unread.
    const qint64 waiting = m_state.messaging.Code_User_Message_Jadid;
    {
        // Both cursor moves happen with signals blocked, and the single call after this block
        // loads the final choice. Row 0 goes first, so a waiting code that is not in the list
        // leaves the first user selected.
        const QSignalBlocker quiet(DBG_Users);
        if (!m_users.empty()) DBG_Users->setCurrentCell(0, 0);
        if (waiting > 0) selectUser(waiting);
    }
    showConversation();

    // While open, the scheduler moves it to the sender of an unseen message.
    modules::setHook("Show_Message_Karbar", [this](AppState&, const QVariantList& a) {
        // A call without arguments gives 0, which only brings the window to the front.
        raiseAt(a.isEmpty() ? 0 : a.first().toLongLong());
        return QVariant();
    });
}

// The hook's lambda holds this pointer, so it is replaced by an empty one before the window goes
// away.
TF_message::~TF_message() { modules::setHook("Show_Message_Karbar", {}); }

// Gives 0 when no listed user is current; showConversation then empties the grid and deleteAll
// does nothing.
qint64 TF_message::currentUser() const {
    const int i = messaging::currentRowIndex(DBG_Users);
    return i >= 0 && i < int(m_users.size()) ? m_users[size_t(i)].integer("code_user") : 0;
}

void TF_message::selectUser(qint64 code) {
    for (int i = 0; i < int(m_users.size()); ++i)
        if (m_users[size_t(i)].integer("code_user") == code) messaging::selectRowIndex(DBG_Users, i);
}

void TF_message::showConversation() {
    const qint64 other = currentUser();
    m_lines = other ? messaging::usermessages::conversation(m_db, m_state.Program_Code_User, other) : Rows{};
    messaging::showRows(DBG_message, m_lines, {"datetime", "message"});
    // Each grid row is looked up in m_lines by its number, so showRows must not leave more rows
    // than there are lines. The user's own lines are coloured dark blue.
    for (int r = 0; r < DBG_message->rowCount(); ++r)
        if (m_lines[size_t(r)].integer("code_user_sender") == m_state.Program_Code_User)
            for (int c = 0; c < DBG_message->columnCount(); ++c)
                if (auto* item = DBG_message->item(r, c)) item->setForeground(Qt::darkBlue);
    if (!m_lines.empty()) {
        // The last line becomes current, so deleteLine acts on it until another is picked: with 5
        // lines that is row 4.
        DBG_message->setCurrentCell(int(m_lines.size()) - 1, 0);
        DBG_message->scrollToBottom();
    }
}

void TF_message::raiseAt(qint64 sender) {
    // Inside an MDI area the frame around this widget has to be restored and raised; raising the
    // widget alone would not lift the frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        sub->raise();
    }
    raise();
    if (sender <= 0) return;
    // Selecting the row that is already current fires no cell change, so this case reloads by hand
    // to bring in the new message.
    if (sender == currentUser()) showConversation();
    else selectUser(sender);
}

void TF_message::send() {
    // A refused message leaves the typed text in the box, since clearing comes last.
    if (!messaging::usermessages::send(m_db, m_state, currentUser(), E_Message->text())) return;
    showConversation();
    E_Message->clear();
}

void TF_message::deleteLine() {
    const int i = messaging::currentRowIndex(DBG_message);
    if (i < 0 || i >= int(m_lines.size())) return;
    messaging::usermessages::hideLine(m_db, m_lines[size_t(i)].integer("id"));
    showConversation();
}

void TF_message::deleteAll() {
    if (currentUser() == 0) return;
    messaging::usermessages::hideConversation(m_db, m_state.Program_Code_User, currentUser());
    showConversation();
}

bool TF_message::eventFilter(QObject* o, QEvent* e) {
    if (o == E_Message && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Enter is the keypad's key. Returning true keeps the key press from reaching the line
        // edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            send();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::messaging
