#pragma once
// The program lock: the work hides behind the logged-in user's password until it is typed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace clinic {

class TF_password_for_unlock : public QDialog {
    Q_OBJECT
public:
    // passwordHash: the login's stored hash (never the password itself).
    TF_password_for_unlock(const QString& passwordHash, QWidget* parent = nullptr);
    bool exitRequested() const { return m_exit; }
    QLineEdit* E_UnLock_Pass = nullptr;
    QPushButton* BB_Ok = nullptr;
    QPushButton* BB_Exit = nullptr;

    // True when the trimmed text matches the hash.
    static bool matches(const QString& passwordHash, const QString& typed);

protected:
    void reject() override;   // Esc and the window system's close do not unlock
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tryUnlock();
    QString m_hash;
    bool m_exit = false;
};

}  // namespace clinic
