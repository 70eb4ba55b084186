/*
 * Asks for a date range and a service type and turns them into conditions. The constructor builds
 * three boxes and a button, each box sending its keys through eventFilter. Pressing the button
 * runs ok(), which has addStatementRange check the texts and keeps the result for conditions().
 */
#include "reception/search_ui/TF_Mahdode_Tarikh.h"
#include "reception/search_ui/DateTyping.h"
#include "reception/search/SearchMessages.h"
#include "reception/search/StatementRange.h"
#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/state/AppState.h"
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::reception::search {

TF_Mahdode_Tarikh::TF_Mahdode_Tarikh(AppState& state, QWidget* parent) : QDialog(parent) {
    setObjectName("TF_Mahdode_Tarikh");
    setWindowTitle(msg::RangeCaption);
    tell = [](const QString& t) { notice::show(t); };
    auto* form = new QFormLayout;
    auto box = [this, form](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->installEventFilter(this);
        form->addRow(label, e);
        return e;
    };
    E_Date_From = box("E_Date_From", QStringLiteral(" تاريخ :"));
    E_Date_To = box("E_Date_To", QStringLiteral("تا :"));
    E_code_noa_khedmat = box("E_code_noa_khedmat", QString());
    E_code_noa_khedmat->setPlaceholderText(msg::ServiceKindHint);
    E_code_noa_khedmat->setToolTip(msg::ServiceKindHint);
    typeDatesAsDigits(E_Date_From);
    typeDatesAsDigits(E_Date_To);
    // setText does not emit textEdited, so the separator typing leaves this date alone.
    E_Date_To->setText(state.Program_Tarikh);
    B_Ok = new QPushButton(QStringLiteral("ok"), this);
    B_Ok->setObjectName("B_Ok");
    B_Ok->setAutoDefault(false);
    connect(B_Ok, &QPushButton::clicked, this, &TF_Mahdode_Tarikh::ok);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(B_Ok);
    E_Date_From->setFocus();
}

// Builds into a local filter, so a refused box leaves m_conditions unchanged and the dialog open
// for correction; accept() is reached only with a complete answer.
void TF_Mahdode_Tarikh::ok() {
    Conditions f;
    try {
        addStatementRange(f, typedDay(E_Date_From), typedDay(E_Date_To), E_code_noa_khedmat->text());
    } catch (const InputError& e) {
        tell(e.message());
        return;
    }
    m_conditions = f;
    accept();
}

// Enter is consumed here so that it moves the focus and goes no further. From the service type it
// returns to the first date. B_Ok has no filter installed and handles its own keys.
bool TF_Mahdode_Tarikh::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == E_Date_From) E_Date_To->setFocus();
            else if (o == E_Date_To) B_Ok->setFocus();
            else if (o == E_code_noa_khedmat) E_Date_From->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::reception::search
