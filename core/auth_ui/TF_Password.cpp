#include "core/auth_ui/TF_Password.h"
#include "core/auth/Login.h"
#include "core/auth_ui/TF_Change_Password.h"
#include "core/connection_ui/TF_Config_Server.h"
#include "core/outside/OutsideProgram.h"
#include "core/outside/WebAddress.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

namespace clinic {

namespace {
std::function<void(AppState&, QWidget*)>& helpOpener() {
    static std::function<void(AppState&, QWidget*)> f;
    return f;
}

const char* kBoxStyle = "QLineEdit { background: #A6CAF0; } QLineEdit:focus { background: white; }";
}  // namespace

TF_Password::TF_Password(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_state(state) {
    setObjectName(QStringLiteral("TF_Password"));
    setWindowTitle(QStringLiteral("Please Enter User Name and Password"));
    setFixedSize(750, 450);

    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    askNewPassword = [this](QString* pw) { return TF_Change_Password::ask(m_state, this, pw); };
    openAddress = [](const QString& address) { outside::openAddress(address); };

    Image_Back = new QLabel(this);
    Image_Back->setObjectName(QStringLiteral("Image_Back"));
    Image_Back->setGeometry(0, 0, 750, 450);
    Image_Back->setScaledContents(true);
    Image_Logo = new QLabel(this);
    Image_Logo->setObjectName(QStringLiteral("Image_Logo"));
    Image_Logo->hide();

    L_Computer_Name = new QLabel(this);
    L_Computer_Name->setObjectName(QStringLiteral("L_Computer_Name"));
    L_Computer_Name->setGeometry(20, 410, 300, 24);

    GroupBox_Login = new QGroupBox(QStringLiteral("[  Login   ]"), this);
    GroupBox_Login->setObjectName(QStringLiteral("GroupBox_Login"));
    GroupBox_Login->setGeometry(200, 150, 350, 160);
    GroupBox_Login->setLayoutDirection(Qt::LeftToRight);
    L_User_Name = new QLabel(QStringLiteral("User Name :"), GroupBox_Login);
    L_Password = new QLabel(QStringLiteral("Password :"), GroupBox_Login);
    for (QLabel* l : {L_User_Name, L_Password}) l->setCursor(Qt::PointingHandCursor);
    E_User_Name = new QLineEdit(GroupBox_Login);
    E_User_Name->setObjectName(QStringLiteral("E_User_Name"));
    E_User_Name->setPlaceholderText(QStringLiteral("نام کاربری"));
    E_Password = new QLineEdit(GroupBox_Login);
    E_Password->setObjectName(QStringLiteral("E_Password"));
    E_Password->setEchoMode(QLineEdit::Password);
    E_Password->setPlaceholderText(QStringLiteral("رمز عبور"));
    for (QLineEdit* e : {E_User_Name, E_Password}) e->setStyleSheet(QString::fromLatin1(kBoxStyle));
    BB_OK = new QPushButton(QStringLiteral("OK"), GroupBox_Login);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_OK->setToolTip(QStringLiteral("تایید و ورود"));
    BB_Exit = new QPushButton(QStringLiteral("Exit"), GroupBox_Login);
    BB_Exit->setObjectName(QStringLiteral("BB_Exit"));
    BB_Exit->setToolTip(QStringLiteral("خروج از برنامه"));
    for (QPushButton* b : {BB_OK, BB_Exit}) {
        b->setFlat(true);
        b->setAutoDefault(false);
    }
    auto* grid = new QGridLayout(GroupBox_Login);
    grid->addWidget(L_User_Name, 0, 0);
    grid->addWidget(E_User_Name, 0, 1);
    grid->addWidget(L_Password, 1, 0);
    grid->addWidget(E_Password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_Exit);
    grid->addLayout(buttons, 2, 0, 1, 2);

    BB_Server = new QPushButton(this);
    BB_Server->setObjectName(QStringLiteral("BB_Server"));
    BB_Server->setFlat(true);
    BB_Server->setAutoDefault(false);
    BB_Server->setGeometry(430, 410, 300, 24);

    // 1. The computer's name; 2. the server button; 3. pictures; 4. the login state cleared.
    m_state.Computer_Name = QSysInfo::machineHostName();
    L_Computer_Name->setText(m_state.Computer_Name);
    BB_Server->setText(QStringLiteral("Server Test : ") + m_state.Program_Lan_Name);
    BB_Server->setVisible(m_state.Program_Lan_Name != QLatin1String("."));
    loadPictures();
    m_state.clearLogin();
    m_state.Program_New_Password.clear();

    for (QObject* o : {static_cast<QObject*>(Image_Back), static_cast<QObject*>(GroupBox_Login),
                       static_cast<QObject*>(L_Computer_Name), static_cast<QObject*>(L_User_Name),
                       static_cast<QObject*>(L_Password)})
        o->installEventFilter(this);
    buildMenu();

    connect(E_User_Name, &QLineEdit::returnPressed, this, [this] {
        if (E_User_Name->text().trimmed().isEmpty()) tell(auth::emptyUserNameText());
        else E_Password->setFocus();
    });
    connect(E_Password, &QLineEdit::returnPressed, this, &TF_Password::okCommand);
    connect(BB_OK, &QPushButton::clicked, this, &TF_Password::okCommand);
    connect(BB_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BB_Server, &QPushButton::clicked, this, [this] {
        outside::open(QUrl(QStringLiteral("smb://") + m_state.Program_Lan_Name + QLatin1Char('/')));
    });

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    E_User_Name->setFocus();
}

void TF_Password::loadPictures() {
    const QString base = paths::programPath();
    if (QFileInfo::exists(base + QStringLiteral("Image/first_logo.jpg")))
        Image_Logo->setPixmap(QPixmap(base + QStringLiteral("Image/first_logo.jpg")));
    const QString folder = base + QStringLiteral("wallpaper/First_Logo/");
    const QString first = folder + QStringLiteral("first_logo_ (0).jpg");
    if (QFileInfo::exists(first)) Image_Back->setPixmap(QPixmap(first));
    const QString numbered =
        folder + QStringLiteral("first_logo_ (%1).jpg").arg(Clock::now().time().second());
    if (QFileInfo::exists(numbered)) Image_Back->setPixmap(QPixmap(numbered));
}

void TF_Password::buildMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("Find Target"), this, [this] {
        outside::openLocal(paths::programPath());
        reject();
    });
    PopupMenu->addAction(QStringLiteral("Help"), this, [this] {
        if (helpOpener()) helpOpener()(m_state, this);
    });
    PopupMenu->addAction(QStringLiteral("New Password"), this, &TF_Password::newPasswordCommand);
    PopupMenu->addAction(QStringLiteral("DataBase Config"), this, &TF_Password::databaseConfig);
    PopupMenu->addAction(QStringLiteral("Fast Report Path"), this, [this] { openFolder(QStringLiteral("FR")); });
    PopupMenu->addAction(QStringLiteral("Access Path"), this, [this] { openFolder(QStringLiteral("Data_Access_Pezvan")); });
    PopupMenu->addAction(QStringLiteral("Wallpaper Path"), this, [this] { openFolder(QStringLiteral("wallpaper")); });
    PopupMenu->addAction(QStringLiteral("Network"), this, [] {
        auth::Run_Control_Panel_Applet(QStringLiteral("Ncpa.cpl"));
        auth::Run_Control_Panel_Applet(QStringLiteral("netcpl.cpl"));
    });
    PopupMenu->addAction(QStringLiteral("Language"), this, [] { auth::Run_Control_Panel_Applet(QStringLiteral("intl.cpl")); });
    PopupMenu->addAction(QStringLiteral("Printers"), this, [] { outside::start(QStringLiteral("system-config-printer")); });
    PopupMenu->addAction(QStringLiteral("Mouse"), this, [] { auth::Run_Control_Panel_Applet(QStringLiteral("Main.cpl")); });

    // One menu on the window, the picture, the labels and the boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{this, Image_Back, L_Computer_Name, GroupBox_Login, L_User_Name,
                                                      L_Password, E_User_Name, E_Password}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu->exec(w->mapToGlobal(p)); });
    }
}

void TF_Password::openFolder(const QString& relative) {
    outside::openLocal(paths::sub(relative));
}

bool TF_Password::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (click && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Image_Back) {
            m_state.Program_Config_Unlocked = true;
        } else if (watched == GroupBox_Login) {
            // Takes effect after the login, and for an administrator only.
            m_debugRequested = true;
            GroupBox_Login->setTitle(QStringLiteral("[ debuge_sql_text ] "));
        } else if (watched == L_Computer_Name) {
            outside::open(QUrl(QStringLiteral("smb://") + m_state.Computer_Name + QLatin1Char('/')));
        } else if (watched == L_User_Name || watched == L_Password) {
            // Taken here: passed on, the click would reach the group box and ask for the debug switch.
            if (event->type() == QEvent::MouseButtonPress)
                openAddress(watched == L_User_Name ? outside::supportArchiveAddress() : outside::supportProgramAddress());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Password::databaseConfig() {
    if (!m_state.Program_Config_Unlocked) return;
    if (!ask(QStringLiteral(" Change Database Server Config ? "))) return;
    TF_Config_Server dlg(m_state, this);
    dlg.exec();
    BB_Server->setText(QStringLiteral("Server Test : ") + m_state.Program_Lan_Name);
    BB_Server->setVisible(m_state.Program_Lan_Name != QLatin1String("."));
}

bool TF_Password::firstPassword(const QString& name, QString* password) {
    tell(auth::firstPasswordText());
    QString pw;
    if (!askNewPassword(&pw)) return false;
    const auth::LoginResult r = auth::setFirstPassword(m_state, name, pw);
    if (!r.ok()) {
        tell(r.message);
        return false;
    }
    *password = pw.trimmed();
    return true;
}

bool TF_Password::okCommand() {
    const QString name = E_User_Name->text().trimmed();
    QString password = E_Password->text().trimmed();
    if (auth::Check_Unsafe_Text(name) || auth::Check_Unsafe_Text(password)) {
        tell(auth::unsafeText());
        return false;
    }
    auth::LoginResult r;
    try {
        r = auth::Login_User(m_state, name, password);
        if (r.status == auth::LoginStatus::FirstPasswordNeeded) {
            if (!firstPassword(name, &password)) return false;
            E_Password->setText(password);
            r = auth::Login_User(m_state, name, password);
        }
    } catch (const DbError& e) {
        tell(e.message());
        return false;
    }
    if (!r.ok()) {
        tell(r.message);
        if (r.status != auth::LoginStatus::WeakPassword && r.status != auth::LoginStatus::SettingsBroken)
            E_User_Name->setFocus();
        return false;
    }
    auth::applyDebugRequest(m_state, m_debugRequested);
    if (m_state.Program_Debug) openFolder(QStringLiteral("Debug"));
    accept();
    return true;
}

void TF_Password::newPasswordCommand() {
    if (!ask(auth::changePasswordQuestion())) return;
    const QString name = E_User_Name->text().trimmed();
    const QString password = E_Password->text().trimmed();
    try {
        const auth::LoginResult r = auth::checkUser(m_state, name, password);
        if (r.status == auth::LoginStatus::FirstPasswordNeeded) {
            QString pw;
            if (firstPassword(name, &pw)) tell(auth::passwordChangedText());
            return;
        }
        if (!r.ok()) {
            tell(r.message);
            return;
        }
        QString pw;
        if (!askNewPassword(&pw)) return;
        auth::Save_New_Password(*m_state.db, r.code_user, pw);
        tell(auth::passwordChangedText());
    } catch (const DbError& e) {
        tell(e.message());
    }
}

namespace auth {

bool runLogin(AppState& state, QWidget* parent) {
    state.clearLogin();
    TF_Password dlg(state, parent);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    return accepted && state.Program_Login;
}

void setLoginHelp(std::function<void(AppState&, QWidget*)> open) { helpOpener() = std::move(open); }

void Run_Control_Panel_Applet(const QString& applet) {
    const QString a = applet.toLower();
    if (a == QLatin1String("ncpa.cpl")) outside::start(QStringLiteral("nm-connection-editor"));
    else if (a == QLatin1String("intl.cpl")) outside::start(QStringLiteral("gnome-control-center"), {QStringLiteral("region")});
    else if (a == QLatin1String("main.cpl")) outside::start(QStringLiteral("gnome-control-center"), {QStringLiteral("mouse")});
    // netcpl.cpl (the older network applet) has no separate counterpart.
}

}  // namespace auth
}  // namespace clinic
