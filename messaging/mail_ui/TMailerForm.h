#pragma once
// The mail composer: one message, optionally with one attached file, through the centre's
// mail account. The stored password is never put in the password box: left empty, the
// stored one is used.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

class TMailerForm : public QDialog {
public:
    TMailerForm(AppState& state, QWidget* parent = nullptr);

    QLineEdit* ledFrom = nullptr;
    QLineEdit* ledPassword = nullptr;
    QLineEdit* ledTo = nullptr;
    QLineEdit* ledSubject = nullptr;
    QPlainTextEdit* Body = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* lbFileName = nullptr;
    QPushButton* btnSendMail = nullptr;
    QPlainTextEdit* StatusMemo = nullptr;

    // The file dialog; tests put their own chooser here.
    std::function<QString(QWidget*)> chooseFile;
    QString attachmentPath() const { return m_attachment; }

private:
    void attach();
    void sendMail();
    void status(const QString& line);
    AppState& m_state;
    QString m_attachment;
};

}  // namespace clinic::messaging
