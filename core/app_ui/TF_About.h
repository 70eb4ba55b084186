#pragma once
// The about box: the two pictures and the release date, for every user. An administrator's
// double-click on the address picture enlarges it to show, read-only, what the program is
// connected to.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace clinic {

struct AppState;

class TF_About : public QDialog {
    Q_OBJECT
public:
    static constexpr int CompactHeight = 341;
    static constexpr int FullHeight = 570;

    TF_About(AppState& state, QWidget* parent = nullptr);

    bool statusShown() const;
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStatus();
    AppState& m_state;
    QLabel* m_address = nullptr;
    QPlainTextEdit* m_status = nullptr;
};

// "1397/04/18" from the version number 13970418.
QString releaseDateText(int programVersion);

// Makes the main menu's "درباره" item and tool-bar button open the box.
void registerAboutBox();

}  // namespace clinic
