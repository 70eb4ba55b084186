/*
 * Shows a calendar beside a list of reminders, with the selected reminder's record and a search
 * row below. Moving in the calendar loads that day's list, a search replaces it with its results,
 * and both go through showList, which ends by reading the selected row into the boxes. m_searched
 * remembers which of the two is on show, so reload can repeat it after a change. m_editing guards
 * the boxes: while it is set, showRecord leaves them alone, and it must be cleared before a reload
 * if they are to be filled again. Saving, deleting and marking done go through the reminder store,
 * which checks again what the window checked.
 */
#include "messaging/reminders_ui/TF_Reminder.h"
#include "core/date/PartialDate.h"
#include "core/db/Database.h"
#include "core/display/DateBox.h"
#include "core/errors/ShowRefusals.h"
#include "core/export/DataTable.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportMenu.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/display/ListGrid.h"
#include "messaging/caller_id_ui/RowsGrid.h"
#include "core/db/CodeNames.h"
#include "records/lookup/RecordLookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The order matches the headers given to DBG_Reminder and is relied on by number: 0 is the date
// that showList hides, 6 the description that stretches, 7 the done mark. The printed list uses
// the same fields.
const QStringList kFields = {"tarikh", "saat", "meghdar", "Code_Person", "name_bimar", "name_result", "sharh", "done"};

}  // namespace

TF_Reminder::TF_Reminder(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Reminder");
    setWindowTitle(u("پیگیرها و یاد اوری"));
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    pickPerson = [this]() -> qint64 {
        // Cleared first, so that a picker closed without a choice gives 0 and not the code of an
        // earlier choice.
        m_state.Code_Bimar_Entekhabi = 0;
        modules::callHook("TF_Bimaran", m_state, {QVariant::fromValue<QObject*>(this)});
        return m_state.Code_Bimar_Entekhabi;
    };
    build();
    buildPopup();
    // The calendar opens on the working date: that day's reminders show.
    m_calendar = messaging::reminders::calendar(m_db);
    messaging::showRows(DBG_Tarikh, m_calendar, {"tarikh", "name_week", "tatil"});
    // Grid rows and m_calendar share their indexes, so the flag of row r replaces the raw value
    // shown in the third column.
    for (int r = 0; r < DBG_Tarikh->rowCount(); ++r)
        DBG_Tarikh->item(r, 2)->setText(m_calendar[size_t(r)].flag("tatil") ? "T" : "");
    // Connected after the grid is filled, so filling it does not load a day's list for rows the
    // user has not chosen.
    connect(DBG_Tarikh, &QTableWidget::currentCellChanged, this, [this] { calendarMoved(); });
    // Selecting the row fires the signal connected above, and calendarMoved then loads the list.
    locateDate(m_state.Program_Tarikh);
    // A working date that the calendar lacks selects no row and fires no signal, so its list is
    // loaded directly.
    if (DBG_Tarikh->currentRow() < 0) showList(messaging::reminders::ofDay(m_db, m_state, m_state.Program_Tarikh), false);
    setEditing(false);
}

TF_Reminder::~TF_Reminder() = default;

// accept and reject both end in done, so the hook runs whichever way the dialog is finished.
void TF_Reminder::done(int result) {
    // The main window's alarm follows what was just done here.
    modules::callHook("Reminder_Alarm", m_state);
    QDialog::done(result);
}

void TF_Reminder::build() {
    auto* v = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    v->addLayout(body, 1);

    // The calendar.
    auto* cal = new QVBoxLayout;
    E_Search_Tarikh = new QLineEdit(this);
    E_Search_Tarikh->setObjectName("E_Search_Tarikh");
    // The filter is what brings Enter in this box to enterIn; a box added without it would not
    // take part in the Enter walk.
    E_Search_Tarikh->installEventFilter(this);
    cal->addWidget(E_Search_Tarikh);
    DBG_Tarikh = ui::listGrid("DBG_Tarikh", {u("تاريخ"), u("روز"), "T"}, false, this);
    cal->addWidget(DBG_Tarikh, 1);
    auto* steps = new QGridLayout;
    // The steps count calendar rows, not months or weeks by name: "month" is 30 rows and "week" is
    // 7, negative towards earlier days.
    const std::pair<const char*, int> stepButtons[] = {{"ماه قبل", -30}, {"هفته قبل", -7}, {"هفته بعد", 7}, {"ماه بعد", 30}};
    int i = 0;
    for (const auto& [caption, rows] : stepButtons) {
        auto* b = new QPushButton(u(caption), this);
        b->setObjectName(QStringLiteral("BB_Step_%1").arg(i));
        // A structured binding cannot be captured by a lambda in C++17, and the copy also outlives
        // the loop.
        const int n = rows;
        connect(b, &QPushButton::clicked, this, [this, n] { stepCalendar(n); });
        steps->addWidget(b, i / 2, i % 2);
        ++i;
    }
    cal->addLayout(steps);
    body->addLayout(cal);

    // The list and the record.
    auto* right = new QVBoxLayout;
    DBG_Reminder = ui::listGrid("DBG_Reminder", {u("تاريخ"), u("ساعت"), u("مقدار"), u("کد"), u("شخص"), u("نتیجه"), u("شرح"), u("انجام شد")}, false, this);
    DBG_Reminder->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    // Moving through the list refills the record boxes, except during an edit, when showRecord
    // returns at once.
    connect(DBG_Reminder, &QTableWidget::currentCellChanged, this, [this] { showRecord(); });
    right->addWidget(DBG_Reminder, 1);

    auto* record = new QGridLayout;
    // Takes two grid columns, the label at col and the box at col + 1, so neighbours in a row
    // start two columns apart. The object name matters beyond styling: save finds a refused box by
    // the end of it.
    auto field = [&](const char* name, const QString& label, const QString& hint, int row, int col) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->installEventFilter(this);
        record->addWidget(new QLabel(label, this), row, col);
        record->addWidget(e, row, col + 1);
        return e;
    };
    // The reminder's day: typed over, written back as a date, refused by name when no day.
    DBE_tarikh = new display::DateBox(u("تاريخ"), this);
    DBE_tarikh->setObjectName("DBE_tarikh");
    DBE_tarikh->installEventFilter(this);
    record->addWidget(new QLabel(u("تاريخ"), this), 0, 0);
    record->addWidget(DBE_tarikh, 0, 1);
    DBE_saat = field("DBE_saat", u("ساعت"), {}, 0, 2);
    DBE_meghdar = field("DBE_meghdar", u("مقدار"), {}, 0, 4);
    record->addWidget(new QLabel(u("نتیجه"), this), 1, 0);
    DBLCB_result = new QComboBox(this);
    DBLCB_result->setObjectName("DBLCB_result");
    // The blank entry with code 0 stands for no result. It must stay first, because showRecord and
    // add fall back to index 0.
    DBLCB_result->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "result_follow_up", "code_result", "name_result"))
        DBLCB_result->addItem(r.name, r.code);
    DBLCB_result->installEventFilter(this);
    record->addWidget(DBLCB_result, 1, 1);
    DBE_next_call = field("DBE_next_call", u("تماس بعدی"), u("تماس بعدی"), 1, 2);
    DBCB_done = new QCheckBox(u("انجام شد"), this);
    DBCB_done->setObjectName("DBCB_done");
    // The box only displays the mark; setting it goes through markDone, which asks first.
    DBCB_done->setEnabled(false);
    record->addWidget(DBCB_done, 1, 4);
    BB_Done = new QPushButton(u("انجام شده"), this);
    BB_Done->setObjectName("BB_Done");
    record->addWidget(BB_Done, 1, 5);
    DBE_sharh = field("DBE_sharh", u("شرح و توضیحات"), {}, 2, 0);
    // The same limit at which the store cuts the text, so nothing typed here is lost on saving.
    DBE_sharh->setMaxLength(255);
    DBE_Code_Person = field("DBE_Code_Person", u("کد"), u("انتخاب کد شحص"), 2, 2);
    BB_Person = new QPushButton(u("شخص"), this);
    BB_Person->setObjectName("BB_Person");
    record->addWidget(BB_Person, 2, 4);
    DBT_name_person = new QLabel(this);
    DBT_name_person->setObjectName("DBT_name_person");
    record->addWidget(DBT_name_person, 2, 5);
    right->addLayout(record);

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption, const QString& hint) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        buttons->addWidget(b);
    };
    button(BB_Add, "BB_Add", u("اضافه"), u("اضافه كردن وقت"));
    button(BB_Del, "BB_Del", u("حذف"), u("حذف وقت"));
    button(BB_Edit, "BB_Edit", u("ويرايش"), u("ويرايش وقت (Dbl Click)"));
    button(BB_Save, "BB_Save", u("ذخيره"), {});
    button(BB_Cancel, "BB_Cancel", u("لغو"), u("لغو (F9)"));
    right->addLayout(buttons);
    body->addLayout(right, 1);

    // The search.
    auto* s = new QHBoxLayout;
    auto sbox = [&](const char* name, const QString& label, const QString& hint) {
        if (!label.isEmpty()) s->addWidget(new QLabel(label, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->installEventFilter(this);
        s->addWidget(e);
        return e;
    };
    // The search's dates: an empty one takes the working date as the user enters it.
    auto dbox = [&](const char* name, const QString& label, const QString& caption) {
        s->addWidget(new QLabel(label, this));
        auto* e = new display::DateBox(caption, this);
        e->setObjectName(name);
        e->installEventFilter(this);
        // The date is fetched through a callback, so the box takes the working date as it is at
        // that moment, not as it was when the window was built.
        e->setFillOnEntry([this] { return m_state.Program_Tarikh; });
        s->addWidget(e);
        return e;
    };
    E_Tarikh_From = dbox("E_Tarikh_From", u("تاريخ:"), u("از تاريخ"));
    E_Tarikh_To = dbox("E_Tarikh_To", u("تا:"), u("تا تاريخ"));
    E_Sharh = sbox("E_Sharh", u("شرح"), {});
    ChB_Done = new QCheckBox(u("انجام شده"), this);
    ChB_Done->setObjectName("ChB_Done");
    ChB_Not_Done = new QCheckBox(u("نشده"), this);
    ChB_Not_Done->setObjectName("ChB_Not_Done");
    s->addWidget(ChB_Done);
    s->addWidget(ChB_Not_Done);
    E_Code_Person = sbox("E_Code_Person", u("شخص"), u("انتخاب شخص"));
    BB_Person_Search = new QPushButton("...", this);
    BB_Person_Search->setObjectName("BB_Person_Search");
    s->addWidget(BB_Person_Search);
    BB_Search = new QPushButton(u("جستجو"), this);
    BB_Search->setObjectName("BB_Search");
    BB_Search->setToolTip(u("جستجو و گزارش وقت دهي"));
    s->addWidget(BB_Search);
    v->addLayout(s);

    connect(BB_Search, &QPushButton::clicked, this, &TF_Reminder::search);
    connect(BB_Person_Search, &QPushButton::clicked, this, &TF_Reminder::personForSearch);
    connect(BB_Person, &QPushButton::clicked, this, &TF_Reminder::personForRecord);
    connect(BB_Add, &QPushButton::clicked, this, &TF_Reminder::add);
    connect(BB_Del, &QPushButton::clicked, this, &TF_Reminder::remove);
    connect(BB_Edit, &QPushButton::clicked, this, &TF_Reminder::edit);
    connect(BB_Save, &QPushButton::clicked, this, &TF_Reminder::save);
    connect(BB_Cancel, &QPushButton::clicked, this, &TF_Reminder::cancel);
    connect(BB_Done, &QPushButton::clicked, this, &TF_Reminder::markDone);
}

void TF_Reminder::buildPopup() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    auto item = [&](const char* name, const QString& caption, const QKeySequence& key, std::function<void()> run) {
        QAction* a = PopupMenu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the dialog as well makes its key work while the menu is closed.
        addAction(a);
        connect(a, &QAction::triggered, this, [run] { if (run) run(); });
    };
    item("N_Add", u("اضافه"), Qt::Key_F5, [this] { add(); });
    item("N_Del", u("حذف"), Qt::Key_F6, [this] { remove(); });
    item("N_Edit", u("ويرايش"), Qt::Key_F7, {});
    item("N_Save", u("ذخيره"), Qt::Key_F8, [this] { save(); });
    item("N_Cancel", u("لغو"), Qt::Key_F9, [this] { cancel(); });
    item("N_Done", u("انجام شده "), Qt::Key_F12, [this] { markDone(); });
    // The function reads m_rows when it runs, so the print follows the list as it is then, whether
    // a day or a search result.
    QMenu* print = report::makeReportMenu(this, {{}, "messaging/Reminder.html", [this] {
        report::ReportData d;
        d.set("title", u("گزارش پیگیری ها"));
        d.set("printed", Clock::now().toString("yyyy/MM/dd HH:mm"));
        d.setList("DB_Reminder", DataTable::fromRows(m_rows, kFields));
        return d;
    }, report::notExitMessage});
    print->setTitle(u("چاپ لیست"));
    print->menuAction()->setObjectName("N_Print_List");
    PopupMenu->addMenu(print);
    // This policy makes the grid emit the signal connected below. The point arrives in viewport
    // coordinates and must be mapped to the screen for the menu.
    DBG_Reminder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_Reminder, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBG_Reminder->viewport()->mapToGlobal(p)); });
}

// Gives an empty text when no calendar row is current; callers test for that or for its length.
QString TF_Reminder::calendarDate() const {
    const int i = messaging::currentRowIndex(DBG_Tarikh);
    return i >= 0 && i < int(m_calendar.size()) ? m_calendar[size_t(i)].text("tarikh") : QString();
}

// The empty calendar is left first, since the upper bound would be -1, below the lower one.
// Otherwise the target is held inside the grid: from row 10, a step of -30 gives -20 and lands on
// row 0; from row 350 of 365, +30 gives 380 and lands on 364.
void TF_Reminder::stepCalendar(int rows) {
    if (DBG_Tarikh->rowCount() == 0) return;
    const int r = qBound(0, DBG_Tarikh->currentRow() + rows, DBG_Tarikh->rowCount() - 1);
    DBG_Tarikh->setCurrentCell(r, 0);
}

void TF_Reminder::locateDate(const QString& typed) {
    const QString d = date::partial(typed);   // the calendar's days are in Latin digits
    // A year and month alone, seven characters as yyyy/MM, is too vague and moves nothing. At
    // least part of the day must follow.
    if (d.size() <= 7) return;
    // A partial date finds the first day that begins with it.
    for (int i = 0; i < int(m_calendar.size()); ++i)
        if (m_calendar[size_t(i)].text("tarikh").startsWith(d)) {
            // When this changes the current cell, calendarMoved loads the day. Without a match the
            // selection stays where it was.
            messaging::selectRowIndex(DBG_Tarikh, i);
            return;
        }
}

void TF_Reminder::calendarMoved() {
    // An open edit is dropped before the list changes; with m_editing still set, showRecord would
    // keep the old record in the boxes beside the new day's list.
    if (m_editing) cancel();
    const int i = messaging::currentRowIndex(DBG_Tarikh);
    const bool holiday = i >= 0 && m_calendar[size_t(i)].flag("tatil");
    DBG_Tarikh->setStyleSheet(holiday ? "QTableWidget { background-color: yellow; }" : QString());
    // The holiday word is written only while the box lacks the focus, so a date being typed is not
    // overwritten.
    if (!E_Search_Tarikh->hasFocus()) E_Search_Tarikh->setText(holiday ? messaging::reminders::texts::Holiday : QString());
    const QString date = calendarDate();
    // From here on reload repeats the day's list and not the last search.
    m_searched = false;
    if (date.size() > 7) showList(messaging::reminders::ofDay(m_db, m_state, date), false);
}

// Replaces the list and keeps the user's place by id, since a row's position may change between
// two readings. The date column is shown for searches, which can span days, and hidden for a
// single day.
void TF_Reminder::showList(Rows rows, bool withDates) {
    // Read before m_rows is replaced, because currentId looks up the grid's row in it.
    const qint64 keep = currentId();
    // The new rows must be in place before the grid is filled: a selection signal raised meanwhile
    // looks its row up here. Pointers obtained earlier from current() end with this line.
    m_rows = std::move(rows);
    messaging::showRows(DBG_Reminder, m_rows, kFields);
    for (int r = 0; r < DBG_Reminder->rowCount(); ++r)
        if (auto* item = DBG_Reminder->item(r, 7)) item->setText(m_rows[size_t(r)].flag("done") ? "+" : "");
    DBG_Reminder->setColumnHidden(0, !withDates);
    // The first row is the fallback when the former reminder is not in the new list.
    int at = 0;
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("id") == keep) at = i;
    if (!m_rows.empty()) messaging::selectRowIndex(DBG_Reminder, at);
    // Called outright because selecting a row that is already current raises no signal, and an
    // empty list selects none; the boxes must be refilled or cleared in both cases.
    showRecord();
}

// A repeated search reads the search boxes again, so it follows what they hold now, not what they
// held at the first search.
void TF_Reminder::reload() {
    if (m_searched) search();
    else showList(messaging::reminders::ofDay(m_db, m_state, calendarDate()), false);
}

void TF_Reminder::search() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({E_Tarikh_From, E_Tarikh_To}, [this](const QString& m) { tell(m); })) return;
    messaging::reminders::Search s;
    s.from = E_Tarikh_From->date();
    s.to = E_Tarikh_To->date();
    s.sharh = E_Sharh->text();
    s.done = ChB_Done->isChecked();
    s.notDone = ChB_Not_Done->isChecked();
    s.codePerson = E_Code_Person->text();
    // Set after the dates are accepted, so a refused search leaves reload with the list that is
    // still on show.
    m_searched = true;
    showList(messaging::reminders::search(m_db, m_state, s), true);
    setWindowTitle(messaging::reminders::texts::caption(int(m_rows.size())));
}

// The pointer leads into m_rows and is valid until showList replaces them. It is null when no row
// is selected, so callers check it first.
const Row* TF_Reminder::current() const {
    const int i = messaging::currentRowIndex(DBG_Reminder);
    return i >= 0 && i < int(m_rows.size()) ? &m_rows[size_t(i)] : nullptr;
}

qint64 TF_Reminder::currentId() const {
    const Row* r = current();
    return r ? r->integer("id") : 0;
}

void TF_Reminder::showRecord() {
    if (m_editing) return;
    const Row* r = current();
    // The record is read afresh, so an edit starts from the stored values and their row_version
    // and not from the possibly older list row.
    m_record = r ? messaging::reminders::load(m_db, r->integer("id")) : messaging::reminders::Reminder{};
    // With no row selected, m_record is a default Reminder whose amount is "10"; testing r keeps
    // that from showing in an empty record.
    DBE_tarikh->setText(r ? m_record.tarikh : QString());
    DBE_saat->setText(r ? m_record.saat : QString());
    DBE_meghdar->setText(r ? m_record.meghdar : QString());
    DBE_sharh->setText(m_record.sharh);
    DBE_Code_Person->setText(m_record.codePerson);
    DBT_name_person->setText(r ? r->text("name_bimar") : QString());
    DBE_next_call->setText(m_record.nextCall);
    // findData gives -1 for a code missing from the list, and qMax turns that into 0, the blank
    // entry.
    DBLCB_result->setCurrentIndex(qMax(0, DBLCB_result->findData(m_record.codeResult)));
    DBCB_done->setChecked(r && r->flag("done"));
}

// Switches the boxes, the result list, Save and Cancel together with the flag. It neither fills
// nor clears the boxes; callers do that before or after.
void TF_Reminder::setEditing(bool on) {
    m_editing = on;
    // The element type is spelled out because the list mixes DateBox and QLineEdit pointers, from
    // which it could not be deduced.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{DBE_tarikh, DBE_saat, DBE_meghdar, DBE_sharh,
                                                           DBE_Code_Person, DBE_next_call})
        e->setReadOnly(!on);
    DBLCB_result->setEnabled(on);
    BB_Save->setEnabled(on);
    BB_Cancel->setEnabled(on);
}

void TF_Reminder::add() {
    if (!ask(messaging::reminders::texts::AddQuestion)) return;
    // The new reminder belongs to the day selected in the calendar, or to the working date when
    // none is.
    const QString day = calendarDate().isEmpty() ? m_state.Program_Tarikh : calendarDate();
    // This replaces the record that was shown, with id 0 and version 0, so save will insert.
    // Nothing is stored until then.
    m_record = messaging::reminders::fresh(day);
    // From here showRecord returns at once, so moving in the list cannot overwrite the values
    // being typed.
    setEditing(true);
    DBE_tarikh->setText(m_record.tarikh);
    DBE_saat->setText(m_record.saat);
    DBE_meghdar->setText(m_record.meghdar);
    DBE_sharh->clear();
    DBE_Code_Person->clear();
    DBT_name_person->clear();
    DBE_next_call->setText(m_record.nextCall);
    DBLCB_result->setCurrentIndex(0);
    DBCB_done->setChecked(false);
    // The person box is where the Enter walk through the record begins.
    DBE_Code_Person->setFocus();
}

// The boxes and m_record already hold the selected reminder from showRecord, so editing just
// unlocks them. The version read then is the one save will check.
void TF_Reminder::edit() {
    const Row* r = current();
    if (!r || !ask(messaging::reminders::texts::EditQuestion)) return;
    if (!messaging::reminders::mayChange(m_state, r->flag("done"))) {
        tell(messaging::reminders::texts::EditRefused);
        return;
    }
    setEditing(true);
    DBE_tarikh->setFocus();
}

// Copies the boxes over m_record, whose id and row_version stay as add or showRecord left them;
// they decide between insert and edit. Refused dates return with the boxes still open for
// correction.
void TF_Reminder::save() {
    if (!m_editing) return;
    if (!display::datesAcceptable({DBE_tarikh}, [this](const QString& m) { tell(m); })) return;
    m_record.tarikh = DBE_tarikh->date();
    m_record.saat = DBE_saat->text();
    m_record.meghdar = DBE_meghdar->text();
    m_record.sharh = DBE_sharh->text();
    m_record.codePerson = DBE_Code_Person->text();
    m_record.nextCall = DBE_next_call->text();
    m_record.codeResult = DBLCB_result->currentData().toLongLong();
    // Stays 0 unless the store returns an id, which is how the code below tells a refusal from a
    // completed save.
    qint64 id = 0;
    errors::runShowingRefusals([&] { id = messaging::reminders::save(m_db, m_state, m_record); },
                               {tell, [this] { setEditing(false); reload(); }, [this](const InputError& e) {
                                    // The store names its fields "meghdar" and "Code_Person", and
                                    // the boxes are called DBE_meghdar and DBE_Code_Person, so
                                    // comparing the ends of the names finds the one to focus.
                                    for (QLineEdit* box : {DBE_meghdar, DBE_Code_Person})
                                        if (box->objectName().endsWith(e.field(), Qt::CaseInsensitive)) box->setFocus();
                                }});
    if (id == 0) return;
    // Must come before reload, or showRecord would skip refilling the boxes.
    setEditing(false);
    reload();
    // showList kept the row selected before, which for a new reminder is another one, so the saved
    // row is looked up by id. If its new date takes it off this list, the selection stays as it
    // is.
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("id") == id) messaging::selectRowIndex(DBG_Reminder, i);
}

void TF_Reminder::cancel() {
    if (!m_editing) return;
    // The flag is cleared first so that showRecord works; it then reads the selected row again,
    // which discards the typing and also replaces an unsaved new record.
    setEditing(false);
    showRecord();
}

void TF_Reminder::remove() {
    const Row* r = current();
    if (!r || !ask(messaging::reminders::texts::DeleteQuestion)) return;
    // This first check uses the mark in the list and spares a trip to the database; the store
    // repeats it on the locked row, where it may have changed.
    if (!messaging::reminders::mayChange(m_state, r->flag("done"))) {
        tell(messaging::reminders::texts::DeleteRefused);
        return reload();
    }
    // Copied out of the row because a reload would replace it. The version is the list's own, so a
    // reminder changed since the list was read is not deleted.
    const qint64 id = r->integer("id"), version = r->integer("row_version");
    errors::runShowingRefusals([&] { if (!messaging::reminders::remove(m_db, m_state, id, version)) tell(messaging::reminders::texts::DeleteRefused); },
                               {tell, {}, {}});
    // Runs after success and refusal alike, so the list shows what the database now holds.
    reload();
}

void TF_Reminder::markDone() {
    const Row* r = current();
    // The database is asked and not the list, since another workstation may have marked the
    // reminder after the list was read.
    if (!r || messaging::reminders::isDone(m_db, r->integer("id"))) return;
    if (!ask(messaging::reminders::texts::DoneQuestion)) return;
    // The result can be ignored: false means no open row was left to mark, and the reload shows
    // the state either way.
    messaging::reminders::markDone(m_db, r->integer("id"));
    reload();
}

void TF_Reminder::personForSearch() {
    const qint64 code = pickPerson();
    // A code of 0 means nothing was picked; the box and the list then stay as they were.
    if (code > 0) {
        E_Code_Person->setText(QString::number(code));
        search();
    }
    E_Code_Person->setFocus();
}

void TF_Reminder::personForRecord() {
    // The button stays enabled outside an edit, so the check is made here.
    if (!m_editing) return;
    const qint64 code = pickPerson();
    if (code > 0) {
        DBE_Code_Person->setText(QString::number(code));
        // The name is looked up for display only; the code in the box is what save stores.
        DBT_name_person->setText(records::Name_Kamel_Bimar_With_Code(m_db, code));
    }
    DBE_tarikh->setFocus();
}

// Enter walks the record: person, date, time, amount, result, description, next call, save.
void TF_Reminder::enterIn(QObject* box) {
    if (box == E_Search_Tarikh) {
        locateDate(date::partial(E_Search_Tarikh->text()));
        DBG_Tarikh->setFocus();
    } else if (box == E_Sharh) {
        // An empty description starts no search, while an empty person box below opens the picker,
        // which searches by itself once someone is chosen.
        if (!E_Sharh->text().trimmed().isEmpty()) search();
    } else if (box == E_Code_Person) {
        if (E_Code_Person->text().trimmed().isEmpty()) personForSearch();
        else search();
    } else if (box == DBE_Code_Person) DBE_tarikh->setFocus();
    else if (box == DBE_tarikh) DBE_saat->setFocus();
    else if (box == DBE_saat) DBE_meghdar->setFocus();
    else if (box == DBE_meghdar) DBLCB_result->setFocus();
    else if (box == DBLCB_result) DBE_sharh->setFocus();
    else if (box == DBE_sharh) DBE_next_call->setFocus();
    else if (box == DBE_next_call) save();
}

// Sees the events of the watched boxes before they do. Returning true ends the event there, so
// Enter moves the focus and does not also reach the dialog; the other cases fall through to the
// base class.
bool TF_Reminder::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterIn(o);
            return true;
        }
        if (o == E_Search_Tarikh && key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // With text in the box, a double click keeps its usual meaning of selecting a word.
    if (e->type() == QEvent::MouseButtonDblClick && o == E_Code_Person && E_Code_Person->text().trimmed().isEmpty())
        personForSearch();
    // An empty date box takes the working date as the user enters it.
    if (e->type() == QEvent::FocusIn) {
        if (o == E_Search_Tarikh && E_Search_Tarikh->text().trimmed().isEmpty())
            E_Search_Tarikh->setText(m_state.Program_Tarikh);
    }
    return QDialog::eventFilter(o, e);
}

// Catches an Enter that no watched box consumed, for instance from a grid; QDialog would answer it
// by pressing its default button.
void TF_Reminder::keyPressEvent(QKeyEvent* e) {
    // Enter belongs to the boxes; it never closes the window.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

}  // namespace clinic::messaging
