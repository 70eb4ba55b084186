#pragma once
// The small payment dialog "پرداختی" of the continued receipt: an amount and a payment
// kind. It writes nothing: the caller reads what it hands back once it is closed. The kind
// proposed is the settings' one; choosing another here never changes the settings.
#include "reception/admission/ContinueReceipt.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace clinic::reception::admission {

class TF_Pardakhti : public QDialog {
    Q_OBJECT
public:
    explicit TF_Pardakhti(Database& db, QWidget* parent = nullptr);

    // Mablagh_Pardakhti and Code_Pay_Pardakhti, as read when the dialog closed.
    const Payment& payment() const { return m_payment; }
    // Reports an amount that is no number (default: the program-wide error handler).
    std::function<void(const QString&)> tell;

    // Closing reads the boxes, however the dialog is closed; an amount that is no number
    // is reported and the dialog stays open.
    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Payment m_payment;
    QLineEdit* E_Mablagh = nullptr;
    QComboBox* DBLCB_Name_Pay = nullptr;
    QPushButton* BB_Ok = nullptr;
};

}  // namespace clinic::reception::admission
