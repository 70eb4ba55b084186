#include "core/shift_ui/TF_Select_Shift_Tarikh.h"
#include "core/date/FaDate.h"
#include "core/prompts/Prompts.h"
#include "core/shift/ShiftMessages.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::shift {

namespace {
const char* kWhite = "QLineEdit { background-color: white; }";
const char* kMoneyGreen = "QLineEdit { background-color: #C0DCC0; }";
}  // namespace

TF_Select_Shift_Tarikh::TF_Select_Shift_Tarikh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("F_Select_Shift_Tarikh"));
    setWindowTitle(msg::windowCaption());
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setMinimumWidth(360);

    L_Saat = new QLabel(this);
    L_Saat->setObjectName(QStringLiteral("L_Saat"));
    QFont bold = L_Saat->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    L_Saat->setFont(bold);
    L_Saat->setAlignment(Qt::AlignCenter);
    L_Saat->installEventFilter(this);

    DBLCB_Shift = new QComboBox(this);
    DBLCB_Shift->setObjectName(QStringLiteral("DBLCB_Shift"));
    DBLCB_Shift->installEventFilter(this);

    E_Tarikh = new QLineEdit(this);
    E_Tarikh->setObjectName(QStringLiteral("E_Tarikh"));
    E_Tarikh->setReadOnly(true);
    E_Tarikh->setMaxLength(10);
    E_Tarikh->setLayoutDirection(Qt::LeftToRight);
    E_Tarikh->setStyleSheet(kMoneyGreen);
    E_Tarikh->installEventFilter(this);
    connect(E_Tarikh, &QLineEdit::returnPressed, this, &TF_Select_Shift_Tarikh::Validate_Shift_Tarikh);

    auto* form = new QFormLayout;
    form->addRow(msg::shiftLabel(), DBLCB_Shift);
    form->addRow(msg::dateLabel(), E_Tarikh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Saat);
    layout->addLayout(form);
    // Enter in the date box confirms; the button shows how, and confirms by mouse.
    BB_Taeid = new QPushButton(msg::confirmCaption(), this);
    BB_Taeid->setObjectName(QStringLiteral("BB_Taeid"));
    BB_Taeid->setAutoDefault(false);
    connect(BB_Taeid, &QPushButton::clicked, this, &TF_Select_Shift_Tarikh::Validate_Shift_Tarikh);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BB_Taeid);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The picker starts empty: the user must choose.
    if (m_state.db) {
        m_shifts = loadShifts(*m_state.db);
        m_exits = readExitTimes(*m_state.db);
    }
    for (const ShiftRow& s : m_shifts) DBLCB_Shift->addItem(s.name_shift, s.code_shift);
    DBLCB_Shift->setCurrentIndex(-1);
    E_Tarikh->setText(m_state.Program_Tarikh);

    // The exit times are handed over as the window opens.
    m_state.Program_T_Exit_1 = m_exits.t1;
    m_state.Program_T_Exit_2 = m_exits.t2;
    m_state.Program_T_Exit_3 = m_exits.t3;

    Timer_Saat = new QTimer(this);
    Timer_Saat->setInterval(1000);
    connect(Timer_Saat, &QTimer::timeout, this, &TF_Select_Shift_Tarikh::showClock);
    Timer_Saat->start();
    showClock();
    DBLCB_Shift->setFocus();
}

void TF_Select_Shift_Tarikh::showClock() {
    L_Saat->setText(TFaDate(Clock::now()).ToString(QStringLiteral("yyyy/mm/dd   HH:nn:ss")));
}

const ShiftRow* TF_Select_Shift_Tarikh::chosenShift() const {
    const int i = DBLCB_Shift->currentIndex();
    return i >= 0 && i < int(m_shifts.size()) ? &m_shifts[size_t(i)] : nullptr;
}

void TF_Select_Shift_Tarikh::say(const QString& text) {
    if (m_message) m_message(text);
    else prompting::tell(this, text, {.title = windowTitle()});
}

// The date as typed, in any digits: the choice folds it into the working date.
QString TF_Select_Shift_Tarikh::typedDate() const {
    const QLineEdit* box = E_Tarikh;
    return box->text();
}

void TF_Select_Shift_Tarikh::Validate_Shift_Tarikh() {
    const Validation v = validate(typedDate(), chosenShift(), Clock::now().time());
    if (v.ok()) {
        m_validated = true;
        if (m_state.Program_Debug) say(QStringLiteral("F_Select_Shift_Tarikh.Close"));
        accept();
        return;
    }
    say(v.message);
    if (v.result != Check::BadDate) DBLCB_Shift->setFocus();
}

void TF_Select_Shift_Tarikh::done(int result) {
    // Whichever way the window closes, the login state takes what it shows.
    applyChoice(m_state, typedDate(), chosenShift(), m_exits);
    Timer_Saat->stop();
    QDialog::done(result);
}

bool TF_Select_Shift_Tarikh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L_Saat && event->type() == QEvent::MouseButtonDblClick) {
        // The hidden gesture that lets the working date be changed.
        E_Tarikh->setReadOnly(false);
        return true;
    }
    if (watched == E_Tarikh) {
        if (event->type() == QEvent::FocusIn) {
            // An edited date counts only when Enter is pressed before the box is left.
            E_Tarikh->setText(m_state.Program_Tarikh);
            E_Tarikh->setStyleSheet(kWhite);
        } else if (event->type() == QEvent::FocusOut) {
            E_Tarikh->setStyleSheet(kMoneyGreen);
        }
    }
    if (watched == DBLCB_Shift && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            E_Tarikh->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::shift
