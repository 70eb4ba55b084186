/*
 * Builds the window for lending devices to patients: a form for one loan, a grid of loans and a
 * grid of devices. In Browse mode the form follows the loan grid's current row; in Insert or Edit
 * its boxes are open until a save or cancel returns to Browse. Loan lists are read through
 * m_listRead, so a reload repeats the last list asked for, and m_list keeps the key of the row the
 * user is on. Saves, deletes and list reads go through run(), which turns refusals into messages
 * and reports whether the command finished.
 */
#include "warehouse/device_loans_ui/TF_Foto_Terapi.h"
#include "core/app/OpenDesk.h"
#include "core/display/BoxColours.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/date/TypedDate.h"
#include "core/display/ListGrid.h"
#include "core/display/ShownListRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/module/NamedWindows.h"
#include "core/settings_ui/Prompts.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "warehouse/device_loans/DeviceService.h"

#include <algorithm>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
// The order is the grid's column order: fillLoans uses the column number as the index here, so a
// change must be matched by the captions given to DBG_Foto_Terapi.
const QStringList kLoanFields = {"id", "code_dastgah", "name_dastgah", "tarikh", "tarikh_bargasht", "use_time",
                                 "code_bimar", "name_bimar"};
// The same rule holds for DBG_Dastgah, and saveDeviceRow also reads its cells by these positions,
// from 0 for the code to 4 for the remaining time.
const QStringList kDeviceFields = {"code_dastgah", "name_dastgah", "tarikh_service", "time_service", "time_mandeh"};

// The search boxes: their hint before they were first entered, and after they were left.
struct SearchHint {
    const char* name;
    QString first, again;
};
const SearchHint kSearchHints[] = {
    {"E_Search_Id", QStringLiteral("رديف؟"), QStringLiteral("رديف ؟")},
    {"E_Search_Dastgah", QStringLiteral("كددستگاه؟"), QStringLiteral("كد دستگاه؟")},
    {"E_Search_Bimar", QStringLiteral("كد بيمار؟"), QStringLiteral("كد بيمار؟")},
};

QLineEdit* lineBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
QLineEdit* digitBox(QWidget* parent, const char* name) {
    QLineEdit* e = lineBox(parent, name);
    display::takeDigitsOnly(e);
    return e;
}
display::DateBox* dateBox(QWidget* parent, const char* name, const QString& caption) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    return e;
}
// The device code as it is being typed: none while it is no code.
std::optional<qint64> typedCode(const QString& typed) {
    // Runs at each keystroke through syncDeviceName, so a half-typed text is answered with nullopt
    // instead of a message; the caption is empty because no one sees it.
    try {
        return clinic::text::readCode(typed, {});
    } catch (const InputError&) {
        return std::nullopt;
    }
}
// A count of hours or minutes typed into a box or a cell: a whole number, never below 0.
qint64 countIn(const QString& typed, const QString& caption, const char* field) {
    const qint64 v = clinic::text::readCode(typed, caption, 0, field);
    // A typed -5 is a readable number, so it gets past readCode and is refused here. For use_time
    // the field name lets run() send the focus back to the box.
    if (v < 0) throw InputError(clinic::text::notANumberText(caption), field);
    return v;
}
// A date typed into a grid cell, as the date column keeps it; a text that is no day is refused.
QString dateIn(const QString& typed, const QString& caption, const char* field) {
    // Blank is tested first because fromTyped answers a wrong date with an empty text; without
    // this a cleared cell would be refused.
    if (typed.trimmed().isEmpty()) return {};
    const QString day = date::fromTyped(typed);
    if (day.isEmpty()) throw InputError(display::wrongDateText(caption, typed.trimmed()), field);
    return day;
}
}  // namespace

TF_Foto_Terapi::TF_Foto_Terapi(AppState& state, QWidget* parent)
    : QDialog(parent), m_db(*state.db), m_state(state), m_loans(*state.db, state) {
    setObjectName("TF_Foto_Terapi");
    setWindowTitle(QStringLiteral("فتو تراپي"));
    setLayoutDirection(Qt::RightToLeft);

    tabs = new QTabWidget(this);
    auto* detail = new QWidget;
    auto* list = new QWidget;
    auto* devices = new QWidget;
    tabs->addTab(detail, QStringLiteral("[ جزئيات ]"));
    tabs->addTab(list, QStringLiteral("[ ليست و گزارش ]"));
    tabs->addTab(devices, QStringLiteral("[ تنظيمات ]"));
    buildDetail(detail);
    DBG_Foto_Terapi = ui::listGrid("DBG_Foto_Terapi",
                                   {QStringLiteral("رديف"), QStringLiteral("كد دستگاه"), QStringLiteral("سريال"),
                                    QStringLiteral("تاريخ"), QStringLiteral("تاريخ برگشت"),
                                    QStringLiteral("زمان استفاده"), QStringLiteral("كد بيمار"),
                                    QStringLiteral("نام بيمار")},
                                   true, list);
    (new QVBoxLayout(list))->addWidget(DBG_Foto_Terapi);
    connect(DBG_Foto_Terapi, &QTableWidget::currentCellChanged, this, [this](int row) {
        // While a loan is being entered or edited, moving in the list must not replace what is
        // typed on the form.
        if (m_mode != Mode::Browse) return;
        m_list.setKey(loanRows().keyAt(row));
        showListedLoan();
    });
    buildDevices(devices);

    auto* menus = new QMenuBar(this);
    m_commands = menus->addMenu(QStringLiteral("عمليات"));
    BB_Add = command(QStringLiteral("اضافه"), "BB_Add", Qt::Key_F5, &TF_Foto_Terapi::addLoan);
    BB_Delete = command(QStringLiteral("حذف"), "BB_Delete", Qt::Key_F6, &TF_Foto_Terapi::deleteLoan);
    BB_Edit = command(QStringLiteral("ويرايش"), "BB_Edit", Qt::Key_F7, &TF_Foto_Terapi::editLoan);
    BB_Save = command(QStringLiteral("ذخيره"), "BB_Save", Qt::Key_F8, &TF_Foto_Terapi::saveLoan);
    BB_Cancel = command(QStringLiteral("لغو"), "BB_Cancel", Qt::Key_F9, &TF_Foto_Terapi::cancelLoan);
    BB_Return = command(QStringLiteral("برگشت دستگاه"), "BB_Return", Qt::Key_F10, &TF_Foto_Terapi::returnDevice);
    BB_Outstanding = command(QStringLiteral("موارد برگشت داده نشده"), "BB_Outstanding", Qt::Key_F11,
                             &TF_Foto_Terapi::showOutstanding);
    BB_Mandeh = command(QStringLiteral("محاسبه زمان مانده همه دستگاه ها"), "BB_Mandeh", QKeySequence(),
                        &TF_Foto_Terapi::computeRemainingTimes);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB_Add, BB_Delete, BB_Edit, BB_Save, BB_Cancel, BB_Return, BB_Outstanding, BB_Mandeh})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menus);
    v->addWidget(tabs, 1);
    v->addLayout(buttons);

    // The devices come first: listing the loans shows one on the form, and syncDeviceName then
    // looks its device up in the filled combo box.
    reloadDevices();
    listLoans([this] { return m_loans.firstLoans(); });
    setMode(Mode::Browse);
    tabs->setCurrentIndex(0);
    BB_Add->setFocus();
    resize(900, 560);
}

QPushButton* TF_Foto_Terapi::command(const QString& caption, const char* name, QKeySequence key,
                                     void (TF_Foto_Terapi::*runIt)()) {
    // One action per command, in the window's menu with its key; the button runs the action.
    QAction* a = m_commands->addAction(caption);
    a->setObjectName(QString::fromLatin1(name).replace("BB_", "N_"));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, runIt);
    addAction(a);
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!key.isEmpty()) b->setToolTip(key.toString());
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

void TF_Foto_Terapi::buildDetail(QWidget* page) {
    L_Id = new QLabel(page);
    L_Id->setObjectName("L_Id");
    BB_Bimar = new QPushButton(QStringLiteral("كد بيمار :"), page);
    BB_Bimar->setObjectName("BB_Bimar");
    BB_Bimar->setAutoDefault(false);
    E_Code_Bimar = lineBox(page, "E_Code_Bimar");
    E_Code_Bimar->setReadOnly(true);
    L_Name_Bimar = new QLabel(page);
    L_Name_Bimar->setObjectName("L_Name_Bimar");
    E_Code_Dastgah = digitBox(page, "E_Code_Dastgah");
    CB_Name_Dastgah = new QComboBox(page);
    CB_Name_Dastgah->setObjectName("CB_Name_Dastgah");
    E_Tarikh = dateBox(page, "E_Tarikh", QStringLiteral("تاريخ"));
    E_Tarikh_Bargasht = dateBox(page, "E_Tarikh_Bargasht", QStringLiteral("تاريخ برگشت"));
    E_Use_Time = digitBox(page, "E_Use_Time");
    E_Sharh = lineBox(page, "E_Sharh");
    E_Sharh->setMaxLength(200);

    auto* patient = new QHBoxLayout;
    patient->addWidget(E_Code_Bimar);
    patient->addWidget(L_Name_Bimar, 1);
    auto* device = new QHBoxLayout;
    device->addWidget(E_Code_Dastgah);
    device->addWidget(CB_Name_Dastgah, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("رديف :"), L_Id);
    form->addRow(BB_Bimar, patient);
    form->addRow(QStringLiteral("دستگاه :"), device);
    form->addRow(QStringLiteral("تاريخ :"), E_Tarikh);
    form->addRow(QStringLiteral("تاريخ برگشت :"), E_Tarikh_Bargasht);
    form->addRow(QStringLiteral("زمان استفاده :"), E_Use_Time);
    form->addRow(QStringLiteral("شرح :"), E_Sharh);

    auto* searches = new QHBoxLayout;
    for (const SearchHint& h : kSearchHints) {
        QLineEdit* e = lineBox(page, h.name);
        e->setText(h.first);
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { runSearch(e); });
        searches->addWidget(e);
    }
    E_Search_Id = page->findChild<QLineEdit*>("E_Search_Id");
    E_Search_Dastgah = page->findChild<QLineEdit*>("E_Search_Dastgah");
    E_Search_Bimar = page->findChild<QLineEdit*>("E_Search_Bimar");

    auto* v = new QVBoxLayout(page);
    v->addLayout(searches);
    v->addLayout(form);
    v->addStretch(1);

    for (QWidget* w : std::initializer_list<QWidget*>{E_Code_Dastgah, CB_Name_Dastgah, E_Tarikh, E_Tarikh_Bargasht,
                                                      E_Use_Time, E_Sharh})
        w->installEventFilter(this);
    connect(BB_Bimar, &QPushButton::clicked, this, &TF_Foto_Terapi::choosePatient);
    // textEdited comes only from the user's typing, not from setText, so showLoan has to call
    // syncDeviceName itself.
    connect(E_Code_Dastgah, &QLineEdit::textEdited, this, [this] { syncDeviceName(); });
    connect(E_Code_Dastgah, &QLineEdit::returnPressed, this, [this] { CB_Name_Dastgah->setFocus(); });
    connect(CB_Name_Dastgah, &QComboBox::activated, this, [this](int i) {
        // The blank first entry carries no data, so choosing it empties the code box.
        E_Code_Dastgah->setText(CB_Name_Dastgah->itemData(i).toString());
    });
    connect(E_Tarikh_Bargasht, &QLineEdit::returnPressed, this, [this] { E_Use_Time->setFocus(); });
    connect(E_Use_Time, &QLineEdit::returnPressed, this, [this] { E_Sharh->setFocus(); });
    connect(E_Sharh, &QLineEdit::returnPressed, this, &TF_Foto_Terapi::saveLoan);
}

void TF_Foto_Terapi::buildDevices(QWidget* page) {
    DBG_Dastgah = ui::listGrid("DBG_Dastgah",
                               {QStringLiteral("كد"), QStringLiteral("سريال"), QStringLiteral("تاريخ سرويس"),
                                QStringLiteral("زمان سرويس"), QStringLiteral("مانده")},
                               true, page);
    if (m_loans.maySetUpDevices())
        DBG_Dastgah->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    DBG_Dastgah->installEventFilter(this);
    // A changed cell marks its row, and Enter later saves the marked row. reloadDevices fills the
    // grid with signals blocked, so its own writes mark nothing.
    connect(DBG_Dastgah, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { m_editingDeviceRow = item->row(); });
    (new QVBoxLayout(page))->addWidget(DBG_Dastgah);
}

void TF_Foto_Terapi::tell(const QString& text) { settingswindow::tell(this, text); }
bool TF_Foto_Terapi::ask(const QString& question) { return settingswindow::ask(this, question); }

// Runs a command and tells the caller whether it finished. ok is set after the command, so a
// refusal thrown halfway leaves it false and the caller can stop before it changes the mode or
// reloads.
bool TF_Foto_Terapi::run(const std::function<void()>& commandToRun) {
    bool ok = false;
    errors::runShowingRefusals(
        [&] {
            commandToRun();
            ok = true;
        },
        {[this](const QString& t) { tell(t); }, [this] { reloadLoans(); },
         [this](const InputError& e) {
             // The box the refused value was typed into takes the focus back.
             if (e.field() == QLatin1String("code_dastgah") && m_mode != Mode::Browse) E_Code_Dastgah->setFocus();
             else if (e.field() == QLatin1String("use_time")) E_Use_Time->setFocus();
         }});
    return ok;
}

void TF_Foto_Terapi::setMode(Mode m) {
    m_mode = m;
    const bool editing = m != Mode::Browse;
    for (QWidget* w : std::initializer_list<QWidget*>{E_Code_Dastgah, CB_Name_Dastgah, E_Tarikh, E_Tarikh_Bargasht,
                                                      E_Use_Time, E_Sharh})
        w->setEnabled(editing);
    // Only the buttons are switched off. F8 and F9 still trigger their actions in Browse, so
    // saveLoan and cancelLoan test the mode themselves.
    BB_Save->setEnabled(editing);
    BB_Cancel->setEnabled(editing);
}

// Puts a loan on the form and keeps it as m_loan, which supplies the id and version for a later
// save or delete. A code of 0 is shown as an empty box, but a use time of 0 as 0. The device name
// is synced after the code box is filled, because it is looked up from that text.
void TF_Foto_Terapi::showLoan(const Loan& l) {
    m_loan = l;
    L_Id->setText(l.id > 0 ? QString::number(l.id) : QString());
    E_Code_Bimar->setText(l.codeBimar ? QString::number(l.codeBimar) : QString());
    L_Name_Bimar->setText(m_loans.patientName(l.codeBimar));
    E_Code_Dastgah->setText(l.codeDastgah ? QString::number(l.codeDastgah) : QString());
    syncDeviceName();
    E_Tarikh->setText(l.tarikh);
    E_Tarikh_Bargasht->setText(l.tarikhBargasht);
    E_Use_Time->setText(QString::number(l.useTime));
    E_Sharh->setText(l.sharh);
}

// Fills l from the boxes, leaving id and version alone. A refusal partway leaves l half filled, so
// pass a copy and use it only when this returns true.
bool TF_Foto_Terapi::readLoan(Loan& l) {
    // A date still being typed when the save comes is checked as leaving its box would.
    if (!display::datesAcceptable({E_Tarikh, E_Tarikh_Bargasht}, [this](const QString& m) { tell(m); })) return false;
    return run([&] {
        l.codeBimar = clinic::text::readCode(E_Code_Bimar->text(), QStringLiteral("كد بيمار"), 0, "code_bimar");
        l.codeDastgah = clinic::text::readCode(E_Code_Dastgah->text(), QStringLiteral("كد دستگاه"), 0, "code_dastgah");
        l.useTime = countIn(E_Use_Time->text(), QStringLiteral("زمان استفاده"), "use_time");
        l.tarikh = E_Tarikh->date();
        l.tarikhBargasht = E_Tarikh_Bargasht->date();
        l.sharh = E_Sharh->text();
    });
}

void TF_Foto_Terapi::fillLoans(const Rows& rows) {
    // m_shown and the grid rows share one order, and the row lookups depend on it. Signals are
    // blocked so that refilling does not change the current loan through currentCellChanged.
    m_shown = rows;
    const QSignalBlocker quiet(DBG_Foto_Terapi);
    DBG_Foto_Terapi->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < kLoanFields.size(); ++c)
            DBG_Foto_Terapi->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].text(kLoanFields[c])));
}

// Gives m_list its two lookups, id to row and row to id, with -1 and nullopt for no match. Both
// read m_shown when they are called, so lookups made before a refill still answer for the new
// rows.
ShownList::Rows TF_Foto_Terapi::loanRows() {
    return {[this](qint64 id) {
                for (int r = 0; r < int(m_shown.size()); ++r)
                    if (m_shown[size_t(r)].integer("id") == id) return r;
                return -1;
            },
            [this](int row) -> std::optional<qint64> {
                if (row < 0 || row >= int(m_shown.size())) return std::nullopt;
                return m_shown[size_t(row)].integer("id");
            }};
}

void TF_Foto_Terapi::landLoan(int row) {
    {
        // The blocker ends with this block. If the move sent its signal, the handler would load
        // the loan once and the call below a second time.
        const QSignalBlocker quiet(DBG_Foto_Terapi);
        ui::showListRow(DBG_Foto_Terapi, row);
    }
    showListedLoan();
}

void TF_Foto_Terapi::showListedLoan() {
    // The current row's loan as stored; with no row the form is empty.
    std::optional<Loan> l;
    // Read fresh from the table, so the form has the current version; a loan deleted elsewhere
    // gives no row and an empty form.
    if (const auto id = m_list.key()) l = m_loans.load(*id);
    showLoan(l.value_or(Loan{}));
}

void TF_Foto_Terapi::listLoans(std::function<Rows()> read) {
    m_listRead = std::move(read);
    m_list.clearKey();   // a new list starts on its first loan
    if (!run([this] { fillLoans(m_listRead()); })) return;
    m_list.setKey(loanRows().keyAt(0));
    landLoan(m_shown.empty() ? -1 : 0);
}

void TF_Foto_Terapi::reloadLoans() {
    // The loan on the form when it is stored; else (a new loan dropped, a loan deleted) the
    // row the user was on, whose place its neighbour takes when it is gone.
    if (m_loan.id > 0) m_list.setKey(m_loan.id);
    int row = -1;
    const bool read = run([&] {
        row = m_list.reload(loanRows(), [this] {
            Rows rows = m_listRead ? m_listRead() : m_loans.firstLoans();
            const std::optional<qint64> keep = m_list.key();
            const bool listed = keep && std::any_of(rows.begin(), rows.end(),
                                                    [&](const Row& r) { return r.integer("id") == *keep; });
            // A saved loan may no longer fit the list: with the open loans shown, loan 57 leaves
            // them once its return date is stored. It is then fetched by number and added as the
            // last row, so the user can stay on it. For a deleted loan the search finds nothing to
            // add.
            if (keep && !listed)
                for (Row& r : m_loans.searchByLoan(QString::number(*keep))) rows.push_back(std::move(r));
            fillLoans(rows);
        });
    });
    if (read) landLoan(row);
}

void TF_Foto_Terapi::reloadDevices() {
    m_devices = m_loans.devices();
    m_editingDeviceRow = -1;
    const QSignalBlocker quiet(DBG_Dastgah);
    const int extra = m_loans.maySetUpDevices() ? 1 : 0;   // a blank row takes a new device
    // With 4 devices and the right, rows 0 to 3 are stored devices and row 4 is blank.
    // saveDeviceRow knows a new device by its row number not being below m_devices.size().
    DBG_Dastgah->setRowCount(int(m_devices.size()) + extra);
    for (int r = 0; r < DBG_Dastgah->rowCount(); ++r)
        for (int c = 0; c < kDeviceFields.size(); ++c)
            DBG_Dastgah->setItem(r, c, new QTableWidgetItem(r < int(m_devices.size())
                                                                ? m_devices[size_t(r)].text(kDeviceFields[c])
                                                                : QString()));
    fillDeviceNames();
}

void TF_Foto_Terapi::fillDeviceNames() {
    const QSignalBlocker quiet(CB_Name_Dastgah);
    CB_Name_Dastgah->clear();
    CB_Name_Dastgah->addItem(QString(), QVariant());
    for (const Row& d : m_devices) CB_Name_Dastgah->addItem(d.text("name_dastgah"), d.integer("code_dastgah"));
    syncDeviceName();
}

// Selects the name belonging to the typed code without touching the code itself. If no device has
// code 12, typing 12 selects the blank entry at index 0 and leaves 12 in the box.
void TF_Foto_Terapi::syncDeviceName() {
    const QSignalBlocker quiet(CB_Name_Dastgah);
    const std::optional<qint64> code = typedCode(E_Code_Dastgah->text());
    const int at = code ? CB_Name_Dastgah->findData(*code) : -1;
    CB_Name_Dastgah->setCurrentIndex(at < 0 ? 0 : at);
}

// Warns when the device on the form is due for service, but does not stop a save. The use counted
// is what is stored, so a new loan adds nothing until it is saved. If the query is refused, due
// stays false and no warning is shown.
void TF_Foto_Terapi::checkService() {
    if (m_mode == Mode::Browse) return;
    const std::optional<qint64> code = typedCode(E_Code_Dastgah->text());
    if (!code) return;
    bool due = false;
    run([&] { due = deviceNeedsService(m_db, *code); });
    if (!due) return;
    tell(serviceWarningText());
    E_Code_Dastgah->setFocus();
}

void TF_Foto_Terapi::choosePatient() {
    // Cleared before the patient window opens, so that a patient chosen earlier cannot be taken
    // for this choice. A value left at 0 empties the loan's patient.
    m_state.Code_Bimar_Entekhabi = 0;
    desks::openDesk(m_state, this, "TF_Bimaran", {});
    if (m_mode == Mode::Browse) return;
    m_loan.codeBimar = m_state.Code_Bimar_Entekhabi;
    E_Code_Bimar->setText(m_loan.codeBimar ? QString::number(m_loan.codeBimar) : QString());
    L_Name_Bimar->setText(m_loans.patientName(m_loan.codeBimar));
    E_Code_Dastgah->setFocus();
}

void TF_Foto_Terapi::addLoan() {
    if (!run([this] { m_loans.requireInsert(); })) return;
    if (!ask(QStringLiteral("  آيا مورد جديد اضافه شود ؟ "))) return;
    showLoan(m_loans.newLoan());
    setMode(Mode::Insert);
    tabs->setCurrentIndex(0);
    // Must follow setMode: in Browse, choosePatient would not take over the chosen patient.
    choosePatient();
}

void TF_Foto_Terapi::deleteLoan() {
    if (!run([this] { m_loans.requireDelete(); })) return;
    if (m_loan.id <= 0 || m_mode != Mode::Browse) return;
    if (!ask(QStringLiteral("  آيا مورد حذف شود ؟ "))) return;
    if (run([this] { m_loans.remove(m_loan); })) {
        // Emptied first, so that reloadLoans does not take the deleted loan for the one on the
        // form and keeps to the list's own key.
        m_loan = Loan{};
        reloadLoans();
    }
}

void TF_Foto_Terapi::editLoan() {
    if (!run([this] { m_loans.requireEdit(); })) return;
    if (m_loan.id <= 0 || m_mode != Mode::Browse) return;
    if (!ask(QStringLiteral("  آيا مورد ويرايش شود ؟  "))) return;
    // The version checked at the save is the one read when the loan was shown, so a change made
    // elsewhere is noticed even if it came before this point.
    setMode(Mode::Edit);
    tabs->setCurrentIndex(0);
    E_Sharh->setFocus();
}

void TF_Foto_Terapi::saveLoan() {
    if (m_mode == Mode::Browse) return;
    if (!ask(QStringLiteral(" آيا مورد ذخيره شود ؟  "))) return;
    // Work on a copy: after a refusal m_loan is unchanged, the mode stays, and the user can
    // correct the boxes and save again.
    Loan l = m_loan;
    if (!readLoan(l)) return;
    if (!run([&] { m_loans.save(l); })) return;
    // After an insert l carries the new id, by which reloadLoans finds the loan or adds it to the
    // list.
    m_loan = l;
    setMode(Mode::Browse);
    tell(loanSavedText());
    reloadLoans();
}

void TF_Foto_Terapi::cancelLoan() {
    if (m_mode == Mode::Browse) return;
    if (!ask(QStringLiteral(" آيا مورد لغو شود ؟ "))) return;
    setMode(Mode::Browse);
    // Puts the stored values back on the form. A cancelled new loan has id 0, so the row the user
    // was on before it is shown again.
    reloadLoans();
}

// Starts a return as an ordinary edit: the working date goes into the return box, but nothing is
// stored until saveLoan, so the use time can be entered as well. The mode is changed first because
// a disabled box cannot take the focus.
void TF_Foto_Terapi::returnDevice() {
    if (!run([this] { m_loans.requireEdit(); })) return;
    if (m_loan.id <= 0 || m_mode != Mode::Browse) return;
    if (!ask(QStringLiteral(" آيا مورد برگردانده شده است ؟  "))) return;
    setMode(Mode::Edit);
    E_Tarikh_Bargasht->setText(m_loans.returned(m_loan).tarikhBargasht);
    tabs->setCurrentIndex(0);
    E_Tarikh_Bargasht->setFocus();
}

void TF_Foto_Terapi::showOutstanding() {
    // listLoans lands on the first row and shows it, which would overwrite a form being edited.
    if (m_mode != Mode::Browse) return;
    listLoans([this] { return m_loans.outstanding(); });
}

void TF_Foto_Terapi::computeRemainingTimes() {
    tabs->setCurrentIndex(2);
    // The update raises row_version on every device, so the versions held in m_devices are out of
    // date until they are read again.
    if (run([this] { Mohasebe_Time_Mandeh(m_db); })) reloadDevices();
}

void TF_Foto_Terapi::runSearch(QLineEdit* box) {
    // Copied by value into the reader, because the box's text gives way to its hint when the focus
    // leaves, while the list may be read again later.
    const QString t = box->text().trimmed();
    if (t.isEmpty() || m_mode != Mode::Browse) return;
    if (box == E_Search_Id) listLoans([this, t] { return m_loans.searchByLoan(t); });
    else if (box == E_Search_Dastgah) listLoans([this, t] { return m_loans.searchOpenByDevice(t); });
    else listLoans([this, t] { return m_loans.searchOpenByPatient(t); });
}

bool TF_Foto_Terapi::saveDeviceRow(int row) {
    auto cell = [&](int c) { return DBG_Dastgah->item(row, c) ? DBG_Dastgah->item(row, c)->text().trimmed() : QString(); };
    Device d;
    const bool ok = run([&] {
        d.codeDastgah = clinic::text::readCode(cell(0), QStringLiteral("كد"), 0, "code_dastgah");
        d.nameDastgah = cell(1);
        d.tarikhService = dateIn(cell(2), QStringLiteral("تاريخ سرويس"), "tarikh_service");
        d.timeService = countIn(cell(3), QStringLiteral("زمان سرويس"), "time_service");
        // Use past the interval leaves a remaining time below 0: it is read with its sign.
        d.timeMandeh = clinic::text::readCode(cell(4), QStringLiteral("مانده"), 0, "time_mandeh");
        // A stored row keeps its stored code whatever was typed over it, and its version makes
        // saveDevice update. The blank last row gets no version and is inserted under the typed
        // code. The code cell is read in both cases, so letters in it are refused even for a
        // stored device.
        if (row < int(m_devices.size())) {
            d.codeDastgah = m_devices[size_t(row)].integer("code_dastgah");   // the key stays
            d.version = m_devices[size_t(row)].integer("row_version");
        }
        m_loans.saveDevice(d);
    });
    // The grid is reread only after a successful save. After a refusal the typed cells and the
    // mark stay, so the next Enter tries the same row again.
    if (ok) reloadDevices();
    return ok;
}

// Enter has two meanings in the device grid: with a changed row waiting it saves that row,
// otherwise it opens the current cell for typing, or says that the right is missing.
void TF_Foto_Terapi::deviceGridEnter() {
    if (m_editingDeviceRow >= 0) {
        saveDeviceRow(m_editingDeviceRow);
        return;
    }
    if (!m_loans.maySetUpDevices()) {
        tell(deviceNoRightText());
        return;
    }
    if (QTableWidgetItem* item = DBG_Dastgah->currentItem()) DBG_Dastgah->editItem(item);
}

void TF_Foto_Terapi::keyPressEvent(QKeyEvent* e) {
    // Enter belongs to the boxes' chains, never to the dialog's default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

bool TF_Foto_Terapi::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    for (const SearchHint& h : kSearchHints) {
        if (watched->objectName() != QLatin1String(h.name)) continue;
        auto* e = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            e->clear();
            display::paintBox(e, Qt::white);
        } else if (event->type() == QEvent::FocusOut) {
            e->setText(h.again);
            display::paintBox(e, display::MoneyGreen);
        }
        // Returns before the general focus code below, which would paint the search box in the
        // form's colour.
        return QDialog::eventFilter(watched, event);
    }
    if (watched == DBG_Dastgah && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            deviceGridEnter();
            return true;
        }
        return false;
    }
    if (w && event->type() == QEvent::FocusIn) {
        display::paintBox(w, Qt::white);
        // A patient just added through the picker: read the name again.
        if (watched == E_Code_Dastgah && m_mode != Mode::Browse && L_Name_Bimar->text().trimmed().isEmpty())
            L_Name_Bimar->setText(m_loans.patientName(m_loan.codeBimar));
    } else if (w && event->type() == QEvent::FocusOut) {
        display::paintBox(w, display::SkyBlue);
        // The device is settled by now, whether its code was typed or its name chosen, so the
        // service check runs as the name box is left.
        if (watched == CB_Name_Dastgah) checkService();
    } else if (watched == CB_Name_Dastgah && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter jumps past the dates and the use time to the description, whose own Enter
            // saves the loan.
            E_Sharh->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::warehouse
