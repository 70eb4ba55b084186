/*
 * A small dialog that takes one payment, an amount and a kind of pay, and leaves it in m_payment.
 * The constructor fills the controls, the event filter walks Enter through them, and done checks
 * the amount before the dialog may close.
 */
#include "reception/admission_ui/TF_Pardakhti.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/settings/SettingsReaders.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "core/prompts/Prompts.h"

namespace clinic::reception::admission {

TF_Pardakhti::TF_Pardakhti(Database& db, QWidget* parent) : QDialog(parent) {
    setObjectName("TF_Pardakhti");
    setWindowTitle(QStringLiteral("پرداختی"));
    setLayoutDirection(Qt::RightToLeft);
    // Messages from done go through this function: to the application's error handler when one
    // exists, otherwise to a warning box over the dialog.
    tell = [this](const QString& t) {
        if (ErrorHandler* h = ErrorHandler::instance()) h->handleMessage(t, ErrorHandler::Kind::BadInput);
        else clinic::prompting::warn(this, t, {.title = windowTitle()});
    };
    auto* v = new QVBoxLayout(this);
    E_Mablagh = new QLineEdit("0", this);
    E_Mablagh->setObjectName("E_Mablagh");
    E_Mablagh->setPlaceholderText(QStringLiteral("مبلغ"));
    v->addWidget(E_Mablagh);
    DBLCB_Name_Pay = new QComboBox(this);
    DBLCB_Name_Pay->setObjectName("DBLCB_Name_Pay");
    for (const CodeName& r : codeNames(db, "pay", "Code_Pay", "Name_Pay", Conditions().add("active<>0")))
        DBLCB_Name_Pay->addItem(r.name, r.code);
    // Only read: the kind chosen here is this payment's, never the desk's default.
    const qint64 proposed = settingText(db, "setting", "Code_Pay").toLongLong();
    // findData gives -1 when the proposed code isn't among the active kinds, which leaves nothing
    // selected; done then stores codePay 0.
    DBLCB_Name_Pay->setCurrentIndex(DBLCB_Name_Pay->findData(proposed));
    v->addWidget(DBLCB_Name_Pay);
    BB_Ok = new QPushButton("Ok", this);
    BB_Ok->setObjectName("BB_Ok");
    connect(BB_Ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(BB_Ok);
    E_Mablagh->installEventFilter(this);
    DBLCB_Name_Pay->installEventFilter(this);
    E_Mablagh->selectAll();
}

bool TF_Pardakhti::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == E_Mablagh) DBLCB_Name_Pay->setFocus();
            else accept();
            // Consuming the key keeps QDialog from also acting on Enter, which could press the
            // default button while the focus is only moving from amount to kind.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Both accept and reject end in this override, so the amount is read whichever way the dialog
// closes. m_payment changes only once the amount is readable.
void TF_Pardakhti::done(int r) {
    try {
        const QString text = E_Mablagh->text().trimmed();
        const std::optional<Money> amount = text::readMoney(text, QStringLiteral("مبلغ"), "E_Mablagh");
        if (!amount) throw InputError(text::notANumberText(QStringLiteral("مبلغ")), "E_Mablagh");
        m_payment.amount = *amount;
        m_payment.codePay = DBLCB_Name_Pay->currentIndex() >= 0 ? DBLCB_Name_Pay->currentData().toLongLong() : 0;
    } catch (const InputError& e) {
        tell(e.message());
        E_Mablagh->setFocus();
        // Leaving without calling QDialog::done keeps the dialog open, with the focus back on the
        // amount.
        return;
    }
    QDialog::done(r);
}

}  // namespace clinic::reception::admission
