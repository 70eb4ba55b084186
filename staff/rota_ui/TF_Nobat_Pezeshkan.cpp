/*
 * Runs the rota window: choosing a date or a shift reloads both the fixed template and the day
 * list from the database. The rows of the calendar and shift grids match m_days and m_shifts by
 * index, which is how a selection becomes a day or a shift. An edit in either rota grid is saved
 * at once and the new id and version go back into that row; a refused edit shows its message and
 * the rows are read again. m_filling keeps selection changes made by the window itself from
 * loading anything.
 */
#include "staff/rota_ui/TF_Nobat_Pezeshkan.h"
#include "core/date/PartialDate.h"
#include "core/display/ListGrid.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "staff/RotaExpansion.h"
#include "staff/rota_ui/RotaGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace clinic::staff {

using ui::selectGridRow;

namespace {

// Steps of the four move buttons, counted in rows of the calendar grid, so a month is 30 rows
// whatever its real length.
constexpr int kMonthRows = 30;
constexpr int kWeekRows = 7;

using ui::listGrid;

void setText(QTableWidget* g, int row, int col, const QString& text) {
    auto* it = new QTableWidgetItem(text);
    g->setItem(row, col, it);
}

// Runs an edit of the rota; a refused one shows its message.
template <typename Fn>
bool refusable(Fn fn) {
    // True only when fn ran to its end. Just these two kinds of refusal are turned into a message;
    // other exceptions pass through to the caller.
    try {
        fn();
        return true;
    } catch (const InputError& e) {
        notice::show(e.message());
        return false;
    } catch (const StaleRowError&) {
        // Changed or deleted at another workstation: the caller shows the rows as they are.
        notice::show(rowversion::staleMessage());
        return false;
    }
}

}  // namespace

TF_Nobat_Pezeshkan::TF_Nobat_Pezeshkan(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Nobat_Pezeshkan");
    setWindowTitle(QStringLiteral("نوبت دهي پزشكان"));
    setLayoutDirection(Qt::RightToLeft);
    auto* left = new QWidget;
    left->setObjectName("Panel_Left");
    // The panels are built before anything is filled, because a selection on the left leads to
    // showSlot, which uses the grids made by buildTabs.
    buildLeftPanel(left);
    buildTabs();
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(left, 1);
    lay->addWidget(PageControl, 2);
    resize(900, 560);

    // The names must be in place before locateWorkingDay loads the first rows, or the doctor
    // column would come up blank.
    const auto names = staff::rota::doctorNames(*m_state.db);
    DBG_Nobat_Pezeshkan_Tarif->setDoctors(names);
    DBG_Nobat_Pezeshkan->setDoctors(names);
    // Only administrators change the rota.
    DBG_Nobat_Pezeshkan_Tarif->setEditable(m_state.Program_admin);
    DBG_Nobat_Pezeshkan->setEditable(m_state.Program_admin);

    fillShifts();
    fillCalendar();
    // Needs both lists filled. It makes the first load of the two rota grids, since the fills
    // above run with m_filling set.
    locateWorkingDay();
    PageControl->setCurrentIndex(1);
}

void TF_Nobat_Pezeshkan::buildLeftPanel(QWidget* panel) {
    auto* lay = new QVBoxLayout(panel);
    E_Search_Tarikh = new QLineEdit;
    E_Search_Tarikh->setObjectName("E_Search_Tarikh");
    // The filter offers the working date when the box gets the focus and handles Enter in it.
    E_Search_Tarikh->installEventFilter(this);
    lay->addWidget(E_Search_Tarikh);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, const QString& hint, int by) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        b->setToolTip(hint);
        // Buttons in a dialog are auto-default, so without this Enter could press one of them and
        // move the date.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, by] { moveDays(by); });
        buttons->addWidget(b);
        return b;
    };
    BB_First = button("BB_First", "<<", QStringLiteral("ماه قبل"), -kMonthRows);
    BB_Before = button("BB_Before", "<", QStringLiteral("هفته قبل"), -kWeekRows);
    BB_Next = button("BB_Next", ">", QStringLiteral("هفته بعد"), kWeekRows);
    BB_Last = button("BB_Last", ">>", QStringLiteral("ماه بعد"), kMonthRows);
    lay->addLayout(buttons);

    DBG_Shift = listGrid("DBG_Shift", {QStringLiteral("شيفت كاري")});
    DBG_Shift->setMaximumHeight(130);
    lay->addWidget(DBG_Shift);
    DBG_Tarikh = listGrid("DBG_Tarikh", {QStringLiteral("   تاريخ"), QStringLiteral("    روز")});
    lay->addWidget(DBG_Tarikh, 1);

    PopupMenu_Tarikh = new QMenu(this);
    PopupMenu_Tarikh->setObjectName("PopupMenu_Tarikh");
    QAction* repeat = PopupMenu_Tarikh->addAction(QStringLiteral("تكرار تعريف ثابت بعد از اين تاريخ"));
    repeat->setObjectName("N_Tekrar");
    QAction* del = PopupMenu_Tarikh->addAction(QStringLiteral("حذف كليه  نوبت دهي پيش فرض بعد از اين تاريخ"));
    del->setObjectName("N_Del");
    connect(repeat, &QAction::triggered, this, &TF_Nobat_Pezeshkan::repeatTemplate);
    connect(del, &QAction::triggered, this, &TF_Nobat_Pezeshkan::deleteFromDate);
    // Makes the grid emit the request signal used below instead of handling the menu itself. The
    // point comes in viewport coordinates, hence the mapping through the viewport.
    DBG_Tarikh->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_Tarikh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu_Tarikh->popup(DBG_Tarikh->viewport()->mapToGlobal(p)); });

    // Both grids lead to the same reload, because a slot needs a day and a shift together.
    connect(DBG_Shift, &QTableWidget::currentCellChanged, this, [this] { showSlot(); });
    connect(DBG_Tarikh, &QTableWidget::currentCellChanged, this, [this] { showSlot(); });
}

// The order of the tabs matters: the constructor and showEvent open the day list by its index, 1.
void TF_Nobat_Pezeshkan::buildTabs() {
    PageControl = new QTabWidget;
    PageControl->setObjectName("PageControl");

    auto* fixed = new QWidget;
    fixed->setObjectName("TabSheet_Tarif");
    auto* fl = new QVBoxLayout(fixed);
    RadioGroup_Hafte = new QGroupBox(QStringLiteral("[ هفته ]"));
    RadioGroup_Hafte->setObjectName("RadioGroup_Hafte");
    auto* rl = new QHBoxLayout(RadioGroup_Hafte);
    m_weeks = new QButtonGroup(this);
    const QString weeks[] = {QStringLiteral("هفته اول"), QStringLiteral("دوم"), QStringLiteral("سوم"),
                             QStringLiteral("چهارم")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(weeks[i]);
        r->setObjectName(QString("RadioGroup_Hafte_%1").arg(i));
        // The button ids 0 to 3 are the week numbers that currentSlot puts into code_hafte.
        m_weeks->addButton(r, i);
        rl->addWidget(r);
    }
    m_weeks->button(0)->setChecked(true);
    // Only the template depends on the week of the cycle; the day list goes by date and shift, so
    // it is not reloaded. idClicked answers to clicks, so checking the first button above loads
    // nothing.
    connect(m_weeks, &QButtonGroup::idClicked, this, [this] { showTemplate(); });
    fl->addWidget(RadioGroup_Hafte);
    DBG_Nobat_Pezeshkan_Tarif = new RotaGrid("DBG_Nobat_Pezeshkan_Tarif", false);
    fl->addWidget(DBG_Nobat_Pezeshkan_Tarif, 1);
    PageControl->addTab(fixed, QStringLiteral("[ تعريف ثابت ]"));

    auto* days = new QWidget;
    days->setObjectName("TabSheet_List");
    auto* dl = new QVBoxLayout(days);
    DBG_Nobat_Pezeshkan = new RotaGrid("DBG_Nobat_Pezeshkan", true);
    // Lets eventFilter turn Enter in the day list into a pick.
    DBG_Nobat_Pezeshkan->installEventFilter(this);
    dl->addWidget(DBG_Nobat_Pezeshkan);
    PageControl->addTab(days, QStringLiteral("[ ليست اجرائي ]"));

    // The grids only report what was edited or is to be deleted; saving, asking and reloading
    // happen in the handlers connected here.
    connect(DBG_Nobat_Pezeshkan_Tarif, &RotaGrid::rowEdited, this, &TF_Nobat_Pezeshkan::postTemplateRow);
    connect(DBG_Nobat_Pezeshkan, &RotaGrid::rowEdited, this, &TF_Nobat_Pezeshkan::postDayRow);
    connect(DBG_Nobat_Pezeshkan_Tarif, &RotaGrid::deleteRequested, this,
            [this](int row) { deleteRow(DBG_Nobat_Pezeshkan_Tarif, row); });
    connect(DBG_Nobat_Pezeshkan, &RotaGrid::deleteRequested, this, [this](int row) { deleteRow(DBG_Nobat_Pezeshkan, row); });
    connect(DBG_Nobat_Pezeshkan, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });
}

void TF_Nobat_Pezeshkan::fillShifts() {
    m_shifts = staff::rota::shifts(*m_state.db);
    // Filling may move the current cell, which would call showSlot before the calendar is there.
    m_filling = true;
    DBG_Shift->setRowCount(int(m_shifts.size()));
    for (int i = 0; i < int(m_shifts.size()); ++i) setText(DBG_Shift, i, 0, m_shifts[size_t(i)].name_shift);
    m_filling = false;
}

void TF_Nobat_Pezeshkan::fillCalendar() {
    // Read once, when the window is built. The pointers given out by currentDay point into this
    // vector, so filling it again would leave any held ones dangling.
    m_days = staff::rota::calendar(*m_state.db);
    m_filling = true;
    DBG_Tarikh->setRowCount(int(m_days.size()));
    for (int i = 0; i < int(m_days.size()); ++i) {
        setText(DBG_Tarikh, i, 0, m_days[size_t(i)].tarikh);
        setText(DBG_Tarikh, i, 1, m_days[size_t(i)].name_week);
    }
    m_filling = false;
}

// The working date (found by the start of its text) and the working shift; a date the
// calendar does not hold leaves the first day, an unknown shift the first shift.
void TF_Nobat_Pezeshkan::locateWorkingDay() {
    m_filling = true;
    // No working date counts as not found: -1 becomes row 0 below.
    const int day = m_state.Program_Tarikh.isEmpty() ? -1 : staff::rota::locate(m_days, m_state.Program_Tarikh);
    if (!m_days.empty()) selectGridRow(DBG_Tarikh, std::max(0, day));
    // Stays 0, the first shift, when no code matches.
    int shift = 0;
    for (int i = 0; i < int(m_shifts.size()); ++i)
        if (m_shifts[size_t(i)].code_shift == m_state.Program_Code_Shift) {
            shift = i;
            break;
        }
    if (!m_shifts.empty()) selectGridRow(DBG_Shift, shift);
    // Lowered only after both selections, so the two moves cost one load instead of two. The
    // direct call also reloads when the selection did not change, which repeatTemplate relies on,
    // and clears the rota grids when there is no day or shift.
    m_filling = false;
    showSlot();
}

void TF_Nobat_Pezeshkan::moveDays(int by) {
    if (!m_days.empty()) {
        // Stops at the ends of the calendar: with 360 rows, 30 back from row 25 gives row 0 and 30
        // on from row 340 gives row 359. With no current row the count starts at -1.
        const int row = std::clamp(DBG_Tarikh->currentRow() + by, 0, int(m_days.size()) - 1);
        selectGridRow(DBG_Tarikh, row);
    }
    DBG_Tarikh->setFocus();
}

// Null when nothing is selected; callers must check. The pointer leads into m_days and is not
// owned by the caller.
const staff::rota::CalendarDay* TF_Nobat_Pezeshkan::currentDay() const {
    const int r = DBG_Tarikh->currentRow();
    return r >= 0 && r < int(m_days.size()) ? &m_days[size_t(r)] : nullptr;
}

const staff::rota::Shift* TF_Nobat_Pezeshkan::currentShift() const {
    const int r = DBG_Shift->currentRow();
    return r >= 0 && r < int(m_shifts.size()) ? &m_shifts[size_t(r)] : nullptr;
}

staff::rota::Slot TF_Nobat_Pezeshkan::currentSlot() const {
    staff::rota::Slot s;
    // checkedId is -1 when no button is checked; that counts as the first week.
    s.code_hafte = std::max(0, m_weeks->checkedId());
    // The template is kept by weekday, not by date, so days with the same code_week share their
    // rows for a given week of the cycle and shift.
    if (const auto* d = currentDay()) s.code_week = d->code_week;
    if (const auto* sh = currentShift()) s.code_shift = sh->code_shift;
    return s;
}

void TF_Nobat_Pezeshkan::showSlot() {
    // The selection signals also fire while the window fills or positions its own lists.
    if (m_filling) return;
    showTemplate();
    showDayList();
}

void TF_Nobat_Pezeshkan::showTemplate() {
    const auto* day = currentDay();
    const auto* shift = currentShift();
    if (!day || !shift) {
        // Without a day or a shift the old rows must not stay, or they would seem to belong to the
        // present selection. The captions keep their last text.
        DBG_Nobat_Pezeshkan_Tarif->showRows({});
        return;
    }
    DBG_Nobat_Pezeshkan_Tarif->showRows(staff::rota::templateRows(*m_state.db, currentSlot()));
    RadioGroup_Hafte->setTitle(staff::rota::weekCaption(day->name_week, shift->name_shift));
    setWindowTitle(staff::rota::windowCaption(day->name_week, shift->name_shift, day->tarikh));
}

void TF_Nobat_Pezeshkan::showDayList() {
    const auto* day = currentDay();
    const auto* shift = currentShift();
    // An empty list clears the grid when the day or the shift is missing.
    DBG_Nobat_Pezeshkan->showRows(day && shift ? staff::rota::dayList(*m_state.db, day->tarikh, shift->code_shift)
                                               : std::vector<staff::rota::RotaRow>{});
}

// A cell holding no whole number (put there by a paste or a program, past the cell editor) is
// refused by rowAt naming its column, like any other refusal of the row.
void TF_Nobat_Pezeshkan::postTemplateRow(int row) {
    if (DBG_Nobat_Pezeshkan_Tarif->doctorAt(row) <= 0) return;   // posted once it has a doctor
    // rowAt belongs inside the guard because it can refuse the row itself. After a save only the
    // id and version are written back, so the cursor stays where the user is typing; the version
    // is what lets the next edit of the row pass as current. After a refusal the reload drops the
    // typed value and returns the cursor to the first row.
    if (!refusable([&] {
            const staff::rota::RotaRow r = DBG_Nobat_Pezeshkan_Tarif->rowAt(row);
            DBG_Nobat_Pezeshkan_Tarif->setSaved(row, staff::rota::saveTemplateRow(*m_state.db, m_state, currentSlot(), r));
        }))
        showTemplate();
}

void TF_Nobat_Pezeshkan::postDayRow(int row) {
    const auto* day = currentDay();
    const auto* shift = currentShift();
    // A day row is saved under a date and a shift, so it needs both besides a doctor.
    if (DBG_Nobat_Pezeshkan->doctorAt(row) <= 0 || !day || !shift) return;
    if (!refusable([&] {
            const staff::rota::RotaRow r = DBG_Nobat_Pezeshkan->rowAt(row);
            // saveDayRow's result carries the row's new id. Without it in the grid, a second edit
            // of a new row would go out with id 0 again.
            DBG_Nobat_Pezeshkan->setSaved(row, staff::rota::saveDayRow(*m_state.db, m_state, day->tarikh, shift->code_shift, r));
        }))
        showDayList();
}

void TF_Nobat_Pezeshkan::deleteRow(RotaGrid* grid, int row) {
    staff::rota::RotaRow r;
    // A row that cannot be read is not deleted: its message is shown, and id 0 leads straight to
    // the reload.
    if (!refusable([&] { r = grid->rowAt(row); })) r.id = 0;
    // A new row that was never saved also has id 0; it disappears with the reload, without a
    // question. Answering no for a stored row returns with the grid untouched.
    if (r.id != 0) {
        if (!prompting::ask(this, QStringLiteral(" آيا رديف مورد نظر حذف شود ؟ "), {.title = windowTitle()})) return;
        // The result is not needed: whether the row was deleted or had been changed elsewhere, the
        // reload below shows what is stored now.
        refusable([&] {
            if (grid == DBG_Nobat_Pezeshkan) staff::rota::deleteDayRow(*m_state.db, m_state, r);
            else staff::rota::deleteTemplateRow(*m_state.db, m_state, r);
        });
    }
    if (grid == DBG_Nobat_Pezeshkan) showDayList();
    else showTemplate();
}

// Null means the command must not run: silently when no day is selected, after a message when
// commandRefusal objects to the user's state or to the weekday. An empty refusal lets it run.
const staff::rota::CalendarDay* TF_Nobat_Pezeshkan::commandDay() const {
    const auto* day = currentDay();
    if (!day) return nullptr;
    const QString refusal = staff::rota::commandRefusal(m_state, day->code_week);
    if (refusal.isEmpty()) return day;
    notice::show(refusal);
    return nullptr;
}

void TF_Nobat_Pezeshkan::repeatTemplate() {
    const auto* day = commandDay();
    if (!day) return;
    refusable([&] { staff::rota::expand(*m_state.db, m_state, day->tarikh); });
    // Goes back to the working date and shift, not to the date the command started from, and
    // reloads both grids even after a refusal.
    locateWorkingDay();
}

void TF_Nobat_Pezeshkan::deleteFromDate() {
    const auto* day = commandDay();
    if (!day) return;
    // The message with the result is shown inside the guard, so a refused deletion reports only
    // its refusal. The selected date stays, and the template needs no reload because only day rows
    // were deleted.
    refusable([&] { notice::show(staff::rota::deletedMessage(staff::rota::deleteFrom(*m_state.db, m_state, day->tarikh))); });
    showDayList();
}

void TF_Nobat_Pezeshkan::pick() {
    // With nothing to pick the window stays open and the earlier choice is kept.
    if (DBG_Nobat_Pezeshkan->rowCount() == 0 || DBG_Nobat_Pezeshkan->currentRow() < 0) return;
    // Hands back the stored code, so a doctor shown without a name can still be picked. A new row
    // without a doctor hands back 0.
    m_state.Code_Pezeshk_Entekhabi = DBG_Nobat_Pezeshkan->doctorAt(DBG_Nobat_Pezeshkan->currentRow());
    accept();
}

bool TF_Nobat_Pezeshkan::eventFilter(QObject* o, QEvent* e) {
    // Offers the working date only in an empty box, so a date already typed is not overwritten.
    // The event is not consumed, and the box takes the focus as usual.
    if (o == E_Search_Tarikh && e->type() == QEvent::FocusIn && E_Search_Tarikh->text().isEmpty())
        E_Search_Tarikh->setText(m_state.Program_Tarikh);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == E_Search_Tarikh) {
            const QString t = date::partial(E_Search_Tarikh->text());
            // A year and month alone, such as 1403/05, has 7 characters and is not looked up. A
            // longer text that matches no day leaves the selection where it is.
            if (t.size() > 7) {
                const int row = staff::rota::locate(m_days, t);
                if (row >= 0) selectGridRow(DBG_Tarikh, row);
            }
            // The focus moves to the calendar whether or not the date was found, and the key is
            // consumed so that the dialog does not act on it as well.
            DBG_Tarikh->setFocus();
            return true;
        }
        if (enter && o == DBG_Nobat_Pezeshkan) {
            // Enter that closes a cell's editor (an administrator typing a turn or a count)
            // reaches the grid too: it commits the cell, it picks no doctor.
            if (!DBG_Nobat_Pezeshkan->editing()) pick();
            // Consumed in both cases, so the dialog never sees an Enter from this grid.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Nobat_Pezeshkan::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each showing starts on the day list with the focus in it, even if the template tab was open
    // before, so that Enter picks at once.
    PageControl->setCurrentIndex(1);
    DBG_Nobat_Pezeshkan->setFocus();
}

}  // namespace clinic::staff
