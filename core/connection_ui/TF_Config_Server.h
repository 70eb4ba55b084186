#pragma once
// The connection window (caption "Config DataBase Server"), reached from the login window.
// "Test Connection" connects with the boxes and, on Yes, saves the six lines of the
// connection file and the connection values of the state; "Attach DataBase " creates the
// tables on an empty database; "RUN Script From File ..." runs a script file on it.
// The window is reachable before any login, so the stored server password is never shown
// and never used by these commands: they need the server login typed in the window (see
// connection::serverLoginTyped); the password box left empty keeps the stored one on save.
#include "core/connection/ConnectionFile.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace clinic {

struct AppState;

class TF_Config_Server : public QDialog {
    Q_OBJECT
public:
    TF_Config_Server(AppState& state, QWidget* parent = nullptr);

    // The values that the boxes describe (the radio group decides the authentication).
    connection::ConnectionValues boxValues() const;

    QLineEdit* E_Sever_Name = nullptr;       // Instance: "." = the embedded database, else host[:port]
    QLineEdit* E_Lan_Name = nullptr;         // Server: the database server computer, "." = this one
    QLineEdit* E_DataBase_Name = nullptr;
    QLineEdit* E_User_Name = nullptr;
    QLineEdit* E_Password = nullptr;
    QRadioButton* RB_Windows = nullptr;      // "Use Windows Authentication" (item 0)
    QRadioButton* RB_Sql = nullptr;          // "Use Sql Server Authentication" (item 1)
    QGroupBox* GB_Sql_Server = nullptr;
    QPushButton* BB_Test = nullptr;
    QPushButton* BB_Test_Connection = nullptr;
    QPushButton* BB_Attach = nullptr;
    QPushButton* BB_Create = nullptr;
    QPushButton* BB_Run_Script = nullptr;

    // The commands (public so that tests can drive them).
    // Returns true when the connection opened; save: answer to the save question.
    bool testConnection(bool save);
    bool attachDataBase();

    static QString saveQuestion();   // "  اتصال با موفقيت انجام شد آيا مشخصات اتصال ذخيره شود ؟ "

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void authenticationChanged();
    void createDataBase();
    void runScriptFromFile();
    bool loginTypedOrRefuse();   // false after telling the user to type the server login
    bool askYesNo(const QString& question);
    AppState& m_state;
};

}  // namespace clinic
