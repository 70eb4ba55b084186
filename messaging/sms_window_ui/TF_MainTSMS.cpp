/*
 * Builds the four tabs of the text-message dialog and turns its buttons into calls on the sending
 * and account functions. Sending and receiving first ask for the user's right. Commands that can
 * be refused run inside guarded(), which shows the refusal through the replaceable tell hook.
 * Provider calls go through offWindowThread, with box contents read beforehand on the window's own
 * thread. boxes() gathers the Option tab for the commands that take their account from it, while
 * checkOnline and updateLength use the stored account.
 */
#include "messaging/sms_window_ui/TF_MainTSMS.h"
#include "core/outside/OutsideProgram.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Trace.h"
#include "core/module/NamedWindows.h"
#include "core/app/OpenDesk.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "messaging/OffWindowThread.h"
#include "messaging/SmsAccount.h"
#include "messaging/sms_window/ReceivedStore.h"
#include "messaging/sms_window/SmsWindowTexts.h"
#include "messaging/sms_window/WindowRights.h"
#include "messaging/sms_window/WindowSends.h"
#include "messaging/sms_window_ui/NamedWidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace t = messaging::smswindow::texts;

namespace {
using messaging::smswindow::ui::button;
using messaging::smswindow::ui::named;
}  // namespace

// Binds m_db to *state.db, so the state must already hold an open database pointer. The four hooks
// are plain members and are looked up when a command runs, so a test may replace them after
// construction.
TF_MainTSMS::TF_MainTSMS(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_MainTSMS");
    setWindowTitle(t::Caption);
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& text) { prompting::tell(this, text); };
    ask = [this](const QString& q) {
        return prompting::ask(this, q);
    };
    openQueueList = [this] { desks::openDesk(m_state, this, "TF_List_Auto_SMS", {}); };
    openUrl = [](const QString& url) { outside::open(QUrl::fromUserInput(url)); };

    auto* layout = new QVBoxLayout(this);
    PageControl = named(new QTabWidget(this), "PageControl");
    // The build functions create the widgets behind the public pointers, so all four must run
    // before the boxes are filled further down.
    PageControl->addTab(buildSendTab(), "Send SMS");
    PageControl->addTab(buildReceiveTab(), "Receive SMS");
    PageControl->addTab(buildUserTab(), "User Info");
    PageControl->addTab(buildOptionTab(), "Option");
    PageControl->setCurrentIndex(0);
    layout->addWidget(PageControl);

    // First showing: the Option tab as stored (never a stored password), then the hand-over.
    const messaging::smswindow::OptionBoxes o = messaging::smswindow::storedOptions(m_db);
    // Neither password box is filled here. Both stay empty, and their placeholder tells the user
    // that an empty box means no change.
    E_ProxyServer->setText(o.proxyServer);
    E_ProxyPort->setText(o.proxyPort);
    E_ProxyUserName->setText(o.proxyUserName);
    E_U_UserName->setText(o.userName);
    M_LibKey->setPlainText(o.libKey);
    E_Mobiles->setText(m_state.messaging.Ersal_SMS_Mobile);
    const QString msg = m_state.messaging.Ersal_SMS_MSG;
    if (!msg.isEmpty()) M_MSG->appendPlainText(msg);

    // Connected after the hand-over text was put in, so opening the window asks the provider
    // nothing and the label keeps its starting text until the first edit. Each edit restarts the
    // single shot: edits at 0, 300 and 600 ms give one count, at 1000 ms.
    m_lengthTimer = new QTimer(this);
    m_lengthTimer->setSingleShot(true);
    m_lengthTimer->setInterval(400);
    connect(m_lengthTimer, &QTimer::timeout, this, &TF_MainTSMS::updateLength);
    connect(M_MSG, &QPlainTextEdit::textChanged, m_lengthTimer, qOverload<>(&QTimer::start));
}

// The widgets and the timer are children of the dialog, so Qt frees them with it.
TF_MainTSMS::~TF_MainTSMS() = default;

QWidget* TF_MainTSMS::buildSendTab() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    auto* numbers = new QFormLayout;
    E_Mobiles = named(new QLineEdit(page), "E_Mobiles");
    E_Mobiles->setLayoutDirection(Qt::LeftToRight);
    numbers->addRow("Mobiles", E_Mobiles);
    l->addLayout(numbers);
    M_MSG = named(new QPlainTextEdit(page), "M_MSG");
    l->addWidget(M_MSG);
    L_Length = named(new QLabel("0/160-1", page), "L_Length");
    l->addWidget(L_Length);
    auto* row = new QHBoxLayout;
    B_Send = button("B_Send", "SendSMS", page);
    B_CheckOnline = button("B_CheckOnline", "CheckOnline", page);
    BB_Auto_Send_From_List = button("BB_Auto_Send_From_List", "Send To All", page, QStringLiteral("ارسال اتوماتيك پيامك از ليست"));
    BB_List = button("BB_List", "List Auto", page, QStringLiteral("ليست پيامك هاي قابل ارسال"));
    for (QPushButton* b : {B_Send, B_CheckOnline, BB_Auto_Send_From_List, BB_List}) row->addWidget(b);
    l->addLayout(row);
    Label_Auto_SMS = named(new QLabel(t::AutoSendingLabel, page), "Label_Auto_SMS");
    // Shown only while sendToAll runs, where it carries the outcome of the last row.
    Label_Auto_SMS->setVisible(false);
    l->addWidget(Label_Auto_SMS);
    connect(B_Send, &QPushButton::clicked, this, &TF_MainTSMS::sendByHand);
    connect(B_CheckOnline, &QPushButton::clicked, this, &TF_MainTSMS::checkOnline);
    connect(BB_Auto_Send_From_List, &QPushButton::clicked, this, &TF_MainTSMS::sendToAll);
    // Goes through a lambda so that the hook is looked up at the click. Connecting the
    // std::function itself would copy the one set at that moment and miss a later replacement.
    connect(BB_List, &QPushButton::clicked, this, [this] { openQueueList(); });
    return page;
}

QWidget* TF_MainTSMS::buildReceiveTab() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    B_ReceiveSMS = button("B_ReceiveSMS", "Receive SMS", page);
    M_ReceiveSMS = named(new QPlainTextEdit(page), "M_ReceiveSMS");
    M_ReceiveSMS->setReadOnly(true);
    l->addWidget(B_ReceiveSMS);
    l->addWidget(M_ReceiveSMS);
    connect(B_ReceiveSMS, &QPushButton::clicked, this, &TF_MainTSMS::receive);
    return page;
}

QWidget* TF_MainTSMS::buildUserTab() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    B_UserInfo = button("B_UserInfo", "Get User Info", page);
    M_UserInfo = named(new QPlainTextEdit(page), "M_UserInfo");
    M_UserInfo->setReadOnly(true);
    l->addWidget(B_UserInfo);
    l->addWidget(M_UserInfo);
    auto* form = new QFormLayout;
    E_CreditUserName = named(new QLineEdit(page), "E_CreditUserName");
    E_CreditPassword = named(new QLineEdit(page), "E_CreditPassword");
    E_CreditPassword->setEchoMode(QLineEdit::Password);
    // Created beside the credit boxes but laid out in its own form below, next to the button that
    // changes the account's password. It is a different box from E_CreditPassword.
    E_Password = named(new QLineEdit(page), "E_Password");
    E_Password->setEchoMode(QLineEdit::Password);
    form->addRow("User Name", E_CreditUserName);
    form->addRow("Password", E_CreditPassword);
    l->addLayout(form);
    B_AddCredit = button("B_AddCredit", "Add Credit", page);
    l->addWidget(B_AddCredit);
    auto* pw = new QFormLayout;
    pw->addRow("Password", E_Password);
    l->addLayout(pw);
    B_Password = button("B_Password", "Change Password", page);
    l->addWidget(B_Password);
    BB_ = button("BB_", "SMS Host", page);
    l->addWidget(BB_);
    connect(B_UserInfo, &QPushButton::clicked, this, &TF_MainTSMS::userInfo);
    connect(B_AddCredit, &QPushButton::clicked, this, &TF_MainTSMS::addCredit);
    connect(B_Password, &QPushButton::clicked, this, &TF_MainTSMS::changePassword);
    // The host is read from the stored account at each click, and without a host the button does
    // nothing.
    connect(BB_, &QPushButton::clicked, this, [this] {
        const QString host = messaging::smswindow::storedAccount(m_db).host;
        if (!host.isEmpty()) openUrl(host);
    });
    return page;
}

QWidget* TF_MainTSMS::buildOptionTab() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    E_ProxyServer = named(new QLineEdit(page), "E_ProxyServer");
    // The constructor overwrites this 8080 with the port from storedOptions.
    E_ProxyPort = named(new QLineEdit("8080", page), "E_ProxyPort");
    E_ProxyUserName = named(new QLineEdit(page), "E_ProxyUserName");
    E_ProxyPassword = named(new QLineEdit(page), "E_ProxyPassword");
    E_U_UserName = named(new QLineEdit(page), "E_U_UserName");
    E_U_Password = named(new QLineEdit(page), "E_U_Password");
    M_LibKey = named(new QPlainTextEdit(page), "M_LibKey");
    for (QLineEdit* e : {E_ProxyPassword, E_U_Password}) {
        e->setEchoMode(QLineEdit::Password);
        e->setPlaceholderText(QStringLiteral("(بدون تغییر)"));
    }
    form->addRow("Server Name", E_ProxyServer);
    form->addRow("Port", E_ProxyPort);
    form->addRow("User Name", E_ProxyUserName);
    form->addRow("Password", E_ProxyPassword);
    form->addRow("User Name", E_U_UserName);
    form->addRow("Password", E_U_Password);
    form->addRow("LibKey", M_LibKey);
    return page;
}

// The values are matched to the fields of OptionBoxes by position. They are nearly all plain
// strings, so a swapped pair would compile and send a password or a port into the wrong field;
// keep the order in step with the struct.
messaging::smswindow::OptionBoxes TF_MainTSMS::boxes() const {
    return {E_ProxyServer->text(), E_ProxyPort->text(),   E_ProxyUserName->text(), E_ProxyPassword->text(),
            E_U_UserName->text(),  E_U_Password->text(), M_LibKey->toPlainText()};
}

// Runs a command and hands any refusal to tell, so the commands themselves need no error handling.
// The other two handlers are left empty. The command runs at once, which is why the callers'
// lambdas may capture by reference.
void TF_MainTSMS::guarded(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {tell, {}, {}});
}

// The right is checked before anything is read or queued. The numbers and the text are passed as
// typed, and an empty outcome message leaves the window silent.
void TF_MainTSMS::sendByHand() {
    if (!messaging::smswindow::maySend(m_state)) return tell(t::NoRight);
    guarded([&] {
        const messaging::smswindow::HandSendOutcome o =
            messaging::smswindow::sendByHand(m_db, m_state, boxes(), E_Mobiles->text(), M_MSG->toPlainText());
        if (!o.message.isEmpty()) tell(o.message);
    });
}

// Runs in a fixed order: right, account check, list of due rows, question, then the sending
// itself. Nothing is handed over before the user has agreed.
void TF_MainTSMS::sendToAll() {
    if (!messaging::smswindow::maySend(m_state)) return tell(t::NoRight);
    guarded([&] {
        // The account is checked before the question: a wrong port box asks nothing.
        const messaging::smswindow::OptionBoxes b = boxes();
        const int op = messaging::sms::configuredOperator(m_db);
        // Called only for its check, so the result is dropped. A refusal here leaves the command
        // through guarded() before the question appears. Other operators do not use the Option
        // tab's account and skip it.
        if (op == messaging::sms::AccountService) messaging::smswindow::transferAccount(m_db, b);
        const std::vector<messaging::smswindow::DueRow> rows = messaging::smswindow::dayRowsToSend(m_db, m_state);
        Add_Debug_Log(m_state, "Send To All: " + QString::number(rows.size()) + " rows of " + m_state.Program_Tarikh);
        // An operator of 0 or below is treated like an empty day: the user gets the same message
        // and the queue list opens, even when rows were found.
        if (rows.empty() || op <= 0) {
            tell(t::DayListEmpty);
            openQueueList();
            return;
        }
        if (!ask(t::sendAllQuestion(qint64(rows.size())))) return;
        setWindowTitle(t::CaptionSending);
        Label_Auto_SMS->setVisible(true);
        B_CheckOnline->setEnabled(false);
        B_Send->setEnabled(false);
        // Puts the window back from a destructor, so the buttons, label and caption return to
        // normal also when sendRows leaves by an exception.
        struct Restore {
            TF_MainTSMS* w;
            ~Restore() {
                w->Label_Auto_SMS->setVisible(false);
                w->B_CheckOnline->setEnabled(true);
                w->B_Send->setEnabled(true);
                w->setWindowTitle(t::Caption);
            }
        } restore{this};
        // Kept until the run is over, because the row callback should not stop the loop with a
        // message box.
        QString problem;
        messaging::smswindow::sendRows(
            m_db, m_state, b, rows,
            [&](const messaging::smswindow::DueRow& r) {
                // Shows the row about to be sent. With signals blocked, setPlainText does not
                // start the length timer, which would otherwise ask the provider to count queue
                // texts the user never typed. repaint() draws at once instead of waiting for the
                // event loop, which this command is holding.
                E_Mobiles->setText(r.mobile);
                M_MSG->blockSignals(true);
                M_MSG->setPlainText(r.text);
                M_MSG->blockSignals(false);
                repaint();
            },
            [&](const messaging::smswindow::RowReport& rep) {
                Label_Auto_SMS->setText(rep.label);
                // The row's label comes first, so the user sees which result the provider's
                // problem belongs to.
                if (!rep.problem.isEmpty()) problem = rep.label + "\n" + rep.problem;
                E_Mobiles->clear();
                // Emptying the box is blocked from the length timer for the same reason as filling
                // it.
                M_MSG->blockSignals(true);
                M_MSG->clear();
                M_MSG->blockSignals(false);
                repaint();
            });
        if (!problem.isEmpty()) tell(problem);
    });
}

// Tests the stored account, so edits in the Option tab that are not stored have no effect on the
// answer. No right is asked for.
void TF_MainTSMS::checkOnline() {
    auto provider = messaging::sms::makeHttpProvider(messaging::smswindow::storedAccount(m_db));
    const bool online = messaging::sms::offWindowThread([&] { return provider->isOnline(); });
    tell(online ? t::Online : t::Offline);
}

// Replaces the text of the previous reception. The count told at the end is the provider's own
// return value, not the number of messages walked through in the loop.
void TF_MainTSMS::receive() {
    if (!messaging::smswindow::mayReceive(m_state)) return tell(t::NoRight);
    guarded([&] {
        M_ReceiveSMS->clear();
        auto provider = messaging::sms::makeHttpProvider(messaging::smswindow::transferAccount(m_db, boxes()));
        const qint64 n = messaging::sms::offWindowThread([&] { return provider->receiveSms(-1); });
        // The messages are read from the provider object after the call has returned. Each is
        // shown first and stored next, both back on the window's thread, where widgets may be
        // touched and m_db is used.
        for (const messaging::sms::ReceivedSms& m : provider->receivedMessages()) {
            M_ReceiveSMS->appendPlainText(messaging::smswindow::receivedLines(m));
            messaging::smswindow::storeReceived(m_db, m);
        }
        tell(t::receivedCount(n));
    });
}

// Only reads the account, so it asks for no right. The account is built from the Option boxes, and
// a refusal of those boxes reaches the user through guarded().
void TF_MainTSMS::userInfo() {
    guarded([&] {
        auto provider = messaging::sms::makeHttpProvider(messaging::smswindow::transferAccount(m_db, boxes()));
        const messaging::sms::UserInfo u = messaging::sms::offWindowThread([&] { return provider->getUserInfo(); });
        M_UserInfo->setPlainText("SMS Number: " + u.smsNumber + "\nLast Date Online: " + u.lastOnline +
                                 "\nCredit: " + QString::number(u.credit) + "\nUsed Credit: " + QString::number(u.usedCredit));
    });
}

void TF_MainTSMS::addCredit() {
    guarded([&] {
        auto provider = messaging::sms::makeHttpProvider(messaging::smswindow::transferAccount(m_db, boxes()));
        // Copied out of the boxes first, because Qt widgets may be used only on the window's
        // thread and the lambda runs off it.
        const QString user = E_CreditUserName->text(), password = E_CreditPassword->text();
        const qint64 n = messaging::sms::offWindowThread([&] { return provider->addCredit(user, password); });
        // Only a positive answer is told, with the number placed before the text.
        if (n > 0) tell(QString::number(n) + t::CreditAdded);
    });
}

// Sends E_Password, the new password, while the account that signs the request comes from the
// Option boxes.
void TF_MainTSMS::changePassword() {
    guarded([&] {
        auto provider = messaging::sms::makeHttpProvider(messaging::smswindow::transferAccount(m_db, boxes()));
        const QString password = E_Password->text();
        messaging::sms::offWindowThread([&] { return provider->changePassword(password); });
    });
}

// Runs when the length timer fires. Without a stored host there is nobody to ask, and after one
// unanswered count m_lengthUnanswered keeps this window from asking again until it is reopened.
void TF_MainTSMS::updateLength() {
    messaging::sms::HttpAccount a = messaging::smswindow::storedAccount(m_db);
    if (a.host.isEmpty() || m_lengthUnanswered) return;
    // Counted while the user writes: a provider slow to answer must not hold the typing long.
    a.http.connectTimeoutMs = std::min(a.http.connectTimeoutMs, 2000);
    // The caps only shorten: a stored total of 10000 ms becomes 3000, while one of 1500 stays
    // 1500. They act on the local copy of the account, so sending keeps its stored timeouts.
    a.http.totalTimeoutMs = std::min(a.http.totalTimeoutMs, 3000);
    auto provider = messaging::sms::makeHttpProvider(a);
    const QString text = M_MSG->toPlainText();
    const messaging::sms::MessageLength m = messaging::sms::offWindowThread([&] { return provider->getMessageLength(text); });
    // Set from every answer, so a failed count leaves the label at its last good value. The label
    // reads used/total-messages: 12 characters of 160 in one message give "12/160-1".
    m_lengthUnanswered = !m.ok;
    if (m.ok)
        L_Length->setText(QString::number(m.usedCharacters) + "/" + QString::number(m.totalCharacters) + "-" +
                          QString::number(m.messageCount));
}

// QDialog comes through here for accept, reject and the close button, so the hand-over values are
// emptied whichever way the window ends. If they stayed, the next opening without arguments would
// show the previous number and text.
void TF_MainTSMS::done(int r) {
    m_state.messaging.Ersal_SMS_Mobile = QString();
    m_state.messaging.Ersal_SMS_MSG = QString();
    QDialog::done(r);
}

}  // namespace clinic::messaging
