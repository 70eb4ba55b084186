#include "core/auth_ui/TF_Change_Password.h"
#include "core/state/AppState.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "core/prompts/Prompts.h"

namespace clinic {

QString TF_Change_Password::mismatchText() {
    return QStringLiteral("رمز ها يكسان نيستند لطفا") + QLatin1Char('"') + QStringLiteral("د.باره وارد كنيد");
}

TF_Change_Password::TF_Change_Password(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TF_Change_Password"));
    setWindowTitle(QStringLiteral("Change Password"));
    E_Password = new QLineEdit(this);
    E_Password->setObjectName(QStringLiteral("E_Password"));
    E_Password->setEchoMode(QLineEdit::Password);
    E_Password_2 = new QLineEdit(this);
    E_Password_2->setObjectName(QStringLiteral("E_Password_2"));
    E_Password_2->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Enter password"), this), E_Password);
    form->addRow(new QLabel(QStringLiteral("Reenter password for verification"), this), E_Password_2);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("BB_Ok"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BB_Cancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(E_Password, &QLineEdit::returnPressed, E_Password_2, [this] { E_Password_2->setFocus(); });
    connect(E_Password_2, &QLineEdit::returnPressed, this, &TF_Change_Password::okClicked);
    connect(ok, &QPushButton::clicked, this, &TF_Change_Password::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Change_Password::okClicked() {
    const QString a = E_Password->text().trimmed();
    const QString b = E_Password_2->text().trimmed();
    if (a != b) {
        clinic::prompting::warn(this, mismatchText(), {.title = windowTitle()});
        E_Password->clear();
        E_Password_2->clear();
        E_Password->setFocus();
        return;
    }
    m_state.Program_New_Password = a;
    m_state.Program_Change_Password_Ok = true;
    accept();
}

bool TF_Change_Password::ask(AppState& state, QWidget* parent, QString* password) {
    state.Program_New_Password.clear();
    state.Program_Change_Password_Ok = false;
    {
        TF_Change_Password dlg(state, parent);
        dlg.exec();
    }
    const bool ok = state.Program_Change_Password_Ok;
    if (ok && password) *password = state.Program_New_Password;
    state.Program_New_Password.clear();
    state.Program_Change_Password_Ok = false;
    return ok;
}

}  // namespace clinic
