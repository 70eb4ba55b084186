#pragma once
// The login window (caption "Please Enter User Name and Password"): borderless, 750 by 450,
// its background picture stretched over it. OK checks the typed name and password
// (Login_User); Exit ends the program. Its context menu changes the user's password, opens
// the connection window (after a click on the picture) and a few program folders; a click on
// the label "User Name :" or "Password :" opens the maker's support download of an archive
// or a program file.
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace clinic {

struct AppState;

class TF_Password : public QDialog {
    Q_OBJECT
public:
    TF_Password(AppState& state, QWidget* parent = nullptr);

    // The OK command; true when the user is logged in (the window then closes).
    bool okCommand();
    // The context menu's "New Password".
    void newPasswordCommand();

    QLabel* L_Computer_Name = nullptr;
    QLabel* Image_Back = nullptr;
    QLabel* Image_Logo = nullptr;
    QGroupBox* GroupBox_Login = nullptr;
    QLabel* L_User_Name = nullptr;
    QLabel* L_Password = nullptr;
    QLineEdit* E_User_Name = nullptr;
    QLineEdit* E_Password = nullptr;
    QPushButton* BB_OK = nullptr;
    QPushButton* BB_Exit = nullptr;
    QPushButton* BB_Server = nullptr;
    QMenu* PopupMenu = nullptr;

    bool debugRequested() const { return m_debugRequested; }

    // Yes/No questions and messages go through these, so that tests can answer them.
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
    // The enter-twice dialog; true with the new password.
    std::function<bool(QString* password)> askNewPassword;
    // Opens a web address (the labels' support downloads) in the desktop's browser.
    std::function<void(const QString& address)> openAddress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void loadPictures();
    void openFolder(const QString& relative);
    void databaseConfig();
    bool firstPassword(const QString& name, QString* password);
    AppState& m_state;
    bool m_debugRequested = false;
};

namespace auth {

// Start-up: clears the login state, shows TF_Password modally and returns true when a user
// logged in (the state then holds the user, rights and restrictions).
bool runLogin(AppState& state, QWidget* parent = nullptr);

// What the login window's "Help" opens (the help-video window); nothing while unset.
void setLoginHelp(std::function<void(AppState& state, QWidget* parent)> open);

// Starts a desktop settings program in place of a Control Panel applet ("Ncpa.cpl",
// "netcpl.cpl", "intl.cpl", "Main.cpl"); the outcome is ignored.
void Run_Control_Panel_Applet(const QString& applet);

}  // namespace auth
}  // namespace clinic
