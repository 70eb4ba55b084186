/*
 * Keeps a modal box open until the typed password verifies against the stored hash or Exit is
 * pressed. The Ok button and the Enter keys both end in tryUnlock, which accepts on a match. Exit
 * sets m_exit before rejecting, so the caller can tell from exitRequested that the box closed
 * without an unlock.
 */
#include "core/errors_ui/TF_password_for_unlock.h"
#include "core/auth/PasswordHash.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic {

TF_password_for_unlock::TF_password_for_unlock(const QString& passwordHash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_hash(passwordHash) {
    setObjectName("TF_password_for_unlock");
    setWindowTitle("Type Password For Unlock");
    setModal(true);
    E_UnLock_Pass = new QLineEdit(this);
    E_UnLock_Pass->setObjectName("E_UnLock_Pass");
    E_UnLock_Pass->setEchoMode(QLineEdit::Password);
    E_UnLock_Pass->installEventFilter(this);
    BB_Ok = new QPushButton("Ok", this);
    BB_Ok->setObjectName("BB_Ok");
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press one;
    // here Enter in the password box goes through the event filter alone.
    BB_Ok->setAutoDefault(false);
    BB_Exit = new QPushButton("Exit", this);
    BB_Exit->setObjectName("BB_Exit");
    BB_Exit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BB_Ok);
    buttons->addWidget(BB_Exit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(E_UnLock_Pass);
    lay->addLayout(buttons);
    connect(BB_Ok, &QPushButton::clicked, this, &TF_password_for_unlock::tryUnlock);
    connect(BB_Exit, &QPushButton::clicked, this, [this] { m_exit = true; QDialog::reject(); });
    setFixedSize(320, 110);
}

// An empty hash matches nothing, so Exit is then the only way out. Spaces around the typed text
// are dropped: " 1234 " is checked as "1234".
bool TF_password_for_unlock::matches(const QString& hash, const QString& typed) {
    return !hash.isEmpty() && auth::verifyPassword(typed.trimmed(), hash);
}

void TF_password_for_unlock::tryUnlock() {
    if (matches(m_hash, E_UnLock_Pass->text())) {
        accept();
        return;
    }
    // No message and no limit on tries: the box simply waits for the right password.
    E_UnLock_Pass->setFocus();
    E_UnLock_Pass->selectAll();
}

void TF_password_for_unlock::reject() {
    // Only Exit leaves without the password; the main window must never stay disabled
    // without this window on screen.
    if (m_exit) QDialog::reject();
}

bool TF_password_for_unlock::eventFilter(QObject* o, QEvent* e) {
    if (o == E_UnLock_Pass && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The main Enter key and the keypad's arrive as different key codes.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tryUnlock();
            return true;   // the key itself is swallowed
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic
