// The connection window is reachable before any login: it never shows the stored server
// password, and what it does on a server needs the login typed in it at that moment.
#include "core/connection/Connect_DataBase.h"
#include "core/connection/ConnectionFile.h"
#include "core/connection_ui/TF_Config_Server.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace clinic;
using namespace clinic::connection;

namespace {

const QString kStored = QStringLiteral("s3cret-stored");

// Answers every box the window opens with No / Cancel, keeping the texts of message boxes,
// so that a command that was not refused cannot go on to run anything either.
struct ModalCloser {
    ModalCloser() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    texts << box->text();
                    box->reject();
                } else if (auto* files = qobject_cast<QFileDialog*>(w)) {
                    files->reject();
                }
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList texts;
};

class ConfigServerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("CLINIC_HOME", home.path().toUtf8());
        ConnectionValues v;
        v.server = QStringLiteral("127.0.0.1:1");   // nothing listens: a command that gets through fails to connect
        v.windowsLogin = false;
        v.user = QStringLiteral("clinic");
        v.password = kStored;
        v.database = QStringLiteral("Pezvan");
        ASSERT_TRUE(writeConnectionFile(paths::configFile(), v, nullptr));
        const ReadResult r = readConnectionFile(paths::configFile());
        ASSERT_TRUE(r.ok);
        toState(state, r.values);
        state.db = &db;
        state.Program_Config_File = paths::configFile();
    }
    QStringList lines() {
        QFile f(paths::configFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    QTemporaryDir home;
    AppState state;
    Database db;
};

}  // namespace

TEST_F(ConfigServerWindowTest, TheStoredPasswordIsNeverShown) {
    TF_Config_Server w(state);
    EXPECT_TRUE(w.E_Password->text().isEmpty());
    EXPECT_FALSE(w.E_Password->placeholderText().isEmpty());   // says that empty keeps the stored one
    w.RB_Sql->setChecked(true);
    EXPECT_EQ(w.E_User_Name->text(), "clinic");
    for (const QLineEdit* box : w.findChildren<QLineEdit*>())
        EXPECT_FALSE(box->text().contains(kStored)) << box->objectName().toStdString();
    EXPECT_TRUE(w.boxValues().password.isEmpty());
}

// Both ways of naming the server's port are accepted, and the box says so.
TEST_F(ConfigServerWindowTest, InstanceHintNamesBothPortForms) {
    TF_Config_Server w(state);
    EXPECT_TRUE(w.E_Sever_Name->toolTip().contains("host:port")) << w.E_Sever_Name->toolTip().toStdString();
    EXPECT_TRUE(w.E_Sever_Name->toolTip().contains("host,port")) << w.E_Sever_Name->toolTip().toStdString();
}

TEST_F(ConfigServerWindowTest, ServerCommandsNeedTheLoginTypedNow) {
    TF_Config_Server w(state);
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"test connection", [&] { EXPECT_FALSE(w.testConnection(false)); }},
        {"attach", [&] { EXPECT_FALSE(w.attachDataBase()); }},
        {"run script", [&] { w.BB_Run_Script->click(); }},
    };
    struct Case {
        bool osLogin;
        QString user, password;
        bool refused;
    };
    const std::vector<Case> cases = {
        {false, "clinic", "", true},      // the stored password is not used
        {false, "", "typed", true},       // nor the stored user alone
        {false, "clinic", "typed", false},
        {true, "", "", false},            // the operating-system login is the check
    };
    for (const Case& c : cases) {
        (c.osLogin ? w.RB_Windows : w.RB_Sql)->setChecked(true);
        w.E_User_Name->setText(c.user);
        w.E_Password->setText(c.password);
        for (const auto& [name, run] : commands) {
            ModalCloser closer;
            run();
            const std::string what = std::string(name) + " os=" + (c.osLogin ? "1" : "0") + " user=" +
                                     c.user.toStdString() + " password=" + c.password.toStdString();
            ASSERT_FALSE(closer.texts.isEmpty()) << what;
            EXPECT_EQ(closer.texts.first() == typeServerLoginText(), c.refused) << what;
            if (c.refused) {
                EXPECT_EQ(closer.texts.size(), 1) << what;   // and nothing else was asked
            }
            EXPECT_FALSE(db.isOpen()) << what;
        }
    }
    // The embedded database has no server login at all.
    w.RB_Sql->setChecked(true);
    w.E_Sever_Name->setText(".");
    w.E_User_Name->clear();
    w.E_Password->clear();
    ModalCloser closer;
    EXPECT_TRUE(w.testConnection(false));
    EXPECT_TRUE(closer.texts.isEmpty());
    EXPECT_TRUE(db.isOpen());
}

TEST_F(ConfigServerWindowTest, SavingWithAnEmptyBoxKeepsTheStoredPassword) {
    const QString storedLine = lines().at(3);
    TF_Config_Server w(state);
    w.RB_Sql->setChecked(true);
    w.E_Lan_Name->setText("server2");
    ASSERT_TRUE(w.testConnection(true));
    QStringList l = lines();
    EXPECT_EQ(l.at(3), storedLine);   // the protected line as it stood, not re-encrypted
    EXPECT_EQ(l.at(4), "server2");
    EXPECT_EQ(readConnectionFile(paths::configFile()).values.password, kStored);
    EXPECT_EQ(state.Program_Server_Password, kStored);
    EXPECT_EQ(state.Program_Lan_Name, "server2");

    // A typed password replaces it.
    TF_Config_Server again(state);
    again.RB_Sql->setChecked(true);
    again.E_Password->setText("new-one");
    ASSERT_TRUE(again.testConnection(true));
    EXPECT_NE(lines().at(3), storedLine);
    EXPECT_EQ(readConnectionFile(paths::configFile()).values.password, "new-one");
    EXPECT_EQ(state.Program_Server_Password, "new-one");
}

// A server and port typed in Persian digits are the same server: kept in Latin digits in the
// connection file, and read as that address and port.
TEST_F(ConfigServerWindowTest, ServerTypedInPersianDigitsIsKeptInLatinDigits) {
    TF_Config_Server w(state);
    w.RB_Sql->setChecked(true);
    w.E_Sever_Name->setText(QStringLiteral("۱۰.۰.۰.۵:۵۴۳۳"));
    ASSERT_TRUE(w.testConnection(true));
    EXPECT_EQ(lines().at(0), "10.0.0.5:5433");
    ConnectionParams p;
    ASSERT_TRUE(toParams(readConnectionFile(paths::configFile()).values, &p, nullptr));
    EXPECT_EQ(p.host, "10.0.0.5");
    EXPECT_EQ(p.port, 5433);
}
