/*
 * Sets up the bank deposit window on top of RegisterWindow. depositLayout describes the edit
 * fields, the list columns and the saving rules, and the base constructor receives it before
 * anything here is built. The constructor then adds the search boxes and asks for the opening
 * list. Later searchClause turns the boxes into conditions, and prepareVisit hands over a row for
 * a visit paid at admission.
 */
#include "accounts/deposits_ui/TF_Variz_Be_Hesab_Banki.h"
#include "accounts/ledger_ui/FormParts.h"
#include <QPushButton>
#include "accounts/deposits/DepositRegister.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace clinic::accounts {

namespace {

// Table, key column and name column of a lookup. The same three constants serve the edit fields,
// the list columns and the search boxes, so a change here reaches each place that uses them.
const RegisterLookup kBanks{"bank", "code_bank", "name_bank"};
const RegisterLookup kUsers{"users", "code_user", "name_user"};
const RegisterLookup kShifts{"shiftha", "code_shift", "name_shift"};

RegisterLayout depositLayout() {
    using F = RegisterField;
    RegisterLayout l;
    // The address of a static object, so it stays good after this function returns.
    l.kind = &accounts::deposits::kind();
    l.objectName = "TF_Variz_Be_Hesab_Banki";
    l.caption = QString::fromUtf8("واريز به حساب بانكي");
    l.detailTitle = QString::fromUtf8(" [ جزئيات ] ");
    l.searchTitle = QString::fromUtf8(" [ جستجو ]");
    // The first member of each entry is a column and has to be one that kind() names; the second
    // is the box's object name. Who created or edited a deposit, and when, is not offered for
    // editing and appears only in the list below.
    l.fields = {
        {"code_bank", "DBL_bank", QString::fromUtf8("بانك :"), F::Choice, kBanks},
        {"shomareh_kart", "DBE_shomareh_kart", QString::fromUtf8("شماره كارت :"), F::Digits, {}, 20},
        {"sharh", "DBE_sharh", QString::fromUtf8("شرح :"), F::Text},
        {"mablagh", "DBE_mablagh", QString::fromUtf8("مبلغ :"), F::Amount},
        {"shomareh_hesab", "DBE_shomareh_hesab", QString::fromUtf8("شماره حساب :"), F::Digits, {}, 20},
        {"tarikh", "DBE_tarikh", QString::fromUtf8("تاريخ :"), F::Date},
        {"code_shift", "DBL_shift", QString::fromUtf8("شيفت :"), F::Choice, kShifts},
    };
    // These settings refer to fields by column, not by object name: "code_bank", not "DBL_bank".
    l.firstBox = "code_bank";
    l.visitBox = "code_bank";
    l.saveOnEnter = {"mablagh", "code_shift"};
    l.saveQuestion = QString::fromUtf8("  آيا مورد ذخيره شود ؟ ");
    // code_bank is listed twice on purpose: first as the bare code, then through kBanks as the
    // bank's name. The two user columns go through kUsers in the same way.
    l.columns = {
        {"id", QString::fromUtf8("شماره")},
        {"code_bank", QString::fromUtf8("كد بانك")},
        {"code_bank", QString::fromUtf8("بانك"), kBanks},
        {"shomareh_kart", QString::fromUtf8("شماره كارت")},
        {"sharh", QString::fromUtf8("شرح")},
        {"mablagh", QString::fromUtf8("مبلغ"), {}, true},
        {"shomareh_hesab", QString::fromUtf8("شماره حساب")},
        {"tarikh", QString::fromUtf8("تاريخ")},
        {"insert_time", QString::fromUtf8("زمان ايجاد")},
        {"code_user_insert", QString::fromUtf8("كاربر ايجاد"), kUsers},
        {"edit_time", QString::fromUtf8("زمان ويرايش")},
        {"code_user_edit", QString::fromUtf8("كاربر ويرايش"), kUsers},
        {"code_morajeh", QString::fromUtf8("كد پذيرش")},
    };
    l.listTemplate = "accounts/list_variz_be_hesab_banki.html";
    return l;
}

}  // namespace

TF_Variz_Be_Hesab_Banki::TF_Variz_Be_Hesab_Banki(AppState& state, QWidget* parent)
    : RegisterWindow(state, depositLayout(), parent) {
    // The panel is the cheque register's: its print-on-leaf button is here too, with no leaf
    // to print on a deposit, so it is off and says so.
    auto* SpeedButton1 = new QPushButton(QString::fromUtf8("چاپ روي چك"));
    SpeedButton1->setObjectName("SpeedButton1");
    // In a Qt dialog an auto-default button can take the Enter key, which this window uses for
    // saving from a field.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setEnabled(false);
    SpeedButton1->setToolTip(QString::fromUtf8("واريز برگه چك ندارد"));
    detailButtons()->addWidget(SpeedButton1);
    auto* form = new QFormLayout;
    E_Az_Tarikh = dateBox("E_Az_Tarikh");
    E_Ta_Tarikh = dateBox("E_Ta_Tarikh");
    auto* dates = new QHBoxLayout;
    dates->addWidget(E_Az_Tarikh);
    dates->addWidget(new QLabel(QString::fromUtf8("تا")));
    dates->addWidget(E_Ta_Tarikh);
    form->addRow(QString::fromUtf8("تاريخ از :"), dates);
    // `e` is a reference to the member pointer, so the new box is stored in the window itself and
    // searchClause can read it later. Passing the pointer by value would leave the member unset.
    auto text = [&](const QString& caption, QLineEdit*& e, const char* name) {
        e = new QLineEdit;
        e->setObjectName(name);
        form->addRow(caption, e);
    };
    text(QString::fromUtf8("شماره كارت :"), E_Shomareh_Kart, "E_Shomareh_Kart");
    text(QString::fromUtf8("شماره حساب :"), E_Shomareh_Hesab, "E_Shomareh_Hesab");
    text(QString::fromUtf8("شرح :"), E_Sharh, "E_Sharh");
    // Each choice box uses the lookup of the matching field or column, so chosen() returns a code
    // that can be compared with the stored one.
    CB_Bank = choiceBox("CB_Bank", kBanks);
    form->addRow(QString::fromUtf8("بانك :"), CB_Bank);
    CB_User = choiceBox("CB_User", kUsers);
    form->addRow(QString::fromUtf8("كاربر :"), CB_User);
    CB_Shift = choiceBox("CB_Shift", kShifts);
    form->addRow(QString::fromUtf8("شيفت :"), CB_Shift);
    searchLayout()->addLayout(form);

    // Comes last, once all the search boxes exist. The list is given as a function rather than as
    // rows, so each run reads the database and the state as they are then.
    showList([this] { return accounts::registers::openingList(*m_state.db, m_state, accounts::deposits::kind()); }, false);
}

// Both database reads are arguments and finish before prepareForVisit starts, so an exception from
// either leaves the window as it was.
void TF_Variz_Be_Hesab_Banki::prepareVisit(qint64 codeMorajeh, const Money& amount) {
    prepareForVisit(accounts::deposits::depositForVisit(*m_state.db, m_state, codeMorajeh, amount),
                    accounts::deposits::storingObliged(*m_state.db));
}

// Overrides the base window's hook and reads the boxes anew on each call; nothing is remembered
// between searches except what the boxes hold.
accounts::registers::Clause TF_Variz_Be_Hesab_Banki::searchClause() {
    accounts::deposits::DepositSearch s;
    s.tarikhFrom = accounts::ui::dayIn(E_Az_Tarikh);
    s.tarikhTo = accounts::ui::dayIn(E_Ta_Tarikh);
    // Card and account numbers are brought to Latin digits first, so ۱۲۳ typed on a Persian
    // keyboard is searched for as 123. The note is searched as typed.
    s.shomarehKart = toLatinDigits(E_Shomareh_Kart->text());
    s.shomarehHesab = toLatinDigits(E_Shomareh_Hesab->text());
    s.sharh = E_Sharh->text();
    s.codeBank = chosen(CB_Bank);
    s.codeUser = chosen(CB_User);
    s.codeShift = chosen(CB_Shift);
    // The namespace has to be spelled out: a plain searchClause would find this member, which
    // takes no argument.
    return accounts::deposits::searchClause(s);
}

}  // namespace clinic::accounts
