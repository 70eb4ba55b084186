/*
 * Keeps a list of calls current and lets the user act on the selected one. The first showing picks
 * a feed for the configured mode; after that a timer tick, or a search, hands rows to showCalls,
 * which stores them, fills the grid and refreshes the details. current() leads from the grid's row
 * back to the stored one, and opening or registering a caller starts there. The patient registry
 * is reached through a hook and talks back through AppState: Tel_CallerID carries a number out,
 * Code_Bimar_Entekhabi brings the chosen patient back. Closing stops the timer and saves a changed
 * mode.
 */
#include "messaging/caller_id_ui/TF_CallerID.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/db/Database.h"
#include "core/display/DateBox.h"
#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "messaging/caller_id/CallerLists.h"
#include "core/display/ListGrid.h"
#include "messaging/caller_id_ui/RowsGrid.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The order is shared with the grid's captions in build() and the titles in showDetails():
// "number" at index 2 stands under the third caption. A field added or moved here must be added or
// moved in both.
const QStringList kFields = {"id", "code_Line", "number", "code_bimar", "name_bimar", "tarikh", "Saat", "insert_time"};

}  // namespace

// state.db is dereferenced at once, so the connection must exist before the window does; both are
// held by reference and must outlive it.
TF_CallerID::TF_CallerID(AppState& state, QWidget* parent) : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_CallerID");
    setWindowTitle(u("کالر ای دی"));
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    // Code 0 means no particular patient, as pickPatient and registerCaller pass it. The window
    // itself goes along as the first argument.
    openRegistry = [this](qint64 code) {
        modules::callHook("TF_Bimaran", m_state, {QVariant::fromValue<QObject*>(this), code});
    };
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TF_CallerID::tick);
    build();
}

void TF_CallerID::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event at later showings too; without the flag each would replace the feed
    // and reset the counter.
    if (m_started) return;
    m_started = true;
    start();
}

TF_CallerID::~TF_CallerID() = default;

void TF_CallerID::build() {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    DBT_name_bimar = new QLabel(this);
    DBT_name_bimar->setObjectName("DBT_name_bimar");
    DBT_number = new QLabel(this);
    DBT_number->setObjectName("DBT_number");
    BB_Active = new QPushButton("Active", this);
    BB_Active->setObjectName("BB_Active");
    for (QLabel* l : {DBT_name_bimar, DBT_number}) {
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no double-click signal, so eventFilter catches the event for both labels.
        l->installEventFilter(this);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        l->setFont(f);
    }
    top->addWidget(DBT_name_bimar, 1);
    top->addWidget(DBT_number, 1);
    top->addWidget(BB_Active);
    v->addLayout(top);
    connect(BB_Active, &QPushButton::clicked, this, &TF_CallerID::toggleActive);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    DBG_CallerID = ui::listGrid("DBG_CallerID", {u("ردیف"), u("خط"), u("شماره"), u("کد"), u("نام"), u("تاریخ"), u("ساعت"), u("زمان")}, false, this);
    DBG_CallerID->installEventFilter(this);
    DBG_CallerID->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_CallerID, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBG_CallerID->viewport()->mapToGlobal(p)); });
    connect(DBG_CallerID, &QTableWidget::cellDoubleClicked, this, [this] { openCaller(); });
    // Moving through the list, by mouse or keys, refreshes the labels and the details page.
    connect(DBG_CallerID, &QTableWidget::currentCellChanged, this, [this] { showDetails(); });
    PageControl->addTab(DBG_CallerID, u("[ لیست ]"));

    auto* details = new QWidget(this);
    m_details = new QFormLayout(details);
    PageControl->addTab(details, u("[ جزئیات ]"));

    auto* logPage = new QWidget(this);
    auto* lv = new QVBoxLayout(logPage);
    auto* lh = new QHBoxLayout;
    DBE_table_name_call_log = new QLineEdit(settingText(m_db, "settinga", "table_name_call_log"), logPage);
    DBE_table_name_call_log->setObjectName("DBE_table_name_call_log");
    DBE_table_name_call_log->setMaxLength(50);
    BB_Open_Call_Log = new QPushButton("Open", logPage);
    BB_Open_Call_Log->setObjectName("BB_Open_Call_Log");
    lh->addWidget(DBE_table_name_call_log, 1);
    lh->addWidget(BB_Open_Call_Log);
    lv->addLayout(lh);
    DBG_Call_Log = ui::listGrid("DBG_Call_Log", {}, false, logPage);
    lv->addWidget(DBG_Call_Log, 1);
    PageControl->addTab(logPage, "Call Log");
    connect(BB_Open_Call_Log, &QPushButton::clicked, this, &TF_CallerID::showCallLog);
    // The log is read anew whenever its page becomes the current one, so opening the window costs
    // no query on it.
    connect(PageControl, &QTabWidget::currentChanged, this, [this, logPage](int i) {
        if (PageControl->widget(i) == logPage) showCallLog();
    });
    v->addWidget(PageControl, 1);

    auto* bottom = new QHBoxLayout;
    // Boxes join the bottom row in the order of the calls below, so moving a call moves the box on
    // screen. An empty label adds no QLabel.
    auto box = [&](const char* name, const QString& label, const QString& hint) {
        if (!label.isEmpty()) bottom->addWidget(new QLabel(label, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        bottom->addWidget(e);
        return e;
    };
    // The search's dates: typed over, written back as dates, refused by name when no day.
    auto dateBox = [&](const char* name, const QString& label, const QString& caption) {
        bottom->addWidget(new QLabel(label, this));
        auto* e = new display::DateBox(caption, this);
        e->setObjectName(name);
        bottom->addWidget(e);
        return e;
    };
    E_Tarikh_From = dateBox("E_Tarikh_From", u("تاريخ :"), u("از تاريخ"));
    E_Tarikh_To = dateBox("E_Tarikh_To", u("تا :"), u("تا تاريخ"));
    BitBtn1 = new QPushButton(u("کد :"), this);
    BitBtn1->setObjectName("BitBtn1");
    bottom->addWidget(BitBtn1);
    E_Code_Bimar = box("E_Code_Bimar", {}, {});
    E_Number = box("E_Number", {}, u("شماره تماس"));
    BB_Search = new QPushButton(u("جستجو"), this);
    BB_Search->setObjectName("BB_Search");
    BB_Search->setToolTip(u("جستجوي شرايط"));
    bottom->addWidget(BB_Search);
    DBE_mode_callerid = box("DBE_mode_callerid", "Mode :", "1=  Access NumebrList Table old    2= Trigger to insert callerid");
    // Locked against accidental typing; a double-click, caught in eventFilter, opens it for
    // editing.
    DBE_mode_callerid->setReadOnly(true);
    DBE_mode_callerid->setMaximumWidth(40);
    DBE_mode_callerid->installEventFilter(this);
    // textEdited comes only from the user's typing, not from setText, so start() filling the box
    // does not count as a change to be saved.
    connect(DBE_mode_callerid, &QLineEdit::textEdited, this, [this] { m_modeEdited = true; });
    v->addLayout(bottom);
    connect(BB_Search, &QPushButton::clicked, this, &TF_CallerID::search);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_CallerID::pickPatient);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    // The slot is `auto` because each lambda has its own type; the menu owns the actions.
    auto add = [&](const char* name, const QString& caption, auto slot) {
        QAction* a = PopupMenu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    add("N_Change_Font", u("تغییر فونت لیست"), [this] { changeFont(); });
    add("N11", u("خروج به اگسل 1"), [this] { exportCalls(false); });
    add("N21", u("خروج به اگسل 2"), [this] { exportCalls(true); });
}

// The window's showing: today's calls and, with the desktop feed, its polling.
void TF_CallerID::start() {
    // From zero, the first list with any call in it brings the window forward.
    m_counter = 0;
    m_state.Tel_CallerID.clear();
    m_mode = messaging::callerid::configuredMode(m_db);
    DBE_mode_callerid->setText(QString::number(m_mode));
    // In the other modes the window opens idle: no list is loaded and the timer waits for the
    // activation button.
    if (m_mode != messaging::callerid::DesktopFeed) {
        m_feed = messaging::callerid::triggerWatch();
        return;
    }
    QString message;
    m_feed = messaging::callerid::openDesktopFeed(m_state, &message);
    // Without a desktop feed the timer stays off and no list is loaded; an empty message means the
    // user is told nothing.
    if (!m_feed) {
        if (!message.isEmpty()) tell(message);
        return;
    }
    // Today's calls are shown right away, so the user does not wait for the first tick.
    showCalls(messaging::callerid::todaysCalls(m_db, m_state.Program_Tarikh));
    m_timer.start();
    BB_Active->setText("Deactivate");
}

void TF_CallerID::toggleActive() {
    // active() also counts a tick in progress, when the timer itself is stopped, so a click
    // handled then means stop and not start.
    if (active()) {
        // Also while a batch is being copied: the tick then does not start the timer again.
        m_activeBetweenTicks = false;
        m_timer.stop();
        BB_Active->setText("Active");
        BB_Active->setStyleSheet("color: red;");
    } else {
        m_timer.start();
        BB_Active->setText("Deactivate");
        BB_Active->setStyleSheet("color: black;");
    }
}

void TF_CallerID::tick() {
    m_heartbeat = !m_heartbeat;
    // The colour changes at every tick, so at 500 ms a full green and black cycle takes a second
    // and shows that polling is alive.
    BB_Active->setStyleSheet(m_heartbeat ? "color: green;" : "color: black;");
    // With no feed there is nothing to poll: in desktop mode the stored calls of today are still
    // re-read, in the others the tick ends here.
    if (!m_feed) {
        if (m_mode == messaging::callerid::DesktopFeed) showCalls(messaging::callerid::todaysCalls(m_db, m_state.Program_Tarikh));
        return;
    }
    // Ticks never overlap: the timer rests while a batch is copied and thanked.
    m_activeBetweenTicks = m_timer.isActive();
    m_timer.stop();
    try {
        const messaging::callerid::Poll p = m_feed->poll(m_db, m_state);
        if (m_mode == messaging::callerid::DesktopFeed) {
            // Thanks need both the poll's word that they are due and the automatic SMS switch. The
            // status line is set before the sending and put back to "..." after it.
            if (p.thanksDue && m_state.Program_Auto_SMS) {
                modules::callHook("SMS_Status", m_state, {u(" ارسال پیامک تشکر از تماس شما ")});
                modules::callHook("Auto_Sened_SMS_CallerID", m_state);
                modules::callHook("SMS_Status", m_state, {QStringLiteral("...")});
            }
            // Desktop mode re-reads today's calls after each successful poll, whatever it
            // reported; the trigger mode below queries only when the poll reports something new.
            showCalls(messaging::callerid::todaysCalls(m_db, m_state.Program_Tarikh));
        } else if (p.newest) {
            Add_Debug_Log(m_state, " select top 1000 *  from callerID order by id DESC ");
            showCalls(messaging::callerid::newestCalls(m_db));
        }
    } catch (const DbError& e) {
        // Polling goes on; the reason is in the trace (nobody may be watching the window).
        Add_Debug_Log(m_state, "caller id: " + e.message());
    }
    // False when the timer was idle as the tick began, as in a direct call from a test, or when
    // toggleActive() cleared the flag meanwhile; polling then stays off. Clearing it lets active()
    // depend on the timer alone again.
    const bool resume = m_activeBetweenTicks;
    m_activeBetweenTicks = false;
    if (resume) m_timer.start();
}

void TF_CallerID::showCalls(Rows rows) {
    // Stored before the grid is touched, because a change of the current cell runs showDetails,
    // which reads m_calls.
    m_calls = std::move(rows);
    messaging::showRows(DBG_CallerID, m_calls, kFields);
    if (!m_calls.empty()) DBG_CallerID->setCurrentCell(0, 0);
    // Called outright as well, since no signal comes when the list is empty or the current cell
    // was already the first one.
    showDetails();
    // A longer list than at its last opening: a call came in; the window comes forward.
    if (int(m_calls.size()) > m_counter) {
        // The mark only rises here: after a list of 5, another of 5 or fewer leaves the window
        // where it is, while one of 6 brings it forward and makes 6 the new mark.
        m_counter = int(m_calls.size());
        // Inside an MDI area the minimized state belongs to the sub-window around this widget;
        // otherwise the widget is its own window.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (sub->isMinimized()) sub->showNormal();
            sub->raise();
        } else if (isMinimized()) showNormal();
        raise();
        activateWindow();
    }
}

// The pointer leads into m_calls and holds only until showCalls replaces the rows. No selection,
// or an index outside the stored rows, gives null, which callers must check.
const Row* TF_CallerID::current() const {
    const int i = messaging::currentRowIndex(DBG_CallerID);
    return i >= 0 && i < int(m_calls.size()) ? &m_calls[size_t(i)] : nullptr;
}

// Builds the details form from scratch for the current row. removeRow deletes the old label and
// editor with the row, so repeated calls do not pile up widgets; with no current row the labels
// and the form end up empty.
void TF_CallerID::showDetails() {
    const Row* r = current();
    DBT_name_bimar->setText(r ? r->text("name_bimar") : QString());
    DBT_number->setText(r ? r->text("number") : QString());
    while (m_details->rowCount() > 0) m_details->removeRow(0);
    if (!r) return;
    // Must run parallel to kFields, as both are read with the same index.
    const QStringList titles = {u("ردیف"), u("خط"), u("شماره"), u("کد"), u("نام"), u("تاریخ"), u("ساعت"), u("زمان")};
    for (int i = 0; i < kFields.size(); ++i) {
        // Made without a parent: addRow hands it to the form's widget. A read-only editor still
        // lets the user select and copy the value.
        auto* e = new QLineEdit(r->value(kFields[i]).toString());
        e->setReadOnly(true);
        m_details->addRow(titles[i], e);
    }
}

void TF_CallerID::search() {
    // An unacceptable date is reported through tell and stops the search before any query, leaving
    // the shown list as it was.
    if (!display::datesAcceptable({E_Tarikh_From, E_Tarikh_To}, [this](const QString& m) { tell(m); })) return;
    messaging::callerid::CallSearch s;
    s.from = E_Tarikh_From->date();
    s.to = E_Tarikh_To->date();
    s.number = E_Number->text();
    s.codeBimar = E_Code_Bimar->text();
    showCalls(messaging::callerid::searchCalls(m_db, s));
}

void TF_CallerID::pickPatient() {
    // Cleared first, so that a patient chosen earlier is not taken for this choice when the
    // registry closes without one.
    m_state.Code_Bimar_Entekhabi = 0;
    openRegistry(0);
    if (m_state.Code_Bimar_Entekhabi > 0) E_Code_Bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
}

void TF_CallerID::openCaller() {
    const Row* r = current();
    // A zero code_bimar marks a call not matched to a patient; there is no record to open.
    if (!r || r->integer("code_bimar") == 0) return;
    openRegistry(r->integer("code_bimar"));
}

void TF_CallerID::registerCaller() {
    const Row* r = current();
    // The reverse of openCaller: a call that already has a patient is left alone.
    if (!r || r->integer("code_bimar") != 0) return;
    // A copy of its own, so it stays valid even if the list is replaced while the registry is
    // open.
    const QString number = r->text("number").trimmed();
    // Measured after trimming: 7 characters are enough, 6 are not, and then Enter opens nothing.
    if (number.size() > 6) {
        m_state.Tel_CallerID = number;
        openRegistry(0);
    }
    // Cleared once the registry returns, so a later opening does not pick up this caller's number.
    m_state.Tel_CallerID.clear();
}

void TF_CallerID::showCallLog() {
    const QString typed = DBE_table_name_call_log->text().trimmed();
    // The typed name is saved before the log is read, because callLog gets only the database and
    // not the text of the box. An unchanged name causes no write.
    if (typed != settingText(m_db, "settinga", "table_name_call_log").trimmed())
        setSetting(m_db, "settinga", "table_name_call_log", typed);
    const messaging::callerid::CallLog log = messaging::callerid::callLog(m_db);
    // On a message the rows and grid of the last successful reading stay in place.
    if (!log.message.isEmpty()) {
        tell(log.message);
        return;
    }
    m_log = log.rows;
    // The log's columns are not fixed: they come from its first row, so an empty log leaves the
    // grid without columns.
    QStringList fields;
    if (!m_log.empty())
        for (int i = 0; i < m_log.front().count(); ++i) fields << m_log.front().name(i);
    // The count comes before the captions, since header labels reach only columns that exist.
    DBG_Call_Log->setColumnCount(int(fields.size()));
    DBG_Call_Log->setHorizontalHeaderLabels(fields);
    messaging::showRows(DBG_Call_Log, m_log, fields);
}

void TF_CallerID::exportCalls(bool log) {
    tell(u("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "));
    // Exports the rows already held, without a new query, so the file matches the last list or log
    // loaded. The log passes no field list because its columns vary.
    const DataTable table = DataTable::fromRows(log ? m_log : m_calls, log ? QStringList{} : kFields);
    Export_Query_To_Xlsx_Open(table, m_state.Program_Path, "Export", "CallerID", log ? "_CallerID_Log_" : "_CallerID_");
}

void TF_CallerID::changeFont() {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, DBG_CallerID->font(), this);
    if (ok) DBG_CallerID->setFont(f);
}

void TF_CallerID::saveMode() {
    // An untouched box is neither checked nor written.
    if (!m_modeEdited) return;
    std::optional<qint64> mode;
    try {
        mode = clinic::text::readCode(DBE_mode_callerid->text(), {});
    } catch (const InputError&) {
    }
    // Text that cannot be read as a number leaves the mode empty. The stored setting is kept, and
    // so is the edited mark.
    if (!mode) {
        tell(u(" مقدار وارد شده عدد نیست "));
        return;
    }
    // Only the setting changes; m_mode and the running feed stay as they are in this window.
    setSetting(m_db, "settinga", "mode_callerid", int(*mode));
    m_modeEdited = false;
}

// Returning true ends the event here; everything else goes on to its widget, including the
// double-click that unlocks the mode box.
bool TF_CallerID::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == DBT_name_bimar || o == DBT_number) {
            openCaller();
            return true;
        }
        if (o == DBE_mode_callerid) DBE_mode_callerid->setReadOnly(false);
    }
    if (o == DBG_CallerID && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Both the main Enter key and the keypad's register the caller.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            registerCaller();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TF_CallerID::closeEvent(QCloseEvent* e) {
    m_timer.stop();
    // A refused mode is reported, but the window closes all the same.
    saveMode();
    QWidget::closeEvent(e);
}

}  // namespace clinic::messaging
