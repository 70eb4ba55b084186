#pragma once
// The text-message window: write and send a message by hand, send the day's unsent queue
// in one run, receive messages, read or change the provider account. Modal; created, shown
// and freed by its caller. It opens with the hand-over values Ersal_SMS_Mobile and
// Ersal_SMS_MSG and empties them when it closes. Sending needs the send right and receiving
// the receive right (WindowRights.h); either opens it.
#include "messaging/sms_window/WindowAccount.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::messaging {

class TF_MainTSMS : public QDialog {
    Q_OBJECT
public:
    TF_MainTSMS(AppState& state, QWidget* parent = nullptr);
    ~TF_MainTSMS() override;

    // What the window asks of the desktop; tests replace them.
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
    std::function<void()> openQueueList;
    std::function<void(const QString& url)> openUrl;

    QTabWidget* PageControl = nullptr;
    QLineEdit* E_Mobiles = nullptr;
    QPlainTextEdit* M_MSG = nullptr;
    QLabel* L_Length = nullptr;
    QPushButton* B_Send = nullptr;
    QPushButton* B_CheckOnline = nullptr;
    QPushButton* BB_Auto_Send_From_List = nullptr;
    QPushButton* BB_List = nullptr;
    QLabel* Label_Auto_SMS = nullptr;
    QPushButton* B_ReceiveSMS = nullptr;
    QPlainTextEdit* M_ReceiveSMS = nullptr;
    QPushButton* B_UserInfo = nullptr;
    QPlainTextEdit* M_UserInfo = nullptr;
    QLineEdit* E_CreditUserName = nullptr;
    QLineEdit* E_CreditPassword = nullptr;
    QPushButton* B_AddCredit = nullptr;
    QLineEdit* E_Password = nullptr;
    QPushButton* B_Password = nullptr;
    QPushButton* BB_ = nullptr;
    QLineEdit* E_ProxyServer = nullptr;
    QLineEdit* E_ProxyPort = nullptr;
    QLineEdit* E_ProxyUserName = nullptr;
    QLineEdit* E_ProxyPassword = nullptr;
    QLineEdit* E_U_UserName = nullptr;
    QLineEdit* E_U_Password = nullptr;
    QPlainTextEdit* M_LibKey = nullptr;

    void sendByHand();
    void sendToAll();
    void checkOnline();
    void receive();
    void userInfo();
    void addCredit();
    void changePassword();
    void updateLength();

protected:
    void done(int r) override;

private:
    QWidget* buildSendTab();
    QWidget* buildReceiveTab();
    QWidget* buildUserTab();
    QWidget* buildOptionTab();
    messaging::smswindow::OptionBoxes boxes() const;
    void guarded(const std::function<void()>& command);
    AppState& m_state;
    Database& m_db;
    QTimer* m_lengthTimer = nullptr;
    bool m_lengthUnanswered = false;   // the provider did not count once: not asked again
};

// Registers TF_MainTSMS (menu window and the named routine other desks call with
// [parent?, mobile, text]) and the queue list TF_List_Auto_SMS.
void registerSmsWindows();

}  // namespace clinic::messaging
