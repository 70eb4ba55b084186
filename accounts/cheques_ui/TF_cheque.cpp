/*
 * Sets up the cheque register's window on top of RegisterWindow. chequeLayout describes the entry
 * form and the list as data, and the constructor then adds what is special to cheques: the party's
 * name, the payee picker, the print buttons and the search boxes. The lists go through showList,
 * which is given a query to run instead of finished rows. The payee picker at the end is a
 * separate modal dialog that writes its changes to the database at once and returns a name.
 */
#include "accounts/cheques_ui/TF_cheque.h"
#include "core/text/TypedNumber.h"
#include "accounts/ledger_ui/FormParts.h"
#include "accounts/cheques/ChequeRegister.h"
#include "core/display/ListGrid.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::accounts {

namespace {

// A lookup gives the table, its code column and its name column. Banks, kinds and statuses serve
// both the entry form and the list; the parties serve the list alone, because the form takes the
// party as a typed number.
const RegisterLookup kBanks{"bank", "code_bank", "name_bank"};
const RegisterLookup kKinds{"noa_cheque", "code_noa", "name_noa"};
const RegisterLookup kStatuses{"vazeiat_cheque", "code_vazeiat", "name_vazeiat"};
const RegisterLookup kParties{"moshtari", "code_moshtari", "name_moshtari"};

// An entry in fields ties a column to its box, caption and kind of input. The column names have to
// be those listed in the register's kind().
RegisterLayout chequeLayout() {
    using F = RegisterField;
    RegisterLayout l;
    // Holds a pointer, which stays valid because kind() returns a static object.
    l.kind = &accounts::cheques::kind();
    l.objectName = "TF_cheque";
    l.caption = QString::fromUtf8("دفتر چك");
    l.countCaption = QString::fromUtf8("  دفتر چك تعداد موارد :  ");
    l.detailTitle = QString::fromUtf8("جزئيات");
    l.searchTitle = QString::fromUtf8("جستجو");
    l.fields = {
        {"tarikh", "DBE_tarikh", QString::fromUtf8("تاريخ :"), F::Date},
        {"mablagh", "DBE_mablagh", QString::fromUtf8("مبلغ :"), F::Amount},
        {"sarresid", "DBE_sarresid", QString::fromUtf8("سررسيد :"), F::Date},
        {"code_bank", "DBL_bank", QString::fromUtf8("بانك :"), F::Choice, kBanks},
        {"shobeh", "DBE_shobeh", QString::fromUtf8("شعبه :"), F::Text},
        {"shomareh", "DBE_shomareh", QString::fromUtf8("شماره حساب :"), F::Digits},
        {"shomareh_sanad", "DBE_shomareh_sanad", QString::fromUtf8("شماره سند :"), F::Digits},
        {"vajh", "DBE_vajh", QString::fromUtf8("در وجه :"), F::Text},
        {"sharh", "DBE_sharh", QString::fromUtf8("شرح :"), F::Text},
        {"code_noa", "DBL_noa", QString::fromUtf8("نوع :"), F::Choice, kKinds},
        {"code_moshtary", "DBE_code_moshtary", QString::fromUtf8("كد طرف حساب :"), F::Number},
        {"code_vazeiat", "DBL_vazeiat", QString::fromUtf8("وضعيت :"), F::Choice, kStatuses},
    };
    // These settings refer to boxes by their column name, not by object name such as DBE_tarikh.
    l.firstBox = "tarikh";
    l.visitBox = "sarresid";
    l.saveOnEnter = {"code_vazeiat"};
    l.enterSaveQuestion = QString::fromUtf8(" آيا مشخصات چك ذخيره شود؟ ");
    // code_moshtary appears twice on purpose, once through the lookup as the party's name and once
    // as the bare code. code_morajeh is listed although the form has no box for it.
    l.columns = {
        {"id", QString::fromUtf8("شماره")},
        {"tarikh", QString::fromUtf8("تاريخ")},
        {"mablagh", QString::fromUtf8("مبلغ"), {}, true},
        {"sarresid", QString::fromUtf8("سررسيد")},
        {"code_bank", QString::fromUtf8("بانك"), kBanks},
        {"shobeh", QString::fromUtf8("شعبه")},
        {"shomareh_sanad", QString::fromUtf8("شماره سند")},
        {"shomareh", QString::fromUtf8("شماره حساب")},
        {"sharh", QString::fromUtf8("شرح")},
        {"code_moshtary", QString::fromUtf8("طرف حساب"), kParties},
        {"vajh", QString::fromUtf8("در وجه")},
        {"code_noa", QString::fromUtf8("نوع"), kKinds},
        {"code_vazeiat", QString::fromUtf8("وضعيت"), kStatuses},
        {"code_moshtary", QString::fromUtf8("كد طرف حساب")},
        {"code_morajeh", QString::fromUtf8("كد پذيرش")},
    };
    l.listTemplate = "accounts/list_cheque.html";
    l.printListCaption = QString::fromUtf8("چاپ ليست چكها");
    return l;
}

}  // namespace

// The base class is constructed from the layout first, so box() can already return the entry boxes
// by column name in this body.
TF_cheque::TF_cheque(AppState& state, QWidget* parent) : RegisterWindow(state, chequeLayout(), parent) {
    // Held as a replaceable function, so the button's handler does not depend on the modal dialog
    // itself.
    pickPayee = pickPayeeName;

    // The party's name beside its code; the parties register keeps the names.
    L_Name_Moshtari = new QLabel;
    L_Name_Moshtari->setObjectName("L_Name_Moshtari");
    // textChanged also fires when code sets the text, so the name follows the row being shown and
    // not just typing. Text that is no number counts as 0, for which partyName returns an empty
    // name without a query.
    auto* code = static_cast<QLineEdit*>(box("code_moshtary"));
    connect(code, &QLineEdit::textChanged, this, [this](const QString& t) {
        L_Name_Moshtari->setText(accounts::cheques::partyName(*m_state.db, clinic::text::wholeNumber(t).value_or(0)));
    });
    detailButtons()->addWidget(L_Name_Moshtari);

    BB_Select_DarVajhe = new QPushButton(QString::fromUtf8("در وجه :"));
    BB_Select_DarVajhe->setObjectName("BB_Select_DarVajhe");
    BB_Select_DarVajhe->setAutoDefault(false);
    detailButtons()->addWidget(BB_Select_DarVajhe);
    // Enter walks from the voucher number to the payee button and on to the payee box, so
    // the payee can be picked from the list or typed without leaving the keyboard.
    setTabOrder(box("shomareh_sanad"), BB_Select_DarVajhe);
    // Qt expects a tab chain to be set pair by pair in sequence, so this pair has to follow the
    // one that ends at the button.
    setTabOrder(BB_Select_DarVajhe, box("vajh"));
    // Lets eventFilter turn Enter on the button into a step to the payee box; a click or the space
    // bar opens the picker.
    BB_Select_DarVajhe->installEventFilter(this);
    connect(BB_Select_DarVajhe, &QPushButton::clicked, this, [this] {
        const QString name = pickPayee(m_state, this);
        // The picked name is written just while a row is being edited, though focus moves to the
        // payee box either way. When the picker returns an empty name, the box is emptied.
        if (pending()) static_cast<QLineEdit*>(box("vajh"))->setText(name);
        focusBox("vajh");
    });
    auto* SpeedButton1 = new QPushButton(QString::fromUtf8("چاپ روي چك"));
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setAutoDefault(false);
    detailButtons()->addWidget(SpeedButton1);
    // No leaf layout is defined: the user is only asked to put the leaf in.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        tell(QString::fromUtf8(". لطفا\"") + QString::fromUtf8(" برگه چك را داخل پرينتر قرار دهيد "));
    });
    // The printed list is at hand on the cheque page too.
    auto* SpeedButton2 = new QPushButton(QString::fromUtf8("چاپ ليست چكها"));
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setAutoDefault(false);
    detailButtons()->addWidget(SpeedButton2);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { printList(); });

    auto* form = new QFormLayout;
    E_search_id = new QLineEdit;
    E_search_id->setObjectName("E_search_id");
    // Enter in this box starts the number search through eventFilter.
    E_search_id->installEventFilter(this);
    auto* SB_show_All = new QPushButton(QString::fromUtf8("نمايش همه چكها"));
    SB_show_All->setObjectName("SB_show_All");
    SB_show_All->setAutoDefault(false);
    connect(SB_show_All, &QPushButton::clicked, this, [this] { showAll(); });
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(E_search_id);
    idRow->addWidget(SB_show_All);
    form->addRow(QString::fromUtf8("( شماره پشت چك ) :"), idRow);
    // Takes the members by reference to pointer, so the boxes it creates are stored in them for
    // searchClause to read later.
    auto pair = [&](const QString& caption, QLineEdit*& from, const char* fromName, QLineEdit*& to, const char* toName) {
        from = dateBox(fromName);
        to = dateBox(toName);
        auto* row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QString::fromUtf8("تا")));
        row->addWidget(to);
        form->addRow(caption, row);
    };
    pair(QString::fromUtf8("تاريخ از :"), E_Az_Tarikh, "E_Az_Tarikh", E_Ta_Tarikh, "E_Ta_Tarikh");
    pair(QString::fromUtf8("سررسيد از :"), E_Az_Sarresid, "E_Az_Sarresid", E_Ta_Sarresid, "E_Ta_Sarresid");
    auto text = [&](const QString& caption, QLineEdit*& e, const char* name) {
        e = new QLineEdit;
        e->setObjectName(name);
        form->addRow(caption, e);
    };
    text(QString::fromUtf8("شماره :"), E_Shomareh, "E_Shomareh");
    CB_Vazeiat = choiceBox("CB_Vazeiat", kStatuses);
    form->addRow(QString::fromUtf8("وضعيت :"), CB_Vazeiat);
    CB_Noa = choiceBox("CB_Noa", kKinds);
    form->addRow(QString::fromUtf8("نوع :"), CB_Noa);
    text(QString::fromUtf8("شرح :"), E_Sharh, "E_Sharh");
    text(QString::fromUtf8("شماره سند :"), E_Shomareh_Sanad, "E_Shomareh_Sanad");
    text(QString::fromUtf8("در وجه :"), E_Vajh, "E_Vajh");
    searchLayout()->addLayout(form);

    // Left to the end, when the party label and the search boxes exist: showing a row may change
    // the party code, and its handler writes to that label.
    showList([this] { return accounts::registers::openingList(*m_state.db, m_state, accounts::cheques::kind()); }, true);
}

// Uses the visit's own cheque if it has one, and leaves the saving to the user.
void TF_cheque::prepareVisit(qint64 codeMorajeh, const Money& amount) {
    prepareForVisit(accounts::cheques::chequeForVisit(*m_state.db, m_state, codeMorajeh, amount), false);
}

// Digits are converted to Latin first, so a number typed with Persian digits is found as well. An
// empty box does nothing.
void TF_cheque::searchNumber() {
    const QString t = toLatinDigits(E_search_id->text().trimmed());
    if (t.isEmpty()) return;
    bool ok = false;
    const qint64 id = clinic::text::wholeNumber(t, &ok);
    // The lookup is skipped for text that is not a number. Checking for the cheque before showList
    // keeps the present list on screen when the number is unknown.
    if (!ok || accounts::registers::byId(*m_state.db, accounts::cheques::kind(), id).empty()) {
        tell(QString::fromUtf8("  با اين شماره چكي وجود ندارد  "));
        return;
    }
    // The number is captured by value because the query may run after this method has returned.
    showList([this, id] { return accounts::registers::byId(*m_state.db, accounts::cheques::kind(), id); }, true);
}

// Every cheque, as the number search shows any one of them: no right is asked, only the
// advanced search is a report.
void TF_cheque::showAll() {
    guarded([this] {
        showList([this] { return accounts::registers::everyRow(*m_state.db, accounts::cheques::kind()); }, true);
    });
}

// Gathers the search boxes into a ChequeSearch and leaves the building of conditions to the
// register. An unselected status or kind goes in as 0, which stands for any.
accounts::registers::Clause TF_cheque::searchClause() {
    accounts::cheques::ChequeSearch s;
    s.tarikhFrom = accounts::ui::dayIn(E_Az_Tarikh);
    s.tarikhTo = accounts::ui::dayIn(E_Ta_Tarikh);
    s.sarresidFrom = E_Az_Sarresid->text();
    s.sarresidTo = E_Ta_Sarresid->text();
    s.id = E_Shomareh->text();
    s.codeVazeiat = chosen(CB_Vazeiat);
    s.codeNoa = chosen(CB_Noa);
    s.sharh = E_Sharh->text();
    // Converted to Latin digits so that the voucher number matches whichever digits the user
    // types.
    s.shomarehSanad = toLatinDigits(E_Shomareh_Sanad->text());
    s.vajh = E_Vajh->text();
    return accounts::cheques::searchClause(s);
}

// Handles Enter on the payee button and in the number box, and returns true so that neither the
// widget nor the dialog acts on the key again. Other events go on to the base class, whose own
// filter would stop working without that call.
bool TF_cheque::eventFilter(QObject* o, QEvent* e) {
    if (o == BB_Select_DarVajhe && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusBox("vajh");
            return true;
        }
    }
    if (o == E_search_id && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchNumber();
            return true;
        }
    }
    return RegisterWindow::eventFilter(o, e);
}

// Shows the payee names in a modal dialog and returns the name in the current row. Additions,
// renames and deletions are stored as they happen, so closing with Escape does not undo them.
QString pickPayeeName(AppState& state, QWidget* parent) {
    Database& db = *state.db;
    QDialog d(parent);
    d.setObjectName("TF_DarVajhCheque");
    d.setWindowTitle(QString::fromUtf8("در وجه"));
    d.setLayoutDirection(Qt::RightToLeft);
    auto* grid = clinic::ui::listGrid("DBGrid1", {QString::fromUtf8("كد"), QString::fromUtf8("نام")}, true, &d);
    // Editing starts from the keyboard alone. A double-click is left out because it closes the
    // picker.
    grid->setEditTriggers(QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Refills the grid from the database. Signals are blocked meanwhile, since filling a cell
    // emits itemChanged and would send a needless rename for the row. The query comes before the
    // block, so a failing query leaves the signals working.
    auto load = [&db, grid] {
        const Rows rows = accounts::cheques::payees(db);
        grid->blockSignals(true);
        grid->setRowCount(int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i) {
            auto* code = new QTableWidgetItem(rows[i].text("code_darvajh"));
            // The code cell is locked because rename and delete read the payee's key from it.
            code->setFlags(code->flags() & ~Qt::ItemIsEditable);
            grid->setItem(i, 0, code);
            grid->setItem(i, 1, new QTableWidgetItem(rows[i].text("name_darvajh")));
        }
        grid->blockSignals(false);
    };
    load();
    // A changed name is stored as soon as its cell is left.
    QObject::connect(grid, &QTableWidget::itemChanged, &d, [&db, grid](QTableWidgetItem* item) {
        // Limits the update to the name column; the code is then taken from the same row.
        if (item->column() != 1) return;
        if (auto* code = grid->item(item->row(), 0)) accounts::cheques::renamePayee(db, clinic::text::wholeNumber(code->text()).value_or(0), item->text());
    });
    auto* add = new QPushButton("+");
    add->setObjectName("DBNavigator_Add");
    auto* del = new QPushButton("-");
    del->setObjectName("DBNavigator_Delete");
    // Stores a blank payee, reloads and opens the last row for typing. This relies on payees()
    // sorting by code and on the new code being the highest.
    QObject::connect(add, &QPushButton::clicked, &d, [&db, grid, load] {
        accounts::cheques::addPayee(db, QString());
        load();
        grid->setCurrentCell(grid->rowCount() - 1, 1);
        grid->editItem(grid->item(grid->rowCount() - 1, 1));
    });
    // Deletes the current payee without asking, then reloads. With no current row there is nothing
    // to delete.
    QObject::connect(del, &QPushButton::clicked, &d, [&db, grid, load] {
        const int r = grid->currentRow();
        if (r < 0) return;
        accounts::cheques::deletePayee(db, clinic::text::wholeNumber(grid->item(r, 0)->text()).value_or(0));
        load();
    });
    // With auto-default on, Enter in the dialog could press "+" and store a blank payee.
    add->setAutoDefault(false);
    del->setAutoDefault(false);
    // Enter or a double-click on a row closes the picker with that row (Escape too).
    QObject::connect(grid, &QTableWidget::activated, &d, [&d] { d.accept(); });
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, &d, [&d] { d.accept(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(&d);
    lay->addLayout(buttons);
    lay->addWidget(grid);
    d.resize(420, 360);
    // The result is ignored, because every way of closing yields the current row.
    d.exec();
    // Read while the dialog still exists, as the grid is destroyed with it on return. An empty
    // grid has current row -1 and gives an empty name.
    const int r = grid->currentRow();
    const QString name = r >= 0 && grid->item(r, 1) ? grid->item(r, 1)->text() : QString();
    return name;
}

}  // namespace clinic::accounts
