/*
 * Builds the mail composer in code and hands what was typed to sendComposed. The constructor
 * creates the widgets, fills in sender and recipient from the settings when a database is open,
 * and connects the two buttons to attach and sendMail. attach leaves the chosen path in
 * m_attachment for sendMail to pick up, and progress comes back through a callback into status.
 * The dialog keeps the AppState by reference, so that state must outlive it.
 */
#include "messaging/mail_ui/TMailerForm.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/mail/Composer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::messaging {

TMailerForm::TMailerForm(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TMailerForm");
    setWindowTitle(QStringLiteral("ارسال ایمیل"));
    // Addresses and mail text read left to right.
    setLayoutDirection(Qt::LeftToRight);
    // Each widget has the dialog as parent and is deleted with it. Its object name repeats the
    // member name, so it can also be found by name.
    ledFrom = new QLineEdit(this);
    ledFrom->setObjectName("ledFrom");
    ledPassword = new QLineEdit(this);
    ledPassword->setObjectName("ledPassword");
    ledPassword->setEchoMode(QLineEdit::Password);
    ledPassword->setPlaceholderText(QStringLiteral("(رمز ذخیره شده)"));
    ledTo = new QLineEdit(this);
    ledTo->setObjectName("ledTo");
    ledSubject = new QLineEdit(this);
    ledSubject->setObjectName("ledSubject");
    Body = new QPlainTextEdit(this);
    Body->setObjectName("Body");
    Button4 = new QPushButton("Attach File", this);
    Button4->setObjectName("Button4");
    lbFileName = new QLabel(this);
    lbFileName->setObjectName("lbFileName");
    btnSendMail = new QPushButton("Send Mail", this);
    btnSendMail->setObjectName("btnSendMail");
    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName("StatusMemo");
    StatusMemo->setReadOnly(true);
    StatusMemo->setPlainText("Status...");

    auto* form = new QFormLayout;
    form->addRow("From(Gmail)", ledFrom);
    form->addRow("Password", ledPassword);
    form->addRow("To", ledTo);
    form->addRow("Subject", ledSubject);
    auto* attachRow = new QHBoxLayout;
    attachRow->addWidget(Button4);
    // The stretch gives the file name the row's spare width and keeps the send button at the far
    // edge.
    attachRow->addWidget(lbFileName, 1);
    attachRow->addWidget(btnSendMail);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    // Spare height is shared two to one between the message and the status box.
    main->addWidget(Body, 2);
    main->addLayout(attachRow);
    main->addWidget(StatusMemo, 1);
    resize(560, 480);

    // Without a database both boxes stay empty, and sendMail returns at once.
    if (state.db) {
        ledFrom->setText(settingText(*state.db, "setting", "Email_ID_Sender"));
        ledTo->setText(settingText(*state.db, "setting", "Email_ID_Manager"));
    }
    // A replaceable function, so attach can run without opening a real dialog. The ReadOnly option
    // stops the user from changing folders and files inside the dialog.
    chooseFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QString(), nullptr, QFileDialog::ReadOnly);
    };
    connect(Button4, &QPushButton::clicked, this, [this] { attach(); });
    connect(btnSendMail, &QPushButton::clicked, this, [this] { sendMail(); });
}

void TMailerForm::attach() {
    const QString path = chooseFile ? chooseFile(this) : QString();
    // A cancelled dialog returns an empty path. That, or a path that is no regular file, leaves
    // the earlier attachment and its label as they were, so the two stay in step.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    m_attachment = path;
    lbFileName->setText(QFileInfo(path).fileName());
}

void TMailerForm::status(const QString& line) {
    // The newest line on top.
    const QString old = StatusMemo->toPlainText();
    // Rewrites the whole box: after "A" and then "B" it reads "B" above "A".
    StatusMemo->setPlainText(old.isEmpty() ? line : line + "\n" + old);
}

void TMailerForm::sendMail() {
    if (!m_state.db) return;
    // Removes the initial "Status..." and the lines of an earlier attempt, so the box shows this
    // message alone.
    StatusMemo->clear();
    // Disabled during the call so that a second click cannot start the same mail again.
    btnSendMail->setEnabled(false);
    // Filled by position, so the order must match the fields of ComposedMail. The password goes
    // along as typed, even when empty.
    messaging::mail::ComposedMail m{ledFrom->text(), ledPassword->text(), ledTo->text(), ledSubject->text(), Body->toPlainText(),
                         m_attachment};
    messaging::mail::sendComposed(*m_state.db, m, [this](const QString& line) { status(line); });
    btnSendMail->setEnabled(true);
}

}  // namespace clinic::messaging
