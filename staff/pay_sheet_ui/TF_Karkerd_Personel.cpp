/*
 * Shows one person's work days beside that person's pay rows and lets the user amend both. Day
 * edits go straight into m_list, which the prints and the export read later; no database write for
 * them happens here. A pay row is worked on in m_pending and the boxes, and reaches the database
 * only through saveRow. m_mode decides whether the boxes show the stored row under the cursor or
 * m_pending, so it must be set before showCurrent runs. m_filling mutes the grids' change signals
 * while code fills them. Commands run inside refusable, which turns refusals into notices.
 */
#include "staff/pay_sheet_ui/TF_Karkerd_Personel.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Notice.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "staff/pay_sheet/WorkListExport.h"
#include "staff/work_lists/WorkListPrints.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic::staff {

namespace {

// The hook lives in a function-local static, so one answerer serves all windows of this class and
// is created on first use.
std::function<bool(const QString&)>& askHook() {
    static std::function<bool(const QString&)> f;
    return f;
}

// Calendar grid columns: the first three are read-only.
enum DayColumn { CWeek, CTatil, CTarikh, CSharh, CMinute, CTime, CEzafeh, CKasre, CMamoriat, CTimeMamoriat, CMorakhasi,
                 // DayColumns comes last and so equals the number of columns, 13. It sizes the
                 // grid and the cells array in fillDays; the header labels in build and the values
                 // in fillDays must follow this same order.
                 CTimeMorakhasi, CDescription, DayColumns };

// A missing count shows as a blank cell, while a counted 0 shows as "0".
QString intText(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// Items are editable by default in Qt, so the flag is taken away unless asked for. eventFilter
// tests this flag before it opens a cell.
QTableWidgetItem* item(const QString& text, bool editable = false) {
    auto* it = new QTableWidgetItem(text);
    if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

}  // namespace

// Passing an empty function brings the Yes/No box back, because ask tests the hook before calling
// it.
void TF_Karkerd_Personel::setAsk(std::function<bool(const QString&)> ask) { askHook() = std::move(ask); }

// The list is taken by value and moved in, so amended days change this window's own copy. build
// must come first, since the fill methods use the widgets it creates, and setMode finds the boxes
// by searching the children.
TF_Karkerd_Personel::TF_Karkerd_Personel(AppState& state, staff::worklists::PeriodList list, QWidget* parent)
    : QDialog(parent), m_state(state), m_list(std::move(list)) {
    setObjectName("TF_Karkerd_Personel");
    setWindowTitle(QStringLiteral("كاركرد پرسنل"));
    setLayoutDirection(Qt::RightToLeft);
    build();
    fillDays();
    fillPays();
    setMode(Mode::Browse);
}

void TF_Karkerd_Personel::build() {
    auto* top = new QHBoxLayout;
    L_Code_Moshtari = new QLabel(QString::number(m_list.person.code), this);
    L_Code_Moshtari->setObjectName("L_Code_Moshtari");
    L_Name_Moshtari = new QLabel(m_list.person.name, this);
    L_Name_Moshtari->setObjectName("L_Name_Moshtari");
    BB_Print = new QPushButton(QStringLiteral("چاپ"), this);
    BB_Print->setObjectName("BB_Print");
    BB_Print->setToolTip(QStringLiteral("چاپ ليست"));
    connect(BB_Print, &QPushButton::clicked, this, &TF_Karkerd_Personel::printList);
    top->addWidget(L_Code_Moshtari);
    top->addWidget(L_Name_Moshtari, 1);
    top->addWidget(BB_Print);

    // The pay row's boxes, the speed buttons and the grid of pay rows.
    auto* right = new QWidget(this);
    auto* rightBox = new QVBoxLayout(right);
    // Two pairs of caption and box a line: one column of fourteen boxes left the pay grid
    // below too little room on a 1000-point screen.
    auto* form = new QGridLayout;
    // placed counts the pairs already laid out: the row is placed / 2, and the caption column is 0
    // or 2 with its box one to the right. The fourth pair has placed = 3, so it lands in row 1
    // with its caption in column 2 and its box in column 3.
    int placed = 0;
    auto addRow = [&](const QString& caption, QWidget* w) {
        form->addWidget(new QLabel(caption, right), placed / 2, (placed % 2) * 2);
        form->addWidget(w, placed / 2, (placed % 2) * 2 + 1);
        ++placed;
    };
    // The pointer comes in by reference so that the member itself is set. The object name matters
    // beyond lookup: setMode picks the boxes by their DBE_ prefix, and rowFromBoxes passes the
    // name to the number readers. The event filter is put on each box, though eventFilter acts
    // only on DBE_Pardakhti among them.
    auto box = [&](QLineEdit*& e, const char* name, const QString& caption) {
        e = new QLineEdit(right);
        e->setObjectName(name);
        addRow(caption, e);
        e->installEventFilter(this);
    };
    box(DBE_Code_Sal, "DBE_Code_Sal", QStringLiteral("سال:"));
    DBLCB_Mah = new QComboBox(right);
    DBLCB_Mah->setObjectName("DBLCB_Mah");
    // The month number is stored as item data next to its name. showCurrent selects by that number
    // and rowFromBoxes reads it back, so neither depends on the position in the list.
    for (int m = 1; m <= 12; ++m) DBLCB_Mah->addItem(staff::paysheet::monthName(m), m);
    addRow(QStringLiteral("ماه:"), DBLCB_Mah);
    box(DBE_Hoghogh_Payeh, "DBE_Hoghogh_Payeh", QStringLiteral("حقوق پايه:"));
    box(DBE_Karkerd_Adi, "DBE_Karkerd_Adi", QStringLiteral("كاركرد عادي:"));
    box(DBE_Ezafeh_Kar, "DBE_Ezafeh_Kar", QStringLiteral("اضافه:"));
    box(DBE_Mablagh_Ezafeh_Kar, "DBE_Mablagh_Ezafeh_Kar", QStringLiteral("اضافه كار:"));
    box(DBE_Kasre_Kar, "DBE_Kasre_Kar", QStringLiteral("كسر:"));
    box(DBE_Mablagh_Kasre_Kar, "DBE_Mablagh_Kasre_Kar", QStringLiteral("كسر:"));
    box(DBE_Bimeh, "DBE_Bimeh", QStringLiteral("بيمه:"));
    box(DBE_Padash, "DBE_Padash", QStringLiteral("پاداش :"));
    box(DBE_Taahol, "DBE_Taahol", QStringLiteral("تاهل:"));
    box(DBE_Karaei, "DBE_Karaei", QStringLiteral("كارايي:"));
    box(DBE_Sarparasti, "DBE_Sarparasti", QStringLiteral("سرپرستي:"));
    box(DBE_Pardakhti, "DBE_Pardakhti", QStringLiteral("خالص پرداختي :"));
    rightBox->addLayout(form);
    // Leaving an amount box recomputes the payable (only while a row is being written).
    for (QLineEdit* e : {DBE_Hoghogh_Payeh, DBE_Mablagh_Ezafeh_Kar, DBE_Mablagh_Kasre_Kar, DBE_Padash, DBE_Bimeh,
                         DBE_Taahol, DBE_Karaei, DBE_Sarparasti})
        connect(e, &QLineEdit::editingFinished, this, [this] { refusable([this] { computePayable(); }); });
    // Enter in the last box saves the row. While browsing, saveRow returns at once, so the key
    // changes nothing then.
    connect(DBE_Pardakhti, &QLineEdit::returnPressed, this, &TF_Karkerd_Personel::saveRow);

    auto* buttons = new QHBoxLayout;
    // With a slot, the button and its shortcut key run the same command. With a null slot, neither
    // a click handler nor a shortcut is made, and the empty key is never used.
    auto speed = [&](const char* name, const QString& hint, const QString& text, QKeySequence key,
                     void (TF_Karkerd_Personel::*slot)()) {
        auto* b = new QToolButton(right);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        buttons->addWidget(b);
        if (slot) {
            connect(b, &QToolButton::clicked, this, slot);
            auto* sc = new QShortcut(key, this);
            connect(sc, &QShortcut::activated, this, slot);
        }
        return b;
    };
    speed("SB_Add", QStringLiteral("اضافه كردن  مورد  (F5)"), QStringLiteral("اضافه"), Qt::Key_F5, &TF_Karkerd_Personel::addRow);
    speed("SB_Del", QStringLiteral("حذف مورد   (F6)"), QStringLiteral("حذف"), Qt::Key_F6, &TF_Karkerd_Personel::deleteRow);
    speed("SB_Edit", QStringLiteral("ويرايش  (F7)"), QStringLiteral("ويرايش"), Qt::Key_F7, &TF_Karkerd_Personel::editRow);
    speed("SB_Save", QStringLiteral("ذخيره  (F8)"), QStringLiteral("ذخيره"), Qt::Key_F8, &TF_Karkerd_Personel::saveRow);
    // Present on the form, and do nothing there.
    speed("SB_Cancel", QString(), QStringLiteral("لغو"), {}, nullptr);
    speed("SB_Print", QString(), QStringLiteral("چاپ"), {}, nullptr);
    rightBox->addLayout(buttons);

    // The navigator over the pay rows.
    auto* navigator = new QWidget(right);
    navigator->setObjectName("DBN_Karkerd_Personel");
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    // Steps of -2 and 2 mean the first and the last row; -1 and 1 move by one row.
    const std::pair<const char*, int> steps[] = {{"|<", -2}, {"<", -1}, {">", 1}, {">|", 2}};
    for (const auto& [text, step] : steps) {
        auto* b = new QToolButton(navigator);
        b->setText(QString::fromLatin1(text));
        const int by = step;
        // The target is clamped to the existing rows: with 5 rows, last is 4, and ">" on row 4
        // gives qBound(0, 5, 4) = 4, so the cursor stays. An empty grid or an open row stops the
        // move, because the boxes then hold unsaved input.
        connect(b, &QToolButton::clicked, this, [this, by] {
            const int last = DBG_Karkerd_Personel->rowCount() - 1;
            if (last < 0 || m_mode != Mode::Browse) return;
            const int now = DBG_Karkerd_Personel->currentRow();
            const int to = by == -2 ? 0 : by == 2 ? last : qBound(0, now + by, last);
            DBG_Karkerd_Personel->setCurrentCell(to, 0);
        });
        nav->addWidget(b);
    }
    rightBox->addWidget(navigator);

    DBG_Karkerd_Personel = new QTableWidget(0, 7, right);
    DBG_Karkerd_Personel->setObjectName("DBG_Karkerd_Personel");
    DBG_Karkerd_Personel->setHorizontalHeaderLabels({QStringLiteral("سال"), QStringLiteral("ماه"), QStringLiteral("پرداختي"),
                                                     QStringLiteral("پايه"), QStringLiteral("عادي"), QStringLiteral("اضافه"),
                                                     QStringLiteral("كسر")});
    DBG_Karkerd_Personel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Karkerd_Personel->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Karkerd_Personel->setSelectionMode(QAbstractItemView::SingleSelection);
    // Moving the cursor refreshes the boxes. It is muted during fillPays, which moves the cursor
    // itself and calls showCurrent once the rows are complete, and during editing, when the boxes
    // belong to m_pending.
    connect(DBG_Karkerd_Personel, &QTableWidget::currentCellChanged, this, [this] {
        if (m_mode == Mode::Browse && !m_filling) showCurrent();
    });
    // Every pay column in sight: the side holding the grid is never narrower than the grid's columns.
    const int payWidths[] = {50, 70, 90, 90, 60, 60, 60};
    // The widths must match the seven columns of the grid one for one; together they come to 480
    // pixels.
    for (int c = 0; c < 7; ++c) DBG_Karkerd_Personel->setColumnWidth(c, payWidths[c]);
    // Column widths alone are not enough: the row header, both frame edges and the vertical scroll
    // bar take room as well. The bar is counted even while hidden, so its appearance does not
    // cover a column.
    const int payWidth = DBG_Karkerd_Personel->horizontalHeader()->length() +
                         DBG_Karkerd_Personel->verticalHeader()->sizeHint().width() +
                         2 * DBG_Karkerd_Personel->frameWidth() + DBG_Karkerd_Personel->verticalScrollBar()->sizeHint().width();
    DBG_Karkerd_Personel->setMinimumWidth(payWidth);
    rightBox->addWidget(DBG_Karkerd_Personel, 1);

    // The calendar rows of the period.
    DBG_Tarikh = new QTableWidget(0, DayColumns, this);
    DBG_Tarikh->setObjectName("DBG_Tarikh");
    DBG_Tarikh->setHorizontalHeaderLabels({QStringLiteral("روز"), QStringLiteral("ت"), QStringLiteral("تاریخ"),
                                           QStringLiteral("شرح"), QStringLiteral("دقیقه"), QStringLiteral("ساعت"),
                                           QStringLiteral("اضافه کار "), QStringLiteral("کسر کار"),
                                           QStringLiteral("M ماموریت"), QStringLiteral("S  ماموریت"),
                                           QStringLiteral("M مرخصی"), QStringLiteral("S مرخصی"), QStringLiteral("توضیح")});
    // No click or key opens an editor by itself; eventFilter opens one by calling editItem, which
    // works in spite of this setting.
    DBG_Tarikh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Tarikh->installEventFilter(this);
    connect(DBG_Tarikh, &QTableWidget::cellChanged, this, &TF_Karkerd_Personel::dayEdited);

    auto* split = new QSplitter(this);
    split->addWidget(right);
    split->addWidget(DBG_Tarikh);
    // Neither side can be dragged shut. The calendar has the only stretch factor set, so extra
    // width goes to it while the pay side keeps its size.
    split->setChildrenCollapsible(false);
    split->setStretchFactor(1, 2);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(split, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu");
    QMenu* print = m_popup->addMenu(QStringLiteral("Print"));
    print->setObjectName("Print1");
    // f is copied into the connection because it must outlive this call to build. Running it
    // through refusable gives the menu commands the same handling of refusals as the buttons.
    auto act = [&](QMenu* m, const char* name, const QString& text, std::function<void()> f) {
        QAction* a = m->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, f] { refusable(f); });
    };
    // templateData is called when the entry is chosen, so the report holds the days as amended up
    // to then and the pay rows as last read.
    act(print, "Show1", QStringLiteral("Show"), [this] {
        report::showReport(staff::worklists::kTemplate, templateData(), report::thereIsNoFileMessage);
    });
    act(print, "Design1", QStringLiteral("Design"), [this] {
        report::designReport(staff::worklists::kTemplate, templateData(), report::thereIsNoFileMessage);
    });
    act(print, "Target1", QStringLiteral("Target"), [] { report::targetReport(staff::worklists::kTemplate); });
    act(m_popup, "N1", QStringLiteral("خروج به اکسس"), [this] { exportList(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { m_popup->popup(mapToGlobal(p)); });
    // The tables get the same policy and a handler of their own, so a right click over either
    // opens the shared menu. The point is mapped through the widget that reported it, since the
    // dialog's mapping would put the menu in the wrong place.
    for (QWidget* w : {static_cast<QWidget*>(DBG_Tarikh), static_cast<QWidget*>(DBG_Karkerd_Personel)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) { m_popup->popup(w->mapToGlobal(p)); });
    }
}

void TF_Karkerd_Personel::fillDays() {
    // setItem makes the table emit cellChanged. Without this flag dayEdited would take each filled
    // cell for a user's amendment and write it back into m_list.
    m_filling = true;
    DBG_Tarikh->setRowCount(int(m_list.days.size()));
    for (int r = 0; r < int(m_list.days.size()); ++r) {
        const staff::worklists::WorkDay& d = m_list.days[size_t(r)];
        const QString cells[DayColumns] = {d.nameWeek, d.tatil ? QStringLiteral("1") : QStringLiteral("0"), d.tarikh, d.sharh,
                                           intText(d.minuteKarkerd), d.timeKarkerd, intText(d.ezafehKar), intText(d.kasreKar),
                                           QString::number(d.mamoriat), d.timeMamoriat, QString::number(d.morakhasi),
                                           d.timeMorakhasi, d.description};
        // Columns 0 to 2 (CWeek, CTatil, CTarikh) stay read-only; from CSharh on, the cells can be
        // edited.
        for (int c = 0; c < DayColumns; ++c) DBG_Tarikh->setItem(r, c, item(cells[c], c > CTarikh));
    }
    m_filling = false;
}

// Runs after a cell's text has changed and carries the trimmed text into the same day of m_list.
// Grid row and list index are the same number, so the grid must not be sorted or reordered without
// changing this.
void TF_Karkerd_Personel::dayEdited(int row, int column) {
    if (m_filling || row < 0 || row >= int(m_list.days.size())) return;
    staff::worklists::WorkDay& d = m_list.days[size_t(row)];
    const QString text = DBG_Tarikh->item(row, column)->text().trimmed();
    const QString caption = DBG_Tarikh->horizontalHeaderItem(column)->text();
    try {
        // The column caption goes to the reader along with the text. A reading without a value
        // becomes an empty optional: the optional counts then stay empty, while mamoriat and
        // morakhasi, which have no empty state, take 0.
        auto number = [&](const QString& t) -> std::optional<int> {
            const auto v = text::readInteger(t, caption);
            return v ? std::optional<int>(int(*v)) : std::nullopt;
        };
        switch (column) {
        case CSharh: d.sharh = text; break;
        case CMinute: d.minuteKarkerd = number(text); break;
        case CTime: d.timeKarkerd = text; break;
        case CEzafeh: d.ezafehKar = number(text); break;
        case CKasre: d.kasreKar = number(text); break;
        case CMamoriat: d.mamoriat = number(text).value_or(0); break;
        case CTimeMamoriat: d.timeMamoriat = text; break;
        case CMorakhasi: d.morakhasi = number(text).value_or(0); break;
        case CTimeMorakhasi: d.timeMorakhasi = text; break;
        case CDescription: d.description = text; break;
        default: break;
        }
    } catch (const InputError& e) {
        // Letters in a count are refused; the day keeps what it had.
        notice::show(e.message());
        // The number is read before the assignment, so a refusal leaves m_list untouched.
        // Refilling the grid from it puts the old value back in place of the refused text.
        fillDays();
    }
}

// Reads the pay rows again and puts the cursor on the row with currentId, or on the last row if no
// id matches. With three rows and the id on the second, current goes from 2 to 1; with no rows it
// is -1 and no cell is selected. Replacing m_pays ends the life of pointers taken from currentPay
// before.
void TF_Karkerd_Personel::fillPays(qint64 currentId) {
    m_filling = true;
    m_pays = staff::paysheet::payRows(*m_state.db, m_list.person.code);
    DBG_Karkerd_Personel->setRowCount(int(m_pays.size()));
    int current = int(m_pays.size()) - 1;   // the cursor on the last row
    for (int r = 0; r < int(m_pays.size()); ++r) {
        const staff::paysheet::PayRow& p = m_pays[size_t(r)];
        if (p.id == currentId) current = r;
        const QString cells[] = {QString::number(p.codeSal), staff::paysheet::monthName(p.codeMah), p.pardakhti.toDisplayText(),
                                 p.hoghoghPayeh.toDisplayText(), QString::number(p.karkerdAdi),
                                 QString::number(p.ezafehKar), QString::number(p.kasreKar)};
        for (int c = 0; c < 7; ++c) DBG_Karkerd_Personel->setItem(r, c, item(cells[c]));
    }
    if (current >= 0) DBG_Karkerd_Personel->setCurrentCell(current, 0);
    m_filling = false;
    // Called directly because the signal was muted above. It also covers an empty grid, where no
    // cursor move would happen.
    showCurrent();
}

// The pointer leads into m_pays and holds only until the next fillPays. It is null when the grid
// has no current row, so callers must test it or, as deleteRow and editRow do, go through
// mayChangeCurrent first.
const staff::paysheet::PayRow* TF_Karkerd_Personel::currentPay() const {
    const int r = DBG_Karkerd_Personel->currentRow();
    return r >= 0 && r < int(m_pays.size()) ? &m_pays[size_t(r)] : nullptr;
}

void TF_Karkerd_Personel::showCurrent() {
    const staff::paysheet::PayRow empty;
    // While browsing, the source is the stored row under the cursor, or a default row if there is
    // none; otherwise it is m_pending. Typed text not yet read from the boxes is overwritten in
    // both cases.
    const staff::paysheet::PayRow& p = m_mode == Mode::Browse ? (currentPay() ? *currentPay() : empty) : m_pending;
    DBE_Code_Sal->setText(p.codeSal ? QString::number(p.codeSal) : QString());
    // The items carry 1 to 12, so for any other month findData gives -1 and the combo box shows no
    // selection.
    DBLCB_Mah->setCurrentIndex(DBLCB_Mah->findData(p.codeMah));
    const std::pair<QLineEdit*, Money> amounts[] = {
        {DBE_Hoghogh_Payeh, p.hoghoghPayeh}, {DBE_Mablagh_Ezafeh_Kar, p.mablaghEzafehKar},
        {DBE_Mablagh_Kasre_Kar, p.mablaghKasreKar}, {DBE_Bimeh, p.bimeh}, {DBE_Padash, p.padash},
        {DBE_Taahol, p.taahol}, {DBE_Karaei, p.karaei}, {DBE_Sarparasti, p.sarparasti}, {DBE_Pardakhti, p.pardakhti}};
    for (const auto& [box, amount] : amounts) box->setText(amount.toDisplayText());
    DBE_Karkerd_Adi->setText(QString::number(p.karkerdAdi));
    DBE_Ezafeh_Kar->setText(QString::number(p.ezafehKar));
    DBE_Kasre_Kar->setText(QString::number(p.kasreKar));
}

// Switches what the user can touch but does not redraw the boxes. The pay grid is disabled while a
// row is open, so the cursor stays on the row being edited. Set m_pending before entering Insert
// or Edit, as showCurrent and rowFromBoxes use it from then on.
void TF_Karkerd_Personel::setMode(Mode m) {
    m_mode = m;
    const bool open = m != Mode::Browse;
    // Selection goes by name prefix, so a new box needs a DBE_ name to be locked while browsing.
    for (QLineEdit* e : findChildren<QLineEdit*>()) if (e->objectName().startsWith("DBE_")) e->setReadOnly(!open);
    DBLCB_Mah->setEnabled(open);
    DBG_Karkerd_Personel->setEnabled(!open);
}

bool TF_Karkerd_Personel::ask(const QString& question) {
    if (askHook()) return askHook()(question);
    return prompting::ask(this, question, {.title = windowTitle()});
}

// The common wrapper of the commands: a refusal thrown inside ends the command at that point, and
// its text is shown as a notice. The reloading callback goes back to Browse before fillPays; in
// the other order showCurrent would still draw m_pending instead of the stored row.
void TF_Karkerd_Personel::refusable(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {[](const QString& t) { notice::show(t); },
                                         [this] { setMode(Mode::Browse); fillPays(); }, {}});
}

void TF_Karkerd_Personel::addRow() {
    refusable([this] {
        staff::paysheet::requireChangeRight(m_state);
        if (!ask(staff::paysheet::msg::addQuestion())) return;
        m_pending = staff::paysheet::newPayRow(*m_state.db, m_state, m_list.person.code);
        // The mode changes before showCurrent, which would otherwise draw the row under the cursor
        // and not the new one.
        setMode(Mode::Insert);
        showCurrent();
        DBE_Hoghogh_Payeh->setFocus();
    });
}

// The right comes first and refuses by throwing, not by returning false. The && chain then puts
// the question only when browsing with a row under the cursor, so a true result also promises that
// currentPay is not null.
bool TF_Karkerd_Personel::mayChangeCurrent(const QString& question) {
    staff::paysheet::requireChangeRight(m_state);
    return m_mode == Mode::Browse && currentPay() && ask(question);
}

void TF_Karkerd_Personel::editRow() {
    refusable([this] {
        if (!mayChangeCurrent(staff::paysheet::msg::editQuestion())) return;
        // A copy is edited, so the row in m_pays keeps its stored values until a save reloads it.
        // The boxes already show this row and need no redraw.
        m_pending = *currentPay();
        setMode(Mode::Edit);
        DBE_Hoghogh_Payeh->setFocus();
    });
}

void TF_Karkerd_Personel::deleteRow() {
    refusable([this] {
        if (!mayChangeCurrent(staff::paysheet::msg::deleteQuestion())) return;
        // The row is passed straight from m_pays, so the delete must finish before fillPays
        // replaces that vector.
        staff::paysheet::deletePayRow(*m_state.db, m_state, *currentPay());
        fillPays();
    });
}

// Starts from m_pending so that fields without a box, such as the id, survive, then overwrites the
// rest from the boxes. The readers get a zero amount or 0 as their fallback value. Unreadable text
// is refused by a throw, so callers run this inside refusable.
staff::paysheet::PayRow TF_Karkerd_Personel::rowFromBoxes() const {
    staff::paysheet::PayRow r = m_pending;
    auto money = [](QLineEdit* e, const QString& caption) {
        return text::readMoney(e->text(), caption, Money(), e->objectName());
    };
    auto count = [](QLineEdit* e, const QString& caption) {
        return int(text::readInteger(e->text(), caption, 0, e->objectName()));
    };
    r.codeSal = count(DBE_Code_Sal, QStringLiteral("سال"));
    // With no month selected, currentData is an invalid QVariant and toInt gives 0.
    r.codeMah = DBLCB_Mah->currentData().toInt();
    r.hoghoghPayeh = money(DBE_Hoghogh_Payeh, QStringLiteral("حقوق پايه"));
    r.karkerdAdi = count(DBE_Karkerd_Adi, QStringLiteral("كاركرد عادي"));
    r.ezafehKar = count(DBE_Ezafeh_Kar, QStringLiteral("اضافه"));
    r.mablaghEzafehKar = money(DBE_Mablagh_Ezafeh_Kar, QStringLiteral("اضافه كار"));
    r.kasreKar = count(DBE_Kasre_Kar, QStringLiteral("كسر"));
    r.mablaghKasreKar = money(DBE_Mablagh_Kasre_Kar, QStringLiteral("كسر"));
    r.bimeh = money(DBE_Bimeh, QStringLiteral("بيمه"));
    r.padash = money(DBE_Padash, QStringLiteral("پاداش"));
    r.taahol = money(DBE_Taahol, QStringLiteral("تاهل"));
    r.karaei = money(DBE_Karaei, QStringLiteral("كارايي"));
    r.sarparasti = money(DBE_Sarparasti, QStringLiteral("سرپرستي"));
    r.pardakhti = money(DBE_Pardakhti, QStringLiteral("خالص پرداختي"));
    return r;
}

// Reads all the boxes, not only the amounts, so unreadable text in any of them is refused here
// too. The result replaces whatever stood in DBE_Pardakhti; while browsing, the stored payable is
// left as it is.
void TF_Karkerd_Personel::computePayable() {
    if (m_mode == Mode::Browse) return;
    DBE_Pardakhti->setText(staff::paysheet::payable(rowFromBoxes()).toDisplayText());
}

void TF_Karkerd_Personel::saveRow() {
    refusable([this] {
        if (m_mode == Mode::Browse) return;
        staff::paysheet::requireChangeRight(m_state);
        staff::paysheet::PayRow r = rowFromBoxes();   // letters in a box are refused before the question
        // A No leaves the mode and the boxes untouched, so the user can go on editing.
        if (!ask(staff::paysheet::msg::saveQuestion())) return;
        staff::paysheet::savePayRow(*m_state.db, m_state, r);
        // Browse must be set before the reload so that the boxes show the stored row. The saved
        // row's id then brings the cursor back to it, or to the last row if the id is not found.
        setMode(Mode::Browse);
        fillPays(r.id);
    });
}

report::ReportData TF_Karkerd_Personel::templateData() const {
    report::ReportData d = staff::worklists::templateData(m_list, m_pays);
    d.set("onvan", staff::worklists::centreTitle(*m_state.db));
    return d;
}

// currentPay is the stored row even while another is being typed, so unsaved amounts do not reach
// the print. It is null when there are no pay rows, and the list is then passed without one.
void TF_Karkerd_Personel::printList() {
    refusable([this] {
        report::host().preview(staff::worklists::periodPrint(m_list, currentPay(), staff::worklists::centreTitle(*m_state.db)));
    });
}

// Exports m_list with the amendments made in this window. The result is dropped, so a -1 has no
// further effect here.
void TF_Karkerd_Personel::exportList() {
    refusable([this] { staff::paysheet::exportWorkList(m_state, desktop_db::hostUi(this), m_list); });
}

bool TF_Karkerd_Personel::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter opens the current day's cell; the open editor keeps it on the next Enter.
        if (o == DBG_Tarikh && enter) {
            if (QTableWidgetItem* it = DBG_Tarikh->currentItem(); it && (it->flags() & Qt::ItemIsEditable))
                DBG_Tarikh->editItem(it);
            // Enter is consumed on read-only cells as well, so the table never handles it itself.
            return true;
        }
    }
    // Entering the payable box recomputes it, which also picks up changed counts: their boxes have
    // no editingFinished handler of their own. An amount typed there earlier is replaced on the
    // next entry.
    if (e->type() == QEvent::FocusIn && o == DBE_Pardakhti) refusable([this] { computePayable(); });
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::staff
