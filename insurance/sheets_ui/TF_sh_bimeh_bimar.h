#pragma once
// The small dialog that asks a patient's missing insurance number.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace clinic::insurance::sheets {

class TF_sh_bimeh_bimar : public QDialog {
    Q_OBJECT
public:
    explicit TF_sh_bimeh_bimar(QWidget* parent = nullptr);
    // The number taken from the box (trimmed); empty when none was given.
    QString number() const { return m_number; }
    QLineEdit* box() const { return m_box; }
    // How the dialog tells the user something (a message box; tests record it).
    std::function<void(const QString&)> tell;

    // Shows the dialog modally and hands back the number.
    static QString ask(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_box = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_number;
};

}  // namespace clinic::insurance::sheets
