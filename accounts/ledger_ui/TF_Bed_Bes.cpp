/*
 * Runs a dialog for one side of the ledger, debit or credit, fixed at construction. Rows from the
 * database sit in m_rows, the grid mirrors them index for index, and the boxes show the grid's
 * current row. While m_pending holds a row, the boxes belong to it instead, and moving through the
 * grid leaves them alone. Add, edit or a hand-over fills m_pending; save, cancel or a refusal over
 * a changed row empties it. Buttons, shortcuts and Enter run commands inside guarded, which turns
 * refusals into messages.
 */
#include "accounts/ledger_ui/TF_Bed_Bes.h"
#include "core/db/CodeNames.h"
#include "core/errors/ShowRefusals.h"
#include "accounts/headings/Headings.h"
#include "accounts/headings_ui/HeadingsWindow.h"
#include "accounts/ledger/LedgerVoucher.h"
#include "core/date/DateText.h"
#include "core/db/Stamp.h"
#include "accounts/ledger_ui/FormParts.h"
#include "core/display/ListGrid.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::accounts {

using accounts::ledger::Side;
using accounts::ui::dayIn;

namespace {
struct GridColumn {
    const char* field;
    const char* title;
    bool money;
};
// The order here is the order on screen. The constructor takes both titles and sort fields from
// this table and showRows picks a cell's column by the same index, so a column is added or moved
// here alone.
const GridColumn kColumns[] = {
    {"tarikh", "تاريخ", false},
    {"shomare_sanad", "شماره سند", false},
    {"name_hesab", "نام حساب", false},
    {"sharh", "شرح", false},
    {"name_pay", "نوع پرداخت", false},
    {"name_babat", "بابت", false},
    {"name_babat_item", "زير گروه", false},
    {"bed", "بدهكار", true},
    {"bes", "بستانكار", true},
    {"name_user_insert", "كاربر ثبت كننده", false},
    {"insert_time", "زمان ثبت", false},
    {"code_user_edit", "كد كاربر ويرايش", false},
    {"edit_time", "زمان ويرايش", false},
    {"adam_namayesh_dar_tafkik_be_hesab", "عدم نمايش در گزارش به تفكيك حساب", false},
};

// The entry windows' money format groups by threes and shows 0 as an empty box.
QString amountText(const Money& m) { return m.isZero() ? QString() : m.toDisplayText(); }

// The first case that fits decides the text: amounts, the flag as a star, times by their suffix,
// then numbers that are left out when 0. A shomare_sanad of 0 gives an empty cell, 125 gives 125.
QString cellText(const Row& r, const GridColumn& c) {
    const QString f = QString::fromLatin1(c.field);
    if (c.money) return amountText(Money::fromVariant(r.value(f)));
    if (f == "adam_namayesh_dar_tafkik_be_hesab") return r.flag(f) ? QStringLiteral("*") : QString();
    if (f.endsWith("_time")) {
        return date::dateTimeText(dateTimeOf(r.value(f)));
    }
    if (f == "shomare_sanad" || f == "code_user_edit") return r.integer(f) ? r.text(f) : QString();
    return r.text(f);
}

}  // namespace

// The side is read from the state once, so a later change there does not turn an open window.
// Boxes and grid are built before the first showRows, because that call fills the grid and then
// the boxes.
TF_Bed_Bes::TF_Bed_Bes(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_side(accounts::ledger::sideOf(state)) {
    setObjectName("TF_Bed_Bes");
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    pickParty = [this] { accounts::ui::openPicker(m_state, this, QStringLiteral("TF_Moshtari_Kholase")); };
    pickHeading = [this] {
        TF_Babat_item picker(m_state, this);
        picker.exec();
    };

    auto* lay = new QVBoxLayout(this);
    L_Caption = new QLabel(this);
    L_Caption->setObjectName("L_Caption");
    lay->addWidget(L_Caption);

    // Speed buttons, with the same commands in the pop-up menu and on F5 to F9.
    auto* buttons = new QHBoxLayout;
    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    // Makes a button and a menu action for one command, both running the same member inside
    // guarded. The member pointer is captured by value because the handlers outlive this lambda's
    // call.
    auto command = [&](const char* name, const QString& caption, const QKeySequence& key, void (TF_Bed_Bes::*run)()) {
        auto* b = accounts::ui::namedButton(this, name, caption);
        connect(b, &QPushButton::clicked, this, [this, run] { guarded([&] { (this->*run)(); }); });
        buttons->addWidget(b);
        auto* a = popup->addAction(caption);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the dialog too, so that its key works while the pop-up menu is
        // closed.
        addAction(a);
        connect(a, &QAction::triggered, this, [this, run] { guarded([&] { (this->*run)(); }); });
        return b;
    };
    command("SB_Add", QStringLiteral("اضافه كردن  مورد  (F5)"), Qt::Key_F5, &TF_Bed_Bes::Add_Record_Hesab);
    command("SB_Del", QStringLiteral("حذف مورد   (F6)"), Qt::Key_F6, &TF_Bed_Bes::Del_Record_Hesab);
    command("SB_Edit", QStringLiteral("ويرايش  (F7)"), Qt::Key_F7, &TF_Bed_Bes::editRow);
    command("SB_Save", QStringLiteral("ذخيره  (F8)"), Qt::Key_F8, &TF_Bed_Bes::saveRow);
    command("SB_Cancel", QStringLiteral("لغو (F9)"), Qt::Key_F9, &TF_Bed_Bes::cancelRow);
    command("SB_Print", QStringLiteral("چاپ ليست  (Alt+P)"), QKeySequence(Qt::ALT | Qt::Key_P), &TF_Bed_Bes::printVoucher);
    SB_Bestankar = accounts::ui::namedButton(this, "SB_Bestankar", QStringLiteral("بستانكار"));
    // Only a debit can be handed over, so the credit side hides the button.
    SB_Bestankar->setVisible(m_side == Side::Debit);
    connect(SB_Bestankar, &QPushButton::clicked, this, [this] { guarded([this] { handOver(); }); });
    buttons->addWidget(SB_Bestankar);
    buttons->addStretch();
    lay->addLayout(buttons);

    auto* detail = new QGroupBox(this);
    auto* g = new QGridLayout(detail);
    buildDetail(g);
    lay->addWidget(detail);
    lay->addWidget(buildSearch());

    QStringList titles, fields;
    for (const GridColumn& c : kColumns) {
        titles << QString::fromUtf8(c.title);
        fields << QString::fromLatin1(c.field);
    }
    m_grid = clinic::ui::listGrid("DBG_Hesab", titles, false, this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& p) { popup->popup(m_grid->viewport()->mapToGlobal(p)); });
    m_sort = std::make_unique<clinic::ui::TitleSort>(m_grid, fields);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Headings do nothing while a row is pending. Otherwise the rows themselves are sorted and
        // the grid refilled, which keeps grid row n equal to m_rows[n] and puts the selection back
        // on the first row.
        if (pending()) return;
        m_sort->clicked(column, m_rows);
        showRows(std::move(m_rows));
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev) {
        // A move between cells of one row changes nothing in the boxes, and during an edit they
        // must keep what was typed.
        if (row != prev && !pending()) showCurrent();
    });
    lay->addWidget(m_grid, 1);

    // The side's amount box takes input; the other one is greyed.
    (m_side == Side::Debit ? DBE_Bes : DBE_Bed)->setEnabled(false);
    (m_side == Side::Debit ? DBE_Bes : DBE_Bed)->setStyleSheet("background-color: #c0c0c0;");
    setWindowTitle(accounts::ledger::openingCaption(m_side));
    L_Caption->setText(windowTitle());

    const accounts::ledger::CreditFromDebit handed =
        m_side == Side::Credit ? accounts::ledger::takeHandOver(m_db, m_state) : accounts::ledger::CreditFromDebit{};
    if (handed.active) {
        // The last voucher row is selected: with 3 rows the index is 2. m_pending is still empty
        // here, so the boxes show that row until fillBoxes puts the credit over it.
        showRows(handed.voucherRows, int(handed.voucherRows.size()) - 1);
        if (handed.credit) {
            m_pending = *handed.credit;
            fillBoxes(*m_pending);
            setEditing(true);
            // Said once the window shows: the row waits for its party and a save.
            QMetaObject::invokeMethod(this, [this] {
                tell(accounts::ledger::creditAddedText());
                DBE_Tarikh->setFocus();
            }, Qt::QueuedConnection);
        }
    } else {
        showRows(accounts::ledger::openingList(m_db, m_side));
        setEditing(false);
    }
    resize(1100, 650);
}

TF_Bed_Bes::~TF_Bed_Bes() = default;

// Creates, lays out and wires the entry boxes. Their object names are part of the behaviour:
// guarded finds the box of a refused value by its name.
void TF_Bed_Bes::buildDetail(QGridLayout* g) {
    QWidget* p = g->parentWidget();
    DBE_Tarikh = accounts::ui::namedDateBox(p, "DBE_Tarikh", QStringLiteral("تاريخ"));
    DBE_Code_Tafzil = accounts::ui::namedBox(p, "DBE_Code_Tafzil");
    DBE_Code_Tafzil->setMaxLength(10);
    SB_Moshtari = accounts::ui::namedButton(p, "SB_Moshtari", "...");
    DBL_Name_Moshtari = new QComboBox(p);
    DBL_Name_Moshtari->setObjectName("DBL_Name_Moshtari");
    DBL_Name_Moshtari->addItem(QString(), QString());
    for (const accounts::ledger::PartyName& n : accounts::ledger::partyNames(m_db))
        DBL_Name_Moshtari->addItem(n.name, n.codeTafzil);
    DBLC_Code_Pay = new QComboBox(p);
    DBLC_Code_Pay->setObjectName("DBLC_Code_Pay");
    accounts::ui::fillChoices(DBLC_Code_Pay, m_db, "pay", "code_pay", "name_pay", false);
    DBE_Shomare_Sanad = accounts::ui::namedBox(p, "DBE_Shomare_Sanad");
    SB_Babat = accounts::ui::namedButton(p, "SB_Babat", QStringLiteral("بابت:"));
    DBT_Name_Babat = accounts::ui::namedBox(p, "DBT_Name_Babat", true);
    DBT_Name_Babat_Item = accounts::ui::namedBox(p, "DBT_Name_Babat_Item", true);
    DBE_Bed = accounts::ui::namedBox(p, "DBE_Bed");
    DBE_Bes = accounts::ui::namedBox(p, "DBE_Bes");
    DBE_Sharh = accounts::ui::namedBox(p, "DBE_Sharh");
    DBE_Sharh->setMaxLength(255);
    DBCB_Adam_Namayesh =
        new QCheckBox(QStringLiteral("عدم نمايش در گزارش ليست به تفكيك حساب ، بابت و زيرگروه بابت"), p);
    DBCB_Adam_Namayesh->setObjectName("DBCB_Adam_Namayesh");

    accounts::ui::putBeside(g, QStringLiteral("تاريخ"), DBE_Tarikh, 0, 0);
    accounts::ui::putBeside(g, QStringLiteral("كد تفضيل"), DBE_Code_Tafzil, 0, 2);
    g->addWidget(SB_Moshtari, 0, 4);
    g->addWidget(DBL_Name_Moshtari, 0, 5, 1, 2);
    accounts::ui::putBeside(g, QStringLiteral("نوع پرداخت"), DBLC_Code_Pay, 1, 0);
    accounts::ui::putBeside(g, QStringLiteral("شماره سند"), DBE_Shomare_Sanad, 1, 2);
    g->addWidget(SB_Babat, 1, 4);
    g->addWidget(DBT_Name_Babat, 1, 5);
    g->addWidget(DBT_Name_Babat_Item, 1, 6);
    accounts::ui::putBeside(g, QStringLiteral("بدهكار"), DBE_Bed, 2, 0);
    accounts::ui::putBeside(g, QStringLiteral("بستانكار"), DBE_Bes, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("شرح"), p), 3, 0);
    g->addWidget(DBE_Sharh, 3, 1, 1, 6);
    g->addWidget(DBCB_Adam_Namayesh, 4, 0, 1, 7);

    connect(SB_Moshtari, &QPushButton::clicked, this, [this] { guarded([this] { choosePartyForRow(); }); });
    connect(SB_Babat, &QPushButton::clicked, this, [this] { guarded([this] { chooseHeadingForRow(); }); });
    connect(DBE_Code_Tafzil, &QLineEdit::editingFinished, this, [this] { showPartyName(); });
    // A party chosen by name gives the row its detail code.
    connect(DBL_Name_Moshtari, &QComboBox::activated, this, [this](int i) {
        // Index 0 is the blank entry and carries no code, so choosing it leaves the typed code as
        // it is. The party's flag follows later, when the name list loses the focus.
        if (!pending() || i <= 0) return;
        DBE_Code_Tafzil->setText(DBL_Name_Moshtari->itemData(i).toString());
    });
    // Outside an edit the box edits the current row's flag at once.
    connect(DBCB_Adam_Namayesh, &QCheckBox::clicked, this, [this](bool on) {
        // During an edit the tick waits in the box until collect reads it. The clicked signal is
        // not sent by setChecked, so filling the box for another row writes nothing to the
        // database.
        if (pending()) return;
        const Row* r = current();
        if (!r) return;
        const qint64 id = r->integer("id");
        try {
            accounts::ledger::setHiddenFromBreakdown(m_db, m_state, id, on);
            const int at = m_grid->currentRow();
            m_rows[at] = accounts::ledger::listRow(m_db, id);
            showRows(std::move(m_rows), at);
        } catch (const InputError& e) {
            const QSignalBlocker block(DBCB_Adam_Namayesh);
            DBCB_Adam_Namayesh->setChecked(!on);
            tell(e.message());
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(DBE_Tarikh), static_cast<QWidget*>(DBE_Code_Tafzil),
                       static_cast<QWidget*>(DBL_Name_Moshtari), static_cast<QWidget*>(DBLC_Code_Pay),
                       static_cast<QWidget*>(DBE_Shomare_Sanad), static_cast<QWidget*>(DBE_Bed),
                       static_cast<QWidget*>(DBE_Bes), static_cast<QWidget*>(DBE_Sharh)})
        w->installEventFilter(this);
}

QWidget* TF_Bed_Bes::buildSearch() {
    auto* panel = new QGroupBox(this);
    panel->setObjectName("Panel_Search");
    auto* g = new QGridLayout(panel);
    E_Az_Tarikh = accounts::ui::namedDateBox(panel, "E_Az_Tarikh", QStringLiteral("از تاريخ"));
    E_Ta_Tarikh = accounts::ui::namedDateBox(panel, "E_Ta_Tarikh", QStringLiteral("تا تاريخ"));
    E_Code_Tafzil = accounts::ui::namedBox(panel, "E_Code_Tafzil");
    auto* pick = accounts::ui::namedButton(panel, "SB_Moshtari_Search", "...");
    DBLCB_Code_Noa_Pay = new QComboBox(panel);
    DBLCB_Code_Noa_Pay->setObjectName("DBLCB_Code_Noa_Pay");
    accounts::ui::fillChoices(DBLCB_Code_Noa_Pay, m_db, "pay", "code_pay", "name_pay", true);
    DBLCB_Code_Babat = new QComboBox(panel);
    DBLCB_Code_Babat->setObjectName("DBLCB_Code_Babat");
    accounts::ui::fillChoices(DBLCB_Code_Babat, m_db, "babat", "code_babat", "name_babat", true);
    E_Sharh = accounts::ui::namedBox(panel, "E_Sharh");
    auto* search = accounts::ui::namedButton(panel, "SB_Search", QStringLiteral("جستجوي حساب"));
    auto* all = accounts::ui::namedButton(panel, "SB_All", "All");
    accounts::ui::putBeside(g, QStringLiteral("از تاريخ"), E_Az_Tarikh, 0, 0);
    accounts::ui::putBeside(g, QStringLiteral("تا تاريخ"), E_Ta_Tarikh, 0, 2);
    accounts::ui::putBeside(g, QStringLiteral("كد حساب"), E_Code_Tafzil, 0, 4);
    g->addWidget(pick, 0, 6);
    accounts::ui::putBeside(g, QStringLiteral("نوع پرداخت"), DBLCB_Code_Noa_Pay, 1, 0);
    accounts::ui::putBeside(g, QStringLiteral("بابت"), DBLCB_Code_Babat, 1, 2);
    accounts::ui::putBeside(g, QStringLiteral("شرح"), E_Sharh, 1, 4);
    g->addWidget(search, 0, 7);
    g->addWidget(all, 1, 7);
    connect(pick, &QPushButton::clicked, this, [this] { guarded([this] { choosePartyForSearch(); }); });
    connect(search, &QPushButton::clicked, this, [this] { guarded([this] { searchRows(); }); });
    connect(all, &QPushButton::clicked, this, [this] { guarded([this] { showAll(); }); });
    E_Az_Tarikh->installEventFilter(this);
    E_Ta_Tarikh->installEventFilter(this);
    return panel;
}

// Runs a command and gives its refusals three handlers: show the message, recover from a row
// changed elsewhere, and focus the box at fault. The recovery drops the pending edit with all that
// was typed; other refusals keep it open, so the user can correct the value and save again.
void TF_Bed_Bes::guarded(const std::function<void()>& f) {
    // A row changed or deleted at another workstation since it was read is shown as it is now.
    errors::runShowingRefusals(f, {[this](const QString& m) { tell(m); },
                                   [this] {
                                       m_pending.reset();
                                       setEditing(false);
                                       reloadCurrent();
                                   },
                                   [this](const InputError& e) {
                                       // The box the refusal names takes the focus back.
                                       if (auto* box = findChild<QLineEdit*>(e.field())) box->setFocus();
                                   }});
}

// The one amount box that takes input on this side. The other stays disabled, and setEditing,
// saveRow and the Enter order come through here to leave it out.
QLineEdit* TF_Bed_Bes::amountBox() const { return m_side == Side::Debit ? DBE_Bed : DBE_Bes; }

// Null when the grid's index lies outside m_rows, for example -1 in an empty grid. The pointer
// leads into m_rows, so take what is needed from it before that list changes.
const Row* TF_Bed_Bes::current() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < int(m_rows.size()) ? &m_rows[r] : nullptr;
}

void TF_Bed_Bes::selectRow(int index) {
    if (index >= 0 && index < m_grid->rowCount()) m_grid->setCurrentCell(index, 0);
}

// Takes over the list and rebuilds the grid. Callers may move m_rows itself in, since the
// parameter owns the rows before the member is assigned. The wanted index is clamped: after index
// 4 of five rows is deleted, four are left and 4 becomes 3.
void TF_Bed_Bes::showRows(Rows rows, int currentRow) {
    m_rows = std::move(rows);
    accounts::ui::fillGrid(m_grid, m_rows, int(std::size(kColumns)), [](const Row& r, int c) { return cellText(r, kColumns[c]); });
    // The grid's signals are held back so that this selection does not load the boxes by itself.
    // The explicit showCurrent does it, also when the index is unchanged but another row now
    // stands there.
    const QSignalBlocker block(m_grid);
    if (!m_rows.empty()) m_grid->setCurrentCell(std::clamp(currentRow, 0, int(m_rows.size()) - 1), 0);
    if (!pending()) showCurrent();
}

// Reads the current row again by its id. An empty result means it is gone, so it leaves the list
// and the row after it, or the new last one, is selected.
void TF_Bed_Bes::reloadCurrent() {
    const int at = m_grid->currentRow();
    const Row* r = current();
    if (!r) return;
    const Row now = accounts::ledger::listRow(m_db, r->integer("id"));
    Rows rows = std::move(m_rows);
    if (now.isEmpty()) rows.erase(rows.begin() + at);
    else rows[at] = now;
    showRows(std::move(rows), at);
}

// With no current row a default LedgerRow goes into the boxes, so the values of a removed row do
// not linger.
void TF_Bed_Bes::showCurrent() {
    const Row* r = current();
    fillBoxes(r ? accounts::ledger::fromRow(*r) : LedgerRow{});
}

// Zero amounts and a voucher number of 0 appear as empty boxes. The heading codes have no boxes,
// only their names do, so during an edit m_pending alone holds the codes.
void TF_Bed_Bes::fillBoxes(const LedgerRow& row) {
    DBE_Tarikh->setText(row.tarikh);
    DBE_Code_Tafzil->setText(row.codeTafzil);
    accounts::ui::chooseCode(DBLC_Code_Pay, row.codePay);
    DBE_Shomare_Sanad->setText(row.shomareSanad ? QString::number(row.shomareSanad) : QString());
    DBE_Bed->setText(amountText(row.bed));
    DBE_Bes->setText(amountText(row.bes));
    DBE_Sharh->setText(row.sharh);
    const QSignalBlocker block(DBCB_Adam_Namayesh);
    DBCB_Adam_Namayesh->setChecked(row.adamNamayesh);
    showPartyInList(row.codeTafzil);
    showHeadingNames(row.codeBabat, row.codeBabatItem);
}

void TF_Bed_Bes::showHeadingNames(qint64 babat, qint64 item) {
    DBT_Name_Babat->setText(
        codeName(m_db, "babat", "code_babat", "name_babat", babat));
    DBT_Name_Babat_Item->setText(
        codeName(m_db, "babat_item", "code_babat_item", "name_babat_item", item));
}

// Overwrites only what the boxes hold. Id, version, heading codes and amounts stay as they were,
// so the caller must start from a copy of m_pending. Reading the voucher number can throw after
// the first fields are written, which is why saveRow passes a local row.
void TF_Bed_Bes::collect(LedgerRow& row) const {
    // The day typed, in any digits (a text that names no day is refused by the save).
    row.tarikh = dayIn(DBE_Tarikh);
    row.codeTafzil = toLatinDigits(DBE_Code_Tafzil->text()).trimmed();
    row.codePay = accounts::ui::chosenCode(DBLC_Code_Pay);
    // A voucher number in any digits; letters or a fraction are refused naming the box, never 0.
    row.shomareSanad = text::readCode(DBE_Shomare_Sanad->text(), QStringLiteral("شماره سند"), 0,
                                      DBE_Shomare_Sanad->objectName());
    row.sharh = DBE_Sharh->text();
    row.adamNamayesh = DBCB_Adam_Namayesh->isChecked();
}

// The flag's check box is left out because it also works outside an edit, and the heading button
// because chooseHeadingForRow checks for a pending row itself.
void TF_Bed_Bes::setEditing(bool on) {
    for (QLineEdit* e : {DBE_Tarikh, DBE_Code_Tafzil, DBE_Shomare_Sanad, DBE_Sharh, amountBox()}) e->setReadOnly(!on);
    DBLC_Code_Pay->setEnabled(on);
    DBL_Name_Moshtari->setEnabled(on);
}

void TF_Bed_Bes::showPartyInList(const QString& codeTafzil) {
    const QSignalBlocker block(DBL_Name_Moshtari);
    const QString code = codeTafzil.trimmed();
    // findData gives -1 for a code that is not in the list, and std::max turns that into 0, the
    // blank entry; a code found at index 7 stays 7.
    const int at = code.isEmpty() ? 0 : DBL_Name_Moshtari->findData(code);
    DBL_Name_Moshtari->setCurrentIndex(std::max(at, 0));
}

void TF_Bed_Bes::showPartyName() {
    const accounts::ledger::Party p = accounts::ledger::partyOf(m_db, DBE_Code_Tafzil->text());
    showPartyInList(DBE_Code_Tafzil->text());
    // A new row takes the party's own flag when the party is chosen; an edited row keeps its own.
    if (m_pending && m_pending->id == 0 && p.found) DBCB_Adam_Namayesh->setChecked(p.hiddenFromBreakdown);
}

// The right is checked first, so a refusal comes before the question. Nothing is stored yet: the
// new row lives in m_pending until saveRow writes it.
void TF_Bed_Bes::Add_Record_Hesab() {
    accounts::ledger::requireInsert(m_state);
    if (pending()) return;   // one row at a time: the one in edit is saved or cancelled first
    if (!ask(QStringLiteral("  ثبت جديد انجام شود ؟ "))) return;
    m_pending = accounts::ledger::newManualRow(m_state);
    fillBoxes(*m_pending);
    setEditing(true);
    DBE_Tarikh->setFocus();
}

// The row leaves the list only after deleteRow has returned; if that throws, m_rows is untouched.
// The version passed is the one read with the list.
void TF_Bed_Bes::Del_Record_Hesab() {
    accounts::ledger::requireDelete(m_state);
    const Row* r = current();
    if (!r || pending()) return;
    if (!ask(QStringLiteral("  آيا مورد حذف شود  "))) return;
    const int at = m_grid->currentRow();
    accounts::ledger::deleteRow(m_db, m_state, r->integer("id"), accounts::ledger::fromRow(*r).version);
    Rows rest = std::move(m_rows);
    rest.erase(rest.begin() + at);
    showRows(std::move(rest), at);
}

void TF_Bed_Bes::editRow() {
    accounts::ledger::requireEdit(m_state);
    const Row* r = current();
    if (!r || pending()) return;
    if (!ask(QStringLiteral("  مورد ويرايش شود ؟ "))) return;
    // The boxes already show this row, so they need no refill.
    m_pending = accounts::ledger::fromRow(*r);
    setEditing(true);
    DBE_Tarikh->setFocus();
}

// Checks, asks, stores, then shows the stored row. m_pending is cleared only after saveManualRow
// returns, so a wrong value leaves the edit open.
void TF_Bed_Bes::saveRow() {
    if (!pending()) return;
    {
        LedgerRow typed = *m_pending;
        collect(typed);   // a voucher number that is none is refused before the question
    }
    const Money amount = accounts::ledger::amountOf(amountBox()->text());
    if (!ask(QStringLiteral("  حساب  ذخيره شود ؟ "))) return;
    // Starting from m_pending keeps the id, version and heading codes. Just this side's amount is
    // replaced; the other side's field stays as it was.
    LedgerRow row = *m_pending;
    collect(row);
    (m_side == Side::Debit ? row.bed : row.bes) = amount;
    const qint64 id = accounts::ledger::saveManualRow(m_db, m_state, m_side, row);
    m_pending.reset();
    setEditing(false);
    // The stored row is shown as the database has it, in its place or at the list's top.
    Rows rows = std::move(m_rows);
    int at = -1;
    // An edited row is found by its id and replaced where it stands. A new row, or one that a
    // search has meanwhile taken out of the list, is not found: at stays -1 and the row goes in at
    // index 0, so three rows become four.
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].integer("id") == id) at = i;
    const Row fresh = accounts::ledger::listRow(m_db, id);
    if (at >= 0) rows[at] = fresh;
    else {
        rows.insert(rows.begin(), fresh);
        at = 0;
    }
    showRows(std::move(rows), at);
}

// The edit has stored nothing, so dropping m_pending and refilling the boxes from the current row
// undoes it.
void TF_Bed_Bes::cancelRow() {
    if (!pending()) return;
    if (!ask(QStringLiteral("  آيا تغييرات فوق لغو گردد ؟ "))) return;
    m_pending.reset();
    setEditing(false);
    showCurrent();
}

// Works from the list row, so values typed in an open edit do not appear.
void TF_Bed_Bes::printVoucher() {
    const Row* r = current();
    if (!r) return;
    report::showReport(accounts::ledger::VoucherTemplate, accounts::ledger::voucherData(m_db, *r));
}

// The dialog closes as accepted only if handOverToCredit returns true; otherwise it stays open. An
// open edit blocks the command, since the list row lacks the typed changes.
void TF_Bed_Bes::handOver() {
    if (m_side != Side::Debit || pending()) return;
    const Row* r = current();
    if (!r) return;
    if (accounts::ledger::handOverToCredit(m_db, m_state, accounts::ledger::fromRow(*r))) accept();
}

// Replaces the list with this side's matches. A pending row survives, because showRows leaves the
// boxes alone while one is open.
void TF_Bed_Bes::searchRows() {
    if (!ask(QStringLiteral("  آيا با توجه به شرايط جستجو شود ؟ "))) return;
    accounts::ledger::Filter f;
    f.fromDate = dayIn(E_Az_Tarikh);
    f.toDate = dayIn(E_Ta_Tarikh);
    f.codeTafzil = toLatinDigits(E_Code_Tafzil->text());
    f.codePay = accounts::ui::chosenCode(DBLCB_Code_Noa_Pay);
    f.codeBabat = accounts::ui::chosenCode(DBLCB_Code_Babat);
    f.sharh = E_Sharh->text();
    Rows found = accounts::ledger::search(m_db, m_side, f);
    const QString period = accounts::ledger::periodCaption(f);
    if (!period.isEmpty()) setWindowTitle(period);
    // The count is taken before found is moved away.
    L_Caption->setText(accounts::ledger::searchCaption(m_side, int(found.size())));
    showRows(std::move(found));
}

void TF_Bed_Bes::showAll() {
    for (QLineEdit* e : {E_Az_Tarikh, E_Ta_Tarikh, E_Code_Tafzil, E_Sharh}) e->clear();
    DBLCB_Code_Noa_Pay->setCurrentIndex(0);
    DBLCB_Code_Babat->setCurrentIndex(0);
    if (!ask(QStringLiteral("  آيا همه موارد نمايش داده شود ؟ "))) return;
    setWindowTitle(accounts::ledger::allCaption());
    L_Caption->setText(accounts::ledger::allCaption());
    showRows(accounts::ledger::allRows(m_db, m_side));
}

// The picker opens with or without a pending row, but its choice is used only during an edit.
// setText does not raise editingFinished, so showPartyName is called here.
void TF_Bed_Bes::choosePartyForRow() {
    pickParty();
    if (!pending()) return;
    DBE_Code_Tafzil->setText(m_state.accounts.Code_Tafzil_Entekhabi.trimmed());
    showPartyName();
    DBL_Name_Moshtari->setFocus();
}

void TF_Bed_Bes::choosePartyForSearch() {
    pickParty();
    E_Code_Tafzil->setText(m_state.accounts.Code_Tafzil_Entekhabi.trimmed());
}

// The choice is read from the state once the picker closes. During an edit the codes go straight
// into m_pending, so cancelling the row discards them too.
void TF_Bed_Bes::chooseHeadingForRow() {
    pickHeading();
    if (!pending()) return;
    m_pending->codeBabat = m_state.headings.Code_Babat_Entekhabi;
    m_pending->codeBabatItem = m_state.headings.Code_Babat_Item_Entekhabi;
    showHeadingNames(m_pending->codeBabat, m_pending->codeBabatItem);
}

// Fills empty search dates, copies the party's flag and handles Enter. Returning true swallows the
// key, so that it does not also reach the dialog, where Enter can press the default button.
bool TF_Bed_Bes::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (o == E_Az_Tarikh || o == E_Ta_Tarikh)) {
        auto* box = static_cast<QLineEdit*>(o);
        if (box->text().trimmed().isEmpty()) box->setText(m_state.Program_Tarikh);
    }
    // Leaving the party name while a row is added copies the party's own report flag.
    if (e->type() == QEvent::FocusOut && o == DBL_Name_Moshtari && m_pending && m_pending->id == 0) {
        // Choosing a name sets the code by setText, which does not run showPartyName, so the flag
        // is fetched here. A row with an id other than 0 keeps its own.
        const accounts::ledger::Party p = accounts::ledger::partyOf(m_db, DBE_Code_Tafzil->text());
        if (p.found) DBCB_Adam_Namayesh->setChecked(p.hiddenFromBreakdown);
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks the boxes in entry order; in the description it saves.
            if (o == DBE_Sharh) {
                // Exceptions must not leave a Qt event handler, so this goes through guarded as
                // the buttons do.
                guarded([this] { saveRow(); });
                return true;
            }
            if (o == DBE_Shomare_Sanad) {
                guarded([this] { chooseHeadingForRow(); });
                amountBox()->setFocus();
                return true;
            }
            const QList<QWidget*> order = {DBE_Tarikh, DBE_Code_Tafzil, DBL_Name_Moshtari, DBLC_Code_Pay,
                                           DBE_Shomare_Sanad, amountBox(), DBE_Sharh};
            // A box outside the order, such as a search date, gives -1 and its key is passed on.
            // From DBE_Code_Tafzil at index 1 the focus goes to index 2, the name list.
            const int at = order.indexOf(static_cast<QWidget*>(o));
            if (at >= 0 && at + 1 < order.size()) {
                order[at + 1]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::accounts
