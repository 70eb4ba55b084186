/*
 * Lists laboratory orders on one tab with the current order's details on another, and searches,
 * edits, deletes, posts and prints them. The model holds the rows, m_list the current order's code
 * and the sort, and m_order the copy that the panel shows and save writes. A new list comes in
 * through showList and a repeated reading through reshow; both end in landOn, which shows the
 * current order. m_reading mutes the grid's row signal while code moves the rows, and m_editing
 * holds the shown order until save or cancel.
 */
#include "dental/lab_ui/TF_labratvar.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/display/ScreenFit.h"
#include "core/display/ShownListRow.h"
#include "accounts/parties/PartyPicker.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "dental/lab/LabPosting.h"
#include "dental/lab/LabPrints.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/LabButtons.h"
#include "dental/lab_ui/LabOrderListModel.h"
#include "dental/lab_ui/LabOrderPanel.h"
#include "dental/lab_ui/LabPrompts.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "staff/pickers_ui/StaffPickers.h"
#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::dental {

using namespace dental::lab;

namespace {

// A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

// The model, L_Sum and the panel must exist before showList runs near the end, since filling the
// list writes the sum and shows an order in the panel.
TF_labratvar::TF_labratvar(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_labratvar");
    setLayoutDirection(Qt::RightToLeft);

    // The one date box: 14051001 becomes 1405/10/01 on leaving, and entering an empty box
    // fills it with the working date.
    auto dateBox = [this](const char* name, const QString& caption) {
        auto* e = new display::DateBox(caption, this);
        e->setObjectName(name);
        // Called on entry and not now, so the box gets the working date valid at that moment.
        e->setFillOnEntry([this] { return m_state.Program_Tarikh; });
        return e;
    };
    E_Az_Tarikh = dateBox("E_Az_Tarikh", QStringLiteral("تاريخ از"));
    E_Ta_Tarikh = dateBox("E_Ta_Tarikh", QStringLiteral("تاريخ تا"));
    E_Az_Tahvil = dateBox("E_Az_Tahvil", QStringLiteral("تاريخ تحويل از"));
    E_Ta_Tahvil = dateBox("E_Ta_Tahvil", QStringLiteral("تاريخ تحويل تا"));
    E_Az_Alarm = dateBox("E_Az_Alarm", QStringLiteral("تاريخ الارم از"));
    E_Ta_Alarm = dateBox("E_Ta_Alarm", QStringLiteral("تاريخ الارم تا"));
    E_Code_Bimar = lineEdit(this, "E_Code_Bimar");
    E_Code_Pezeshk = lineEdit(this, "E_Code_Pezeshk");
    E_Code_Darman = lineEdit(this, "E_Code_Darman");
    E_Code_Moshtari = lineEdit(this, "E_Code_Moshtari");
    E_Code_Dastyar = lineEdit(this, "E_Code_Dastyar");
    E_Sh_Factor = lineEdit(this, "E_Sh_Factor");
    for (QLineEdit* e : {E_Code_Bimar, E_Code_Pezeshk, E_Code_Darman, E_Code_Moshtari, E_Code_Dastyar, E_Sh_Factor})
        display::takeDigitsOnly(e, 0, e == E_Code_Bimar ? QStringLiteral("-") : QString());   // temporary patients are negative
    CB_Etmam = checkBox(this, "CB_Etmam", QStringLiteral("اتمام شده"));
    CB_Not_Etmam = checkBox(this, "CB_Not_Etmam", QStringLiteral("اتمام نشده"));
    CB_Sabt = checkBox(this, "CB_Sabt", QStringLiteral("ثبت سند شده"));
    CB_Not_Sabt = checkBox(this, "CB_Not_Sabt", QStringLiteral("نشده"));
    CB_Factor = checkBox(this, "CB_Factor", QStringLiteral("شماره فاكتور"));
    CB_Not_Factor = checkBox(this, "CB_Not_Factor", QStringLiteral("ندارد"));

    // The box and the window name are captured by value, because the click comes long after this
    // helper has returned.
    auto pickButton = [this](const char* name, const QString& caption, QLineEdit* box, const QString& window) {
        QPushButton* b = commandButton(this, name, caption);
        connect(b, &QPushButton::clicked, this, [this, box, window] { pickInto(box, window); });
        return b;
    };
    auto* filters = new QGridLayout;
    int r = 0;
    // Both helpers share r and move it on by one row per call: the date pairs take rows 0 to 2,
    // the code boxes 3 to 8, and the check boxes then land in row 9.
    auto pair = [&](const QString& caption, QLineEdit* from, QLineEdit* to) {
        filters->addWidget(new QLabel(caption, this), r, 0);
        filters->addWidget(from, r, 1);
        filters->addWidget(new QLabel(QStringLiteral("تا"), this), r, 2);
        filters->addWidget(to, r++, 3);
    };
    pair(QStringLiteral("تاريخ از :"), E_Az_Tarikh, E_Ta_Tarikh);
    pair(QStringLiteral("تاريخ تحويل از :"), E_Az_Tahvil, E_Ta_Tahvil);
    pair(QStringLiteral("تاريخ الارم از :"), E_Az_Alarm, E_Ta_Alarm);
    auto code = [&](QWidget* label, QLineEdit* box) {
        filters->addWidget(label, r, 0);
        filters->addWidget(box, r++, 1);
    };
    code(pickButton("BB_Bimar", QStringLiteral("بيمار"), E_Code_Bimar, "patient"), E_Code_Bimar);
    code(pickButton("BB_Pezeshk", QStringLiteral("پزشك"), E_Code_Pezeshk, "doctor"), E_Code_Pezeshk);
    code(pickButton("BB_Darman", QStringLiteral("كار"), E_Code_Darman, "service"), E_Code_Darman);
    code(pickButton("BB_Moshtari", QStringLiteral("لابراتوار"), E_Code_Moshtari, "party"), E_Code_Moshtari);
    code(new QLabel(QStringLiteral("دستيار :"), this), E_Code_Dastyar);
    code(new QLabel(QStringLiteral("شماره فاكتور :"), this), E_Sh_Factor);
    auto* checks = new QGridLayout;
    checks->addWidget(CB_Etmam, 0, 0);
    checks->addWidget(CB_Not_Etmam, 0, 1);
    checks->addWidget(CB_Sabt, 1, 0);
    checks->addWidget(CB_Not_Sabt, 1, 1);
    checks->addWidget(CB_Factor, 2, 0);
    checks->addWidget(CB_Not_Factor, 2, 1);
    filters->addLayout(checks, r, 0, 1, 4);

    m_model = new LabOrderListModel(gridColumns(), this);
    DBG_Labratvar = new QTableView(this);
    DBG_Labratvar->setObjectName("DBG_Labratvar");
    DBG_Labratvar->setModel(m_model);
    DBG_Labratvar->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Labratvar->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Labratvar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Labratvar->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBG_Labratvar->horizontalHeader()->setSectionsClickable(true);
    connect(DBG_Labratvar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortBy(c); });
    // A row the user moves to hands its code to m_list, and showCurrent loads the order by that
    // code. While m_reading is set the move comes from the window's own code, which settles the
    // key itself.
    connect(DBG_Labratvar->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (m_reading) return;
        if (i.isValid() && i.row() < int(m_model->rows().size()))
            m_list.setKey(m_model->rows()[size_t(i.row())].integer("code_labratvar"));
        showCurrent();
    });
    L_Sum = new QLabel(this);
    L_Sum->setObjectName("L_Sum");

    m_panel = new LabOrderPanel(m_db, LabOrderPanel::EnterWalk::Register, this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(DBG_Labratvar);
    listLayout->addWidget(L_Sum);
    PageControl->addTab(listPage, QStringLiteral("[  ليست ]"));
    // The order's boxes are taller than a 1366×768 screen leaves the window: they scroll, and the
    // commands below stay on the screen.
    QScrollArea* details = display::scrollable(m_panel);
    PageControl->addTab(details, QStringLiteral("[ جزئيات ]"));

    BB_Search = commandButton(this, "BB_Search", QStringLiteral("جستجو"), QKeySequence(Qt::ALT | Qt::Key_Return));
    BB_Cancel_Search = commandButton(this, "BB_Cancel_Search", QStringLiteral("لغو شرايط جستجو"), Qt::Key_F9);
    BB_Edit = commandButton(this, "BB_Edit", QStringLiteral("ويرايش"), Qt::Key_F7);
    BB_Save = commandButton(this, "BB_Save", QStringLiteral("ذخيره"), Qt::Key_F8);
    BB_Cancel = commandButton(this, "BB_Cancel", QStringLiteral("لغو"));
    BB_Del = commandButton(this, "BB_Del", QStringLiteral("حذف"), Qt::Key_F6);
    BB_Tarefehay_Labratvar = commandButton(this, "BB_Tarefehay_Labratvar", QStringLiteral("تعرفه هاي لابراتوار"));
    BB_Sabte_Sanad = commandButton(this, "BB_Sabte_Sanad", QStringLiteral("ثبت سند"));
    BB_Print = commandButton(this, "BB_Print", QStringLiteral("چاپ ليست"));
    connect(BB_Search, &QPushButton::clicked, this, [this] { search(); });
    connect(BB_Cancel_Search, &QPushButton::clicked, this, [this] { clearSearch(); });
    connect(BB_Edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(BB_Save, &QPushButton::clicked, this, [this] { save(); });
    connect(BB_Cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(BB_Del, &QPushButton::clicked, this, [this] { remove(); });
    // Opened here only for its own work on the tariffs: the choice it hands back is dropped and
    // the order shown stays untouched.
    connect(BB_Tarefehay_Labratvar, &QPushButton::clicked, this, [this] { pickTariff(m_state, this); });
    connect(BB_Sabte_Sanad, &QPushButton::clicked, this, [this] { post(); });
    connect(BB_Print, &QPushButton::clicked, this, [this] { printList(); });
    connect(m_panel->laboratoryButton(), &QPushButton::clicked, this, [this] { chooseLaboratory(); });
    connect(m_panel, &LabOrderPanel::saveRequested, this, [this] { save(); });
    // Works on m_order, the same copy that save later writes.
    auto recompute = [this] { m_panel->recomputeCharge(m_order); };
    connect(m_panel, &LabOrderPanel::countEdited, this, recompute);
    connect(m_panel, &LabOrderPanel::tariffCodeLeft, this, recompute);

    auto* menu = new QMenuBar(this);
    auto* ops = menu->addMenu(QStringLiteral("عمليات"));
    auto item = [&](QMenu* m, const QString& caption, auto fn) {
        connect(m->addAction(caption), &QAction::triggered, this, fn);
    };
    item(ops, QStringLiteral("جستجو"), [this] { search(); });
    item(ops, QStringLiteral("ويرايش"), [this] { edit(); });
    item(ops, QStringLiteral("ذخيره"), [this] { save(); });
    item(ops, QStringLiteral("حذف"), [this] { remove(); });
    item(ops, QStringLiteral("ثبت سند حسابداري لابراتوار"), [this] { post(); });
    auto* fr = menu->addMenu(QStringLiteral("Print Fr"));
    // n is captured by value, since the loop is over when an entry is chosen. The rows and the
    // total are read at that moment, so a report shows the list then on screen.
    for (int n = 1; n <= 3; ++n) {
        auto* sub = fr->addMenu(QString::number(n));
        item(sub, "Print", [this, n] { report::showReport(templateOf(n), listData(m_model->rows(), listedTotal())); });
        item(sub, "Desgin", [this, n] { report::designReport(templateOf(n), listData(m_model->rows(), listedTotal())); });
        item(sub, "Target", [n] { report::targetReport(templateOf(n)); });
    }
    item(ops, QStringLiteral("خروج"), [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB_Search, BB_Cancel_Search, BB_Edit, BB_Save, BB_Cancel, BB_Del, BB_Tarefehay_Labratvar,
                           BB_Sabte_Sanad, BB_Print})
        buttons->addWidget(b);
    auto* body = new QHBoxLayout;
    body->addLayout(filters);
    body->addWidget(PageControl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(body);
    layout->addLayout(buttons);
    display::sizeToShowWhole(this, details);

    // Opens on the unfinished orders, newest first, with today's alarms one search away.
    const Rows open = openOrders(m_db);
    // m_listed has no value yet, which marks this as the opening list: its default sort is by
    // falling code, and reshow reads it again through openOrders. The false leaves the caption to
    // the text set below.
    showList(open, false);
    // Filled after the list was read, so the date narrows nothing until the user searches.
    E_Az_Alarm->setText(m_state.Program_Tarikh);
    setWindowTitle(QStringLiteral(" تعداد موارد اتمام نشده :  ") + QString::number(open.size()) +
                   QStringLiteral("  جهت نمايش موارد با تاريخ الارم امروز لطفا") + "\"" +
                   QStringLiteral(" دكمه جستجو را بزنيد    "));
    setEditing(false);
    PageControl->setCurrentIndex(0);
    BB_Search->setFocus();
}

// Copies the boxes as they stand and judges nothing. The check boxes of a pair are independent, so
// both or neither may be ticked, and the filter carries them as separate flags.
LabFilter TF_labratvar::filter() const {
    LabFilter f;
    f.tarikhFrom = E_Az_Tarikh->date();
    f.tarikhTo = E_Ta_Tarikh->date();
    f.tahvilFrom = E_Az_Tahvil->date();
    f.tahvilTo = E_Ta_Tahvil->date();
    f.alarmFrom = E_Az_Alarm->date();
    f.alarmTo = E_Ta_Alarm->date();
    f.invoice = E_Sh_Factor->text();
    f.patient = E_Code_Bimar->text();
    f.doctor = E_Code_Pezeshk->text();
    f.service = E_Code_Darman->text();
    f.laboratory = E_Code_Moshtari->text();
    f.assistant = E_Code_Dastyar->text();
    f.finished = CB_Etmam->isChecked();
    f.notFinished = CB_Not_Etmam->isChecked();
    f.posted = CB_Sabt->isChecked();
    f.notPosted = CB_Not_Sabt->isChecked();
    f.hasInvoice = CB_Factor->isChecked();
    f.noInvoice = CB_Not_Factor->isChecked();
    return f;
}

// Brings in a new list and makes its first row current, unlike reshow, which tries to stay on the
// order already shown. The default sort depends on m_listed, so search sets that before calling.
void TF_labratvar::showList(const Rows& rows, bool withCaption) {
    // A new search keeps the title order the user chose.
    const QString title = m_list.titleColumn();
    const bool descending = m_list.titleDescending();
    m_list.show({}, m_listed ? QStringLiteral("l.tarikh, l.code_labratvar") : QStringLiteral("l.code_labratvar DESC"));
    // Put back before fill, which sorts the rows by the title column it finds in m_list.
    if (!title.isEmpty()) m_list.setTitleSort(title, descending);
    fill(rows, withCaption);
    // An empty list has no key at row 0, so no order is current and the details are emptied.
    m_list.setKey(listRows().keyAt(0));
    landOn(m_list.land(listRows()));
}

// Replaces the rows, sorts them by the chosen title and renews the sum; the caption changes only
// when asked. It moves neither the key nor the details, so the caller must land on a row
// afterwards.
void TF_labratvar::fill(const Rows& rows, bool withCaption) {
    // New rows and sorting can shift the grid's current row, and without this the row signal would
    // overwrite the key in m_list. The earlier value returns at the end of the scope.
    const QScopedValueRollback hold(m_reading, true);
    m_model->setRows(rows);
    // The sort is remembered by column name and turned into an index here. A name the model does
    // not have gives -1, and the rows keep the order in which they were read.
    const int sorted = int(m_model->columns().indexOf(m_list.titleColumn()));
    if (!m_list.titleColumn().isEmpty() && sorted >= 0) m_model->sortBy(sorted, !m_list.titleDescending());
    // The names as long as they are (a doctor's full name), not cut to the opening width.
    for (const char* name : {"name_bimar", "name_pezeshk", "name_darman"}) {
        const int column = int(gridColumns().indexOf(QLatin1String(name)));
        if (column >= 0) DBG_Labratvar->resizeColumnToContents(column);
    }
    if (withCaption) setWindowTitle(QStringLiteral("  لابراتوار    تعداد موارد :  ") + QString::number(rows.size()));
    L_Sum->setText(QStringLiteral("سرجمع :") + " " + listedTotal().toDisplayText());
}

// Adds up r_bes over the model's rows, so it is the total of the list on screen and not of all
// orders: rows with 1200 and 300 give 1500.
Money TF_labratvar::listedTotal() const {
    Money total;
    for (const Row& r : m_model->rows()) total += Money::fromVariant(r.value("r_bes"));
    return total;
}

// Repeats the last search from the filter kept in m_listed, not from the boxes, which may have
// been changed since.
Rows TF_labratvar::listedOrders() const { return m_listed ? listOrders(m_db, *m_listed) : openOrders(m_db); }

// The two lookups m_list needs: from an order's code to its row, -1 when it is not listed, and
// from a row to its code, nothing when out of range. Both read the model when called, so they stay
// right after fill has replaced the rows.
ShownList::Rows TF_labratvar::listRows() const {
    return {[this](qint64 code) {
                const Rows& rows = m_model->rows();
                for (int i = 0; i < int(rows.size()); ++i)
                    if (rows[size_t(i)].integer("code_labratvar") == code) return i;
                return -1;
            },
            [this](int row) -> std::optional<qint64> {
                if (row < 0 || row >= int(m_model->rows().size())) return std::nullopt;
                return m_model->rows()[size_t(row)].integer("code_labratvar");
            }};
}

// Shows the row with the signal muted and then calls showCurrent directly. The details therefore
// follow the key in m_list, also when the grid's current row did not change and would have sent no
// signal.
void TF_labratvar::landOn(int row) {
    {
        const QScopedValueRollback hold(m_reading, true);
        ui::showListRow(DBG_Labratvar, row);
    }
    // The landed order shows in the details; with none they are empty.
    showCurrent();
}

// Used after a save or a delete: reads the same list again, with the fill running inside
// m_list.reload so that it can find the order's place among the new rows.
void TF_labratvar::reshow() {
    // The caption is the search's, the opening list keeps its own.
    landOn(m_list.reload(listRows(), [this] { fill(listedOrders(), m_listed.has_value()); }));
}

// Does nothing while an order is being edited, since a new list would move the key away from it.
void TF_labratvar::search() {
    if (m_editing) return;
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({E_Az_Tarikh, E_Ta_Tarikh, E_Az_Tahvil, E_Ta_Tahvil, E_Az_Alarm, E_Ta_Alarm},
                                  [this](const QString& m) { tell(this, m); }))
        return;
    // Kept so that reshow can repeat exactly this search later.
    m_listed = filter();
    showList(listOrders(m_db, *m_listed));
}

// Empties the boxes only. The list on screen and the filter behind it stay until the next search.
void TF_labratvar::clearSearch() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{E_Az_Tarikh, E_Ta_Tarikh, E_Az_Tahvil, E_Ta_Tahvil, E_Az_Alarm, E_Ta_Alarm, E_Code_Bimar,
                         E_Code_Pezeshk, E_Code_Darman, E_Code_Moshtari, E_Code_Dastyar, E_Sh_Factor})
        e->clear();
    for (QCheckBox* c : {CB_Etmam, CB_Not_Etmam, CB_Sabt, CB_Not_Sabt, CB_Factor, CB_Not_Factor}) c->setChecked(false);
}

int TF_labratvar::rowCount() const { return m_model->rowCount(); }
void TF_labratvar::selectRow(int row) {
    // By index: the view's own selectRow picks its column from the visible area, none
    // while the list is hidden behind the details tab.
    const QModelIndex i = m_model->index(row, 0);
    DBG_Labratvar->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
QString TF_labratvar::totalText() const { return L_Sum->text(); }

// Reads the order from the database by its code, so the details show it as stored now and not as
// the list read it. An order deleted meanwhile comes back empty.
Order TF_labratvar::currentOrder() const {
    // No current order is none: the commands then do nothing rather than take a row.
    const std::optional<qint64> key = m_list.key();
    if (!key) return {};
    return loadOrder(m_db, *key).value_or(Order{});
}

// The guard keeps a change in the list from replacing m_order and the boxes while the user is
// typing.
void TF_labratvar::showCurrent() {
    if (m_editing) return;
    m_order = currentOrder();
    m_panel->show(m_order);
}

// Locks the grid along with the buttons: a click on another row would move the key in m_list, and
// the list would then land on the wrong order after saving. The menu entries are not disabled, so
// the commands behind them test m_editing themselves.
void TF_labratvar::setEditing(bool on) {
    m_editing = on;
    m_panel->setEditable(on);
    BB_Save->setEnabled(on);
    BB_Cancel->setEnabled(on);
    for (QPushButton* b : {BB_Edit, BB_Del, BB_Search, BB_Sabte_Sanad}) b->setEnabled(!on);
    DBG_Labratvar->setEnabled(!on);
}

// An empty m_order means that no order is current. The right and the question come first; mayEdit
// then judges the order as read from the database at that moment, and its refusal leaves the
// window out of editing.
void TF_labratvar::edit() {
    if (m_editing || m_order.isEmpty()) return;
    if (!m_state.right(EditRight)) return tell(this, texts::noRight());
    if (!ask(this, texts::askEdit())) return;
    m_order = currentOrder();
    const Outcome may = mayEdit(m_db, m_state, m_order);
    if (!may.ok) return tell(this, may.message);
    PageControl->setCurrentIndex(1);
    setEditing(true);
    m_panel->box("sharh")->setFocus();
}

// Either the right to edit or the right to insert is enough here. A missing right, a bad number or
// a No keeps the editing open with the boxes as typed.
void TF_labratvar::save() {
    if (!m_editing) return;
    if (!m_state.right(EditRight) && !m_state.right(InsertRight)) return tell(this, texts::noRight());
    // Letters in a number or amount box would be stored as 0: the box is shown instead.
    if (!m_panel->focusBadNumber().isEmpty()) return tell(this, QStringLiteral(" عدد وارد نماييد "));
    if (!askSaving(this, texts::askSave())) return;
    // Only now do the boxes enter m_order, so a No above leaves it without them.
    m_panel->readInto(m_order);
    const Outcome o = saveOrder(m_db, m_state, m_order, false);
    if (!o.ok) {
        // Posted or changed elsewhere meanwhile: the order as stored is shown again.
        tell(this, o.message);
        return cancel();
    }
    // Must come before reshow: showCurrent returns at once while m_editing is set, and the details
    // would not show the order as stored.
    setEditing(false);
    reshow();
}

// Editing ends first, because showCurrent does nothing during it; the order is then read again and
// what was typed is gone.
void TF_labratvar::cancel() {
    if (!m_editing) return;
    setEditing(false);
    showCurrent();
}

// Asks for its own right, apart from the one for editing, and is refused during an edit.
void TF_labratvar::remove() {
    if (m_editing || m_order.isEmpty()) return;
    if (!m_state.right(DeleteRight)) return tell(this, texts::noRight());
    if (!ask(this, texts::askDelete())) return;
    // The order as shown: another workstation's save since then refuses the delete.
    const Outcome o = deleteOrder(m_db, m_state, m_order);
    if (!o.ok) tell(this, o.message);
    // The list stays, on the row that took the order's place (or on the order still there).
    reshow();
}

// A window closed without a choice hands over 0 and 0, and takeTariff then keeps the order's own
// laboratory and tariff.
void TF_labratvar::chooseLaboratory() {
    if (!m_editing) return;
    const TariffChoice c = pickTariff(m_state, this);
    m_panel->takeTariff(m_order, c.laboratory, c.tariff);
}

// Plans first and posts after a Yes. The filter is read once at the start, and the same f serves
// the plan and the posting, so the question and the entry rest on the same conditions.
void TF_labratvar::post() {
    if (m_editing) return;
    const LabFilter f = filter();
    // Lists the orders the filter covers, so the user sees them behind the question.
    if (postingFilterHolds(f)) search();
    const PostingPlan plan = planPosting(m_db, m_state, f);
    // The messages are shown even when the plan is not ready, as they may be the only answer the
    // user gets.
    for (const QString& m : plan.messages) tell(this, m);
    if (!plan.ready || !ask(this, plan.question)) return;
    // Written in full because inside this class the plain name post means the member function.
    const Outcome o = dental::lab::post(m_db, m_state, f);
    if (!o.ok) {
        tell(this, o.message);
    } else {
        tell(this, texts::posted());
    }
    // Runs after a refusal as well, so the list is read again either way.
    search();
}

// Prints the rows already on screen in their present sort, without reading the database again.
void TF_labratvar::printList() {
    report::showReport(ListLayout, listData(m_model->rows(), listedTotal()));
}

// A new title starts ascending, and further clicks on it alternate: tarikh ascending, then
// descending, then ascending again. The choice goes into m_list by name, so later searches keep
// it.
void TF_labratvar::sortBy(int column) {
    if (column < 0 || column >= m_model->columns().size()) return;
    const QString name = m_model->columns()[column];
    // A second click on the title sorted ascending sorts descending.
    const bool descending = name == m_list.titleColumn() && !m_list.titleDescending();
    m_list.setTitleSort(name, descending);
    {
        const QScopedValueRollback hold(m_reading, true);
        // The model takes an ascending flag and m_list a descending one, hence the negation.
        m_model->sortBy(column, !descending);
    }
    // The sort reads the rows anew into the grid: the order shown stays current.
    landOn(m_list.land(listRows()));
}

// The names are those given to pickButton in the constructor; whatever is not patient, doctor or
// service opens the party picker. The service picker leaves its choice in the application state,
// while the others return theirs.
void TF_labratvar::pickInto(QLineEdit* box, const QString& window) {
    qint64 code = 0;
    if (window == "patient") {
        code = patients::pickPatient(m_state, this);
    } else if (window == "doctor") {
        code = staff::pickDoctor(m_state, this);
    } else if (window == "service") {
        reception::picker::TF_Select_Darman::pick(m_state, this);
        code = m_state.Code_Darman_Entekhabi;
    } else {
        code = accounts::parties::pickParty(m_state, this).code_moshtari;
    }
    // A code of 0 leaves the box with the text it had.
    if (code > 0) box->setText(QString::number(code));
}

}  // namespace clinic::dental
