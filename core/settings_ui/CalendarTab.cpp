#include "core/settings_ui/CalendarTab.h"
#include "core/display/DigitBox.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/settings_ui/CalendarBridge.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings/SettingsSession.h"
#include "core/calendar/CalendarMessages.h"
#include "core/calendar/CalendarYear.h"
#include "core/text/Digits.h"
#include "core/date/PartialDate.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::settingswindow {

namespace {
// The year typed, Persian and Arabic-Indic digits read as digits.
QString yearIn(const QLineEdit* box) { return date::partial(box->text()); }
}  // namespace

namespace {
enum Col { CTarikh, CWeek, CTatil, CHedyeh, CMablagh, CText, CCount };
}

CalendarTab::CalendarTab(AppState& state, Database& db, SettingsSession& session, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(db), m_session(session) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ME_Tarikh_Sal = new QLineEdit(this);
    ME_Tarikh_Sal->setObjectName("ME_Tarikh_Sal");
    // Four digits with no input mask: a mask in a right-to-left box put the cursor past the
    // last place when the box was clicked on its left, and then nothing could be typed. The
    // year reads left to right like every number.
    display::takeDigitsOnly(ME_Tarikh_Sal, 4);   // Persian digits too, held as Latin ones
    ME_Tarikh_Sal->setMaxLength(4);
    ME_Tarikh_Sal->setLayoutDirection(Qt::LeftToRight);
    ME_Tarikh_Sal->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    ME_Tarikh_Sal->setMaximumWidth(70);
    BB_Namayesh_Vaght = new QPushButton(calendar::msg::showButton(), this);
    BB_Namayesh_Vaght->setObjectName("BB_Namayesh_Vaght");
    BB_Tanzim_Vaght = new QPushButton(calendar::msg::createButton(), this);
    BB_Tanzim_Vaght->setObjectName("BB_Tanzim_Vaght");
    BB_Del_Vaght_Dehi_Sal = new QPushButton(calendar::msg::deleteButton(), this);
    BB_Del_Vaght_Dehi_Sal->setObjectName("BB_Del_Vaght_Dehi_Sal");
    for (QWidget* w : {static_cast<QWidget*>(ME_Tarikh_Sal), static_cast<QWidget*>(BB_Namayesh_Vaght),
                       static_cast<QWidget*>(BB_Tanzim_Vaght), static_cast<QWidget*>(BB_Del_Vaght_Dehi_Sal)})
        bar->addWidget(w);
    bar->addStretch();
    layout->addLayout(bar);

    DBG_Q_tarikh = new QTableWidget(0, CCount, this);
    DBG_Q_tarikh->setObjectName("DBG_Q_tarikh");
    DBG_Q_tarikh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Q_tarikh->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Q_tarikh->setHorizontalHeaderLabels({calendar::msg::columnTarikh(), calendar::msg::columnWeekday(),
                                             calendar::msg::columnTatil(), calendar::msg::columnHedyeh(),
                                             calendar::msg::columnMablaghHedyeh(), calendar::msg::columnTextHedyeh()});
    // The gift's amount is typed in any digits, thousands grouped or not; «1,5» or «1/5» is
    // refused naming the column.
    grid::editNumbers(DBG_Q_tarikh, CMablagh, grid::CellNumber::Amount, [this](const QString& t) { tell(this, t); });
    layout->addWidget(DBG_Q_tarikh);

    connect(BB_Namayesh_Vaght, &QPushButton::clicked, this, &CalendarTab::showYear);
    connect(BB_Tanzim_Vaght, &QPushButton::clicked, this, &CalendarTab::createYear);
    connect(BB_Del_Vaght_Dehi_Sal, &QPushButton::clicked, this, &CalendarTab::deleteYear);
    connect(ME_Tarikh_Sal, &QLineEdit::returnPressed, this, [this] {
        if (yearIn(ME_Tarikh_Sal).size() == 4) showYear();
    });
    connect(DBG_Q_tarikh, &QTableWidget::cellDoubleClicked, this, &CalendarTab::flipDay);
    connect(DBG_Q_tarikh, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == CMablagh || item->column() == CText) saveGift(item->row());
    });
    DBG_Q_tarikh->installEventFilter(this);
    // A click on a column title sorts the shown days by it, ascending first, then descending.
    DBG_Q_tarikh->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    connect(DBG_Q_tarikh->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QFont plain = DBG_Q_tarikh->horizontalHeader()->font(), bold = plain;
        bold.setBold(true);
        if (m_sortColumn >= 0) DBG_Q_tarikh->horizontalHeaderItem(m_sortColumn)->setFont(plain);
        m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
        m_sortColumn = column;
        DBG_Q_tarikh->horizontalHeaderItem(column)->setFont(bold);
        m_filling = true;
        DBG_Q_tarikh->sortItems(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m_filling = false;
    });
}

void CalendarTab::showYear() {
    const QString year = yearIn(ME_Tarikh_Sal);
    if (!calendar::isYearText(year)) { tell(this, calendar::msg::yearTextWrong()); return; }
    m_filling = true;
    DBG_Q_tarikh->setRowCount(0);
    const calendar::ShownYear shown = calendar::showYear(m_db, year);
    if (!shown.message.isEmpty()) { m_filling = false; tell(this, shown.message); return; }
    const Rows& rows = shown.rows;
    DBG_Q_tarikh->setRowCount(int(rows.size()));
    int current = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& row = rows[r];
        const QStringList cells = {row.text("tarikh"), row.text("name_week"), row.flag("tatil") ? "+" : "",
                                   row.flag("hedyeh") ? "+" : "",
                                   Money::fromVariant(row.value("mablagh_hedyeh")).toDisplayText(),
                                   row.text("text_hedyeh")};
        for (int c = 0; c < CCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the gift's amount and text are typed; the rest is read-only.
            item->setFlags(c == CMablagh || c == CText ? item->flags() | Qt::ItemIsEditable
                                                       : item->flags() & ~Qt::ItemIsEditable);
            DBG_Q_tarikh->setItem(r, c, item);
        }
        if (row.text("tarikh").compare(m_state.Program_Tarikh_Shift, Qt::CaseInsensitive) == 0) current = r;
    }
    m_filling = false;
    DBG_Q_tarikh->setCurrentCell(current, 0);
    // The working day is brought into view, not left below the first rows.
    if (QTableWidgetItem* today = DBG_Q_tarikh->item(current, 0))
        DBG_Q_tarikh->scrollToItem(today, QAbstractItemView::PositionAtCenter);
    DBG_Q_tarikh->setFocus();
}

void CalendarTab::saveGift(int row) {
    if (m_filling || row < 0) return;
    const QString day = DBG_Q_tarikh->item(row, CTarikh)->text();
    const QString text = DBG_Q_tarikh->item(row, CText) ? DBG_Q_tarikh->item(row, CText)->text() : QString();
    Money amount;
    try {
        amount = grid::amountCell(DBG_Q_tarikh->model()->index(row, CMablagh), "mablagh_hedyeh").value_or(Money());
    } catch (const InputError& e) {
        tell(this, e.message());
        return;
    }
    calendar::saveGift(m_db, day, amount, text);
}

bool CalendarTab::eventFilter(QObject* o, QEvent* e) {
    // Enter starts editing the day's gift, and Enter in the open editor saves it.
    if (o == DBG_Q_tarikh && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const int r = DBG_Q_tarikh->currentRow();
            if (r >= 0) {
                const int c = DBG_Q_tarikh->currentColumn() == CText ? CText : CMablagh;
                DBG_Q_tarikh->setCurrentCell(r, c);
                DBG_Q_tarikh->editItem(DBG_Q_tarikh->item(r, c));
            }
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void CalendarTab::createYear() {
    generateCalendarYear(m_state, m_db, this, yearIn(ME_Tarikh_Sal),
                         int(m_session.value("setting", "code_week").toLongLong()));
}

void CalendarTab::deleteYear() {
    deleteCalendarYear(m_state, m_db, this, yearIn(ME_Tarikh_Sal));
    DBG_Q_tarikh->setRowCount(0);
}

void CalendarTab::flipDay(int row, int column) {
    if (row < 0 || (column != CTatil && column != CHedyeh)) return;
    const QString day = DBG_Q_tarikh->item(row, CTarikh)->text();
    flipCalendarMark(m_db, day, column == CTatil ? "tatil" : "hedyeh");
    if (const auto marks = calendar::dayMarks(m_db, day)) {
        m_filling = true;
        DBG_Q_tarikh->item(row, CTatil)->setText(marks->tatil ? "+" : "");
        DBG_Q_tarikh->item(row, CHedyeh)->setText(marks->hedyeh ? "+" : "");
        m_filling = false;
    }
}

}  // namespace clinic::settingswindow
