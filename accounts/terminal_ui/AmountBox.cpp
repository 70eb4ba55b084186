#include "accounts/terminal_ui/AmountBox.h"
#include "accounts/terminal_ui/TerminalWindows.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::accounts::terminal {

QString magnifierMask(int length) {
    if (length < 4 || length > 18) return {};
    QString digits;
    for (int i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) digits += ',';
        digits += '9';
    }
    return digits + QStringLiteral(";0;");
}

namespace {

class AmountBoxWiring : public QObject {
public:
    AmountBoxWiring(QLineEdit* box, Database& db, AppState& state, std::function<QString()> payment,
                    std::function<void(const QString&)> tell)
        : QObject(box), m_box(box), m_db(db), m_state(state), m_payment(std::move(payment)), m_tell(std::move(tell)) {
        QWidget* host = box->parentWidget() ? box->parentWidget() : box;
        m_magnifier = new QLineEdit(host);
        m_magnifier->setObjectName("ME_Mablagh");
        m_magnifier->setReadOnly(true);
        m_magnifier->setFocusPolicy(Qt::NoFocus);
        m_magnifier->setLayoutDirection(Qt::LeftToRight);
        QFont f = m_magnifier->font();
        f.setPointSize(f.pointSize() + 6);
        f.setBold(true);
        m_magnifier->setFont(f);
        m_magnifier->hide();
        auto* send = new QPushButton(QStringLiteral("ارسال به پوز"), host);
        send->setObjectName("BB_Send_Pos");
        send->hide();   // kept for sites whose admission starts the program from the line
        QObject::connect(send, &QPushButton::clicked, this, [this] {
            sendToProgram(m_db, m_state, m_payment ? m_payment() : QString(), actions());
        });
        box->installEventFilter(this);
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { magnify(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box) return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            send();
            return true;
        }
        case QEvent::MouseButtonDblClick:
            send();
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            magnify();
            return false;
        default:
            return false;
        }
    }

private:
    SendActions actions() const {
        SendActions a = windowActions(m_box->window());
        if (m_tell) a.tell = m_tell;
        return a;
    }

    void send() {
        startTerminalAnswers(m_state);   // a terminal row added since the start answers too
        const SendOutcome o = sendAmount(m_db, m_state, m_box->text(), actions());
        if (o.clearBox) m_box->clear();
    }

    void magnify() {
        const QString text = m_box->text().trimmed();
        if (!m_box->hasFocus() || text.size() <= 3) {
            m_magnifier->hide();
            return;
        }
        const QString mask = magnifierMask(int(text.size()));
        m_magnifier->setInputMask(mask.section(';', 0, 0));
        m_magnifier->setText(text);
        m_magnifier->setProperty("editMask", mask);
        const QPoint at = m_box->mapTo(m_magnifier->parentWidget(), QPoint(0, m_box->height() + 14));
        m_magnifier->move(at);
        m_magnifier->resize(qMax(m_box->width(), m_magnifier->fontMetrics().horizontalAdvance(text + "00000")),
                            m_magnifier->sizeHint().height());
        m_magnifier->show();
        m_magnifier->raise();
    }

    QLineEdit* m_box;
    Database& m_db;
    AppState& m_state;
    std::function<QString()> m_payment;
    std::function<void(const QString&)> m_tell;
    QLineEdit* m_magnifier = nullptr;
};

}  // namespace

void attachAmountBox(QLineEdit* box, Database& db, AppState& state, std::function<QString()> payment,
                     std::function<void(const QString&)> tell) {
    if (box) new AmountBoxWiring(box, db, state, std::move(payment), std::move(tell));
}

}  // namespace clinic::accounts::terminal
