/*
 * Asks for an insurance number in a small modal dialog and hands the typed text back through
 * ask(). The event filter on the box does the work: Enter takes the number and closes, and leaving
 * the box keeps it or, when blank, brings the user back. The text is only trimmed here; digits and
 * length are handled where it is stored.
 */
#include "insurance/sheets_ui/TF_sh_bimeh_bimar.h"
#include "core/prompts/Prompts.h"
#include "insurance/sheets/Sheets.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::insurance::sheets {

TF_sh_bimeh_bimar::TF_sh_bimeh_bimar(QWidget* parent) : QDialog(parent) {
    setObjectName("TF_sh_bimeh_bimar");
    setWindowTitle(msg::InsuranceNumberCaption);
    setLayoutDirection(Qt::RightToLeft);
    m_box = new QLineEdit(this);
    m_box->setObjectName("E_Sh_Bimeh");
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName("BB_OK");
    // QDialog would otherwise let Enter press this button; Enter belongs to the event filter,
    // which refuses a blank box.
    m_ok->setAutoDefault(false);
    m_ok->setFocusPolicy(Qt::NoFocus);   // a click on OK closes without leaving the box
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_box->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // The title is read when the message is shown, not now.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
}

void TF_sh_bimeh_bimar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_box->setFocus();
}

bool TF_sh_bimeh_bimar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!m_box->text().trimmed().isEmpty()) {
                m_number = m_box->text().trimmed();
                accept();
            }
            // Enter is consumed even when the box is blank, so the dialog stays open and QDialog
            // does not act on the key.
            return true;
        }
    }
    // The visibility test keeps the message from appearing while the dialog is closing.
    if (watched == m_box && event->type() == QEvent::FocusOut && isVisible()) {
        if (m_box->text().trimmed().isEmpty()) {
            // The number is what the dialog is for: the focus goes back to the box. The OK
            // button still closes it without one.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup, such as the box's context menu, also
            // takes the focus but is no attempt to skip the number.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
                tell(msg::BlankInsuranceNumber);
                // The focus is set from the event loop, after the current focus change has ended.
                // With m_box as context, the call is dropped if the box is destroyed first.
                QTimer::singleShot(0, m_box, [box = m_box] { box->setFocus(); });
            }
        } else {
            m_number = m_box->text().trimmed();
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TF_sh_bimeh_bimar::ask(QWidget* parent) {
    TF_sh_bimeh_bimar d(parent);
    // The result of exec() is not looked at; the caller gets whatever number() holds after
    // closing.
    d.exec();
    return d.number();
}

}  // namespace clinic::insurance::sheets
