/*
 * Builds the examination window from the column tables and keeps it in step with two
 * ExaminationRows sets, index 0 for measurements and 1 for questionnaires. Each box is entered in
 * m_boxes with its set and column: typing goes through typed() into the row being edited, and
 * display() writes the stored values back to boxes and grid. Buttons, menu items and keys end in
 * run() or cancel(), which act on a set and then show it again. m_showing is raised while the code
 * itself fills widgets, so that the signals this causes are not taken for the user's.
 */
#include "patients/examination_ui/TF_Examination.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/display/BoxColours.h"
#include "core/display/DigitBox.h"
#include "core/display/ListGrid.h"
#include "core/lookup/Lookups.h"
#include "core/module/Registry.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/examination/ExaminationPrints.h"
#include "patients/registry_ui/PatientWindows.h"
#include "records/lookup/RecordLookups.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace clinic::patients::examination {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// One picker shared by all windows of this class. It starts out empty, and an empty std::function
// tests false, so pick() then opens the patient registry.
TF_Examination::Picker& picker() {
    static TF_Examination::Picker p;
    return p;
}

qint64 pick(AppState& state, QWidget* parent, qint64 primed) {
    if (picker()) return picker()(state, parent, primed);
    return openPatientRegistry(state, parent, primed);
}

// One command of a row kind: its button (without the "_2" of the questionnaire's), caption,
// hint and key, and the menu item that runs it on the measurements.
struct Command {
    const char* button;
    QString caption;
    QString hint;
    const char* menuItem;
    Qt::Key key;
};
// The order is a contract: buttonRow() and buildMenu() pair each entry with the operation at the
// same position in their own lists. The menu item names must stay N1 to N5 without gaps or
// repeats, because buildMenu() turns the number into a position.
const std::vector<Command>& commands() {
    static const std::vector<Command> c{
        {"BB_Add", u("اضافه"), u("اضافه (F5)"), "N1", Qt::Key_F5},
        {"BB_Del", u("حذف"), u("حذف (F6)"), "N2", Qt::Key_F6},
        {"BB_Edit", u("ویرایش"), u("ويرايش (F7)"), "N3", Qt::Key_F7},
        {"BB_Save", u("ذخیره"), u("ذخيره (F8)"), "N5", Qt::Key_F8},
        {"BB_Cancel", u("لغو"), u("لغو تغييرات (F9)"), "N4", Qt::Key_F9},
    };
    return c;
}
// Set 0 keeps the plain names, which findChild() looks up elsewhere (BB_Save); the suffix keeps
// the questionnaire's buttons from matching.
QString buttonName(const Command& c, int set) {
    if (set == 0) return c.button;
    // The questionnaire's edit button was always spelt in lower case.
    return (QString(c.button) == "BB_Edit" ? QString("BB_edit") : QString(c.button)) + "_2";
}

}  // namespace

// Handing over an empty function brings the registry back.
void TF_Examination::setPicker(Picker p) { picker() = std::move(p); }

TF_Examination::TF_Examination(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("F_Examination");
    setLayoutDirection(Qt::RightToLeft);
    // Both row sets exist before any panel is built, as the panels' signal handlers and the event
    // filter reach into them.
    m_rows[0] = std::make_unique<ExaminationRows>(*state.db, state, RowKind::Measurement, this);
    m_rows[1] = std::make_unique<ExaminationRows>(*state.db, state, RowKind::Questionnaire, this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(buildTop());
    v->addWidget(buildUpper());
    v->addWidget(buildLower(), 1);
    buildMenu();
    // Without a parent there is no main window to measure, and the size is left alone.
    if (QWidget* main = parent ? parent->window() : nullptr) resize(qMax(width(), 1000), main->height() - 100);
    if (state.Code_Bimar_Entekhabi != 0) {
        loadPatient(state.Code_Bimar_Entekhabi);
    } else {
        // With no patient loaded this still matters: it empties the boxes and makes them
        // read-only.
        display(0);
        display(1);
        showCaption();
    }
}

TF_Examination::~TF_Examination() = default;

QWidget* TF_Examination::buildTop() {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* select = new QPushButton(u("بيمار "), w);
    select->setObjectName("BB_Select_Bimar");
    // A zero code asks the picker for its list instead of one primed patient.
    connect(select, &QPushButton::clicked, this, [this] { selectPatient(0); });
    m_code = new QLineEdit(w);
    m_code->setObjectName("Edit_Code_Bimar");
    m_code->setMaximumWidth(120);
    // The filter catches Enter in this box, which selects the patient by the typed code.
    m_code->installEventFilter(this);
    m_name = new QLabel(w);
    m_name->setObjectName("Label_Name_Bimar");
    h->addWidget(select);
    h->addWidget(m_code);
    h->addWidget(m_name, 1);
    // Buttons kept from the old layout with nothing behind them; two are not shown.
    for (const char* name : {"BB_Report", "BB_Print_List_Kamel", "BB_Print_2"}) {
        auto* b = new QPushButton(u("چاپ"), w);
        b->setObjectName(name);
        b->setVisible(QString(name) == "BB_Report");
        h->addWidget(b);
    }
    return w;
}

// Makes a box for one column and enters it in m_boxes, where display() and run() find it. The box
// has no parent yet; the caller puts it in a layout, which gives it one. Both panels have a tarikh
// column and so get the same object name here, which the callers then replace.
QLineEdit* TF_Examination::lineBox(int set, const Column& c, bool upper) {
    auto* e = new QLineEdit;
    e->setObjectName("Edit_" + QString::fromLatin1(c.name));
    // Persian digits are typed as often as Latin ones: the boxes fold them as they come, so a
    // weight, a count or a date is stored (and sorts) in one form.
    if (c.kind == ColumnKind::Float) {
        display::takeDecimalOnly(e);
    } else if (c.kind == ColumnKind::Count) {
        display::takeDigitsOnly(e, 7);
    } else if (QLatin1String(c.name) == QLatin1String("tarikh")) {
        display::takeDigitsOnly(e, 8, QStringLiteral("/"));
    } else {
        e->setMaxLength(500);
    }
    e->installEventFilter(this);
    e->setProperty("upperPanel", upper);
    if (upper) display::paintBox(e, display::MoneyGreen);
    // The handler keeps the position and not a reference: m_boxes grows with each further box and
    // may move its elements, which would leave a reference dangling. Boxes must therefore never be
    // removed or reordered.
    const size_t index = m_boxes.size();
    m_boxes.push_back({set, QString::fromLatin1(c.name), c.kind, e, nullptr,
                       c.boxLabel().isEmpty() ? QString::fromLatin1(c.name) : c.boxLabel()});
    // textEdited comes only from the user's typing, not from the setText() calls in display().
    connect(e, &QLineEdit::textEdited, this, [this, index] { typed(m_boxes[index]); });
    return e;
}

QCheckBox* TF_Examination::tickBox(int set, const Column& c) {
    auto* b = new QCheckBox(c.caption);
    b->setObjectName("CB_" + QString::fromLatin1(c.name));
    const size_t index = m_boxes.size();
    m_boxes.push_back({set, QString::fromLatin1(c.name), c.kind, nullptr, b});
    // clicked is not sent by setChecked(), so filling the box in display() does not count as a
    // change.
    connect(b, &QCheckBox::clicked, this, [this, index] { typed(m_boxes[index]); });
    return b;
}

QWidget* TF_Examination::buildUpper() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel_Up");
    auto* h = new QHBoxLayout(panel);
    // The index computed from height and weight has a box but no grid column. display() leaves out
    // the same column when it fills the cells; if the two differed, the values would slide under
    // the wrong titles.
    QStringList titles{u("کد"), u("تاریخ")};
    for (const Column& c : measurementColumns())
        if (QString(c.name) != "bmi") titles << c.caption;
    m_grid[0] = ui::listGrid("DBGrid1", titles, true, panel);
    h->addWidget(m_grid[0], 1);

    auto* right = new QWidget(panel);
    auto* form = new QGridLayout(right);
    int row = 0;
    m_date = lineBox(0, {"tarikh", u("تاریخ"), ColumnKind::Text}, true);
    m_date->setObjectName("Edit_Tarikh");
    // Ten characters is also the width of the tarikh column in the table.
    m_date->setMaxLength(10);
    form->addWidget(new QLabel(u("تاریخ")), row, 0);
    form->addWidget(m_date, row++, 1);
    // The date comes first in the Enter order, so the first measurement sits at position 1, where
    // run() puts the focus after an add.
    m_chain[0].push_back(m_date);
    for (const Column& c : measurementColumns()) {
        QLineEdit* e = lineBox(0, c, true);
        form->addWidget(new QLabel(c.boxLabel()), row, 0);
        form->addWidget(e, row, 1);
        const QString name = c.name;
        if (name == "vazn") form->addWidget(new QLabel("KG"), row, 2);
        if (name == "ghad") form->addWidget(new QLabel("CM"), row, 2);
        ++row;
        m_chain[0].push_back(e);
    }
    form->addWidget(buttonRow(0), row, 0, 1, 3);
    h->addWidget(right);
    connect(m_grid[0], &QTableWidget::currentCellChanged, this, [this](int r) {
        // Refilling the grid in display() also moves the current cell, and acting on that would
        // call display() from within itself. The row is negative when the grid loses its current
        // cell.
        if (m_showing || r < 0) return;
        m_rows[0]->setCurrent(r);
        display(0);
    });
    return panel;
}

QWidget* TF_Examination::buildLower() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel_Down");
    auto* v = new QVBoxLayout(panel);
    m_grid[1] = ui::listGrid("DBGrid2", {u("کد"), u("تاریخ"), "BP", "Pulse"}, true, panel);
    m_grid[1]->setMaximumHeight(110);
    v->addWidget(m_grid[1]);
    connect(m_grid[1], &QTableWidget::currentCellChanged, this, [this](int r) {
        if (m_showing || r < 0) return;
        m_rows[1]->setCurrent(r);
        display(1);
    });

    m_scroll = new QScrollArea(panel);
    m_scroll->setObjectName("ScrollBox1");
    m_scroll->setWidgetResizable(true);
    // Wheel events reach the viewport and not the scroll area, so the filter sits there.
    m_scroll->viewport()->installEventFilter(this);
    auto* content = new QWidget;
    auto* cv = new QVBoxLayout(content);

    auto* vitals = new QGroupBox(u("علائم حیاتی مراجعه کننده :"), content);
    vitals->setObjectName("GroupBox_Vital");
    auto* vh = new QHBoxLayout(vitals);
    // Unlike the upper panel's date, this box is not put in the Enter order. The chain starts with
    // the first vital sign, which is why run() uses position 0 for this set.
    QLineEdit* date = lineBox(1, {"tarikh", u("تاریخ"), ColumnKind::Text}, false);
    date->setObjectName("Edit_Tarikh_2");
    date->setMaxLength(10);
    vh->addWidget(new QLabel(u("تاریخ")));
    vh->addWidget(date);
    for (const Column& c : vitalColumns()) {
        QLineEdit* e = lineBox(1, c, false);
        vh->addWidget(new QLabel(c.caption));
        vh->addWidget(e);
        m_chain[1].push_back(e);
    }
    vh->addStretch(1);
    cv->addWidget(vitals);

    for (const Question& q : questions()) {
        // Question 2's first box is the question itself: its caption heads the group.
        const bool ownBox = !q.columns.empty() && q.columns.front().caption == q.caption;
        auto* g = new QGroupBox(ownBox ? QString() : q.caption, content);
        g->setObjectName(QString("GroupBox_%1").arg(q.number));
        auto* grid = new QGridLayout(g);
        int ticks = 0, row = 0;
        for (const Column& c : q.columns) {
            if (c.kind == ColumnKind::Flag) {
                // Ticks are laid four to a row: the sixth one (ticks = 5) lands in row + 1, column
                // 1.
                grid->addWidget(tickBox(1, c), row + ticks / 4, ticks % 4);
                ++ticks;
                continue;
            }
            // Closes the block of ticks before a text box by skipping the rows it filled, rounded
            // up. Six ticks give (6 + 3) / 4 = 2 rows, so the text box starts below the second
            // one.
            if (ticks) { row += (ticks + 3) / 4; ticks = 0; }
            QLineEdit* e = lineBox(1, c, false);
            grid->addWidget(new QLabel(c.caption), row, 0);
            grid->addWidget(e, row, 1, 1, 3);
            ++row;
            m_chain[1].push_back(e);
        }
        cv->addWidget(g);
    }
    cv->addStretch(1);
    m_scroll->setWidget(content);
    v->addWidget(m_scroll, 1);
    v->addWidget(buttonRow(1));
    return panel;
}

QWidget* TF_Examination::buttonRow(int set) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    using R = ExaminationRows;
    // Matched by position with commands(). The last entry is null because
    // ExaminationRows::cancel() returns nothing and does not fit the type; the handler takes null
    // to mean cancel.
    const std::vector<R::Result (R::*)()> ops{&R::add, &R::remove, &R::edit, &R::save, nullptr};
    for (size_t i = 0; i < commands().size(); ++i) {
        const Command& c = commands()[i];
        auto* b = new QPushButton(c.caption, w);
        b->setObjectName(buttonName(c, set));
        b->setToolTip(c.hint);
        auto op = ops[i];
        connect(b, &QPushButton::clicked, this, [this, set, op] { op ? run(set, op) : cancel(set); });
        h->addWidget(b);
    }
    h->addStretch(1);
    return w;
}

void TF_Examination::buildMenu() {
    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu1");
    using R = ExaminationRows;
    const std::vector<R::Result (R::*)()> ops{&R::add, &R::remove, &R::edit, &R::save, nullptr};
    // The menu lists its items N1..N5 in number order; the keys follow the buttons.
    std::vector<QAction*> items(commands().size());
    for (size_t i = 0; i < commands().size(); ++i) {
        const Command& c = commands()[i];
        auto* a = new QAction(c.caption, this);
        a->setObjectName(c.menuItem);
        // The keys and menu items run on the measurements (set 0) even when the focus is in the
        // questionnaire; that set has only its buttons.
        a->setShortcut(QKeySequence(c.key));
        // The keys work while the focus is in this window or one of its children. That context
        // goes by the widget the action is added to, hence the addAction() below.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        auto op = ops[i];
        connect(a, &QAction::triggered, this, [this, op] { op ? run(0, op) : cancel(0); });
        addAction(a);
        // N5 becomes position 4 and N4 position 3, so the menu shows cancel before save although
        // commands() has them the other way round.
        items[size_t(QString(c.menuItem).mid(1).toInt() - 1)] = a;
    }
    for (QAction* a : items) m_popup->addAction(a);
    QMenu* prints = m_popup->addMenu(u("چاپ"));
    prints->menuAction()->setObjectName("N6");
    for (int n = 1; n <= 3; ++n) {
        QMenu* sub = prints->addMenu(QString::number(n));
        sub->menuAction()->setObjectName(QString("N6_%1").arg(n));
        QAction* s = sub->addAction("Show", this, [this, n] { print(n, report::ShowMode::Preview); });
        s->setObjectName(QString("Show_%1").arg(n));
        QAction* d = sub->addAction("Desgin", this, [this, n] { print(n, report::ShowMode::Design); });
        d->setObjectName(QString("Desgin_%1").arg(n));
    }
}

void TF_Examination::contextMenuEvent(QContextMenuEvent* event) { m_popup->popup(event->globalPos()); }

// Loads both sets for the patient, dropping any row still being added or edited. The name handed
// over in the shared state is preferred, and the database is asked only when that is blank.
// showCaption() comes last because it reads the name label and the loaded count.
void TF_Examination::loadPatient(qint64 code_bimar) {
    QString name = m_state.Name_Bimar_Entekhabi;
    if (name.trimmed().isEmpty()) name = records::Name_Kamel_Bimar_With_Code(*m_state.db, code_bimar);
    m_name->setText(name);
    m_code->setText(QString::number(code_bimar));
    m_rows[0]->load(code_bimar);
    m_rows[1]->load(code_bimar);
    display(0);
    display(1);
    showCaption();
}

// The count in the title is that of the measurement rows only, so changes to the questionnaires
// need no new caption.
void TF_Examination::showCaption() {
    const ExaminationRows& m = *m_rows[0];
    if (!m.isOpen()) {
        setWindowTitle(u(" لطفا یک بیمار انتخاب نمایید  "));
        return;
    }
    setWindowTitle(m_name->text() + " " + QString::number(m.patient()) + u("  تعداد موارد ") +
                   QString::number(m.count()));
}

void TF_Examination::selectPatient(qint64 primed) {
    m_state.Code_Bimar_Entekhabi = primed;
    const qint64 code = pick(m_state, this, primed);
    // Zero means nobody was chosen; the rows already on show stay loaded.
    if (code == 0) return;
    loadPatient(code);
    m_date->setFocus();
}

// Runs one operation of a row set and shows the outcome. The set is displayed again whatever the
// result, since even a refused operation may have reloaded the list.
void TF_Examination::run(int set, ExaminationRows::Result (ExaminationRows::*op)()) {
    using R = ExaminationRows::Result;
    // A number box holding what is no number («1/5», «7a» pasted) is refused naming the box
    // before anything is saved: the rows took it as empty while it was typed.
    if (op == &ExaminationRows::save && m_rows[set]->isEditing())
        for (Box& b : m_boxes) {
            if (b.set != set || !b.edit || (b.kind != ColumnKind::Float && b.kind != ColumnKind::Count)) continue;
            // Text that is not empty but yields a null value is no number. An empty box passes, as
            // it simply stores NULL. The first such box stops the save and gets the focus, leaving
            // the row in editing.
            if (b.edit->text().trimmed().isEmpty() || !boxValue(b.kind, b.edit->text()).isNull()) continue;
            clinical::tell(this, clinic::text::notANumberText(b.caption));
            b.edit->setFocus();
            return;
        }
    const R result = ((*m_rows[set]).*op)();
    display(set);
    if (set == 0) showCaption();
    // Only an add moves the focus, to the patient button when there is no patient or to the first
    // value box of the new row.
    if (op != &ExaminationRows::add) return;
    if (result == R::NoPatient) {
        if (auto* b = findChild<QPushButton*>("BB_Select_Bimar")) b->setFocus();
    } else if (result == R::Done) {
        m_chain[set][set == 0 ? 1 : 0]->setFocus();   // the weight, the upper pressure
    }
}

// Kept apart from run() because cancelling gives no result to act on.
void TF_Examination::cancel(int set) {
    m_rows[set]->cancel();
    display(set);
}

// Writes one set's state into its boxes and grid. While a row is edited, the boxes take input and
// the grid is disabled; while browsing it is the reverse. A null value unticks a check box, as it
// converts to 0.
void TF_Examination::display(int set) {
    m_showing = true;
    const ExaminationRows& rows = *m_rows[set];
    const bool editing = rows.isEditing();
    for (Box& b : m_boxes) {
        if (b.set != set) continue;
        const QVariant v = rows.value(b.column);
        if (b.edit) {
            b.edit->setText(boxText(b.kind, v));
            b.edit->setReadOnly(!editing);
        } else {
            b.check->setChecked(v.toLongLong() != 0);
            // A check box has no read-only state, so while browsing it is closed to the mouse and
            // cannot take the keyboard focus, without the greyed look of a disabled one.
            b.check->setAttribute(Qt::WA_TransparentForMouseEvents, !editing);
            b.check->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
        }
    }
    QTableWidget* g = m_grid[set];
    g->setRowCount(rows.count());
    for (int r = 0; r < rows.count(); ++r) {
        const Row& row = rows.rows()[size_t(r)];
        QStringList cells{row.text("id"), row.text("tarikh")};
        if (set == 0) {
            for (const Column& c : measurementColumns())
                if (QString(c.name) != "bmi") cells << boxText(c.kind, row.value(c.name));
        } else {
            // The two pressures share one cell: 120 and 80 show as 120/80, and 120 alone shows
            // without the slash.
            const QString low = boxText(ColumnKind::Float, row.value("BPL"));
            cells << boxText(ColumnKind::Float, row.value("BPH")) + (low.isEmpty() ? QString() : "/" + low)
                  << boxText(ColumnKind::Count, row.value("Pulse"));
        }
        for (int c = 0; c < cells.size(); ++c) g->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The grid has column -1 until a cell was chosen, so the first column stands in; otherwise the
    // user's column is kept.
    if (rows.current() >= 0) g->setCurrentCell(rows.current(), qMax(0, g->currentColumn()));
    // The row set ignores a change of the current row during editing, so the grid must not offer
    // one.
    g->setEnabled(!editing);
    m_showing = false;
}

// Carries one user change into the row being edited. Text that is no number arrives as a null
// value here, while the box keeps showing it; run() compares the two at save.
void TF_Examination::typed(Box& b) {
    if (m_showing) return;
    ExaminationRows& rows = *m_rows[b.set];
    const QVariant v = b.edit ? boxValue(b.kind, b.edit->text()) : QVariant(b.check->isChecked() ? 1 : 0);
    if (!rows.setValue(b.column, v)) {
        display(b.set);   // browsing: the stored value stays
        return;
    }
    // White marks an upper box as touched until it loses the focus, when eventFilter() paints it
    // green again.
    if (b.edit) display::paintBox(b.edit, Qt::white);
}

// Handles three things for the watched widgets: the wheel over the questionnaire, Enter as the way
// to the next box, and leaving a box. Returning true ends the event here; whatever falls through
// reaches the widget as usual.
bool TF_Examination::eventFilter(QObject* watched, QEvent* event) {
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A usual wheel notch gives 120, so the panel moves 12 pixels per notch. Turning towards
        // the user gives -120 and raises the bar's value by 12.
        bar->setValue(qBound(0, bar->value() - step / 10, bar->maximum()));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
        if (watched == m_code) {
            try {
                // An empty result selects nobody, just as the exception does; a code primes the
                // picker.
                if (const std::optional<qint64> code = clinic::text::readCode(m_code->text(), {})) selectPatient(*code);
            } catch (const InputError&) {   // a text that is no code selects no one
            }
            return true;
        }
        for (int set = 0; set < 2; ++set) {
            auto& chain = m_chain[set];
            // A box in neither chain, such as the questionnaire's date, matches nothing and
            // handles Enter itself.
            const auto it = std::find(chain.begin(), chain.end(), watched);
            if (it == chain.end()) continue;
            if (it + 1 != chain.end()) {
                (*(it + 1))->setFocus();
            } else if (set == 0) {
                // The end of the upper chain only moves to the save button, so a second key press
                // is needed; the end of the lower chain saves at once.
                if (auto* b = findChild<QPushButton*>("BB_Save")) b->setFocus();
            } else {
                run(1, &ExaminationRows::save);
            }
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && !m_showing) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        // The box is known by its object name, which lineBox() derives from the column name, so
        // renaming the column would silently end the computation.
        if (e && e->objectName() == "Edit_ghad" && m_rows[0]->heightLeft() == ExaminationRows::Result::Done) {
            m_showing = true;
            // Only the computed box is refreshed. A full display() would rewrite the other boxes
            // from the row and so wipe text that was taken as null.
            if (auto* bmi = findChild<QLineEdit*>("Edit_bmi"))
                bmi->setText(boxText(ColumnKind::Float, m_rows[0]->value("bmi")));
            m_showing = false;
        }
        if (e && e->property("upperPanel").toBool()) display::paintBox(e, display::MoneyGreen);
    }
    return QWidget::eventFilter(watched, event);
}

// The print gets both row sets as they stand, whichever panel the user is in.
void TF_Examination::print(int n, int mode) {
    Print_Examination(*m_state.db, m_state, *m_rows[0], *m_rows[1], examinationTemplate(n), mode, this);
}

void registerExaminationWindow() {
    // The window is opened by this name, so it must match what callers ask for; each opening makes
    // a new window under the given parent.
    modules::addWindow("TF_Examination", [](AppState& s, QWidget* parent) -> QWidget* { return new TF_Examination(s, parent); });
}

}  // namespace clinic::patients::examination
