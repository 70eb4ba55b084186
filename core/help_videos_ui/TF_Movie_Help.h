#pragma once
// The help window: the films of the help folder on a right-hand panel, narrowed by a typed
// part of the name, and the player filling the rest of the window.
#include <QDialog>

class QAudioOutput;
class QLineEdit;
class QListWidget;
class QMediaPlayer;
class QPushButton;
class QVideoWidget;

namespace clinic {

struct AppState;

class TF_Movie_Help : public QDialog {
    Q_OBJECT
public:
    explicit TF_Movie_Help(AppState& state, QWidget* parent = nullptr);

    // Plays a film from its path; a Flash film is refused with the conversion message.
    // True when the player took the file.
    bool play(const QString& path);
    // Lists the folder's films again by the search box.
    void refreshList();
    // The selected film of the list (double click or Enter).
    void playSelected();

    QPushButton* Button1 = nullptr;
    QLineEdit* E_Search_help_file = nullptr;
    QListWidget* FLB_Help_File = nullptr;
    QPushButton* B_Def_Directory = nullptr;
    QMediaPlayer* player() const { return m_player; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openMovie();

    QString m_folder;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
};

namespace helpvideos {
// Makes the window reachable from the main menu's Help item.
void registerHelpWindow();
}  // namespace helpvideos

}  // namespace clinic
