/*
 * Runs the cashier's window: it loads a patient, shows what is owed and to whom, charges a card,
 * records the payment and prints its receipt. Control follows the focus: one event filter turns
 * Enter and focus changes in the boxes into the steps patient, doctor, department, amount,
 * terminal, pay kind, and Enter in the last one records. The reloads keep their rows in m_payable,
 * m_debtors and m_receipts, in step with the grids they fill, so a row number picks the same entry
 * in both. A payment belongs to the patient loaded in the read-only boxes, not to the code being
 * typed.
 */
#include "reception/cashdesk_ui/TF_Sandogh.h"
#include "core/prompts/Prompts.h"
#include "reception/cashdesk/CashDeskPrints.h"
#include "reception/cashdesk_ui/TF_Select_Bakhsh.h"
#include "reception/admission/DeskPickers.h"
#include "accounts/terminal/PaymentTerminal.h"
#include "core/display/ListGrid.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::reception::cashdesk {

namespace {

// Builds one centred, unparented item; the grid takes ownership when setItem receives it. The
// optional data sits under UserRole, so handlers can get back a code or an amount without parsing
// the displayed text.
QTableWidgetItem* cell(const QString& text, const QVariant& data = {}) {
    auto* it = new QTableWidgetItem(text);
    it->setTextAlignment(Qt::AlignCenter);
    if (data.isValid()) it->setData(Qt::UserRole, data);
    return it;
}

QString money(const Money& m) { return m.toDisplayText(); }

// Accepts both the main Return key and the keypad's Enter. The type test has to come first,
// because the cast to QKeyEvent is valid only for a key event.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QLineEdit* readOnlyBox(const char* name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    return b;
}

}  // namespace

// state.db is dereferenced in the initialiser, so it must be set before the window is made. The
// settings are loaded before build(), which takes its first pay kind and its switches from them,
// and the lists are filled last because they write into the grids build() creates.
TF_Sandogh::TF_Sandogh(AppState& state, QWidget* parent) : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Sandogh");
    setWindowTitle(QStringLiteral("صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    // Messages, questions, the terminal and the credit discount are called through these function
    // members, so assigning another function to one of them changes every later use in the window.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    ask = [this](const QString& t) {
        return prompting::ask(this, t, {.title = windowTitle()});
    };
    sendToTerminal = [this](const QString& amount) { accounts::terminal::sendFromCashDesk(this, m_db, m_state, amount); };
    creditDiscount = [this](qint64 code) { modules::callHook("Add_Record_Takhfif_Etebari", m_state, {code}); };
    m_set = loadSettings(m_db);
    // Kept apart from m_set so that closeEvent can tell whether the switch was changed while the
    // window was open.
    m_showListAtOpen = m_set.showList;
    build();
    openLists();
}

TF_Sandogh::~TF_Sandogh() = default;

void TF_Sandogh::build() {
    auto* v = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    int row = 0;
    // Lays out one line of the form: caption in column 0, box in column 1, an optional extra in
    // column 2. The row counter is captured by reference and moves on with each call, so the order
    // of the calls is the order on screen.
    auto add = [&](QWidget* caption, QWidget* box, QWidget* extra = nullptr) {
        boxes->addWidget(caption, row, 0);
        boxes->addWidget(box, row, 1);
        if (extra) boxes->addWidget(extra, row, 2);
        ++row;
    };

    auto* B_Select_bimar = new QPushButton(QStringLiteral("بيمار :"), this);
    B_Select_bimar->setObjectName("B_Select_bimar");
    E_Code_Bimar = new QLineEdit(this);
    E_Code_Bimar->setObjectName("E_Code_Bimar");
    auto* B_Refresh_Bimaran = new QPushButton("B", this);
    B_Refresh_Bimaran->setObjectName("B_Refresh_Bimaran");
    add(B_Select_bimar, E_Code_Bimar, B_Refresh_Bimaran);

    auto* BB_Select_Pezeshk = new QPushButton(QStringLiteral("پزشك :"), this);
    BB_Select_Pezeshk->setObjectName("BB_Select_Pezeshk");
    E_Selected_Code_Pezeshk = new QLineEdit("0", this);
    E_Selected_Code_Pezeshk->setObjectName("E_Selected_Code_Pezeshk");
    L_Name_Pezeshk = new QLabel(this);
    L_Name_Pezeshk->setObjectName("L_Name_Pezeshk");
    add(BB_Select_Pezeshk, E_Selected_Code_Pezeshk, L_Name_Pezeshk);

    auto* BB_Select_bakhsh = new QPushButton("...", this);
    BB_Select_bakhsh->setObjectName("BB_Select_bakhsh");
    E_Code_Bakhsh = new QLineEdit("0", this);
    E_Code_Bakhsh->setObjectName("E_Code_Bakhsh");
    add(new QLabel(QStringLiteral("بخش :"), this), E_Code_Bakhsh, BB_Select_bakhsh);

    E_r_bes = new QLineEdit(this);
    E_r_bes->setObjectName("E_r_bes");
    BB_Send_Pos = new QPushButton(QStringLiteral("ارسال به پوز"), this);
    BB_Send_Pos->setObjectName("BB_Send_Pos");
    add(new QLabel(QStringLiteral("مبلغ :"), this), E_r_bes, BB_Send_Pos);
    // The grouped digits of the amount, above and beside the box while it is typed.
    E_Hint = new QLabel(this);
    E_Hint->setObjectName("E_Hint");
    E_Hint->setFrameShape(QFrame::Box);
    E_Hint->hide();

    DBLCB_Name_Pay = new QComboBox(this);
    DBLCB_Name_Pay->setObjectName("DBLCB_Name_Pay");
    // Each entry carries its code as item data, and typedPayment reads that code back. When the
    // configured code is not in the table, findData gives -1 and the box starts with nothing
    // selected.
    for (const CodeName& r : codeNames(m_db, "pay", "Code_Pay", "Name_Pay")) DBLCB_Name_Pay->addItem(r.name, r.code);
    DBLCB_Name_Pay->setCurrentIndex(DBLCB_Name_Pay->findData(m_set.codePay));
    CB_Auto_Print = new QCheckBox(QStringLiteral("چاپ بعد از ذخیره"), this);
    CB_Auto_Print->setObjectName("CB_Auto_Print");
    CB_Auto_Print->setChecked(true);
    add(new QLabel(QStringLiteral("نوع پرداخت :"), this), DBLCB_Name_Pay, CB_Auto_Print);

    DBE_S_Mandeh = new QLineEdit(this);
    DBE_S_Mandeh->setObjectName("DBE_S_Mandeh");
    DBE_S_Mandeh->setReadOnly(true);
    auto* mandehCaption = new QLabel(QStringLiteral("مانده :"), this);
    add(mandehCaption, DBE_S_Mandeh);

    auto* patient = new QGroupBox(this);
    auto* pg = new QGridLayout(patient);
    DBE_code_bimar = readOnlyBox("DBE_code_bimar", patient);
    DBE_sh_bimeh = readOnlyBox("DBE_sh_bimeh", patient);
    DBE_mobil = readOnlyBox("DBE_mobil", patient);
    DBE_tel = readOnlyBox("DBE_tel", patient);
    DBE_name = readOnlyBox("DBE_name", patient);
    DBE_famil = readOnlyBox("DBE_famil", patient);
    const std::pair<const char*, QLineEdit*> pboxes[] = {{"كد", DBE_code_bimar},  {"شماره بيمه", DBE_sh_bimeh},
                                                         {"موبايل", DBE_mobil},   {"تلفن", DBE_tel},
                                                         {"نام", DBE_name},       {"نام خانوادگي", DBE_famil}};
    int pr = 0;
    // Two caption and box pairs go on each row. Entry 3, for example, lands on row 3 / 2 = 1 with
    // its caption in column (3 % 2) * 2 = 2 and its box in column 3.
    for (const auto& [caption, box] : pboxes) {
        pg->addWidget(new QLabel(QString::fromUtf8(caption), patient), pr / 2, (pr % 2) * 2);
        pg->addWidget(box, pr / 2, (pr % 2) * 2 + 1);
        ++pr;
    }

    auto* top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addWidget(patient);
    v->addLayout(top);

    auto* options = new QHBoxLayout;
    auto* BB_Refresh = new QPushButton(QStringLiteral("بروزرساني"), this);
    BB_Refresh->setObjectName("BB_Refresh");
    BB_Refresh->setToolTip(QStringLiteral("بروزرساني ليست"));
    E_Timer_Auo_Refresh = new QLineEdit("10", this);
    E_Timer_Auo_Refresh->setObjectName("E_Timer_Auo_Refresh");
    E_Timer_Auo_Refresh->setToolTip(QStringLiteral("ثانيه بروز رساني جداول صندوق بزرگتر از 10 ثانيه"));
    E_Timer_Auo_Refresh->setMaximumWidth(60);
    DBCB_Show_List_bedehi_sandogh = new QCheckBox(QStringLiteral("نمایش لیست"), this);
    DBCB_Show_List_bedehi_sandogh->setObjectName("DBCB_Show_List_bedehi_sandogh");
    DBCB_Show_List_bedehi_sandogh->setChecked(m_set.showList);
    // Only a program administrator can change this switch; for other users it stays as loaded, so
    // on its own it gives closeEvent nothing to store.
    DBCB_Show_List_bedehi_sandogh->setEnabled(m_state.Program_admin);
    DBCB_Enable_Pish_Pardakht = new QCheckBox(QStringLiteral("پیش پرداخت"), this);
    DBCB_Enable_Pish_Pardakht->setObjectName("DBCB_Enable_Pish_Pardakht");
    DBCB_Enable_Pish_Pardakht->setChecked(m_set.prepayment);
    auto* BB_Bedehi_Pezeshk = new QPushButton(QStringLiteral("بدهی پزشک"), this);
    BB_Bedehi_Pezeshk->setObjectName("BB_Bedehi_Pezeshk");
    BB_Bedehi_Pezeshk->hide();
    auto* BB_Bedehi_Bakhsh = new QPushButton(QStringLiteral("بدهی بخش"), this);
    BB_Bedehi_Bakhsh->setObjectName("BB_Bedehi_Bakhsh");
    BB_Bedehi_Bakhsh->hide();
    options->addWidget(BB_Refresh);
    options->addWidget(E_Timer_Auo_Refresh);
    options->addWidget(DBCB_Show_List_bedehi_sandogh);
    options->addWidget(DBCB_Enable_Pish_Pardakht);
    options->addWidget(BB_Bedehi_Pezeshk);
    options->addWidget(BB_Bedehi_Bakhsh);
    options->addStretch();
    v->addLayout(options);

    DBGrid_DS_All_Morajeat = ui::listGrid("DBGrid_DS_All_Morajeat",
                                          {QStringLiteral("بيمار"), QStringLiteral("كد بخش"), QStringLiteral("بخش"),
                                           QStringLiteral("كد پزشك"), QStringLiteral("پزشك"), QStringLiteral("قابل پرداخت")},
                                          true, this);
    DBG_Morajeat = ui::listGrid("DBG_Morajeat", {QStringLiteral("مانده"), QStringLiteral("كد"), QStringLiteral("بيماران با مانده")},
                                true, this);
    DBG_Q_SB_Pezeshk = ui::listGrid("DBG_Q_SB_Pezeshk", {QStringLiteral("كد پزشك"), QStringLiteral("پزشك"), QStringLiteral("مانده")},
                                    true, this);
    DBG_Q_SB_Bakhsh = ui::listGrid("DBG_Q_SB_Bakhsh", {QStringLiteral("كد بخش"), QStringLiteral("بخش"), QStringLiteral("مانده")},
                                   true, this);
    DBG_Morajeat_Sandogh = ui::listGrid("DBG_Morajeat_Sandogh",
                                        {QStringLiteral("شماره قبض"), QStringLiteral("مبلغ"), QStringLiteral("نوع پرداخت"),
                                         QStringLiteral("كد بيمار"), QStringLiteral("بيمار")},
                                        true, this);
    DBE_s_r_bes = readOnlyBox("DBE_s_r_bes", this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(DBGrid_DS_All_Morajeat, 3);
    lists->addWidget(DBG_Morajeat, 2);
    v->addLayout(lists, 1);
    m_balanceBox = new QWidget(this);
    auto* bal = new QHBoxLayout(m_balanceBox);
    bal->setContentsMargins(0, 0, 0, 0);
    bal->addWidget(DBG_Q_SB_Pezeshk);
    bal->addWidget(DBG_Q_SB_Bakhsh);
    v->addWidget(m_balanceBox, 1);
    v->addWidget(DBG_Morajeat_Sandogh, 1);
    auto* sum = new QHBoxLayout;
    sum->addWidget(new QLabel(QStringLiteral("سرجمع :"), this));
    sum->addWidget(DBE_s_r_bes);
    L_Pos_Kept = new QLabel(this);
    L_Pos_Kept->setObjectName("L_Pos_Kept");
    L_Pos_Kept->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    L_Pos_Kept->hide();
    sum->addWidget(L_Pos_Kept);
    sum->addStretch();
    v->addLayout(sum);

    // "نمایش لیست" as it was when the window opened.
    for (QWidget* w : {static_cast<QWidget*>(DBGrid_DS_All_Morajeat), m_balanceBox, static_cast<QWidget*>(DBE_S_Mandeh),
                       static_cast<QWidget*>(mandehCaption)})
        w->setVisible(m_set.showList);

    auto* N_Print_Ghabz = new QAction(QStringLiteral("چاپ مجدد قبض"), this);
    N_Print_Ghabz->setObjectName("N_Print_Ghabz");
    N_Print_Ghabz->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    auto* N_Print_List_Daryafti = new QAction(QStringLiteral("چاپ ليست دريافتي   A4"), this);
    N_Print_List_Daryafti->setObjectName("N_Print_List_Daryafti");
    auto* N_Del = new QAction(QStringLiteral("حذف ركورد"), this);
    N_Del->setObjectName("N_Del");
    for (QAction* a : {N_Print_Ghabz, N_Print_List_Daryafti, N_Del}) DBG_Morajeat_Sandogh->addAction(a);
    addAction(N_Print_Ghabz);
    // With this policy the grid's own actions form its right-click menu, in the order they were
    // added above.
    DBG_Morajeat_Sandogh->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(N_Print_Ghabz, &QAction::triggered, this, &TF_Sandogh::reprintReceipt);
    // Passes the receipts already held in m_receipts, so the preview matches the list on screen
    // instead of a fresh query.
    connect(N_Print_List_Daryafti, &QAction::triggered, this, [this] { previewDayList(m_db, m_state, m_receipts); });
    connect(N_Del, &QAction::triggered, this, &TF_Sandogh::Del_Daryaft_Sandogh);

    Timer_Refresh_Morajeat = new QTimer(this);
    Timer_Refresh_Morajeat->setObjectName("Timer_Refresh_Morajeat");
    // The receipt list is left out of the timed reload. Reloading it moves the current row back to
    // the top, which would change the receipt that a reprint or a delete applies to.
    connect(Timer_Refresh_Morajeat, &QTimer::timeout, this, [this] {
        Refresh_Morajeat_Pardakht_Nashode();
        Refresh_Bedehkaran_Sandogh();
        showKeptReplies();
    });

    // eventFilter compares against these widgets, so a box or grid added to its branches must also
    // be listed here or its keys and focus changes never arrive there.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Code_Bimar, E_Selected_Code_Pezeshk, E_Code_Bakhsh, E_r_bes,
                                                     DBLCB_Name_Pay, DBE_S_Mandeh, DBGrid_DS_All_Morajeat, DBG_Morajeat,
                                                     E_Timer_Auo_Refresh})
        w->installEventFilter(this);

    connect(B_Select_bimar, &QPushButton::clicked, this, [this] {
        // Zeroed first, so that a picker closed without a choice leaves 0 and is told apart from
        // an earlier selection. The picker itself is optional and is called only when one is set.
        m_state.Code_Bimar_Entekhabi = 0;
        if (reception::admission::pickers().patient) reception::admission::pickers().patient(m_state, this);
        if (m_state.Code_Bimar_Entekhabi > 0) {
            E_Code_Bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
            Mandeh_Pezeshkan_Bimar(m_state.Code_Bimar_Entekhabi);
            Mandeh_Bakhshha_Bimar(m_state.Code_Bimar_Entekhabi);
        }
        // The choice fills the code box and both balance lists but not the patient's read-only
        // boxes. Focus returns here because Enter in this box is what loads the patient for
        // payment.
        E_Code_Bimar->setFocus();
    });
    connect(B_Refresh_Bimaran, &QPushButton::clicked, this, [this] {
        // Reloads the patient already loaded, whatever has been typed in the code box since.
        if (loadedPatient() > 0) Show_Bimar_Sandogh(loadedPatient());
    });
    connect(BB_Select_Pezeshk, &QPushButton::clicked, this, [this] {
        m_state.Code_Pezeshk_Entekhabi = 0;
        if (reception::admission::pickers().doctor) reception::admission::pickers().doctor(m_state, this);
        if (m_state.Code_Pezeshk_Entekhabi > 0) {
            E_Selected_Code_Pezeshk->setText(QString::number(m_state.Code_Pezeshk_Entekhabi));
            L_Name_Pezeshk->setText(m_state.Name_Pezeshk_Entekhabi);
        }
        // Runs even when no doctor was picked: the code box keeps its earlier value and the
        // cashier still moves on to the department.
        doctorChosen();
    });
    connect(BB_Select_bakhsh, &QPushButton::clicked, this,
            [this] { E_Code_Bakhsh->setText(QString::number(pickDepartment(m_state, this))); });
    // The amount's Enter puts the focus here, so Enter must send as a click does.
    BB_Send_Pos->setAutoDefault(true);
    connect(BB_Send_Pos, &QPushButton::clicked, this, [this] {
        // The payment step's own checks first: a card charged for an amount the desk then
        // refuses to record is money taken with no line to show it.
        bool send = true;
        // typedPayment throws InputError for a doctor or department code it cannot read. This slot
        // runs outside eventFilter's own catch, so the error is shown here and the card is not
        // charged.
        try {
            send = mayChargeCard();
        } catch (const InputError& err) {
            tell(err.message());
            send = false;
        }
        if (send) sendToTerminal(E_r_bes->text());
        // Reached whether or not the amount was sent, because the payment is recorded from the
        // pay-kind box.
        DBLCB_Name_Pay->setFocus();
    });
    connect(BB_Refresh, &QPushButton::clicked, this, [this] {
        Refresh_Morajeat_Pardakht_Nashode();
        Refresh_Bedehkaran_Sandogh();
        showKeptReplies();
    });
    auto needPatient = [this](auto reload) {
        const qint64 code = boxInteger(E_Code_Bimar, QStringLiteral("بيمار"));
        if (code == 0) tell(msg::ChoosePatient);
        else (this->*reload)(code);
    };
    // Captured by value, since needPatient is a local of build() and is gone by the time a button
    // is clicked.
    connect(BB_Bedehi_Pezeshk, &QPushButton::clicked, this, [=] { needPatient(&TF_Sandogh::Mandeh_Pezeshkan_Bimar); });
    connect(BB_Bedehi_Bakhsh, &QPushButton::clicked, this, [=] { needPatient(&TF_Sandogh::Mandeh_Bakhshha_Bimar); });
    connect(DBGrid_DS_All_Morajeat, &QTableWidget::cellDoubleClicked, this, [this](int r) { takeLine(r); });
    connect(DBG_Morajeat, &QTableWidget::cellDoubleClicked, this, [this](int r) { loadDebtor(r); });
    // Makes the double-click slot for both balance grids: sender() tells which grid was clicked
    // and codeBox is the box its code belongs to. Column 0 copies the code, column 2 puts the
    // balance in the amount box, and the name column does nothing. The balance comes from the
    // Money value fillBalances stored, not from the display text.
    auto balanceClick = [this](QLineEdit* codeBox) {
        return [this, codeBox](int r, int c) {
            auto* grid = qobject_cast<QTableWidget*>(sender());
            if (!grid || !grid->item(r, 0)) return;
            if (c == 0) codeBox->setText(grid->item(r, 0)->text());
            if (c == 2) {
                E_r_bes->setText(Money::fromVariant(grid->item(r, 2)->data(Qt::UserRole)).toPlainText());
                E_r_bes->setFocus();
            }
        };
    };
    connect(DBG_Q_SB_Pezeshk, &QTableWidget::cellDoubleClicked, this, balanceClick(E_Selected_Code_Pezeshk));
    connect(DBG_Q_SB_Bakhsh, &QTableWidget::cellDoubleClicked, this, balanceClick(E_Code_Bakhsh));
}

// The treatment code is read first because the receipt query below filters by it.
void TF_Sandogh::openLists() {
    m_set.codeDarman = loadSettings(m_db).codeDarman;
    Refresh_Daryafti_Sandogh();
    Refresh_Bedehkaran_Sandogh();
    Refresh_Morajeat_Pardakht_Nashode();
}

void TF_Sandogh::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    const qint64 seconds = refreshSeconds();
    // refreshSeconds allows at most 86400, so the product is at most 86,400,000 milliseconds and
    // fits an int. A result of 0 leaves the timer as it is.
    if (seconds > 0) Timer_Refresh_Morajeat->start(int(seconds * 1000));
    // The payable list may be hidden by the settings, and then the focus is left alone.
    if (DBGrid_DS_All_Morajeat->isVisible()) DBGrid_DS_All_Morajeat->setFocus();
}

void TF_Sandogh::closeEvent(QCloseEvent* e) {
    const bool showList = DBCB_Show_List_bedehi_sandogh->isChecked();
    const bool prepay = DBCB_Enable_Pish_Pardakht->isChecked();
    // The list switch is compared with its value at opening, the prepayment switch with what is
    // stored now, because m_set.prepayment is overwritten by each payment attempt. One difference
    // is enough to write both.
    if (showList != m_showListAtOpen || prepay != loadSettings(m_db).prepayment) storeSwitches(m_db, showList, prepay);
    QWidget::closeEvent(e);
}


// Throws InputError for text it cannot read as a code, naming the box by its caption. Callers need
// a catch around them, as eventFilter and the terminal button have. Callers treat 0 as no choice.
qint64 TF_Sandogh::boxInteger(QLineEdit* box, const QString& caption) const {
    return text::readCode(box->text(), caption, 0, box->objectName());
}

// Gives the code of the patient a payment will be booked on, or 0 when none is loaded. It never
// lets an InputError out, so slots without a catch can call it.
qint64 TF_Sandogh::loadedPatient() const {
    // Filled by the desk from a stored code, never typed.
    try {
        return text::readCode(DBE_code_bimar->text(), QStringLiteral("بيمار"), 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

// Turns the typed interval into seconds, with 0 meaning no timed reload. "10" gives 10; "0",
// "86401" and plain letters all give 0. The range also protects the conversion to milliseconds in
// the callers.
qint64 TF_Sandogh::refreshSeconds() const {
    // No number, or one beyond a day, stops the reloads.
    try {
        const qint64 s = text::readInteger(E_Timer_Auo_Refresh->text(), QStringLiteral("ثانيه"), 0, {});
        return s > 0 && s <= 86400 ? s : 0;
    } catch (const InputError&) {
        return 0;
    }
}

// Works from the code box, unlike loadedPatient, and can throw InputError when that code is
// unreadable.
Money TF_Sandogh::patientBalance() const {
    // The code as typed, Persian digits too: read as every other box of the desk reads it.
    return accounts::mandehBimar(m_db, boxInteger(E_Code_Bimar, QStringLiteral("بيمار")));
}

// An unknown code empties every box, the read-only code included. loadedPatient then returns 0, so
// no payment can be recorded on the patient shown before.
void TF_Sandogh::Show_Bimar_Sandogh(qint64 code) {
    const auto p = loadPatient(m_db, code);
    DBE_code_bimar->setText(p ? QString::number(p->code) : QString());
    DBE_sh_bimeh->setText(p ? p->sh_bimeh : QString());
    DBE_mobil->setText(p ? p->mobil : QString());
    DBE_tel->setText(p ? p->tel : QString());
    DBE_name->setText(p ? p->name : QString());
    DBE_famil->setText(p ? p->famil : QString());
    DBE_S_Mandeh->setText(p ? money(p->sums.mandeh()) : QString());
}

void TF_Sandogh::Refresh_Morajeat_Pardakht_Nashode() {
    // Grey while it reloads.
    DBGrid_DS_All_Morajeat->setEnabled(false);
    // Row r of the grid must stay entry r of m_payable, because takeLine looks the line up by row
    // number. Sorting the grid by itself would break that link.
    m_payable = payableLines(m_db, m_state.Program_Tarikh);
    auto* g = DBGrid_DS_All_Morajeat;
    // Shrinking the row count deletes the surplus rows with their items, and setItem replaces the
    // items in the rows that remain, so nothing from the last load is left over.
    g->setRowCount(int(m_payable.size()));
    for (int r = 0; r < int(m_payable.size()); ++r) {
        const PayableLine& l = m_payable[size_t(r)];
        g->setItem(r, 0, cell(l.name_bimar, l.code_morajeh));
        g->setItem(r, 1, cell(QString::number(l.code_bakhsh)));
        g->setItem(r, 2, cell(l.name_bakhsh));
        g->setItem(r, 3, cell(QString::number(l.code_pezeshk)));
        g->setItem(r, 4, cell(l.name_pezeshk));
        g->setItem(r, 5, cell(money(l.r_bed)));
    }
    g->setEnabled(true);
}

// Fills the debtor grid for the working date. loadDebtor uses the row number as an index into
// m_debtors, so vector and grid have to be reloaded together, as here.
void TF_Sandogh::Refresh_Bedehkaran_Sandogh() {
    m_debtors = debtors(m_db, m_state.Program_Tarikh);
    DBG_Morajeat->setRowCount(int(m_debtors.size()));
    for (int r = 0; r < int(m_debtors.size()); ++r) {
        const Debtor& d = m_debtors[size_t(r)];
        DBG_Morajeat->setItem(r, 0, cell(money(d.mandeh)));
        DBG_Morajeat->setItem(r, 1, cell(QString::number(d.code_bimar), d.code_bimar));
        DBG_Morajeat->setItem(r, 2, cell(d.name_bimar));
    }
}

// Loads the receipts of the working date for this user. The receipt number is stored under
// UserRole in column 0, where currentReceipt looks for it.
void TF_Sandogh::Refresh_Daryafti_Sandogh() {
    m_receipts = receipts(m_db, m_state.Program_Tarikh, m_set.codeDarman, m_state.Program_Code_User);
    auto* g = DBG_Morajeat_Sandogh;
    g->setRowCount(int(m_receipts.rows.size()));
    for (int r = 0; r < int(m_receipts.rows.size()); ++r) {
        const Receipt& x = m_receipts.rows[size_t(r)];
        g->setItem(r, 0, cell(QString::number(x.code_morajeh), x.code_morajeh));
        g->setItem(r, 1, cell(money(x.r_bes)));
        g->setItem(r, 2, cell(x.name_pay));
        g->setItem(r, 3, cell(QString::number(x.code_bimar)));
        g->setItem(r, 4, cell(x.name_bimar));
    }
    // Makes the top row current. Automatic printing after a payment relies on this, as it prints
    // the current row right after the reload.
    if (!m_receipts.rows.empty()) g->setCurrentCell(0, 0);
    DBE_s_r_bes->setText(money(m_receipts.total));
    showKeptReplies();
}

void TF_Sandogh::showKeptReplies() {
    // What the terminal took that no payment line records yet stays in sight until it is.
    const QString text = accounts::terminal::keptRepliesText(accounts::terminal::keptReplies(m_db, m_state));
    L_Pos_Kept->setText(text);
    L_Pos_Kept->setVisible(!text.isEmpty());
}

// Shared by the doctor and department grids, which therefore need the same columns: code, name,
// balance. The balance is stored a second time as a Money value, for the double click that copies
// it to the amount box.
void TF_Sandogh::fillBalances(QTableWidget* grid, const std::vector<accounts::GroupBalance>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto& b = rows[size_t(r)];
        grid->setItem(r, 0, cell(QString::number(b.code)));
        grid->setItem(r, 1, cell(b.name));
        grid->setItem(r, 2, cell(money(b.sums.mandeh()), QVariant::fromValue(b.sums.mandeh())));
    }
}

void TF_Sandogh::Mandeh_Pezeshkan_Bimar(qint64 code) {
    fillBalances(DBG_Q_SB_Pezeshk, balancesBy(m_db, code, accounts::BalanceGroup::Doctor));
}

void TF_Sandogh::Mandeh_Bakhshha_Bimar(qint64 code) {
    fillBalances(DBG_Q_SB_Bakhsh, balancesBy(m_db, code, accounts::BalanceGroup::Department));
}

// Proposes the loaded patient's whole balance as the amount, when the lists are shown, then moves
// to the department. The figure is provisional: a patient who owes 900 in all and 300 in
// department 4 gets 900 here, and 300 once the department box is left with 4 in it.
void TF_Sandogh::doctorChosen() {
    if (m_set.showList) E_r_bes->setText(accounts::mandehBimar(m_db, loadedPatient()).toPlainText());
    E_Code_Bakhsh->setFocus();
}

// With both patient and department filled in, the amount becomes that patient's balance in that
// department, replacing whatever stood there. A department of "0" counts as filled in. An
// unreadable code throws, and eventFilter shows the message.
void TF_Sandogh::leaveDepartment() {
    if (!E_Code_Bimar->text().trimmed().isEmpty() && !E_Code_Bakhsh->text().trimmed().isEmpty()) {
        const qint64 patient = boxInteger(E_Code_Bimar, QStringLiteral("بيمار"));
        const qint64 dept = boxInteger(E_Code_Bakhsh, QStringLiteral("بخش"));
        E_r_bes->setText(accounts::mandehBimarBakhsh(m_db, patient, dept).toPlainText());
        return;
    }
    // Reached when the patient or the department box is empty. A missing, zero or unreadable
    // department brings the cashier back to the box; with no patient and department 5, nothing
    // happens.
    qint64 dept = 0;
    try {
        dept = text::readCode(E_Code_Bakhsh->text(), QStringLiteral("بخش"), 0, {});
    } catch (const InputError&) {
    }
    if (dept == 0) {
        tell(msg::BadDepartment);
        E_Code_Bakhsh->setFocus();
    }
}

void TF_Sandogh::leaveAmount() {
    E_Hint->hide();
    // The amount read as the payment step reads it: whole, in Latin or Persian digits.
    const auto amount = readPaidAmount(E_r_bes->text(), E_r_bes->objectName());
    // Only a warning: the amount stays and the focus moves on. With a balance of 500,000, typing
    // 600,000 shows the message and 500,000 does not. The balance is looked up only when there is
    // an amount to compare.
    if (amount && *amount > patientBalance()) tell(msg::OverBalance);
}

// Fills the whole form from one payable line, including its doctor, department and amount, so the
// cashier goes straight to the amount box.
void TF_Sandogh::takeLine(int row) {
    // The row comes from currentRow() when Enter is pressed, and that is -1 when no row is
    // current.
    if (row < 0 || row >= int(m_payable.size())) return;
    // This reference points into m_payable, so nothing called below may reload the payable list
    // before the last use of it.
    const PayableLine& l = m_payable[size_t(row)];
    E_Code_Bimar->setText(QString::number(l.code_bimar));
    Mandeh_Pezeshkan_Bimar(l.code_bimar);
    Mandeh_Bakhshha_Bimar(l.code_bimar);
    E_Selected_Code_Pezeshk->setText(QString::number(l.code_pezeshk));
    E_Code_Bakhsh->setText(QString::number(l.code_bakhsh));
    E_r_bes->setText(l.r_bed.toPlainText());
    const auto p = loadPatient(m_db, l.code_bimar);
    DBE_code_bimar->setText(p ? QString::number(p->code) : QString());
    DBE_sh_bimeh->setText(p ? p->sh_bimeh : QString());
    DBE_mobil->setText(p ? p->mobil : QString());
    DBE_tel->setText(p ? p->tel : QString());
    DBE_name->setText(p ? p->name : QString());
    DBE_famil->setText(p ? p->famil : QString());
    E_r_bes->setFocus();
}

// Starts a payment from a debtor's row. A debtor is known only by patient, so the doctor still has
// to be chosen and the department comes from the settings.
void TF_Sandogh::loadDebtor(int row) {
    if (row < 0 || row >= int(m_debtors.size()) || m_debtors[size_t(row)].code_bimar <= 0) return;
    const qint64 code = m_debtors[size_t(row)].code_bimar;
    E_Code_Bimar->setText(QString::number(code));
    Show_Bimar_Sandogh(code);
    Mandeh_Pezeshkan_Bimar(code);
    Mandeh_Bakhshha_Bimar(code);
    // Emitting clicked runs the button's handler at once, as a press would: it offers the doctor
    // picker, then doctorChosen proposes the amount and moves the focus to the department. The
    // desk's own department is written after that, so leaving the box brings in the balance for
    // it.
    emit findChild<QPushButton*>("BB_Select_Pezeshk")->clicked();
    E_Code_Bakhsh->setText(QString::number(m_set.codeBakhshSandogh));
}

// Collects the form into a payment, or gives nothing when there is no loaded patient, no readable
// amount or an amount of zero. These are tested before the doctor and department are read, so a
// form still without an amount raises no complaint about those codes. After that, an unreadable
// code throws InputError.
std::optional<Payment> TF_Sandogh::typedPayment() const {
    Payment p;
    p.code_bimar = loadedPatient();
    const auto amount = readPaidAmount(E_r_bes->text(), E_r_bes->objectName());
    if (p.code_bimar <= 0 || !amount || amount->isZero()) return std::nullopt;
    p.amount = *amount;
    p.code_pezeshk = boxInteger(E_Selected_Code_Pezeshk, QStringLiteral("پزشك"));
    p.code_bakhsh = boxInteger(E_Code_Bakhsh, QStringLiteral("بخش"));
    // With nothing selected, currentData() is an invalid QVariant and the pay kind becomes 0.
    p.code_pay = DBLCB_Name_Pay->currentData().toLongLong();
    return p;
}

// Decides whether the terminal may be asked for money, with the same typedPayment and paymentCheck
// that recording uses, so the two steps apply one set of rules. It shows the reason for a refusal
// itself and lets InputError through to the caller.
bool TF_Sandogh::mayChargeCard() {
    if (loadedPatient() <= 0) {
        tell(msg::ChoosePatient);
        return false;
    }
    // No amount: the terminal's own message says it must be above zero.
    const std::optional<Payment> p = typedPayment();
    if (!p) return true;
    if (const QString no = paymentCheck(m_db, m_state, *p, DBCB_Enable_Pish_Pardakht->isChecked()); !no.isEmpty()) {
        tell(no);
        return false;
    }
    return true;
}

// Records the typed payment in a fixed order: check, confirm, record, reload, print, credit
// discount. Nothing is written before the cashier agrees, and an incomplete form ends it without a
// message.
void TF_Sandogh::Sabt_Daryaft_Sandogh() {
    const std::optional<Payment> typed = typedPayment();
    if (!typed) return;
    const Payment& p = *typed;
    // Copied into m_set so that recordPayment works under the same prepayment rule as the check on
    // the next line.
    m_set.prepayment = DBCB_Enable_Pish_Pardakht->isChecked();
    if (const QString no = paymentCheck(m_db, m_state, p, m_set.prepayment); !no.isEmpty()) {
        tell(no);
        return;
    }
    if (!ask(msg::confirm(p.amount.toDisplayText(), p.code_bimar))) {
        E_r_bes->setFocus();
        return;
    }
    const PaymentResult r = recordPayment(m_db, m_state, m_set, p);
    // A receipt number of 0 means nothing was recorded. The lists are then left as they are, and a
    // message appears only if a reason came back.
    if (r.code_morajeh == 0) {
        if (!r.refusal.isEmpty()) tell(r.refusal);
        return;
    }
    // Has to come before printing: the reload puts the new receipt in the list and makes the top
    // row current, and the print takes the current row. It therefore counts on receipts()
    // returning the newest payment first.
    Refresh_Daryafti_Sandogh();
    DBG_Morajeat_Sandogh->setFocus();
    if (CB_Auto_Print->isChecked()) Print_Ghabz_Sandogh();
    // The debtor list, the patient's total and both balance lists were computed before this
    // payment, so each is read again.
    Refresh_Bedehkaran_Sandogh();
    Show_Bimar_Sandogh(p.code_bimar);
    Mandeh_Pezeshkan_Bimar(p.code_bimar);
    Mandeh_Bakhshha_Bimar(p.code_bimar);
    // The credit discount that a payment earns, booked by admission.
    const DeskSettings now = loadSettings(m_db);
    // The settings are read afresh, so a change made while the window is open counts for this
    // payment. By now the payment is recorded and stands even when the discount is refused below.
    if (!now.autoCredit) return;
    if (!m_state.right("show_paziresh")) {
        tell(msg::NoRightShort);
        return;
    }
    creditDiscount(p.code_bimar);
}

// Returns the number stored in the current row of the receipt list, or 0 when no row is current.
// Printing treats 0 as nothing to do.
qint64 TF_Sandogh::currentReceipt() const {
    const int r = DBG_Morajeat_Sandogh->currentRow();
    const QTableWidgetItem* it = r >= 0 ? DBG_Morajeat_Sandogh->item(r, 0) : nullptr;
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void TF_Sandogh::Del_Daryaft_Sandogh() {
    const qint64 code = currentReceipt();
    // Money received is not taken off the books on a stray click: the cashier confirms.
    if (!m_state.right("ab_del_sandogh")) tell(msg::NoDeleteRight);
    else if (code > 0 && !ask(msg::confirmDelete(code))) return;
    if (deletePayment(m_db, m_state, m_set, code) == 0) {
        tell(msg::NoRightShort);
        return;
    }
    // A deleted payment changes what is payable, who is in debt and the day's total, so all three
    // lists are reloaded.
    Refresh_Morajeat_Pardakht_Nashode();
    Refresh_Bedehkaran_Sandogh();
    Refresh_Daryafti_Sandogh();
    // The loaded patient's balances change with the deleted payment.
    if (const qint64 patient = loadedPatient(); patient > 0) {
        Show_Bimar_Sandogh(patient);
        Mandeh_Pezeshkan_Bimar(patient);
        Mandeh_Bakhshha_Bimar(patient);
    }
    tell(msg::Deleted);
    DBGrid_DS_All_Morajeat->setFocus();
}

// Serves both the automatic print and the reprint. It checks no right itself, so a cashier without
// the reprint right still gets the receipt of a payment as it is recorded.
void TF_Sandogh::Print_Ghabz_Sandogh() {
    const qint64 code = currentReceipt();
    if (code > 0) printReceipt(m_db, m_state, code, receiptPdf);
}

// The entry for the menu and Alt+P. The right is tested here and not in the shared print step,
// which automatic printing also uses.
void TF_Sandogh::reprintReceipt() {
    if (!m_state.right("ab_print_tekrari_ghabz")) {
        tell(msg::NoReprintRight);
        return;
    }
    Print_Ghabz_Sandogh();
}

// Handles keys and focus for the widgets registered in build(). Returning true keeps an event from
// its widget, which is done for handled Enter keys; focus changes and other keys go on to the
// widget after the desk's own step. The pay-kind box comes first because its right applies to all
// keys, not only Enter.
bool TF_Sandogh::eventFilter(QObject* o, QEvent* e) {
    try {
        if (o == DBLCB_Name_Pay && e->type() == QEvent::KeyPress) {
            // Every key in the pay-kind box is refused without the right to take payments.
            if (!m_state.right("AB_Insert_Darman")) {
                tell(msg::NoRight);
                return true;
            }
            if (isEnter(e)) {
                Sabt_Daryaft_Sandogh();
                return true;
            }
            // Other keys reach the combo box, so the pay kind can still be chosen from the
            // keyboard.
            return false;
        }
        if (isEnter(e)) {
            if (o == E_Code_Bimar) {
                const qint64 code = boxInteger(E_Code_Bimar, QStringLiteral("بيمار"));
                if (code > 0) {
                    Show_Bimar_Sandogh(code);
                    // The cashier loads a patient to see what is owed where: the lists by
                    // doctor and department follow the patient at once.
                    Mandeh_Pezeshkan_Bimar(code);
                    Mandeh_Bakhshha_Bimar(code);
                    emit findChild<QPushButton*>("BB_Select_Pezeshk")->clicked();
                }
            } else if (o == E_Selected_Code_Pezeshk) {
                // Called only for its exception: an unreadable doctor code jumps to the catch
                // below, and doctorChosen does not run.
                boxInteger(E_Selected_Code_Pezeshk, QStringLiteral("پزشك"));
                doctorChosen();
            } else if (o == E_Code_Bakhsh || o == DBE_S_Mandeh) {
                // Moving the focus from the department box makes it lose focus, which comes back
                // through this filter and runs leaveDepartment. The amount is thus already filled
                // in when the cashier arrives there.
                E_r_bes->setFocus();
            } else if (o == E_r_bes) {
                const auto amount = readPaidAmount(E_r_bes->text(), E_r_bes->objectName());
                if (loadedPatient() > 0 && amount && !amount->isZero()) {
                    // Selects the pay kind with code 1 over any earlier choice; if the table has
                    // no such code, the selection is cleared. Without a loaded patient or a
                    // non-zero amount the key is swallowed and the focus stays.
                    DBLCB_Name_Pay->setCurrentIndex(DBLCB_Name_Pay->findData(1));
                    BB_Send_Pos->setFocus();
                }
            } else if (o == DBGrid_DS_All_Morajeat) {
                takeLine(DBGrid_DS_All_Morajeat->currentRow());
            } else if (o == DBG_Morajeat) {
                loadDebtor(DBG_Morajeat->currentRow());
            } else {
                return QWidget::eventFilter(o, e);
            }
            return true;
        }
        if (e->type() == QEvent::FocusOut) {
            if (o == E_Code_Bakhsh) leaveDepartment();
            else if (o == E_r_bes) leaveAmount();
            else if (o == E_Timer_Auo_Refresh) {
                // 0 or no number stops the reloads.
                const qint64 seconds = refreshSeconds();
                // Starting a running timer restarts it, so the new interval counts from now.
                if (seconds > 0) Timer_Refresh_Morajeat->start(int(seconds * 1000));
                else Timer_Refresh_Morajeat->stop();
            }
        }
        // On key release the box already holds the new text, while on key press it would still
        // show the amount before that key.
        if (o == E_r_bes && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyRelease)) {
            E_Hint->setText(amountHint(E_r_bes->text()));
            // The point lies 20 pixels left of and 26 above the box's top left corner, converted
            // to window coordinates because the hint is a child of the window and in no layout.
            const QPoint at = E_r_bes->mapTo(this, QPoint(-20, -26));
            E_Hint->move(at);
            // The label must be resized after its text is set, and raised because it overlaps
            // neighbouring widgets.
            E_Hint->adjustSize();
            E_Hint->show();
            E_Hint->raise();
        }
    } catch (const InputError& err) {
        // Unreadable input from any step above ends here: the cashier sees the message, the rest
        // of that step is skipped and the event is not passed on.
        tell(err.message());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::reception::cashdesk
