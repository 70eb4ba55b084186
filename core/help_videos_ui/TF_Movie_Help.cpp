#include "core/help_videos_ui/TF_Movie_Help.h"
#include "core/auth_ui/TF_Password.h"
#include "core/help_videos/HelpVideos.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"

#include <QAudioOutput>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaPlayer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace clinic {

using namespace helpvideos;

TF_Movie_Help::TF_Movie_Help(AppState&, QWidget* parent) : QDialog(parent) {
    setObjectName("TF_Movie_Help");
    setWindowTitle(QString::fromUtf8("دابل کلیک بر روی فایل آموزشی مورد نظر جهت نمایش"));
    setLayoutDirection(Qt::RightToLeft);
    m_folder = helpFolder();

    auto* lay = new QHBoxLayout(this);
    auto* panel = new QVBoxLayout;
    Button1 = new QPushButton("Open Movie", this);
    Button1->setObjectName("Button1");
    E_Search_help_file = new QLineEdit(searchPrompt(), this);
    E_Search_help_file->setObjectName("E_Search_help_file");
    E_Search_help_file->installEventFilter(this);
    FLB_Help_File = new QListWidget(this);
    FLB_Help_File->setObjectName("FLB_Help_File");
    QFont bold = FLB_Help_File->font();
    bold.setBold(true);
    FLB_Help_File->setFont(bold);
    FLB_Help_File->installEventFilter(this);
    B_Def_Directory = new QPushButton(QString::fromUtf8("مسیر فایلهای آموزشی"), this);
    B_Def_Directory->setObjectName("B_Def_Directory");
    for (QPushButton* b : {Button1, B_Def_Directory}) b->setAutoDefault(false);
    panel->addWidget(Button1);
    panel->addWidget(E_Search_help_file);
    panel->addWidget(FLB_Help_File, 1);
    panel->addWidget(B_Def_Directory);
    // Right to left: the first item stands on the right.
    lay->addLayout(panel);
    m_video = new QVideoWidget(this);
    m_video->setObjectName("ShockwaveFlash1");
    lay->addWidget(m_video, 4);

    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);

    // A film the player cannot read says why instead of leaving the screen dark.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString& text) {
        report::host().message(text);
    });
    connect(E_Search_help_file, &QLineEdit::textChanged, this, &TF_Movie_Help::refreshList);
    connect(FLB_Help_File, &QListWidget::itemDoubleClicked, this, &TF_Movie_Help::playSelected);
    connect(Button1, &QPushButton::clicked, this, &TF_Movie_Help::openMovie);
    connect(B_Def_Directory, &QPushButton::clicked, this, [this] {
        m_folder = helpFolder();
        report::host().openFolder(m_folder);
    });
    refreshList();
}

void TF_Movie_Help::refreshList() {
    FLB_Help_File->clear();
    FLB_Help_File->addItems(listFiles(m_folder, E_Search_help_file->text()));
}

bool TF_Movie_Help::play(const QString& path) {
    if (needsConversion(path)) {
        report::host().message(conversionMessage(path));
        return false;
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    return true;
}

void TF_Movie_Help::playSelected() {
    if (QListWidgetItem* item = FLB_Help_File->currentItem()) play(QDir(m_folder).filePath(item->text()));
}

void TF_Movie_Help::openMovie() {
    const QString path = QFileDialog::getOpenFileName(this, Button1->text(), m_folder, openFilter());
    if (!path.isEmpty()) play(path);
}

bool TF_Movie_Help::eventFilter(QObject* o, QEvent* e) {
    // The prompt goes once the box is entered; what the user typed stays.
    if (o == E_Search_help_file && e->type() == QEvent::FocusIn && E_Search_help_file->text() == searchPrompt())
        E_Search_help_file->clear();
    if (o == FLB_Help_File && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            playSelected();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace helpvideos {
void registerHelpWindow() {
    modules::addWindow(QStringLiteral("TF_Movie_Help"),
                       [](AppState& state, QWidget* parent) -> QWidget* { return new TF_Movie_Help(state, parent); });
    // The login window's "Help": the same window, maximised and modal, before anyone logs in.
    auth::setLoginHelp([](AppState& state, QWidget* parent) {
        TF_Movie_Help w(state, parent);
        if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            w.setGeometry(screen->availableGeometry());
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.exec();
    });
}
}  // namespace helpvideos

}  // namespace clinic
