/*
 * Asks for a walk-in patient's name, count, price and payment kind and keeps them in one answer.
 * Every way of closing runs through done(), which first has take() read the boxes and refuses to
 * close when a number cannot be read. Only confirm() marks the answer as confirmed, so a caller
 * must test that flag before using the rest. The event filter gives the Enter key its path from
 * box to box, ending in confirm().
 */
#include "reception/walkin_ui/TF_bimar_sarpaei.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/lookup/Lookups.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::reception::walkin {

TF_bimar_sarpaei::TF_bimar_sarpaei(AppState& state, const QString& description, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName("TF_bimar_sarpaei");
    setWindowTitle(QStringLiteral("نام و نام خانوادگي بيمار ؟           تعداد ؟"));
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    auto* g = new QGridLayout(this);
    Label_Sharh_darman = new QLabel(description, this);
    Label_Sharh_darman->setObjectName("Label_Sharh_darman");
    g->addWidget(Label_Sharh_darman, 0, 0, 1, 2);
    E_bimar_sarpaei = new QLineEdit(this);
    E_bimar_sarpaei->setObjectName("E_bimar_sarpaei");
    E_bimar_sarpaei->setPlaceholderText(QStringLiteral("نام و نام خانوادگی "));
    g->addWidget(E_bimar_sarpaei, 1, 0, 1, 2);
    E_Tedad_Darman = new QLineEdit("1", this);
    E_Tedad_Darman->setObjectName("E_Tedad_Darman");
    g->addWidget(E_Tedad_Darman, 2, 0);
    E_R_Azad = new QLineEdit(this);
    E_R_Azad->setObjectName("E_R_Azad");
    E_R_Azad->setPlaceholderText(QStringLiteral("هزینه"));
    g->addWidget(E_R_Azad, 2, 1);
    Label_E_R_Azad = new QLabel("0", this);
    Label_E_R_Azad->setObjectName("Label_E_R_Azad");
    g->addWidget(Label_E_R_Azad, 3, 1);
    // The label only echoes the typed price; take() reads the box itself.
    connect(E_R_Azad, &QLineEdit::textChanged, this,
            [this](const QString& t) { Label_E_R_Azad->setText(Ragham_Bandi(t.trimmed())); });

    // The kinds offered are the active ones; the answer starts as the first kind of all.
    DBLCB_Name_Pay = new QComboBox(this);
    DBLCB_Name_Pay->setObjectName("DBLCB_Name_Pay");
    for (const CodeName& r : codeNames(*state.db, "pay", "Code_Pay", "Name_Pay", Conditions().add("active<>0")))
        DBLCB_Name_Pay->addItem(r.name, r.code);
    // Inactive kinds are included here, so the first code may be absent from the box. findData
    // then gives -1, the box shows no choice, and this code stays in the answer unless the user
    // picks another.
    const CodeNames all = codeNames(*state.db, "pay", "Code_Pay", "Name_Pay");
    m_answer.codePay = all.empty() ? 0 : all.front().code;
    DBLCB_Name_Pay->setCurrentIndex(DBLCB_Name_Pay->findData(m_answer.codePay));
    // Hiding the box does not empty it: take() still reads its current entry.
    DBLCB_Name_Pay->setVisible(IS_Setting(*state.db, state, "settingd", "select_noa_pay_bimar_sarpaei"));
    g->addWidget(DBLCB_Name_Pay, 4, 0, 1, 2);
    BB_OK = new QPushButton("OK", this);
    BB_OK->setObjectName("BB_OK");
    connect(BB_OK, &QPushButton::clicked, this, &TF_bimar_sarpaei::confirm);
    g->addWidget(BB_OK, 5, 0, 1, 2);

    for (QWidget* w : std::initializer_list<QWidget*>{E_bimar_sarpaei, E_Tedad_Darman, E_R_Azad, DBLCB_Name_Pay})
        w->installEventFilter(this);
}

bool TF_bimar_sarpaei::take() {
    try {
        // An emptied count box is no count: it is refused like letters, never taken as 0.
        const std::optional<qint64> typed = text::readInteger(E_Tedad_Darman->text(), QStringLiteral("تعداد"), "E_Tedad_Darman");
        if (!typed) throw InputError(text::notANumberText(QStringLiteral("تعداد")), "E_Tedad_Darman");
        const qint64 count = *typed;
        // Both numbers are read before the answer is touched, so a bad price does not leave a new
        // count behind.
        const std::optional<Money> amount = text::readMoney(E_R_Azad->text(), QStringLiteral("هزینه"), "E_R_Azad");
        m_answer.name = E_bimar_sarpaei->text().trimmed();
        m_answer.count = count;
        // An empty price box leaves amount unset, which differs from a typed 0.
        if (amount) m_answer.amount = amount;
        if (DBLCB_Name_Pay->currentIndex() >= 0) m_answer.codePay = DBLCB_Name_Pay->currentData().toLongLong();
        return true;
    } catch (const InputError& e) {
        tell(e.message());
        (e.field() == "E_R_Azad" ? E_R_Azad : E_Tedad_Darman)->setFocus();
        return false;
    }
}

void TF_bimar_sarpaei::confirm() {
    // accept() calls done() before it returns, and done() reads this flag. It is cleared
    // afterwards because a refused OK leaves the dialog open, and a later Escape must not pass as
    // confirmed.
    m_confirming = true;
    accept();
    m_confirming = false;
}

void TF_bimar_sarpaei::done(int r) {
    // The answer is taken however the dialog closes; a box that holds no number keeps it open.
    if (!take()) return;
    // A dialog closed by Escape also hands back what was typed, but with confirmed false.
    m_answer.confirmed = m_confirming;
    QDialog::done(r);
}

bool TF_bimar_sarpaei::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Escape on the payment box is left to Qt's usual handling.
    if (key == Qt::Key_Escape && o != DBLCB_Name_Pay) {
        reject();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    if (o == E_bimar_sarpaei) {
        E_Tedad_Darman->setFocus();
    } else if (o == E_Tedad_Darman || o == E_R_Azad) {
        // isVisibleTo asks whether the box itself was hidden by the setting, whether or not the
        // dialog is on screen yet.
        if (DBLCB_Name_Pay->isVisibleTo(this)) {
            DBLCB_Name_Pay->setFocus();
            DBLCB_Name_Pay->showPopup();
        } else {
            confirm();
        }
    } else if (o == DBLCB_Name_Pay) {
        confirm();
    }
    // Enter is swallowed here; passed on, it would reach the dialog and press its default button,
    // closing from the name box.
    return true;
}

WalkInAnswer askWalkIn(AppState& state, const QString& description, QWidget* parent) {
    TF_bimar_sarpaei d(state, description, parent);
    d.exec();
    return d.answer();
}

}  // namespace clinic::reception::walkin
