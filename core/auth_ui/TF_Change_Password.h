#pragma once
// The enter-twice password dialog. The caller empties Program_New_Password, sets
// Program_Change_Password_Ok false, shows it modally and, when Program_Change_Password_Ok
// is true, stores (a hash of) Program_New_Password and clears it. ask() does all of that.
#include <QDialog>

class QLineEdit;

namespace clinic {

struct AppState;

class TF_Change_Password : public QDialog {
    Q_OBJECT
public:
    TF_Change_Password(AppState& state, QWidget* parent = nullptr);

    // Shows the dialog; true with the new password (trimmed) in *password when confirmed.
    // The state's hand-back variables are cleared again before it returns.
    static bool ask(AppState& state, QWidget* parent, QString* password);

    static QString mismatchText();   // "رمز ها يكسان نيستند لطفا" + '"' + "د.باره وارد كنيد"

    QLineEdit* E_Password = nullptr;
    QLineEdit* E_Password_2 = nullptr;

private:
    void okClicked();
    AppState& m_state;
};

}  // namespace clinic
