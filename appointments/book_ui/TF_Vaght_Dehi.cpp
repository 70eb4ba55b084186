/*
 * Builds and runs the appointment book window: a calendar and a doctor list choose a day, the slot
 * grid shows it, and buttons, menu and panels act on the current slot. A move in either list goes
 * through calendarOrDoctorMoved to setRows, which fills the model and brings the panels up to
 * date. m_kind remembers which query filled the grid, so refreshList can run it again. Marks and
 * edits of the current slot start from a fresh database copy and end in a reload. m_editing holds
 * reloads back while the booking dialog is open and has to be cleared before afterChange.
 */
#include "appointments/book_ui/TF_Vaght_Dehi.h"
#include "core/text/Digits.h"
#include "core/date/TypedDate.h"
#include "core/date/StoredDate.h"
#include "core/display/GridLayoutFile.h"
#include "core/display/FocusEntry.h"
#include "appointments/booking/SlotBooking.h"
#include "appointments/retime/SlotMoves.h"
#include "appointments/retime/SlotRetime.h"
#include "appointments/book_ui/BookModel.h"
#include "appointments/book_ui/SearchPanel.h"
#include "appointments/book_ui/SlotPanels.h"
#include "core/app_ui/MainForm.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/menu_tree_ui/WindowKeys.h"
#include "staff/pickers_ui/StaffPickers.h"
#include "core/db/CodeNames.h"
#include "patients/portrait/Portrait.h"
#include "patients/PatientCodes.h"
#include "patients/PatientListStatus.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::appointments {

namespace {
// The day a box holds as "yyyy/mm/dd", typed in any digits, also while the focus is still in
// it; a text that names no day as typed, in Latin digits.
QString dayOf(const QLineEdit* box) {
    return date::stored(box->text());
}
}  // namespace

namespace {

// The book now open, or null. It owns nothing: the constructor sets it and the destructor clears
// it.
TF_Vaght_Dehi* g_book = nullptr;
// The key under which AppState and the main form know this window as open; showSingle and the
// destructor have to use the same one.
const char* kFlag = "Open_F_Vaght_Dehi";
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// Saving and restoring the column layout both use this name; with two different names a saved
// layout would not be found again.
const QString kLayout = QStringLiteral("Vaght_Dehi");

// A null row gives an empty patient. Phone and mobile are joined by a space and trimmed, so a
// missing one leaves no stray blank: "" and "12345" give "12345".
SlotPatient patientOf(const BookRow* r) {
    if (!r) return {};
    return {r->name_bimar, QStringList{r->tel_bimar, r->mobil_bimar}.join(" ").trimmed()};
}

}  // namespace

TF_Vaght_Dehi* TF_Vaght_Dehi::openBook() { return g_book; }

// Brings the one book forward, or makes it. Inside the main form the form decides whether the
// factory runs; elsewhere an open book is raised, or a new top-level window is created. The caller
// does not own the result, which goes when the window closes.
TF_Vaght_Dehi* TF_Vaght_Dehi::showSingle(AppState& state, QWidget* mainWindow) {
    if (auto* mf = qobject_cast<MainForm*>(mainWindow)) {
        mf->openChild(kFlag, [&state] { return new TF_Vaght_Dehi(state); });
        // The constructor stores itself in g_book, so a book that openChild has just created is
        // already what this returns.
        return g_book;
    }
    if (state.isOpen(kFlag) && g_book) {
        g_book->raise();
        g_book->activateWindow();
        return g_book;
    }
    auto* w = new TF_Vaght_Dehi(state, mainWindow);
    // With a parent the widget would sit inside the main window; this flag makes it a window of
    // its own while the parent still owns it.
    w->setWindowFlag(Qt::Window);
    // Closing then runs the destructor, which clears g_book and the open flag; without it a closed
    // book would still count as open.
    w->setAttribute(Qt::WA_DeleteOnClose);
    state.setOpen(kFlag, true);
    w->show();
    return w;
}

// The order of the steps matters: the prompts and settings come first, because loading the lists
// already fires handlers that use them; buildUi makes the grids that the loads fill; and the
// restriction and reception's hand-over need the loaded lists and the search panel. state.db must
// be set, since it is dereferenced before the body runs.
TF_Vaght_Dehi::TF_Vaght_Dehi(AppState& state, QWidget* parent) : QWidget(parent), m_state(state), m_db(*state.db) {
    g_book = this;
    setObjectName("TF_Vaght_Dehi");
    setWindowTitle(QStringLiteral("وقت دهي"));
    setLayoutDirection(Qt::RightToLeft);
    // Prompts go through these callables. They are set before a list is loaded, because runGuarded
    // may need tell while the constructor is still running.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& m) { prompting::tell(this, m, {.title = windowTitle()}); };
    bookingDialog = [this](BookingDraft d, const BookView& v) { return runBookingDialog(m_state, this, std::move(d), v); };

    // Beyond hiding the panel, false also spares the queries: showCounters and showPortrait return
    // at once. It therefore has to be known before the first list is loaded.
    m_showAks = settingFlag(m_db, "setting", "show_Panel_aks_bimar_vaghtdehi", true);
    m_showTozihat = settingFlag(m_db, "setting", "show_Panel_Tozihat_vaghtdehi", true);
    m_onlyActive = settingFlag(m_db, "setting", "show_only_Active_Pezeshk");
    // Filled before loadCalendar, which writes the day names into the calendar's second column.
    for (const CodeName& r : codeNames(m_db, "week", "code_week", "name_week")) m_weekNames.insert(int(r.code), r.name);

    buildUi();
    // The book's keys win while the keyboard is in it: Alt+T is the move here, the main
    // menu's settings elsewhere (both at once, Qt would fire neither).
    new reception::menutree::WindowKeys(this);
    Add_Debug_Log(m_state, "Begin Open  show_only_Active_Pezeshk ");
    const auto doctors = bookDoctors(m_db, m_onlyActive);
    // Selecting a doctor fires calendarOrDoctorMoved while the calendar is still empty, so there
    // is no date yet. The wanted day is listed when locateDate below moves the calendar.
    loadDoctors(doctors);
    Add_Debug_Log(m_state, "Begin Open  Vaght_Dehi Table");
    loadCalendar();
    Add_Debug_Log(m_state, "End Open  Vaght_Dehi Table");
    locateDate(m_state.Program_Tarikh);
    Add_Debug_Log(m_state, "Locate Tarikh Emroz");
    m_panels->Panel_Show_Aks->setVisible(m_showAks);
    m_panels->Panel_Tozihat->setVisible(m_showTozihat);
    // Put off until the event loop runs, so that a modal box does not open halfway through the
    // constructor. The timer is tied to this window and is dropped with it.
    if (doctors.empty()) QTimer::singleShot(0, this, [this] { tell(booktexts::noDoctor()); });

    // A user bound to one doctor works on that doctor only.
    m_restrictedDoctor = m_state.restriction("restricted_code_pezeshk");
    // The lock has several parts that belong together: the search panel's doctor is fixed, the
    // doctor search box is read-only so that typing cannot reload the list, and the doctor grid is
    // disabled. The picker button tests m_restrictedDoctor for itself.
    if (m_restrictedDoctor > 0) {
        m_search->setDoctor(m_restrictedDoctor);
        m_search->lockDoctor(true);
        E_Search_Pezeshk->setReadOnly(true);
        locateDoctor(m_restrictedDoctor);
        DBGrid_pezeshkan->setEnabled(false);
    }
    // Reception's hand-over: the visit that needs a slot.
    if (m_state.Code_Bimar_Entekhabi != 0 && m_state.Code_Morajeh_Vaght_Dehi != 0) {
        // Both codes have to be present for the search to run by itself. closeEvent sets them to
        // zero, so the next opening does not repeat this visit's search.
        m_search->E_Code_Bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
        m_search->E_Code_Morajeh->setText(QString::number(m_state.Code_Morajeh_Vaght_Dehi));
        runGuarded([this] { Search_Vaght_Dehi(); });
    }
    display::restoreGridLayout(*DBGrid_Vaght_Dehi->horizontalHeader(), m_state.Program_Path, kLayout);
}

TF_Vaght_Dehi::~TF_Vaght_Dehi() {
    // The children go after this part of the book: their focus moving out must not reach it.
    disconnect(m_focusWatch);
    // Cleared only while it still points here; if another book has registered itself since, that
    // one stays reachable.
    if (g_book == this) g_book = nullptr;
    m_state.setOpen(kFlag, false);
}

// ---------------------------------------------------------------- building

QPushButton* TF_Vaght_Dehi::topButton(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    // A click leaves the keyboard where it was, so the slot grid keeps its focus, and with it the
    // Enter shortcut, after a top button is used.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Puts the window together and wires it. Handlers capture this and read members when they run, so
// buildTop and buildRight may come before the slot grid and the panels exist. buildPopup comes
// last because it adds an action to the slot grid straight away.
void TF_Vaght_Dehi::buildUi() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    auto* top = new QWidget(this);
    top->setObjectName("Panel_Top");
    buildTop(top);
    v->addWidget(top);

    auto* middle = new QHBoxLayout;
    m_rightPanel = new QWidget(this);
    m_rightPanel->setObjectName("Panel_Right");
    buildRight(m_rightPanel);
    middle->addWidget(m_rightPanel);   // first is rightmost in a right-to-left window

    auto* centre = new QVBoxLayout;
    DBGrid_Vaght_Dehi = new QTableView(this);
    DBGrid_Vaght_Dehi->setObjectName("DBGrid_Vaght_Dehi");
    m_model = new BookModel(this);
    // setModel gives the view a new selection model, so the currentRowChanged connection further
    // down has to be made after this line.
    DBGrid_Vaght_Dehi->setModel(m_model);
    DBGrid_Vaght_Dehi->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Vaght_Dehi->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_Vaght_Dehi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Vaght_Dehi->horizontalHeader()->setSectionsMovable(true);
    DBGrid_Vaght_Dehi->horizontalHeader()->setSectionsClickable(true);
    DBGrid_Vaght_Dehi->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBGrid_Vaght_Dehi->installEventFilter(this);
    DBGrid_Vaght_Dehi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_Vaght_Dehi->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Sorting moves rows about, so the current slot is remembered by id and found again
        // afterwards. With no current row the id is 0, which no stored slot has.
        const qint64 keep = currentRow() ? currentRow()->slot.id : 0;
        m_model->sortByColumn(c);
        const int r = m_model->rowOfId(keep);
        if (r >= 0) goToRow(r);
    });
    connect(DBGrid_Vaght_Dehi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentSlotChanged(); });
    // A double click hands the slot's patient over to reception, as the button "پذیرش" and
    // Ctrl+B do; editing is Enter or the edit button.
    connect(DBGrid_Vaght_Dehi, &QTableView::doubleClicked, this,
            [this] { runGuarded([this] { Paziresh_Bimar_Az_Vaght(); }); });
    // A table view reports this position in the coordinates of its viewport, not of the whole
    // widget with its headers, hence the mapping through viewport().
    connect(DBGrid_Vaght_Dehi, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(DBGrid_Vaght_Dehi->viewport()->mapToGlobal(p)); });
    centre->addWidget(DBGrid_Vaght_Dehi, 1);

    m_panels = new SlotPanels(this);
    auto* panels = new QHBoxLayout;
    panels->addWidget(m_panels->Panel_Tozihat, 1);
    panels->addWidget(m_panels->Panel_Show_Aks);
    centre->addLayout(panels);
    middle->addLayout(centre, 1);
    v->addLayout(middle, 1);

    m_search = new SearchPanel(m_db, m_state, this);
    // The search panel gets the calendar's date and the patient picker as callables, so it can ask
    // for both without knowing the book.
    m_search->calendarDate = [this] { return currentDate(); };
    m_search->pickPatient = [this] { return patients::pickPatient(m_state, this); };
    connect(m_search, &SearchPanel::searchRequested, this, [this] { runGuarded([this] { Search_Vaght_Dehi(); }); });
    v->addWidget(m_search);

    // Marks of the current slot.
    connect(m_panels, &SlotPanels::arrivalEntered, this, [this] {
        // Like the marks below, this works on a copy read from the database at that moment,
        // because another workstation may have changed the slot since the grid was filled. With no
        // current or no longer existing slot nothing happens. showMark then reports and reloads.
        runGuarded([this] { if (auto s = freshCurrent()) showMark(markArrival(m_db, m_state, *s)); });
    });
    connect(m_panels, &SlotPanels::exitEntered, this, [this] {
        runGuarded([this] { if (auto s = freshCurrent()) showMark(markExit(m_db, m_state, *s)); });
    });
    connect(m_panels, &SlotPanels::minutesEntered, this, [this] {
        runGuarded([this] { if (auto s = freshCurrent()) showMark(markMinutesPresent(m_db, *s)); });
    });
    connect(m_panels, &SlotPanels::togglePressed, this, [this](int which) {
        runGuarded([this, which] { if (auto s = freshCurrent()) showMark(toggleMark(m_db, m_state, *s, Toggle(which))); });
    });
    connect(m_panels->BB_Visit_Shod, &QPushButton::clicked, this, [this] {
        runGuarded([this] { if (auto s = freshCurrent()) showMark(markVisited(m_db, m_state, *s)); });
    });
    connect(m_panels->BB_Moshakhasat, &QPushButton::clicked, this, [this] { runGuarded([this] { patientRecord(); }); });
    connect(m_panels->BB_Paziresh, &QPushButton::clicked, this, [this] { Paziresh_Bimar_Az_Vaght(); });
    connect(m_panels->BB_Pezeshki, &QPushButton::clicked, this, [this] {
        const BookRow* r = currentRow();
        if (!r) return;
        // The name goes into the shared state next to the patient's code, which openSingleByName
        // stores there when it is not zero.
        m_state.Name_Bimar_Entekhabi = r->name_bimar;
        openSingleByName("TF_Ghalam_Noori", "Open_F_Ghalam_Noori", r->slot.code_bimar, true);
    });
    connect(m_panels->BB_Moayeneh, &QPushButton::clicked, this, [this] {
        if (const BookRow* r = currentRow()) openSingleByName("TF_checkup", "Open_F_checkup", r->slot.code_bimar);
    });
    connect(m_panels->BB_Panel_Rast, &QPushButton::clicked, this,
            [this] { m_rightPanel->setVisible(!m_rightPanel->isVisible()); });
    connect(m_panels->BB_Panel_Paein, &QPushButton::clicked, this,
            [this] { m_search->setVisible(!m_search->isVisible()); });
    connect(m_panels->BitBtn5, &QPushButton::clicked, this, [this] { runGuarded([this] { autoRefreshTick(); }); });
    // Created stopped; it runs only while the check box is ticked, and does the same work as the
    // refresh button.
    Timer_Auto_Refresh = new QTimer(this);
    Timer_Auto_Refresh->setObjectName("Timer_Auto_Refresh");
    Timer_Auto_Refresh->setInterval(10000);
    connect(Timer_Auto_Refresh, &QTimer::timeout, this, [this] { runGuarded([this] { autoRefreshTick(); }); });
    connect(m_panels->ChB_Auto_Refresh_10_Second, &QCheckBox::toggled, this,
            [this](bool on) { on ? Timer_Auto_Refresh->start() : Timer_Auto_Refresh->stop(); });
    // Bookings made on other workstations show without a click: the list is read again when
    // the receptionist comes back to the book from another window or desk, and every few
    // seconds the shown day is looked at and read again when it changed.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // Tells whether a widget belongs to the book. Without acrossWindows it has to be the book
        // or a child in the same window. With it the parent chain is climbed through windows too,
        // so a dialog owned by the book counts as inside. A null widget, as when another program
        // had the focus, is outside. The test below therefore reloads when focus arrives from
        // elsewhere, but not when it moves between the book's own boxes.
        auto within = [this](QWidget* w, bool acrossWindows) {
            for (; w; w = acrossWindows ? w->parentWidget() : nullptr)
                if (w == this || (!acrossWindows && isAncestorOf(w))) return true;
            return false;
        };
        // Focus back from the book's own dialogs and message boxes is no return.
        if (within(to, false) && !within(from, true)) runGuarded([this] { refreshList(); });
    });
    // Runs from the start, whether or not the ten-second box is ticked; refreshWhenChanged decides
    // at each tick whether there is something to read.
    m_changeCheck = new QTimer(this);
    m_changeCheck->setInterval(5000);
    connect(m_changeCheck, &QTimer::timeout, this, [this] { runGuarded([this] { refreshWhenChanged(); }); });
    m_changeCheck->start();

    buildPopup();
}

void TF_Vaght_Dehi::buildTop(QWidget* top) {
    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    Label_Week = new QLabel(top);
    Label_Week->setObjectName("Label_Week");
    Label_Tarikh = new QLabel(top);
    Label_Tarikh->setObjectName("Label_Tarikh");
    Label_Pezeshk = new QLabel(top);
    Label_Pezeshk->setObjectName("Label_Pezeshk");
    for (QLabel* l : {Label_Week, Label_Tarikh, Label_Pezeshk}) h->addWidget(l);
    struct B {
        const char* name;
        QString caption, hint;
        std::function<void()> run;
    };
    // Table order is layout order, the first entry rightmost in this right-to-left window. Each
    // run goes through runGuarded in the loop below, so an entry may let a database or input error
    // escape and it becomes a message. afterChange(0) reloads without naming a slot; refreshList
    // then tries to stay on the current one.
    const std::vector<B> buttons = {
        {"BB_Add", QStringLiteral("اضافه"), QStringLiteral("اضافه كردن وقت"), [this] { Add_Vaght(); }},
        {"BB_Del", QStringLiteral("حذف"), QStringLiteral("حذف وقت"), [this] { Delete_Vaght(); }},
        {"BB_Edit", QStringLiteral("ويرايش"), QStringLiteral("ويرايش وقت (Dbl Click)"), [this] { BB_EditClick(); }},
        {"BB_Tanzimat_Vaght", QStringLiteral("تنظيمات"), QStringLiteral("تنظيمات پيش فرض وقت دهي توسط مديريت"),
         [this] { openSlotGeneration(m_state, this); afterChange(0); }},
        {"BB_Del_Bimar", QStringLiteral("خالي كردن"), QStringLiteral("خالي كردن وقت"),
         [this] { if (cancelCurrentSlot(m_state, this, view())) afterChange(0); }},
        {"BB_Show_Vaght", QStringLiteral("نمايش"), QStringLiteral("نمايش وقت (Cell Click)"), [this] { Show_Vaght(); }},
        {"BB_Print_Vaght", QStringLiteral("چاپ"), QStringLiteral("چاپ قبض وقت (Alt+P)"),
         [this] { printReceipt(m_state, this, view()); }},
        {"BB_SMS", "SMS", QStringLiteral("ارسال پيامك  جهت وقت بيمار"),
         [this] { messageForCurrentSlot(m_state, this, view()); }},
        {"BB_List", "A SMS", QStringLiteral("ليست پيامك هاي قابل ارسال كلي"),
         [this] { openSingleByName("TF_List_Auto_SMS", QString(), 0); }},
        {"BB_Print_List_Kamel", QStringLiteral("ليست كامل"), QStringLiteral("چاپ ليست كامل وقتها"),
         [this] { previewFullList(m_state, this, view()); }},
        {"BB_Lock_UnLoCk", QStringLiteral("لاك"), QStringLiteral("لاك و ان لاك كردن وقت"), [this] { Lock_UnLock(); }},
        {"BB_Moshakhasat_Bimar", QStringLiteral("مشخصات"), QStringLiteral("مشخصات بيمار وقت داده شده(Alt+B)"),
         [this] { patientRecord(); }},
        {"BB_All_Time", "All", QStringLiteral("نمايش كلي وقتهاي همه پزشكان"), [this] { openDayQueue(m_state, this, currentDate()); }},
        {"BB_Link", "link", QString(),
         [this] {
             if (const BookRow* r = currentRow())
                 modules::callHook("Link_Program_Bimar", m_state, {QString::number(r->slot.code_bimar)});
         }},
        {"BB_List_Cancel", "list", QString(), [this] { showCancelledList(m_state, this); }},
    };
    for (const B& b : buttons) {
        QPushButton* w = topButton(b.name, b.caption, b.hint);
        // The row may narrow with the desk: a button keeps its caption's room only when there is room.
        w->setMinimumWidth(32);
        // A copy, since the buttons table is gone once buildTop returns while the click handler
        // lives on with the button.
        const auto run = b.run;
        connect(w, &QPushButton::clicked, this, [this, run] { runGuarded(run); });
        h->addWidget(w);
    }
    h->addStretch();
}

// Makes the calendar and the doctor list alike: read-only, one whole row at a time, with keys
// passing through eventFilter. The captions also set the number of columns.
QTableWidget* TF_Vaght_Dehi::pickerGrid(QWidget* parent, const char* name, const QStringList& captions) {
    auto* g = new QTableWidget(0, int(captions.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(captions);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->installEventFilter(this);
    // A move of the calendar or of the doctor lists that doctor's day.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr, int) {
        // Moving between the columns of one row changes neither day nor doctor, so only a new row
        // reads the list again. The first selection counts as a move, because the former row is
        // then -1.
        if (r != pr) runGuarded([this] { calendarOrDoctorMoved(); });
    });
    return g;
}

void TF_Vaght_Dehi::buildRight(QWidget* right) {
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(0, 0, 0, 0);
    E_Search_Tarikh = new QLineEdit(right);
    E_Search_Tarikh->setObjectName("E_Search_Tarikh");
    E_Search_Tarikh->installEventFilter(this);
    v->addWidget(E_Search_Tarikh);
    auto* steps = new QHBoxLayout;
    // The numbers are calendar rows, not computed dates: a "month" is 30 rows up or down.
    // stepCalendar stops them at the ends.
    const std::vector<std::tuple<const char*, QString, int>> moves = {
        {"BB_Before", QStringLiteral("هفته قبل"), -7}, {"BB_Next", QStringLiteral("هفته بعد"), 7},
        {"BB_First", QStringLiteral("ماه قبل"), -30}, {"BB_Last", QStringLiteral("ماه بعد"), 30}};
    for (const auto& [name, caption, rows] : moves) {
        auto* b = new QPushButton(caption, right);
        b->setObjectName(name);
        const int n = rows;
        connect(b, &QPushButton::clicked, this, [this, n] { runGuarded([this, n] { stepCalendar(n); }); });
        steps->addWidget(b);
    }
    v->addLayout(steps);
    DBGrid_tarikh = pickerGrid(right, "DBGrid_tarikh", {QStringLiteral("   تاريخ"), QStringLiteral("    روز"), "T"});
    // The calendar takes the larger share of the column: on a 768-point screen a smaller share
    // showed two of its days.
    v->addWidget(DBGrid_tarikh, 3);

    E_Search_Pezeshk = new QLineEdit(right);
    E_Search_Pezeshk->setObjectName("E_Search_Pezeshk");
    E_Search_Pezeshk->installEventFilter(this);
    // textEdited fires for the user's typing only, so a text set by code does not reload the
    // doctors.
    connect(E_Search_Pezeshk, &QLineEdit::textEdited, this,
            [this](const QString& t) { runGuarded([this, t] { loadDoctors(searchBookDoctors(m_db, t)); }); });
    auto* row = new QHBoxLayout;
    row->addWidget(E_Search_Pezeshk, 1);
    // Read whenever a doctor's day is loaded: ticked asks doctorDayList for Figures::Full,
    // otherwise for Figures::Light. Ticking it starts no reload here; the next read takes it up.
    CB_danden_sangin = new QCheckBox(right);
    CB_danden_sangin->setObjectName("CB_danden_sangin");
    CB_danden_sangin->setToolTip(QStringLiteral("دنده سنگین"));
    row->addWidget(CB_danden_sangin);
    auto* picker = new QPushButton("...", right);
    picker->setObjectName("BitBtn6");
    connect(picker, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            m_state.Code_Pezeshk_Entekhabi = 0;
            const qint64 code = staff::pickDoctor(m_state, this);
            // The choice goes to the search panel and leaves the doctor list as it is. A user
            // bound to one doctor may open the picker, but the choice is dropped.
            if (code != 0 && m_restrictedDoctor <= 0) m_search->setDoctor(code);
        });
    });
    row->addWidget(picker);
    v->addLayout(row);

    auto* views = new QGroupBox(right);
    views->setObjectName("RadioGroup_Vaght");
    auto* vl = new QHBoxLayout(views);
    RadioGroup_Vaght = new QButtonGroup(views);
    const QStringList captions = {QStringLiteral("عادی"), QStringLiteral("انتظار "), QStringLiteral("کنسلی")};
    // The index becomes the button's id, and setView receives that id cast to DayView. The
    // captions must therefore stand in the order of the enum's values.
    for (int i = 0; i < captions.size(); ++i) {
        auto* rb = new QRadioButton(captions[i], views);
        rb->setObjectName(QStringLiteral("RadioGroup_Vaght_%1").arg(i));
        RadioGroup_Vaght->addButton(rb, i);
        vl->addWidget(rb);
    }
    // setChecked does not emit idClicked, so choosing the first view here loads nothing; the slot
    // grid does not exist yet at this point.
    RadioGroup_Vaght->button(0)->setChecked(true);
    connect(RadioGroup_Vaght, &QButtonGroup::idClicked, this, [this](int id) { runGuarded([this, id] { setView(DayView(id)); }); });
    v->addWidget(views);

    DBGrid_pezeshkan = pickerGrid(right, "DBGrid_pezeshkan", {QStringLiteral("نام پزشك"), QStringLiteral("كد")});
    // The code as narrow as its digits and the name taking the rest: a long doctor's name is
    // read whole, not cut short (what still does not fit shows whole on hover).
    DBGrid_pezeshkan->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid_pezeshkan->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    v->addWidget(DBGrid_pezeshkan, 2);
    right->setMaximumWidth(260);
}

// Makes a menu command whose key also works while the menu is closed, because the action is added
// to the window as well. The work runs guarded. With changesData the list is read again afterwards
// and the slot that was current before is looked for.
QAction* TF_Vaght_Dehi::command(const QString& caption, const QKeySequence& key, std::function<void()> run,
                                bool changesData) {
    auto* a = new QAction(caption, this);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The key works while the focus is in the book or one of its children. It stays silent in
        // other windows, where the same key may mean something else.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(a, &QAction::triggered, this, [this, run, changesData] {
        runGuarded([this, run, changesData] {
            // The id is copied before run, since run may replace the model's rows and leave an
            // earlier row pointer invalid.
            const qint64 keep = currentRow() ? currentRow()->slot.id : 0;
            run();
            if (changesData) afterChange(keep);
        });
    });
    addAction(a);
    return a;
}

void TF_Vaght_Dehi::buildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu_Vaght_Dehi");
    QMenu* p = m_popup;
    p->addAction(command(QStringLiteral("اضافه كرد وقت"), Qt::Key_F5, [this] { Add_Vaght(); }));
    // Enter edits only in the slot grid: the other boxes use Enter to move on.
    auto* edit = new QAction(QStringLiteral("ويرايش وقت"), this);
    edit->setShortcut(Qt::Key_Return);
    // command() would give the key to the whole book, so this action is made by hand: with this
    // context, and added to the grid, it answers only when the grid itself has the focus.
    // eventFilter leaves Return alone there for the same reason.
    edit->setShortcutContext(Qt::WidgetShortcut);
    connect(edit, &QAction::triggered, this, [this] { runGuarded([this] { BB_EditClick(); }); });
    DBGrid_Vaght_Dehi->addAction(edit);
    p->addAction(edit);
    p->addAction(command(QStringLiteral("نمايش وقت"), {}, [this] { Show_Vaght(); }));
    p->addAction(command(QStringLiteral("حذف وقت"), {}, [this] { Delete_Vaght(); }));
    p->addAction(command(QStringLiteral("خالي كردن وقت"), {},
                         [this] { if (cancelCurrentSlot(m_state, this, view())) afterChange(0); }));
    p->addSeparator();
    p->addAction(command(QStringLiteral("انتقال وقت"), QKeySequence("Alt+T"), [this] { moveOneSlot(); }));
    p->addAction(command(QStringLiteral("انتقال وقت هاي فيلتر شده به پزشك خاص"), {},
                         [this] { Enteghal_Vaghtha_Be_Pezeshk(); }));
    p->addSeparator();
    p->addAction(command(QStringLiteral("سوئيچ لاك و ان لاك وقت"), QKeySequence("Alt+L"), [this] { Lock_UnLock(); }));
    p->addAction(command(QStringLiteral("لاك كردن كليه وقتهاي اين تاريخ پزشك"), {}, [this] { lockAll(true); }));
    p->addAction(command(QStringLiteral("آن لاك  كردن كليه وقتهاي اين تاريخ پزشك"), {}, [this] { lockAll(false); }));
    p->addSeparator();
    p->addAction(command(QStringLiteral("نمايش مشخصات بيمار وقت داده شده"), QKeySequence("Alt+B"),
                         [this] { patientRecord(); }));
    p->addAction(command(QStringLiteral("نمايش پرونده بيمار"), QKeySequence("Ctrl+B"),
                         [this] { Paziresh_Bimar_Az_Vaght(); }));
    p->addAction(command(QStringLiteral("پرونده ديجيتال بيمار"), QKeySequence("Alt+G"), [this] {
        const BookRow* r = currentRow();
        if (!r || r->slot.code_bimar <= 0) return;
        m_state.Name_Bimar_Entekhabi = r->name_bimar;
        openSingleByName("TF_Ghalam_Noori", "Open_F_Ghalam_Noori", r->slot.code_bimar);
    }));
    p->addSeparator();
    p->addAction(command("SMS", {}, [this] { messageForCurrentSlot(m_state, this, view()); }));
    p->addAction(command(QStringLiteral("پیامک کلی وقت های داده شده"), {},
                         [this] { messagesForListed(m_state, this, view()); }));
    p->addAction(command(QStringLiteral("پیامک کنسلی کلیه وقته های داده شده"), {},
                         [this] { if (cancelAllListed(m_state, this, view())) afterChange(0); }));
    p->addAction(command(QStringLiteral("لیست وقت های کنسل شده "), {}, [this] { showCancelledList(m_state, this); }));
    p->addSeparator();
    p->addAction(command(QStringLiteral("چاپ قبض وقت يك بيمار"), QKeySequence("Alt+P"),
                         [this] { printReceipt(m_state, this, view()); }));
    QMenu* timePrint = p->addMenu("Time Print");
    timePrint->addAction(command("Print FR_Ghabz_Vaght_1_", QKeySequence("Alt+1"), [this] {
        receiptTemplate(m_state, this, view(), TemplateAction::Show);
    }));
    timePrint->addAction(command("Desgin", {}, [this] { receiptTemplate(m_state, this, view(), TemplateAction::Design); }));
    timePrint->addAction(command("Target", {}, [this] { receiptTemplate(m_state, this, view(), TemplateAction::Target); }));
    p->addAction(command(QStringLiteral("قبض ورود  بيمار براي   پزشك"), QKeySequence("Ctrl+F12"),
                         [this] { printEntryTicket(m_state, this, view()); }));
    p->addAction(command(QStringLiteral(" A5   چاپ بر روي پرونده بيمار    "), QKeySequence("Ctrl+P"),
                         [this] { printCardRowA5(m_state, this, view()); }));
    p->addAction(command(QStringLiteral(" A4      چاپ  روي پرونده بيمار  "), {},
                         [this] { printCardRowA4(m_state, this, view()); }));
    p->addAction(command(QStringLiteral("A4 چاپ لیستی وقتها"), {}, [this] { previewListA4(m_state, this, view()); }));
    p->addAction(command(QStringLiteral("چاپ ليست كامل وقتها"), {}, [this] { previewFullList(m_state, this, view()); }));
    p->addAction(command(QStringLiteral("چاپ وقتهاي يك پزشك در يك روز خاص بصورت قبض"), {}, [this] {
        // Has to come before view(): the search refills the grid, and view() copies the listed
        // slots as they stand at that moment.
        prepareDoctorDaySearch();
        previewDoctorDayReceipts(m_state, this, view());
    }));
    QMenu* lists = p->addMenu(QStringLiteral("FR   A4 چاپ لیستی وقتها"));
    for (int n = 0; n <= 3; ++n) {
        QMenu* m = lists->addMenu(QString::number(n));
        m->addAction(command("Show", {}, [this, n] {
            // List 1 is made from one doctor's booked slots of a day, so the grid is filled with
            // those before view() copies it. The other lists take whatever is shown.
            if (n == 1) prepareDoctorDaySearch();
            listTemplate(m_state, this, view(), n, TemplateAction::Show);
        }));
        m->addAction(command(n == 0 ? "Design" : "Desgin", {},
                             [this, n] { listTemplate(m_state, this, view(), n, TemplateAction::Design); }));
        m->addAction(command("Target", {}, [this, n] { listTemplate(m_state, this, view(), n, TemplateAction::Target); }));
    }
    p->addSeparator();
    p->addAction(command(QStringLiteral(" بروز رساني بيماران"), QKeySequence("Alt+R"), [this] { autoRefreshTick(); }));
    p->addAction(command(QStringLiteral("ذخیره ترتیب نمایش فیلد ها"), {}, [this] { saveGridLayout(); }));
    p->addSeparator();
    // Shared by the four movement commands and bounded to the list: with 5 rows, "next" on row 4
    // asks for 5 and stays on 4. With no current row the index is -1, so "next" lands on 0, and so
    // does "previous". An empty list returns first, because clamp needs an upper bound not below
    // the lower one.
    auto go = [this](int row) {
        if (m_model->rowCount() == 0) return;
        goToRow(std::clamp(row, 0, m_model->rowCount() - 1));
    };
    p->addAction(command(QStringLiteral("اول"), QKeySequence("Ctrl+Home"), [go] { go(0); }));
    p->addAction(command(QStringLiteral("قبلی"), QKeySequence("Ctrl+Up"),
                         [this, go] { go(DBGrid_Vaght_Dehi->currentIndex().row() - 1); }));
    p->addAction(command(QStringLiteral("بعدی"), QKeySequence("Ctrl+Down"),
                         [this, go] { go(DBGrid_Vaght_Dehi->currentIndex().row() + 1); }));
    p->addAction(command(QStringLiteral("آخر"), QKeySequence("Ctrl+End"), [this, go] { go(m_model->rowCount() - 1); }));
}

// ---------------------------------------------------------------- lists

void TF_Vaght_Dehi::goToRow(int row) {
    // A row outside the list is ignored, so callers may pass the result of a failed lookup.
    if (row < 0 || row >= m_model->rowCount()) return;
    // The current cell should be a visible one. In a day list setRows hides columns 0 to 2, so the
    // loop usually ends on column 3; it stops at the last column even if that is hidden too.
    int column = 0;
    while (column < m_model->columnCount() - 1 && DBGrid_Vaght_Dehi->isColumnHidden(column)) ++column;
    DBGrid_Vaght_Dehi->selectionModel()->setCurrentIndex(
        m_model->index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Fills the grid and three lists that run parallel to it: row r of the grid is entry r of m_dates,
// m_weekCodes and m_holidays. They must be filled together and the grid must not be reordered
// alone. locateDate searches m_dates by halves, so bookCalendar has to deliver the days in
// ascending order.
void TF_Vaght_Dehi::loadCalendar() {
    // Filling the grid must not start a day's query while the parallel lists are half built.
    const QSignalBlocker block(DBGrid_tarikh);
    const std::vector<BookDay> days = bookCalendar(m_db);
    DBGrid_tarikh->setRowCount(int(days.size()));
    m_dates.clear();
    m_weekCodes.clear();
    m_holidays.clear();
    int i = 0;
    for (const BookDay& d : days) {
        m_dates << d.tarikh;
        m_weekCodes << d.code_week;
        m_holidays << d.tatil;
        DBGrid_tarikh->setItem(i, 0, new QTableWidgetItem(d.tarikh));
        DBGrid_tarikh->setItem(i, 1, new QTableWidgetItem(m_weekNames.value(d.code_week)));
        DBGrid_tarikh->setItem(i, 2, new QTableWidgetItem(d.tatil ? "+" : ""));
        ++i;
    }
}

// Replaces the doctor list and stays on the same doctor when still present, otherwise goes to the
// first. Selecting that row then loads the day through currentCellChanged.
void TF_Vaght_Dehi::loadDoctors(const std::vector<BookDoctor>& doctors) {
    const qint64 keep = currentDoctor();
    {
        const QSignalBlocker block(DBGrid_pezeshkan);
        DBGrid_pezeshkan->setRowCount(int(doctors.size()));
        for (int i = 0; i < int(doctors.size()); ++i) {
            DBGrid_pezeshkan->setItem(i, 0, new QTableWidgetItem(doctors[i].name_pezeshk));
            auto* c = new QTableWidgetItem(QString::number(doctors[i].code_pezeshk));
            c->setData(Qt::UserRole, doctors[i].code_pezeshk);
            DBGrid_pezeshkan->setItem(i, 1, c);
        }
        // Clears the current cell while signals are blocked, so that the selection below is a
        // change of row even when the row number stays the same. Without it, a new doctor in row 0
        // after an old one in row 0 would leave the old doctor's slots on show.
        DBGrid_pezeshkan->setCurrentCell(-1, -1);
    }
    // When no doctor matches, none is current and currentDoctor() gives 0; the slots shown before
    // stay until a doctor is chosen.
    if (doctors.empty()) return;
    int row = 0;
    for (int i = 0; i < int(doctors.size()); ++i)
        if (doctors[i].code_pezeshk == keep) row = i;
    DBGrid_pezeshkan->setCurrentCell(row, 0);
}

QString TF_Vaght_Dehi::currentDate() const {
    // An empty text stands for "no day chosen", and callers test for it. The null test allows a
    // call before the grid is made.
    const int r = DBGrid_tarikh ? DBGrid_tarikh->currentRow() : -1;
    return r >= 0 && r < m_dates.size() ? m_dates[r] : QString();
}

qint64 TF_Vaght_Dehi::currentDoctor() const {
    const int r = DBGrid_pezeshkan ? DBGrid_pezeshkan->currentRow() : -1;
    // The code is taken from the item's user data, where loadDoctors put it as a number, and not
    // from the text on show. 0 stands for no doctor.
    if (r < 0 || !DBGrid_pezeshkan->item(r, 1)) return 0;
    return DBGrid_pezeshkan->item(r, 1)->data(Qt::UserRole).toLongLong();
}

// Gives the model's own row, or null when none is current. The pointer holds only until the rows
// are replaced, so code that reloads takes the id out first.
const BookRow* TF_Vaght_Dehi::currentRow() const {
    return m_model ? m_model->at(DBGrid_Vaght_Dehi->currentIndex().row()) : nullptr;
}

int TF_Vaght_Dehi::rowCount() const { return m_model->rowCount(); }

// Goes to the first day that begins with the text; dates written "yyyy/mm/dd" sort as text in date
// order. "1403/05" sorts just before "1403/05/01", so lower_bound lands on that day and the prefix
// test accepts it. An empty text, or one that matches no day, leaves the calendar where it is.
void TF_Vaght_Dehi::locateDate(const QString& tarikh) {
    const QString t = tarikh.trimmed();
    if (t.isEmpty()) return;
    const auto it = std::lower_bound(m_dates.cbegin(), m_dates.cend(), t);
    if (it == m_dates.cend() || !it->startsWith(t)) return;
    DBGrid_tarikh->setCurrentCell(int(it - m_dates.cbegin()), 0);
}

// Making the row current loads that doctor's day, unless it was current already. A doctor who is
// not listed changes nothing.
void TF_Vaght_Dehi::locateDoctor(qint64 code_pezeshk) {
    for (int i = 0; i < DBGrid_pezeshkan->rowCount(); ++i)
        if (DBGrid_pezeshkan->item(i, 1) && DBGrid_pezeshkan->item(i, 1)->data(Qt::UserRole).toLongLong() == code_pezeshk) {
            DBGrid_pezeshkan->setCurrentCell(i, 0);
            return;
        }
}

void TF_Vaght_Dehi::stepCalendar(int rows) {
    if (m_dates.isEmpty()) return;
    // Kept within the calendar: from row 3, seven back gives -4 and becomes 0. An empty calendar
    // has returned above, as clamp needs a last row of at least 0.
    const int r = std::clamp(DBGrid_tarikh->currentRow() + rows, 0, int(m_dates.size()) - 1);
    DBGrid_tarikh->setCurrentCell(r, 0);
    DBGrid_tarikh->setFocus();
}

void TF_Vaght_Dehi::calendarOrDoctorMoved() {
    const int r = DBGrid_tarikh->currentRow();
    Label_Tarikh->setText(currentDate());
    Label_Week->setText(r >= 0 && r < m_weekCodes.size() ? m_weekNames.value(m_weekCodes[r]) : QString());
    const int d = DBGrid_pezeshkan->currentRow();
    Label_Pezeshk->setText(d >= 0 && DBGrid_pezeshkan->item(d, 0) ? DBGrid_pezeshkan->item(d, 0)->text() : QString());
    // Only the holiday decides the colour here. showDoctorDay below reaches markDay through
    // setRows, which paints again with the current slot's lock taken in. When no list comes back,
    // this colour is the one that stays.
    const bool holiday = r >= 0 && r < m_holidays.size() && m_holidays[r];
    const QString colour = (holiday ? QColor(Qt::yellow) : kMoneyGreen).name();
    DBGrid_tarikh->setStyleSheet("QTableWidget { background: " + colour + "; }");
    E_Search_Tarikh->setStyleSheet("background: " + colour + ";");
    E_Search_Tarikh->setText(holiday ? QStringLiteral("روز تعطيل") : QString());
    showDoctorDay();
    showCounters();
}

void TF_Vaght_Dehi::showDoctorDay() {
    auto rows = doctorDayList(m_db, m_state, currentDoctor(), currentDate(), m_view,
                              CB_danden_sangin->isChecked() ? Figures::Full : Figures::Light);
    // No result leaves the shown list and its kind as they were, so a later refresh still repeats
    // the query that filled the grid.
    if (!rows) return;
    // Set before setRows, which reads the kind to decide whether the day gets a change stamp.
    m_kind = ListKind::Day;
    setRows(std::move(*rows), false, 0);
}

void TF_Vaght_Dehi::setView(DayView v) {
    m_view = v;
    // Callers other than the radio buttons get the matching button ticked as well. setChecked does
    // not emit idClicked, so this does not call setView again.
    if (auto* b = RadioGroup_Vaght->button(int(v))) b->setChecked(true);
    showDoctorDay();
}

bool TF_Vaght_Dehi::Search_Vaght_Dehi() {
    // The namespace is needed: inside the class the bare name would mean this method, not the free
    // function that runs the query. An empty result means that no filter was given; the list then
    // stays and the caller gets false.
    auto rows = appointments::Search_Vaght_Dehi(m_db, m_state, m_search->filter(), m_search->orderByDoctor());
    if (!rows) {
        tell(searchtexts::emptyFilter());
        return false;
    }
    m_kind = ListKind::Search;
    setRows(std::move(*rows), true, 0);
    return true;
}

// Shows a patient's treatment plan slots and prepares the next booking to take over the plan's
// patient and service. The plan values travel in view() until a booking dialog closes and
// m_treatmentPlan is cleared.
void TF_Vaght_Dehi::Vaght_Dehi_Az_Tarhe_Darman(qint64 code_bimar, qint64 code_darman, qint64 code_pezeshk) {
    m_search->setDoctor(code_pezeshk);
    // Has to come before the plan list: a change of doctor loads that doctor's day and sets the
    // kind to Day, which would otherwise replace the plan's rows.
    locateDoctor(code_pezeshk);
    m_search->E_Code_Bimar->setText(QString::number(code_bimar));
    m_kind = ListKind::Plan;
    setRows(treatmentPlanList(m_db, m_state, code_pezeshk, code_bimar), true, 0);
    m_treatmentPlan = true;
    m_planBimar = code_bimar;
    m_planDarman = code_darman;
    m_planDoctor = code_pezeshk;
    DBGrid_Vaght_Dehi->setFocus();
}

// New rows reach the grid by this way alone, so the stamp, the columns, the title and the panels
// stay in step with them. keepId names the slot to stand on; 0 means the first row.
void TF_Vaght_Dehi::setRows(std::vector<BookRow> rows, bool showDateDoctor, qint64 keepId) {
    // The stamp is what refreshWhenChanged compares later. Search and plan lists, or a day without
    // a doctor, get an empty one, which turns that check off for them.
    m_dayStamp = m_kind == ListKind::Day && currentDoctor() > 0 ? dayStamp(m_db, currentDoctor(), currentDate()) : QString();
    m_model->setRows(std::move(rows));
    m_searchShown = showDateDoctor;
    // A day list has one date and one doctor, already shown in the labels, so the first three
    // columns are hidden. Search and plan rows may differ in them, so there they appear.
    for (int c = 0; c < 3; ++c) DBGrid_Vaght_Dehi->setColumnHidden(c, !showDateDoctor);
    setWindowTitle(booktexts::caption(m_model->rowCount()));
    if (m_model->rowCount() > 0) {
        // A slot that is no longer listed, such as a deleted one, gives a negative row and the
        // first row is taken instead.
        const int r = keepId ? m_model->rowOfId(keepId) : -1;
        goToRow(r >= 0 ? r : 0);
    }
    // Called outright because an empty list goes to no row and so gives no row change, yet the
    // panels have to drop the former slot.
    currentSlotChanged();
}

void TF_Vaght_Dehi::refreshList() {
    // While the booking dialog is open the rows must stay put; a focus change or a timer may come
    // here during that time.
    if (m_editing) return;
    const qint64 keep = currentRow() ? currentRow()->slot.id : 0;
    std::optional<std::vector<BookRow>> rows;
    // Runs again the query that filled the grid. A search reads the panel's fields as they are
    // now, while a plan uses the doctor and patient remembered when it was opened. A query without
    // a result keeps the old rows.
    switch (m_kind) {
    case ListKind::Day:
        rows = doctorDayList(m_db, m_state, currentDoctor(), currentDate(), m_view,
                             CB_danden_sangin->isChecked() ? Figures::Full : Figures::Light);
        break;
    case ListKind::Search:
        rows = appointments::Search_Vaght_Dehi(m_db, m_state, m_search->filter(), m_search->orderByDoctor());
        break;
    case ListKind::Plan:
        rows = treatmentPlanList(m_db, m_state, m_planDoctor, m_planBimar);
        break;
    }
    if (rows) setRows(std::move(*rows), m_searchShown, keep);
    showCounters();
}

// The refresh button, Alt+R and the ten-second timer all come here. Unlike refreshWhenChanged it
// reads the list without first asking whether the day has changed.
void TF_Vaght_Dehi::autoRefreshTick() {
    // The patients' names are read again with the list (they come by join); the status line
    // tells the time as the main window's refresh does.
    patients::rereadPatientList(m_db, m_state);
    // A dialog editing a slot keeps the list as it is until it closes.
    if (!m_editing) refreshList();
}

void TF_Vaght_Dehi::refreshWhenChanged() {
    // Only a doctor's day with a stamp can be compared. An open modal window also holds the check
    // back, so the list does not move behind a question.
    if (m_editing || m_kind != ListKind::Day || m_dayStamp.isEmpty() || QApplication::activeModalWidget()) return;
    // Compares the day's stamp now with the one taken when the rows were set. After a reload
    // setRows stores the new stamp, so the next tick finds them equal and does nothing.
    if (dayStamp(m_db, currentDoctor(), currentDate()) != m_dayStamp) refreshList();
}

// Reloads and then stands on keepId if it is listed, for instance a slot just added. With 0 the
// place refreshList found is kept. m_editing has to be false by now, otherwise refreshList returns
// without reading.
void TF_Vaght_Dehi::afterChange(qint64 keepId) {
    refreshList();
    if (keepId) {
        const int r = m_model->rowOfId(keepId);
        if (r >= 0) goToRow(r);
    }
}

void TF_Vaght_Dehi::currentSlotChanged() {
    const BookRow* r = currentRow();
    m_panels->showRow(r);
    markDay();
    showPortrait();
}

// Colours the calendar and writes the reason in the date box. The lock is that of the current
// slot, not of the day: on a holiday a locked slot shows both words, and the step to an unlocked
// one leaves the holiday alone.
void TF_Vaght_Dehi::markDay() {
    const int d = DBGrid_tarikh->currentRow();
    const bool holiday = d >= 0 && d < m_holidays.size() && m_holidays[d];
    const BookRow* r = currentRow();
    const bool locked = r && r->slot.lock;
    if (!locked && !holiday) {
        DBGrid_tarikh->setStyleSheet("QTableWidget { background: " + kMoneyGreen.name() + "; }");
        E_Search_Tarikh->setStyleSheet("background: " + kMoneyGreen.name() + ";");
        E_Search_Tarikh->clear();
        return;
    }
    DBGrid_tarikh->setStyleSheet("QTableWidget { background: yellow; }");
    E_Search_Tarikh->setStyleSheet("background: yellow;");
    E_Search_Tarikh->setText(locked && holiday ? QStringLiteral("تعطیل و لاک")
                             : locked          ? QStringLiteral("لاك شده")
                                               : QStringLiteral("روز تعطیل"));
}

void TF_Vaght_Dehi::showCounters() {
    // The counters sit on the panel that this setting hides, so the query is spared as well.
    if (!m_showAks) return;
    if (currentDoctor() <= 0 || currentDate().isEmpty()) return;
    m_panels->showCounters(Show_Tedad_Nafarat(m_db, currentDate(), currentDoctor()));
}

void TF_Vaght_Dehi::showPortrait() {
    if (!m_showAks) return;
    const BookRow* r = currentRow();
    if (!r || r->slot.code_bimar == 0) return;   // the picture stays as it was
    const QVariant blob = patients::portrait::storedPortrait(m_db, r->slot.code_bimar);
    // Whether the blob was null is passed separately, because toByteArray turns a null into an
    // empty array and the panel hides the picture by the flag.
    m_panels->showPortrait(blob.toByteArray(), blob.isNull());
}

// ---------------------------------------------------------------- commands

BookView TF_Vaght_Dehi::view() const {
    // A copy of what the window shows, for dialogs and prints; a later reload does not alter it.
    // The ids keep the order of the model's rows. Missing choices come out as 0 or an empty text,
    // and the plan codes count only while treatmentPlan is true.
    BookView v;
    for (const BookRow& r : m_model->rows()) v.listedIds.push_back(r.slot.id);
    const BookRow* cur = currentRow();
    v.currentId = cur ? cur->slot.id : 0;
    v.code_pezeshk = currentDoctor();
    const int d = DBGrid_pezeshkan->currentRow();
    v.name_pezeshk = d >= 0 && DBGrid_pezeshkan->item(d, 0) ? DBGrid_pezeshkan->item(d, 0)->text() : QString();
    v.tarikh = currentDate();
    const int t = DBGrid_tarikh->currentRow();
    v.code_week = t >= 0 && t < m_weekCodes.size() ? m_weekCodes[t] : 0;
    v.name_week = m_weekNames.value(v.code_week);
    v.panelCodeBimar = m_search->E_Code_Bimar->text().trimmed();
    v.panelCodeMorajeh = m_search->E_Code_Morajeh->text().trimmed();
    v.treatmentPlan = m_treatmentPlan;
    v.planCodeBimar = m_planBimar;
    v.planCodeDarman = m_planDarman;
    return v;
}

std::vector<Slot> TF_Vaght_Dehi::listedSlots() const {
    std::vector<Slot> out;
    for (const BookRow& r : m_model->rows()) out.push_back(r.slot);
    return out;
}

std::optional<Slot> TF_Vaght_Dehi::freshCurrent() const {
    const BookRow* r = currentRow();
    // Ids start at 1. Past this test the result can still be empty when the slot has been deleted
    // meanwhile, so callers test it before use.
    if (!r || r->slot.id < 1) return std::nullopt;
    return loadSlot(m_db, r->slot.id);
}

// Wraps the work of event handlers, since an exception must not escape into Qt's event loop. Three
// kinds of error turn into a message; others pass on. For a stale row the list is also read again,
// so the user sees the slot as it is now before trying once more.
void TF_Vaght_Dehi::runGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const StaleRowError& e) {
        tell(e.message());
        refreshList();
    } catch (const DbError& e) {
        tell(e.message());
    } catch (const InputError& e) {
        tell(e.message());
    }
}

void TF_Vaght_Dehi::showMark(const MarkResult& r) {
    if (!r.message.isEmpty()) tell(r.message);
    // Message and write are independent: a refusal speaks and reloads nothing, a silent success
    // reloads and stays on the slot.
    if (r.written) afterChange(currentRow() ? currentRow()->slot.id : 0);
}

// Tests the refusal first, then that a doctor and a day are chosen, and only then prepares a draft
// for them. The dialog gets the view taken before it opens, and the book ends on the slot the
// dialog reports.
void TF_Vaght_Dehi::Add_Vaght() {
    const QString refusal = addRefusal(m_state);
    if (!refusal.isEmpty()) return tell(refusal);
    if (currentDoctor() <= 0 || currentDate().isEmpty())
        return tell(QStringLiteral("  لطفا") + '"' + QStringLiteral(" تاريخ و نام پزشك را جهت وقت دهي انتخاب كنيد "));
    const BookView v = view();
    BookingDraft d = addDraft(m_state, v.code_pezeshk, v.tarikh, v.code_week, m_state.Code_Bimar_Entekhabi);
    // The current slot is offered to the draft, so that a booking can begin on a free one already
    // selected.
    if (const BookRow* cur = currentRow()) startOnFreeSlot(d, cur->slot);
    // From here until the dialog closes refreshList does nothing, so timers and focus changes
    // cannot replace the rows.
    m_editing = true;
    BookingDialogOutcome out;
    try {
        out = bookingDialog(std::move(d), v);
    } catch (...) {
        // The flag must fall on this path too, otherwise the list would never be read again in
        // this window. The error then goes on to runGuarded.
        m_editing = false;
        throw;
    }
    m_editing = false;
    m_treatmentPlan = false;
    afterChange(out.id);
}

// Edits the current slot in the booking dialog and, after a save, lets the listed slots be retimed
// when the booking has grown longer. What the slot was before is kept aside first, because the
// save overwrites it.
void TF_Vaght_Dehi::BB_EditClick() {
    const BookRow* row = currentRow();
    std::optional<Slot> s = freshCurrent();
    // Without a slot the refusal text is the one editRefusal gives for a blank slot.
    if (!s) return tell(editRefusal(m_state, Slot{}));
    const QString refusal = editRefusal(m_state, *s);
    if (!refusal.isEmpty()) return tell(refusal);
    const bool wasFree = !s->hasPatient();
    // If the dialog saves 15 over 10, this copy alone still holds the 10 by which the retiming can
    // see that the slot grew.
    const int meghdarBefore = s->meghdar;   // Meghdar_Ghabli
    if (s->code_bimar > 0) {
        if (!ask(bookingtexts::bookedEditQuestion())) return;
        // Recorded after the user agrees but before the dialog opens, so the record exists even if
        // the edit is then abandoned.
        auditBookedEdit(m_db, m_state, *s, patientOf(row));
    }
    // Copies of the listed slots from before the edit, in their shown order; the retiming further
    // down works from these and not from the reloaded grid.
    const std::vector<Slot> listed = listedSlots();
    m_editing = true;
    BookingDialogOutcome out;
    try {
        out = bookingDialog(editDraft(m_state, *s), view());
    } catch (...) {
        m_editing = false;
        throw;
    }
    m_editing = false;
    m_treatmentPlan = false;
    // A dialog that reports no id leaves the book on the slot that was edited.
    qint64 goTo = out.id ? out.id : s->id;
    if (out.saved) {
        // Read again because s still holds the values from before the dialog.
        if (const auto edited = loadSlot(m_db, out.id ? out.id : s->id)) {
            const BookView v = view();
            const RetimeResult r = retimeAfterLengthening(m_db, m_state, *edited, meghdarBefore, wasFree, listed,
                                                          [this](const Slot&, const QString& q) { return ask(q); },
                                                          panelVisit(v.panelCodeBimar, v.panelCodeMorajeh));
            // A free slot appended at the lengthened booking's end is where the book goes next.
            if (r.appendedId > 0) goTo = r.appendedId;
        }
    }
    afterChange(goTo);
}

// A look only: the dialog's outcome is ignored and the list is not reloaded. m_editing is raised
// all the same, so the rows stay still behind the dialog.
void TF_Vaght_Dehi::Show_Vaght() {
    const auto s = freshCurrent();
    if (!s) return;
    m_editing = true;
    try {
        bookingDialog(showDraft(*s), view());
    } catch (...) {
        m_editing = false;
        m_treatmentPlan = false;
        throw;
    }
    m_editing = false;
    // Every close of the dialog ends the plan's hand-over, a look included: the next add or
    // edit must not take the plan's patient and service.
    m_treatmentPlan = false;
}

void TF_Vaght_Dehi::Delete_Vaght() {
    if (!m_state.right("AB_Del_Vaght")) return tell(marktexts::noDeleteRight());
    const BookRow* row = currentRow();
    const auto s = freshCurrent();
    if (!s) return;
    if (!ask(marktexts::deleteQuestion())) return;
    // Name and phones come from the grid's row, since the freshly read slot is not where patientOf
    // takes them from.
    showMark(deleteSlot(m_db, m_state, *s, patientOf(row)));
}

void TF_Vaght_Dehi::moveOneSlot() {
    // The target comes from the search panel, its doctor and its "from" date, not from the
    // calendar and doctor list, which belong to the slot being moved.
    const qint64 doctor = m_search->doctor();
    const QString date = dayOf(m_search->E_Tarikh_From);
    const BookRow* row = currentRow();
    // Dates compare as text: "1403/05/09" is less than "1403/05/10" and is refused, while today
    // itself is allowed. An empty box sorts before any date and is refused too.
    if (doctor == 0 || date < m_state.Program_Tarikh || !row || row->slot.id == 0) {
        tell(movetexts::needDoctorAndDate());
        m_search->DBE_code_pezeshk->setFocus();
        return;
    }
    if (!ask(movetexts::question(m_search->doctorName(), dayOf(m_search->E_Tarikh_From)))) return;
    // Read after the question has been answered, so the move works on the slot as it is at that
    // moment and stops if it has gone.
    const auto s = freshCurrent();
    if (!s) return;
    const MarkResult r = moveSlot(m_db, m_state, *s, doctor, date);
    if (!r.message.isEmpty()) tell(r.message);
    if (!r.written) return;
    // The panel still holds the target doctor and date, so the search that follows runs with them
    // and the moved patient's code. For a free slot the box is emptied, lest an earlier patient's
    // code stay in the filter.
    m_search->E_Code_Bimar->setText(s->code_bimar ? QString::number(s->code_bimar) : QString());
    Search_Vaght_Dehi();
}

// Moves the slots in the grid, whatever list filled it, to one doctor. A picker closed without a
// choice gives no positive code and ends it before anything is written; the question names the
// doctor the picker left in the shared state.
void TF_Vaght_Dehi::Enteghal_Vaghtha_Be_Pezeshk() {
    tell(movetexts::chooseDoctor());
    m_state.Code_Pezeshk_Entekhabi = 0;
    const qint64 code = staff::pickDoctor(m_state, this);
    if (code <= 0) return;
    if (!ask(movetexts::bulkQuestion(m_state.Name_Pezeshk_Entekhabi))) return;
    appointments::moveListedToDoctor(m_db, m_state, listedSlots(), code);
    locateDoctor(code);
    tell(movetexts::bulkDone());
}

void TF_Vaght_Dehi::Lock_UnLock() {
    if (const auto s = freshCurrent()) showMark(appointments::toggleLock(m_db, m_state, *s));
}

void TF_Vaght_Dehi::lockAll(bool lock) {
    // The question comes before the right is tested.
    if (!ask(lock ? marktexts::lockAllQuestion() : marktexts::unlockAllQuestion())) return;
    if (m_model->rowCount() == 0) return;
    // Works on the slots in the grid at the moment, whichever kind of list put them there.
    showMark(setLockAll(m_db, m_state, listedSlots(), lock));
}

void TF_Vaght_Dehi::Paziresh_Bimar_Az_Vaght() {
    if (!m_state.right("show_paziresh")) return tell(marktexts::noRight());
    const BookRow* r = currentRow();
    if (!r) return;
    // A free slot writes 0 here, which clears a patient chosen earlier.
    m_state.Code_Bimar_Entekhabi = r->slot.code_bimar;
    // A free slot has no patient to hand over: reception comes forward as it is, without a
    // line for nobody. A booked one starts the patient's line with the slot's doctor.
    if (r->slot.code_bimar == 0) reception::admission::TF_Paziresh::showSingle(m_state, window());
    else reception::admission::TF_Paziresh::showForPatient(m_state, window(), r->slot.code_bimar, r->slot.code_pezeshk);
}

void TF_Vaght_Dehi::patientRecord() {
    const BookRow* r = currentRow();
    if (!r) return;
    m_state.Code_Bimar_Entekhabi = r->slot.code_bimar;
    patients::openPatientRegistry(m_state, this, r->slot.code_bimar);
    // The names in the list come with the rows by join, so a name changed in the registry appears
    // only after the list has been read again.
    afterChange(r->slot.id);
}

// Opens a window of another desk by its registered class name. Without a factory a hook of that
// name is called; with an empty flag the window is modal; otherwise it opens once per flag, as a
// child of the main form or as a window of its own. A code of 0 leaves the chosen patient
// untouched. maximized takes effect only for a window of its own.
void TF_Vaght_Dehi::openSingleByName(const QString& windowClass, const QString& flag, qint64 code, bool maximized) {
    if (code != 0) m_state.Code_Bimar_Entekhabi = code;
    const WindowFactory create = modules::window(windowClass);
    if (!create) {
        // The window's desk has not come yet: its named routine, when one is registered.
        modules::callHook(windowClass, m_state, {code});
        return;
    }
    if (flag.isEmpty()) {
        // Modal, freed at its closing.
        QWidget* w = create(m_state, this);
        // A dialog blocks in exec and is deleted here. Another kind of widget returns at once, so
        // it is made application-modal and frees itself on closing.
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->exec();
            delete d;
        } else if (w) {
            w->setWindowFlag(Qt::Window);
            w->setWindowModality(Qt::ApplicationModal);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
        return;
    }
    if (auto* mf = qobject_cast<MainForm*>(window())) {
        // The lambda borrows its variables by reference, so it is good only while this call runs.
        mf->openChild(flag, [&] { return create(m_state, mf); });
        return;
    }
    if (m_state.isOpen(flag)) return;
    if (QWidget* w = create(m_state, this)) {
        w->setWindowFlag(Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        m_state.setOpen(flag, true);
        // Lowers the flag when the window is destroyed; otherwise the test above would refuse to
        // open it a second time.
        connect(w, &QObject::destroyed, this, [this, flag] { m_state.setOpen(flag, false); });
        if (maximized) w->showMaximized();
        else w->show();
    }
}

void TF_Vaght_Dehi::prepareDoctorDaySearch() {
    // The doctor's reserved slots of the current slot's date.
    const BookRow* r = currentRow();
    if (!r) return;
    m_search->setDoctor(r->slot.code_pezeshk);
    m_search->ChB_Vaght_Not_Empty->setChecked(true);
    m_search->E_Tarikh_From->setText(r->slot.tarikh);
    Search_Vaght_Dehi();
}

void TF_Vaght_Dehi::saveGridLayout() {
    if (!m_state.Program_admin && !m_state.right("admin")) return tell(marktexts::noRight());
    // An empty text means the layout was written; anything else is the reason it was not, and is
    // shown as it comes.
    const QString failed = display::saveGridLayout(*DBGrid_Vaght_Dehi->horizontalHeader(), m_state.Program_Path, kLayout);
    if (!failed.isEmpty()) return tell(failed);
    tell(QStringLiteral(". ذخيره گرديد "));
}

// ---------------------------------------------------------------- keys and closing

void TF_Vaght_Dehi::enterNext(QObject* from) {
    // Enter walks along a fixed chain: date box, calendar, doctor search, doctor list, slot grid.
    // Other senders are left where they are.
    if (from == E_Search_Tarikh) {
        // Eight characters are the least for a full date such as "1403/5/1", so a part like
        // "1403/05", with seven, starts no search. The box also carries the holiday and lock
        // words; no day begins with them, so locateDate ignores them.
        if (dayOf(E_Search_Tarikh).size() > 7) locateDate(dayOf(E_Search_Tarikh));
        DBGrid_tarikh->setFocus();
    } else if (from == DBGrid_tarikh) {
        E_Search_Pezeshk->setFocus();
    } else if (from == E_Search_Pezeshk) {
        DBGrid_pezeshkan->setFocus();
    } else if (from == DBGrid_pezeshkan) {
        DBGrid_Vaght_Dehi->setFocus();
    }
}

// Sees the keys of the two search boxes and the three grids before they do. Escape closes the book
// from each of them; Enter moves on through enterNext, except in the slot grid, where it belongs
// to the edit action.
bool TF_Vaght_Dehi::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && o != DBGrid_Vaght_Dehi) {
            enterNext(o);
            return true;
        }
    } else if (display::userEntered(e) && o == E_Search_Tarikh && E_Search_Tarikh->text().trimmed().isEmpty()) {
        // Entering an empty date box offers the program's date, so Enter alone goes to that day. A
        // box that already has text is left as it is.
        E_Search_Tarikh->setText(m_state.Program_Tarikh);
    }
    return QWidget::eventFilter(o, e);
}

void TF_Vaght_Dehi::closeEvent(QCloseEvent* e) {
    // Ends reception's hand-over: left standing, these codes would make the next opened book
    // search for the same visit again.
    m_state.Code_Bimar_Entekhabi = 0;
    m_state.Code_Morajeh_Vaght_Dehi = 0;
    Timer_Auto_Refresh->stop();
    e->accept();
}

}  // namespace clinic::appointments
