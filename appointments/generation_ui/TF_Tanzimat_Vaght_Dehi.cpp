/*
 * Builds and runs the dialog that lists, creates and deletes a doctor's appointment slots and
 * keeps a booking message. The chosen doctor, weekday and department live in m_choice: the pickers
 * and code boxes write to it, showChoice() puts it back on the widgets, and the commands take
 * their codes from it. A search fills m_dates, the current row of the date grid decides which day
 * is loaded into m_slots, and both grids are drawn from those vectors. Database writes run through
 * guarded(), which turns a DbError into a message. After a successful change the lists are read
 * from the database again rather than patched.
 */
#include "appointments/generation_ui/TF_Tanzimat_Vaght_Dehi.h"
#include "core/time/ClockTime.h"
#include "core/display/DigitBox.h"
#include "core/text/TypedNumber.h"
#include "core/text/Digits.h"
#include "core/date/TypedDate.h"
#include "core/date/StoredDate.h"
#include "core/display/DateBox.h"
#include "core/display/ListGrid.h"
#include "appointments/book_ui/BookCommands.h"
#include "core/calendar/DayWalks.h"
#include "core/display/SelectGridRow.h"
#include "core/log/Notice.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "staff/pickers_ui/StaffPickers.h"
#include "core/db/CodeNames.h"
#include "appointments/slots/SlotPeople.h"
#include "core/auth/NoRight.h"

#include <tuple>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
// A time typed as "9:5" or in Persian digits, as "HH:MM"; a text that names none as typed.
QString timeOf(const QLineEdit* box) {
    const QString t = clocktime::fromTyped(box->text());
    return t.isEmpty() ? toLatinDigits(box->text()).trimmed() : t;
}
}  // namespace

namespace gen = appointments::generation;
using appointments::Slot;

namespace {

using ui::listGrid;

// The table owns the item and deletes the one that was in the cell before, so refilling a grid
// needs no cleanup.
void setText(QTableWidget* g, int row, int col, const QString& text) { g->setItem(row, col, new QTableWidgetItem(text)); }

// Made without a parent; the layout it is later added to gives it one, and that parent then
// deletes it.
QLineEdit* box(const char* name, const QString& text = {}) {
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    return e;
}

QComboBox* lookupBox(const char* name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    return c;
}

// A lookup box over (code, name) rows; the code rides as the item's data.
void fill(QComboBox* c, const CodeNames& rows) {
    // Items are appended, so a second call on the same box would list each row twice.
    for (const CodeName& r : rows) c->addItem(r.name.trimmed(), r.code);
    // Qt makes the first item added to an empty box current; -1 undoes that, so no name looks
    // chosen before pointAt() runs.
    c->setCurrentIndex(-1);
}

// findData() gives -1 for a code that is not in the list, and index -1 shows a blank box. A doctor
// left out of the picker therefore shows a code with no name.
void pointAt(QComboBox* c, qint64 code) { c->setCurrentIndex(c->findData(code)); }

// Zero and negative codes stand for no choice: 12 gives "12", 0 gives an empty text.
QString codeText(qint64 code) { return code > 0 ? QString::number(code) : QString(); }

const QString kDeleteQuestion = QStringLiteral(" آيا مورد حذف شود ؟ ");

}  // namespace

// The state is held by reference and must outlive the window. The order of the steps matters:
// buildUi() makes the boxes, loadLookups() fills them, and setChoice() can find a code only among
// items already added.
TF_Tanzimat_Vaght_Dehi::TF_Tanzimat_Vaght_Dehi(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Tanzimat_Vaght_Dehi");
    setWindowTitle(QStringLiteral("تنظيمات پيش فرض پزشكان"));
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    buildUi();
    loadLookups();

    // The last choice kept in the settings row is where the window starts.
    Database& db = *m_state.db;
    Choice c;
    c.code_pezeshk = settingText(db, "setting", "code_pezeshk").toLongLong();
    const QString week = settingText(db, "setting", "code_week");
    // Weekday codes run from 0 to 6, so 0 cannot mean "none" and an unreadable setting becomes -1.
    // The doctor and department codes use 0 for that, which is what toLongLong() gives for a text
    // that is no number.
    c.code_week = int(clinic::text::wholeNumber(week).value_or(-1));
    c.code_bakhsh = settingText(db, "setting", "code_bakhsh").toLongLong();
    setChoice(c);

    E_Tarikh_From->setText(m_state.Program_Tarikh);
    // If the calendar step fails, its message is shown and the range shrinks to the one starting
    // date instead of leaving the end box without a value.
    const calendar::DateStep ahead = calendar::Tarikh_N_Roz_Baad(db, 93, m_state.Program_Tarikh);
    if (!ahead.ok()) notice::show(ahead.message);
    E_Tarikh_To->setText(ahead.ok() ? ahead.tarikh : m_state.Program_Tarikh);
}

void TF_Tanzimat_Vaght_Dehi::buildUi() {
    auto* fields = new QGridLayout;
    auto label = [&](const QString& text, int row, int col) { fields->addWidget(new QLabel(text), row, col); };

    // Each tuple carries the address of a member pointer, so that the loop can store the new box
    // in the member itself.
    for (auto [target, name, caption] : {std::tuple{&E_Tarikh_From, "E_Tarikh_From", "از تاريخ"},
                                         std::tuple{&E_Tarikh_To, "E_Tarikh_To", "تا تاريخ"}}) {
        auto* d = new display::DateBox(QString::fromUtf8(caption), nullptr);
        d->setObjectName(name);
        // The lambda reads Program_Tarikh when it is called, not now, so a later change of the
        // program's date is followed.
        d->setFillOnEntry([this] { return m_state.Program_Tarikh; });
        *target = d;
    }
    label(QStringLiteral("از تاريخ"), 0, 0);
    fields->addWidget(E_Tarikh_From, 0, 1);
    label(QStringLiteral("تا تاريخ"), 0, 2);
    fields->addWidget(E_Tarikh_To, 0, 3);

    DBE_code_pezeshk = box("DBE_code_pezeshk");
    DBE_code_pezeshk->setMaximumWidth(70);
    DBLCB_name_pezeshk = lookupBox("DBLCB_name_pezeshk");
    label(QStringLiteral("پزشك"), 1, 0);
    fields->addWidget(DBE_code_pezeshk, 1, 1);
    fields->addWidget(DBLCB_name_pezeshk, 1, 2, 1, 2);
    DBE_code_bakhsh = box("DBE_code_bakhsh");
    DBE_code_bakhsh->setMaximumWidth(70);
    DBLCB_name_bakhsh = lookupBox("DBLCB_name_bakhsh");
    label(QStringLiteral("بخش"), 2, 0);
    fields->addWidget(DBE_code_bakhsh, 2, 1);
    fields->addWidget(DBLCB_name_bakhsh, 2, 2, 1, 2);
    DBLCB_name_week = lookupBox("DBLCB_name_week");
    label(QStringLiteral("روز هفته"), 3, 0);
    fields->addWidget(DBLCB_name_week, 3, 1);
    BB_Search_Vaght = new QPushButton(QStringLiteral("جستجو"));
    BB_Search_Vaght->setObjectName("BB_Search_Vaght");
    fields->addWidget(BB_Search_Vaght, 3, 3);

    ME_Saat_From = box("ME_Saat_From", "00");
    ME_Saat_To = box("ME_Saat_To", "00");
    for (QLineEdit* e : {ME_Saat_From, ME_Saat_To}) {
        display::takeDigitsOnly(e, 2);
        e->setMaximumWidth(50);
    }
    label(QStringLiteral("از ساعت"), 4, 0);
    fields->addWidget(ME_Saat_From, 4, 1);
    label(QStringLiteral("تا ساعت"), 4, 2);
    fields->addWidget(ME_Saat_To, 4, 3);

    auto* steps = new QGroupBox(QStringLiteral("مدت هر وقت (دقيقه)"));
    steps->setObjectName("RadioGroup_Time_Type");
    auto* sl = new QHBoxLayout(steps);
    RadioGroup_Time_Type = new QButtonGroup(this);
    for (int i = 0; i < int(gen::steps().size()); ++i) {
        auto* r = new QRadioButton(QString::number(gen::steps()[size_t(i)]));
        r->setObjectName(QString("RadioGroup_Time_Type_%1").arg(i));
        // The button's id is its index in gen::steps(); createHourly() uses the checked id to look
        // the step up again.
        RadioGroup_Time_Type->addButton(r, i);
        sl->addWidget(r);
    }
    // Needs at least one entry in gen::steps(), because button(0) is null for an empty group.
    RadioGroup_Time_Type->button(0)->setChecked(true);
    ChB_NobatDehi = new QCheckBox(QStringLiteral("نوبت دهي پس از  ايجاد وقت"));
    ChB_NobatDehi->setObjectName("ChB_NobatDehi");

    BB_Create_Time = new QPushButton(QStringLiteral("ايجاد وقت با توجه به شرايط"));
    BB_Create_Time->setObjectName("BB_Create_Time");
    BB_Del = new QPushButton(QStringLiteral("حذف"));
    BB_Del->setObjectName("BB_Del");
    BB_Del->setToolTip(QStringLiteral("حذف مورد"));
    BB_Del_All = new QPushButton(QStringLiteral("حذف كلي"));
    BB_Del_All->setObjectName("BB_Del_All");
    BB_Del_All_Time = new QPushButton(QStringLiteral("حذف كليه وقتها با توجه به شرايط"));
    BB_Del_All_Time->setObjectName("BB_Del_All_Time");

    // The quick creation's boxes open for typing only on a double-click.
    auto* quick = new QGroupBox;
    quick->setObjectName("Panel_Sp");
    auto* ql = new QHBoxLayout(quick);
    E_Stime = box("E_Stime", "08:00");
    E_Etime = box("E_Etime", "14:00");
    E_amount = box("E_amount", "60");
    E_amount->setToolTip(QStringLiteral("1 تا 1440"));
    E_time_count = box("E_time_count", "1");
    E_time_count->setToolTip(QStringLiteral("براي وقت تكي 1 ، براي وقت گروهي تعداد"));
    // Paired with the boxes of the loop below by position; a box added there needs its caption at
    // the same place here.
    const QString quickLabels[] = {QStringLiteral("از ساعت"), QStringLiteral("تا ساعت"), QStringLiteral("دقيقه"),
                                   QStringLiteral("تعداد")};
    int i = 0;
    for (QLineEdit* e : {E_Stime, E_Etime, E_amount, E_time_count}) {
        e->setReadOnly(true);
        // The boxes start read-only, and it is eventFilter() that sees the double-click and
        // unlocks them.
        e->installEventFilter(this);
        e->setMaximumWidth(70);
        ql->addWidget(new QLabel(quickLabels[i++]));
        ql->addWidget(e);
    }
    BB_Create_Time_Sp = new QPushButton(QStringLiteral("ایجاد وقت دهی سریع"));
    BB_Create_Time_Sp->setObjectName("BB_Create_Time_Sp");
    ql->addWidget(BB_Create_Time_Sp);

    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {BB_Create_Time, BB_Del, BB_Del_All, BB_Del_All_Time}) {
        // Buttons in a QDialog are auto-default, so Enter in a box that eventFilter() does not
        // watch, such as DBE_code_bakhsh, would press one of them.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    for (QPushButton* b : {BB_Search_Vaght, BB_Create_Time_Sp}) b->setAutoDefault(false);

    DBG_Q_tarikh = listGrid("DBG_Q_tarikh", {QStringLiteral("تاريخ"), QStringLiteral("روز")});
    // showSlots() fills these columns by number, 0 to 4, so a change of order here must be made
    // there too.
    DBG_Vaght_Dehi = listGrid("DBG_Vaght_Dehi", {QStringLiteral("ساعت"), QStringLiteral("مقدار"), QStringLiteral("پزشك"),
                                                 QStringLiteral("كد بيمار"), QStringLiteral("نوبت")});

    DBM_alarm_text = new QPlainTextEdit;
    DBM_alarm_text->setObjectName("DBM_alarm_text");
    DBM_alarm_text->setReadOnly(true);   // edited through the navigator only
    DBN_vaght_dehi_alarm = new QWidget;
    DBN_vaght_dehi_alarm->setObjectName("DBN_vaght_dehi_alarm");
    auto* nl = new QHBoxLayout(DBN_vaght_dehi_alarm);
    // The navigator buttons are never disabled; postAlarm() and deleteAlarm() check for themselves
    // whether there is anything to do.
    auto nav = [&](const char* name, const QString& text, void (TF_Tanzimat_Vaght_Dehi::*run)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        nl->addWidget(b);
    };
    nav("DBN_Delete", QStringLiteral("حذف"), &TF_Tanzimat_Vaght_Dehi::deleteAlarm);
    nav("DBN_Edit", QStringLiteral("ويرايش"), &TF_Tanzimat_Vaght_Dehi::editAlarm);
    nav("DBN_Post", QStringLiteral("ثبت"), &TF_Tanzimat_Vaght_Dehi::postAlarm);
    nav("DBN_Cancel", QStringLiteral("انصراف"), &TF_Tanzimat_Vaght_Dehi::cancelAlarm);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(steps);
    left->addWidget(ChB_NobatDehi);
    left->addLayout(commands);
    left->addWidget(quick);
    left->addWidget(new QLabel(QStringLiteral("پيغام هنگام وقت دهي")));
    left->addWidget(DBM_alarm_text, 1);
    left->addWidget(DBN_vaght_dehi_alarm);
    auto* lists = new QHBoxLayout;
    lists->addWidget(DBG_Q_tarikh, 2);
    lists->addWidget(DBG_Vaght_Dehi, 3);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left, 3);
    lay->addLayout(lists, 4);
    resize(1100, 620);

    connect(BB_Search_Vaght, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::Search_Vaght_Tanzimat);
    connect(BB_Create_Time, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::createHourly);
    connect(BB_Create_Time_Sp, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::createQuick);
    connect(BB_Del, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::deleteCurrent);
    connect(BB_Del_All, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::deleteAllListed);
    connect(BB_Del_All_Time, &QPushButton::clicked, this, &TF_Tanzimat_Vaght_Dehi::deleteByConditions);
    // Each change of the current cell would read a day's slots from the database. m_generating
    // mutes that while showDates() fills the grid and while createHourly() writes.
    connect(DBG_Q_tarikh, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_generating) Show_Vaght_Tarikh();
    });
    // These boxes need the filter for Enter, and the two hour boxes also for the check on leaving.
    // The doctor and weekday lists get theirs in loadLookups().
    for (QLineEdit* e : {E_Tarikh_From, E_Tarikh_To, ME_Saat_From, ME_Saat_To, DBE_code_pezeshk}) e->installEventFilter(this);
}

// Meant to run once: it also connects the signals, and a second run would make each handler fire
// twice.
void TF_Tanzimat_Vaght_Dehi::loadLookups() {
    Database& db = *m_state.db;
    // The picker offers only active doctors with a positive radif, while m_doctorNames below takes
    // them all, so that slots of a doctor no longer offered still show a name.
    fill(DBLCB_name_pezeshk, codeNames(db, "pezeshkan", "code_pezeshk", "name_pezeshk",
                                       Conditions().add("active<>0 AND radif>0"), "name_pezeshk"));
    fill(DBLCB_name_bakhsh, codeNames(db, "bakhshha", "code_bakhsh", "name_bakhsh"));
    const CodeNames weeks = codeNames(db, "week", "code_week", "name_week");
    fill(DBLCB_name_week, weeks);
    for (const CodeName& r : weeks) m_weekNames.insert(int(r.code), r.name.trimmed());
    for (const CodeName& r : codeNames(db, "pezeshkan", "code_pezeshk", "name_pezeshk"))
        m_doctorNames.insert(r.code, r.name.trimmed());

    // activated is sent for a choice by the user, not for setCurrentIndex(), so showChoice() can
    // move the boxes without setting off these handlers.
    connect(DBLCB_name_pezeshk, &QComboBox::activated, this, [this] {
        m_choice.code_pezeshk = DBLCB_name_pezeshk->currentData().toLongLong();
        showChoice();
        // Without a weekday the search could not run, so picking the doctor first stays quiet; the
        // search then starts when the weekday is picked.
        if (m_choice.code_week >= 0 && m_choice.code_week <= 6) Search_Vaght_Tanzimat();
    });
    connect(DBLCB_name_week, &QComboBox::activated, this, [this] {
        m_choice.code_week = DBLCB_name_week->currentData().toInt();
        Search_Vaght_Tanzimat();
    });
    connect(DBLCB_name_bakhsh, &QComboBox::activated, this, [this] {
        m_choice.code_bakhsh = DBLCB_name_bakhsh->currentData().toLongLong();
        showChoice();
    });
    // Sent on Enter or when the focus leaves. A text that is no whole number becomes 0, which
    // clears the choice and blanks the box.
    connect(DBE_code_bakhsh, &QLineEdit::editingFinished, this, [this] {
        m_choice.code_bakhsh = clinic::text::wholeNumber(DBE_code_bakhsh->text()).value_or(0);
        showChoice();
    });
    // For this box it comes from losing the focus, because eventFilter() takes Enter and hands it
    // to doctorCodeEntered(). Typing a code does not search: the lists stay as they are until the
    // next search or move to another date.
    connect(DBE_code_pezeshk, &QLineEdit::editingFinished, this, [this] {
        m_choice.code_pezeshk = clinic::text::wholeNumber(DBE_code_pezeshk->text()).value_or(0);
        showChoice();
    });
    DBLCB_name_pezeshk->installEventFilter(this);
    DBLCB_name_week->installEventFilter(this);
}

// Moves the boxes but does not search; the dates, slots and alarm text stay until
// Search_Vaght_Tanzimat() is called.
void TF_Tanzimat_Vaght_Dehi::setChoice(const Choice& c) {
    m_choice = c;
    showChoice();
}

// Rewrites the code boxes and the name lists together, so a doctor typed by code shows the name
// and one picked by name shows the code. setText() sends no editingFinished, so this does not loop
// back.
void TF_Tanzimat_Vaght_Dehi::showChoice() {
    DBE_code_pezeshk->setText(codeText(m_choice.code_pezeshk));
    pointAt(DBLCB_name_pezeshk, m_choice.code_pezeshk);
    pointAt(DBLCB_name_week, m_choice.code_week);
    DBE_code_bakhsh->setText(codeText(m_choice.code_bakhsh));
    pointAt(DBLCB_name_bakhsh, m_choice.code_bakhsh);
}

QString TF_Tanzimat_Vaght_Dehi::from() const { return dayOf(E_Tarikh_From); }
QString TF_Tanzimat_Vaght_Dehi::to() const { return dayOf(E_Tarikh_To); }

// Runs a write; a refusal of the database (a slot changed elsewhere, a missing procedure)
// is told and the lists are read again.
template <typename Fn>
bool TF_Tanzimat_Vaght_Dehi::guarded(Fn fn) {
    // Catches DbError alone; other exceptions go on to the caller. When fn throws, the result
    // variable its lambda was to assign keeps its initial value, and callers that do not check the
    // return value go on with that.
    try {
        fn();
        return true;
    } catch (const DbError& e) {
        tell(e.message());
        // Draws m_slots as it stands, without a query; the delete commands call
        // Show_Vaght_Tarikh() afterwards to read the day again.
        showSlots();
        return false;
    }
}

// A refused search changes nothing: the earlier dates, slots and alarm text stay on the window.
void TF_Tanzimat_Vaght_Dehi::Search_Vaght_Tanzimat() {
    const QString refusal = gen::checkSearch(from(), to(), m_choice.code_week, m_choice.code_pezeshk);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    m_dates = gen::datesOfWeekday(*m_state.db, from(), to(), m_choice.code_week);
    showDates();
    // Remembers whose text is shown. The choice can change afterwards without a search, and
    // deleteAlarm() must still act on the pair whose text the user sees.
    m_alarmDoctor = m_choice.code_pezeshk;
    m_alarmWeek = m_choice.code_week;
    showAlarm();
}

void TF_Tanzimat_Vaght_Dehi::showDates() {
    // The old value is put back rather than false, so a caller that has already muted the date
    // list keeps it muted.
    const bool was = m_generating;
    m_generating = true;   // one listing of the slots below, not one per row filled
    DBG_Q_tarikh->setRowCount(int(m_dates.size()));
    for (int r = 0; r < int(m_dates.size()); ++r) {
        setText(DBG_Q_tarikh, r, 0, m_dates[size_t(r)].tarikh);
        setText(DBG_Q_tarikh, r, 1, m_weekNames.value(m_dates[size_t(r)].code_week));
    }
    // Selecting the row would normally load its slots, but the handler is still muted here; the
    // explicit call further down loads them once.
    if (!m_dates.empty()) ui::selectGridRow(DBG_Q_tarikh, 0);
    m_generating = was;
    // Dropped first, so that a range without a matching date ends with an empty slot grid instead
    // of the previous day's slots.
    m_slots.clear();
    if (!m_dates.empty()) Show_Vaght_Tarikh();
    else showSlots();
}

void TF_Tanzimat_Vaght_Dehi::Show_Vaght_Tarikh() {
    // The row is -1 when no date is current; the method then returns and leaves m_slots alone.
    const int row = DBG_Q_tarikh->currentRow();
    if (row < 0 || row >= int(m_dates.size())) return;
    if (m_choice.code_week < 0 || m_choice.code_week > 6) {
        tell(gen::generationtexts::noWeekday());
        return;
    }
    if (m_choice.code_pezeshk <= 0) {
        tell(gen::generationtexts::noDoctor());
        return;
    }
    // Every slot of the doctor on that date, of any department.
    m_slots = appointments::doctorDay(*m_state.db, m_choice.code_pezeshk, m_dates[size_t(row)].tarikh);
    showSlots();
}

void TF_Tanzimat_Vaght_Dehi::showSlots() {
    // Row r must stay m_slots[r], because deleteCurrent() uses the grid's row as an index into the
    // vector. Sorting the grid alone would make it delete a different slot.
    DBG_Vaght_Dehi->setRowCount(int(m_slots.size()));
    for (int r = 0; r < int(m_slots.size()); ++r) {
        const Slot& s = m_slots[size_t(r)];
        setText(DBG_Vaght_Dehi, r, 0, s.saat);
        setText(DBG_Vaght_Dehi, r, 1, QString::number(s.meghdar));
        setText(DBG_Vaght_Dehi, r, 2, m_doctorNames.value(s.code_pezeshk));
        // Codes that are not set show as blank cells rather than 0, so free slots stand out.
        setText(DBG_Vaght_Dehi, r, 3, s.hasPatient() ? QString::number(s.code_bimar) : QString());
        setText(DBG_Vaght_Dehi, r, 4, s.code_nobat > 0 ? QString::number(s.code_nobat) : QString());
    }
    if (!m_slots.empty()) ui::selectGridRow(DBG_Vaght_Dehi, 0);
}

// Asks before anything is checked here: the request goes to Create_Time_Saati() as typed, and a
// text in made.message ends the command with the lists unchanged. createQuick() works the other
// way round and checks first.
void TF_Tanzimat_Vaght_Dehi::createHourly() {
    if (!m_state.right("ab_tanzimat_vaght")) {
        tell(gen::generationtexts::noRight());
        return;
    }
    if (!ask(gen::generationtexts::createQuestion())) return;
    gen::HourlyRequest r;
    r.fromDate = from();
    r.toDate = to();
    r.fromHour = int(clinic::text::wholeNumber(ME_Saat_From->text()).value_or(0));
    r.toHour = int(clinic::text::wholeNumber(ME_Saat_To->text()).value_or(0));
    // checkedId() is -1 when no button is checked, and max() turns that into 0, the first step.
    // With the third button checked the id is 2 and the step is gen::steps()[2].
    r.step = gen::steps()[size_t(std::max(0, RadioGroup_Time_Type->checkedId()))];
    r.code_week = m_choice.code_week;
    r.code_pezeshk = m_choice.code_pezeshk;
    r.code_bakhsh = m_choice.code_bakhsh;
    r.numberTurns = ChB_NobatDehi->isChecked();
    gen::GenerationResult made;
    m_generating = true;
    const bool ran = guarded([&] { made = gen::Create_Time_Saati(*m_state.db, m_state, r); });
    m_generating = false;
    if (!ran) return;
    if (!made.message.isEmpty()) {
        tell(made.message);
        return;
    }
    // The range's dates of the weekday, the first one's slots under them.
    m_dates = gen::datesOfWeekday(*m_state.db, r.fromDate, r.toDate, r.code_week);
    showDates();
}

void TF_Tanzimat_Vaght_Dehi::createQuick() {
    gen::QuickRequest r;
    r.fromDate = from();
    r.toDate = to();
    r.fromTime = timeOf(E_Stime);
    r.toTime = timeOf(E_Etime);
    // Unreadable numbers become 0 and are left for checkQuick() to judge.
    r.amount = int(clinic::text::wholeNumber(E_amount->text()).value_or(0));
    r.count = int(clinic::text::wholeNumber(E_time_count->text()).value_or(0));
    r.code_week = m_choice.code_week;
    r.code_pezeshk = m_choice.code_pezeshk;
    r.code_bakhsh = m_choice.code_bakhsh;
    const QStringList refusals = gen::checkQuick(r);
    // Tells each refusal in turn, so the user can correct several boxes in one go.
    for (const QString& m : refusals) tell(m);
    if (!refusals.isEmpty()) return;
    // The names come from the lists, which showChoice() keeps in step with the codes; a code that
    // is not in a list gives an empty name in the question.
    const QString summary = gen::quickSummary(r, DBLCB_name_pezeshk->currentText(), DBLCB_name_week->currentText(),
                                              DBLCB_name_bakhsh->currentText());
    if (!m_state.right("ab_tanzimat_vaght")) {
        tell(QStringLiteral(" عدم مجوز \n\r AB_tanzimat_vaght "));
        return;
    }
    if (!ask(QStringLiteral("  ایجاد وقت با توجه به شرایط  \n\r\n\r") + summary)) return;
    QString reply;
    if (!guarded([&] { reply = gen::Create_Time_Sp(*m_state.db, m_state, r); })) return;
    if (!reply.isEmpty()) tell(reply);
    // A full search, so the dates, the first day's slots and the alarm text are all read again.
    Search_Vaght_Tanzimat();
}

// Handed to the delete functions as a callback, so the patient is read when they ask for one and
// not for each slot beforehand.
appointments::SlotPatient TF_Tanzimat_Vaght_Dehi::patientOf(const Slot& s) {
    return appointments::generationPatient(*m_state.db, s.code_bimar);
}

void TF_Tanzimat_Vaght_Dehi::deleteCurrent() {
    if (!m_state.right("AB_Del_Vaght")) {
        tell(gen::generationtexts::noRight());
        return;
    }
    const int row = DBG_Vaght_Dehi->currentRow();
    if (row < 0 || row >= int(m_slots.size())) return;
    if (!ask(kDeleteQuestion)) return;
    // A copy, so the slot stays valid whatever happens to m_slots while deleteOne() runs its
    // callbacks and their questions.
    const Slot s = m_slots[size_t(row)];
    gen::DeleteResult done;
    guarded([&] {
        done = gen::deleteOne(*m_state.db, m_state, s, [this](const Slot&) { return ask(gen::generationtexts::bookedDeleteQuestion()); },
                              [this](const Slot& x) { return patientOf(x); });
    });
    if (!done.message.isEmpty()) tell(done.message);
    // Runs after a failed delete as well, so the grid shows what the database holds now.
    Show_Vaght_Tarikh();
}

// Needs the admin right, unlike deleteCurrent(). It takes m_slots, so it covers the one day in the
// slot grid and not the whole date range.
void TF_Tanzimat_Vaght_Dehi::deleteAllListed() {
    if (!m_state.right("admin")) {
        tell(clinic::noRightText());
        return;
    }
    if (!ask(gen::generationtexts::deleteAllQuestion())) return;
    gen::DeleteResult done;
    guarded([&] {
        done = gen::deleteListed(*m_state.db, m_state, m_slots,
                                 [this](const Slot&) { return ask(gen::generationtexts::bookedDeleteQuestion()); },
                                 [this](const Slot& x) { return patientOf(x); });
    });
    if (!done.message.isEmpty()) tell(done.message);
    Show_Vaght_Tarikh();
}

void TF_Tanzimat_Vaght_Dehi::deleteByConditions() {
    if (!m_state.right("ab_tanzimat_vaght")) return;   // refused without a word
    if (!ask(gen::generationtexts::deleteByConditionsQuestion())) return;
    Search_Vaght_Tanzimat();
    gen::DeleteResult done;
    guarded([&] {
        // Works from the date and hour boxes and m_choice instead of m_slots, so it reaches across
        // the whole range. The hours go as typed text, where createHourly() turns them into
        // numbers first.
        done = gen::Del_Vaght_Saati(*m_state.db, m_state, from(), to(), ME_Saat_From->text(), ME_Saat_To->text(),
                                    m_choice.code_week, m_choice.code_pezeshk,
                                    [this](const Slot&) { return ask(gen::generationtexts::bookedDeleteQuestion()); },
                                    [this](const Slot& x) { return patientOf(x); });
    });
    // The search above told a refusal already.
    if (done.deleted > 0) Show_Vaght_Tarikh();
}

// Reads the stored text again and locks the box, so any typing not yet posted is dropped.
// cancelAlarm() is built on just that.
void TF_Tanzimat_Vaght_Dehi::showAlarm() {
    DBM_alarm_text->setPlainText(m_alarmDoctor > 0 ? gen::alarmText(*m_state.db, m_alarmDoctor, m_alarmWeek) : QString());
    DBM_alarm_text->setReadOnly(true);
}

void TF_Tanzimat_Vaght_Dehi::editAlarm() {
    // The read-only flag is the whole edit state: postAlarm() does nothing while it is set, and
    // showAlarm() sets it again.
    DBM_alarm_text->setReadOnly(false);
    DBM_alarm_text->setFocus();
}

void TF_Tanzimat_Vaght_Dehi::postAlarm() {
    if (DBM_alarm_text->isReadOnly()) return;
    // Stored under the doctor and weekday chosen now.
    if (m_choice.code_pezeshk <= 0) {
        tell(gen::generationtexts::noDoctor());
        return;
    }
    if (m_choice.code_week < 0 || m_choice.code_week > 6) {
        tell(gen::generationtexts::noWeekday());
        return;
    }
    // When the database refuses, the method leaves before showAlarm(), so the box stays open and
    // the typed text is kept for another try.
    if (!guarded([&] {
            gen::saveAlarmText(*m_state.db, m_choice.code_pezeshk, m_choice.code_week, DBM_alarm_text->toPlainText());
        }))
        return;
    // The text on the window now belongs to this pair, so a later deleteAlarm() acts on it.
    m_alarmDoctor = m_choice.code_pezeshk;
    m_alarmWeek = m_choice.code_week;
    showAlarm();
}

void TF_Tanzimat_Vaght_Dehi::cancelAlarm() { showAlarm(); }

void TF_Tanzimat_Vaght_Dehi::deleteAlarm() {
    if (m_alarmDoctor <= 0 || DBM_alarm_text->toPlainText().isEmpty()) return;
    if (!ask(kDeleteQuestion)) return;
    // Deleting means saving an empty text, under the doctor and weekday whose text is shown and
    // not the ones chosen now.
    guarded([&] { gen::saveAlarmText(*m_state.db, m_alarmDoctor, m_alarmWeek, {}); });
    showAlarm();
}

bool TF_Tanzimat_Vaght_Dehi::checkHourBox(QLineEdit* box) {
    const QString refusal = box == ME_Saat_From ? gen::checkFromHour(box->text()) : gen::checkToHour(box->text());
    if (refusal.isEmpty()) return true;
    tell(refusal);
    // Called while the focus is still moving away, so the box takes it back on the next turn of
    // the event loop. With the box as context, the timer call is dropped if the box is destroyed
    // first.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

void TF_Tanzimat_Vaght_Dehi::doctorCodeEntered() {
    m_choice.code_pezeshk = clinic::text::wholeNumber(DBE_code_pezeshk->text()).value_or(0);
    // A positive code is taken as typed; if the list does not have it, the name stays blank.
    // Anything else opens the doctor picker.
    if (m_choice.code_pezeshk > 0) {
        showChoice();
        DBLCB_name_pezeshk->setFocus();
        return;
    }
    // Cleared before the picker opens, so that an earlier pick cannot pass for a new one.
    m_state.Code_Pezeshk_Entekhabi = 0;
    if (staff::pickDoctor(m_state, this) >= 1) m_choice.code_pezeshk = m_state.Code_Pezeshk_Entekhabi;
    showChoice();
}

// Two chains: dates, doctor, weekday, search button; and from hour, to hour, create button. For
// other widgets next stays null and the focus does not move. The parameter hides the from() method
// in this body.
void TF_Tanzimat_Vaght_Dehi::enterNext(QObject* from) {
    if (from == DBE_code_pezeshk) return doctorCodeEntered();
    QWidget* next = nullptr;
    if (from == E_Tarikh_From) next = E_Tarikh_To;
    else if (from == E_Tarikh_To) next = DBE_code_pezeshk;
    else if (from == DBLCB_name_pezeshk) next = DBLCB_name_week;
    else if (from == DBLCB_name_week) next = BB_Search_Vaght;
    else if (from == ME_Saat_From) next = ME_Saat_To;
    else if (from == ME_Saat_To) next = BB_Create_Time;
    if (next) next->setFocus();
}

bool TF_Tanzimat_Vaght_Dehi::eventFilter(QObject* o, QEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(o);
    // Nothing locks the box again, so it stays open for typing until the window closes. The event
    // still goes on to the box afterwards.
    if (e->type() == QEvent::MouseButtonDblClick && edit && (o == E_Stime || o == E_Etime || o == E_amount || o == E_time_count))
        edit->setReadOnly(false);
    if (e->type() == QEvent::FocusOut && (o == ME_Saat_From || o == ME_Saat_To)) {
        // Leaving the box for another control of the window, not for a message or another window.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // edit cannot be null here, since both hour boxes are line edits. Without the test on the
        // reason, switching to another window with a bad hour in the box would bring up the
        // message.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) checkHourBox(edit);
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterNext(o);
            // Swallows Enter for each watched widget, including those without a next one, so
            // neither the box nor the dialog reacts to it.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// exec() blocks until the window is closed; the window is then destroyed and the choice made in it
// goes with it.
void openSlotGeneration(AppState& state, QWidget* parent) {
    TF_Tanzimat_Vaght_Dehi w(state, parent);
    w.exec();
}

}  // namespace clinic::appointments
