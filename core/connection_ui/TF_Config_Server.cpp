#include "core/connection_ui/TF_Config_Server.h"
#include "core/text/Digits.h"
#include "core/outside/OutsideProgram.h"
#include "core/connection/Connect_DataBase.h"
#include "core/connection/RunScript.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic {

QString TF_Config_Server::saveQuestion() {
    return QStringLiteral("  اتصال با موفقيت انجام شد آيا مشخصات اتصال ذخيره شود ؟ ");
}

namespace {
QString orDefault(const QString& v, const QString& fallback) { return v.trimmed().isEmpty() ? fallback : v; }
}  // namespace

TF_Config_Server::TF_Config_Server(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TF_Config_Server"));
    setWindowTitle(QStringLiteral("Config DataBase Server"));
    setLayoutDirection(Qt::LeftToRight);

    E_Sever_Name = new QLineEdit(orDefault(state.Program_Server, QStringLiteral(".")), this);
    E_Sever_Name->setObjectName(QStringLiteral("E_Sever_Name"));
    E_Sever_Name->setToolTip(QStringLiteral(". = پایگاه داده داخلی همین کامپیوتر؛ در غیر این صورت نشانی سرور PostgreSQL (host یا host:port یا host,port)"));
    E_Lan_Name = new QLineEdit(orDefault(state.Program_Lan_Name, QStringLiteral(".")), this);
    E_Lan_Name->setObjectName(QStringLiteral("E_Lan_Name"));
    BB_Test = new QPushButton(QStringLiteral("Test"), this);
    BB_Test->setObjectName(QStringLiteral("BB_Test"));
    E_DataBase_Name = new QLineEdit(orDefault(state.Program_DataBase, QStringLiteral("Pezvan")), this);
    E_DataBase_Name->setObjectName(QStringLiteral("E_DataBase_Name"));
    E_DataBase_Name->setReadOnly(true);
    E_DataBase_Name->installEventFilter(this);

    auto* logOn = new QGroupBox(QStringLiteral("  [ Log on to the server ]  "), this);
    RB_Windows = new QRadioButton(QStringLiteral("Use Windows Authentication"), logOn);
    // The server is PostgreSQL: the login choice and its group name it, not another product.
    RB_Sql = new QRadioButton(QStringLiteral("Use PostgreSQL Authentication"), logOn);
    RB_Windows->setChecked(true);   // item 0 at start, whatever the file says
    auto* logOnLayout = new QVBoxLayout(logOn);
    logOnLayout->addWidget(RB_Windows);
    logOnLayout->addWidget(RB_Sql);

    GB_Sql_Server = new QGroupBox(QStringLiteral(" [ PostgreSQL ] "), this);
    E_User_Name = new QLineEdit(state.Program_Server_User, GB_Sql_Server);
    E_User_Name->setObjectName(QStringLiteral("E_User_Name"));
    // The window opens before any login: the stored password is never put into the box. An
    // empty box keeps the stored one when the file is saved.
    E_Password = new QLineEdit(GB_Sql_Server);
    E_Password->setObjectName(QStringLiteral("E_Password"));
    E_Password->setEchoMode(QLineEdit::Password);
    E_Password->setPlaceholderText(QStringLiteral("خالی: رمز ذخیره‌شده می‌ماند"));
    auto* sqlForm = new QFormLayout(GB_Sql_Server);
    sqlForm->addRow(QStringLiteral("User Name :"), E_User_Name);
    sqlForm->addRow(QStringLiteral("Password :"), E_Password);
    GB_Sql_Server->setEnabled(false);

    BB_Test_Connection = new QPushButton(QStringLiteral("Test Connection"), this);
    BB_Test_Connection->setObjectName(QStringLiteral("BB_Test_Connection"));
    BB_Attach = new QPushButton(QStringLiteral("Attach DataBase "), this);
    BB_Attach->setObjectName(QStringLiteral("BB_Attach"));
    BB_Create = new QPushButton(QStringLiteral("Create DataBase"), this);
    BB_Create->setObjectName(QStringLiteral("BB_Create"));
    BB_Run_Script = new QPushButton(QStringLiteral("RUN Script From File ..."), this);
    BB_Run_Script->setObjectName(QStringLiteral("BB_Run_Script"));
    for (QPushButton* b : {BB_Test, BB_Test_Connection, BB_Attach, BB_Create, BB_Run_Script}) b->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Instance :"), this), 0, 0);
    top->addWidget(E_Sever_Name, 0, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Server :"), this), 1, 0);
    top->addWidget(E_Lan_Name, 1, 1);
    top->addWidget(BB_Test, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("DataBase :"), this), 2, 0);
    top->addWidget(E_DataBase_Name, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB_Test_Connection, BB_Attach, BB_Create, BB_Run_Script}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(logOn);
    layout->addWidget(GB_Sql_Server);
    layout->addLayout(buttons);

    connect(RB_Windows, &QRadioButton::toggled, this, &TF_Config_Server::authenticationChanged);
    connect(BB_Test, &QPushButton::clicked, this, [this] {
        outside::open(QUrl(QStringLiteral("smb://") + E_Lan_Name->text().trimmed() + QLatin1Char('/')));
    });
    connect(BB_Test_Connection, &QPushButton::clicked, this, [this] {
        if (!testConnection(false)) return;
        if (askYesNo(saveQuestion())) testConnection(true);
    });
    connect(BB_Attach, &QPushButton::clicked, this, &TF_Config_Server::attachDataBase);
    connect(BB_Create, &QPushButton::clicked, this, &TF_Config_Server::createDataBase);
    connect(BB_Run_Script, &QPushButton::clicked, this, &TF_Config_Server::runScriptFromFile);
}

bool TF_Config_Server::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on the database box makes it editable.
    if (watched == E_DataBase_Name && event->type() == QEvent::MouseButtonDblClick) E_DataBase_Name->setReadOnly(false);
    return QDialog::eventFilter(watched, event);
}

void TF_Config_Server::authenticationChanged() {
    if (RB_Windows->isChecked()) {
        GB_Sql_Server->setEnabled(false);
        E_User_Name->clear();
        E_Password->clear();
    } else {
        GB_Sql_Server->setEnabled(true);
    }
}

connection::ConnectionValues TF_Config_Server::boxValues() const {
    connection::ConnectionValues v;
    // The server's address and port are kept in Latin digits, whatever digits were typed.
    v.server = toLatinDigits(E_Sever_Name->text().trimmed());
    v.windowsLogin = RB_Windows->isChecked();
    v.user = v.windowsLogin ? QString() : E_User_Name->text().trimmed();
    v.password = v.windowsLogin ? QString() : E_Password->text().trimmed();
    v.lanName = E_Lan_Name->text().trimmed();
    v.database = E_DataBase_Name->text().trimmed();
    return v;
}

bool TF_Config_Server::askYesNo(const QString& question) {
    return prompting::ask(this, question, {.title = windowTitle()});
}

bool TF_Config_Server::loginTypedOrRefuse() {
    if (connection::serverLoginTyped(boxValues())) return true;
    clinic::prompting::warn(this, connection::typeServerLoginText(), {.title = windowTitle()});
    (E_User_Name->text().trimmed().isEmpty() ? E_User_Name : E_Password)->setFocus();
    return false;
}

bool TF_Config_Server::testConnection(bool save) {
    const connection::ConnectionValues v = boxValues();
    if (!save) {
        if (!loginTypedOrRefuse()) return false;
        QString error;
        if (!m_state.db || !connection::Connect_DataBase(*m_state.db, v, &error)) {
            E_Sever_Name->setFocus();
            QMessageBox box(QMessageBox::Warning, windowTitle(), connection::connectFailedText(), QMessageBox::Ok, this);
            box.setDetailedText(error);
            box.exec();
            return false;
        }
        return true;
    }
    QString error;
    const QString file = m_state.Program_Config_File.isEmpty() ? paths::configFile() : m_state.Program_Config_File;
    if (!connection::writeConnectionFile(file, v, &error, /*keepStoredPassword=*/true)) {
        clinic::prompting::warn(this, error, {.title = windowTitle(), .critical = true});
        return false;
    }
    // The state takes what the file now holds: with an empty box, the stored password.
    const connection::ReadResult saved = connection::readConnectionFile(file);
    connection::toState(m_state, saved.ok ? saved.values : v);
    accept();
    return true;
}

bool TF_Config_Server::attachDataBase() {
    if (!m_state.db || !loginTypedOrRefuse()) return false;
    QString message;
    const bool done = connection::Attach_DataBase_Files(
        *m_state.db, boxValues(), [this](const QString& q) { return askYesNo(q); }, &message);
    if (message.isEmpty()) return done;
    if (done) prompting::tell(this, message, {.title = windowTitle()});
    else clinic::prompting::warn(this, message, {.title = windowTitle()});
    return done;
}

void TF_Config_Server::createDataBase() {
    // The server is PostgreSQL (the embedded file is made by the program itself): the hints
    // name it rather than another product.
    prompting::tell(this, QStringLiteral(" اين كار فقط بايد بر روي كامپيوتر سرور  PostgreSQL انجام شود "),
                    {.title = windowTitle()});
    if (askYesNo(QStringLiteral(" ایا پایگاه داده بر روی کامیتور سرور تشکیل شود ؟ ")))
        prompting::tell(this,
                        QStringLiteral(" پایگاه داده [%1] را روی سرور PostgreSQL بسازید و سپس پشتیبان [%1_Backup] را بازگردانی کنید ")
                            .arg(E_DataBase_Name->text().trimmed()),
                        {.title = windowTitle()});
}

void TF_Config_Server::runScriptFromFile() {
    if (!m_state.db || !loginTypedOrRefuse() || !askYesNo(connection::scriptQuestion())) return;
    const QString name = QFileDialog::getOpenFileName(this, windowTitle(), paths::programPath(),
                                                      QStringLiteral("SQL Script files (*.sql)"));
    if (name.isEmpty()) return;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        clinic::prompting::warn(this, f.errorString(), {.title = windowTitle()});
        return;
    }
    const QString script = QString::fromUtf8(f.readAll());
    if (!connection::Connect_DataBase(*m_state.db, boxValues())) {
        clinic::prompting::warn(this, QStringLiteral(" Error To Connect To DataBase ") + m_state.Program_DataBase, {.title = windowTitle()});
        return;
    }
    try {
        connection::runScript(*m_state.db, script);
    } catch (const DbError& e) {
        clinic::prompting::warn(this, e.message(), {.title = windowTitle(), .critical = true});
        return;
    }
    prompting::tell(this, connection::scriptDoneText(), {.title = windowTitle()});
}

}  // namespace clinic
