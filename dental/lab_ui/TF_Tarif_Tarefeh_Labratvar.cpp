/*
 * Keeps one laboratory's tariffs in a grid with edit boxes below it, and lets another window pick
 * one of them. The rows read by reload sit in m_rows in grid order, so the current grid row is the
 * index of the current tariff. The commands hang on the mode: add and edit leave Browse, save and
 * cancel return to it, and the boxes follow the grid only in Browse. Closing goes through done,
 * which fixes the choice that handedBack returns afterwards.
 */
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/LabButtons.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::dental {

using namespace dental::lab;

// Builds the window first and reads the laboratories last. Without a laboratory the window still
// opens, but m_listOpen stays false: the command buttons are greyed, reload does nothing and the
// choice handed back is 0 and 0.
TF_Tarif_Tarefeh_Labratvar::TF_Tarif_Tarefeh_Labratvar(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarif_Tarefeh_Labratvar");
    setWindowTitle(QStringLiteral("تعريف تعرفه لابراتوار"));
    setLayoutDirection(Qt::RightToLeft);

    auto* menu = new QMenuBar(this);
    auto* ops = menu->addMenu(QStringLiteral("عمليات"));
    auto item = [&](const QString& caption, const QKeySequence& key, auto fn) {
        QAction* a = ops->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    item(QStringLiteral("اضافه"), {}, [this] { add(); });
    item(QStringLiteral("ويرايش "), {}, [this] { edit(); });
    item(QStringLiteral("حذف"), {}, [this] { remove(); });
    item(QStringLiteral("ذخيره"), {}, [this] { save(); });
    item(QStringLiteral("لغو"), {}, [this] { cancel(); });
    ops->addSeparator();
    item(QStringLiteral("اولين"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { moveTo(0); });
    item(QStringLiteral("بعدي"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveTo(1); });
    item(QStringLiteral("قبلي"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveTo(-1); });
    item(QStringLiteral("آخرين"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { moveTo(2); });
    ops->addSeparator();
    item(QStringLiteral("چاپ ليست تعرفه ها"), QKeySequence(Qt::ALT | Qt::Key_P), [this] { printList(); });
    item(QStringLiteral("خروج"), {}, [this] { reject(); });

    DBLCB_Labratvar = new QComboBox(this);
    DBLCB_Labratvar->setObjectName("DBLCB_Labratvar");
    E_Name_Jostejo = new QLineEdit(this);
    E_Name_Jostejo->setObjectName("E_Name_Jostejo");
    CB_Alarm_Edit = new QCheckBox(QStringLiteral("آلارم ويرايش"), this);
    CB_Alarm_Edit->setObjectName("CB_Alarm_Edit");
    CB_Alarm_Edit->setChecked(true);

    DBG_Tarefeh = new QTableWidget(0, 3, this);
    DBG_Tarefeh->setObjectName("DBG_Tarefeh");
    DBG_Tarefeh->setHorizontalHeaderLabels({QStringLiteral("كد تعرفه"), QStringLiteral("نام تعرفه"), QStringLiteral("مبلغ")});
    DBG_Tarefeh->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Tarefeh->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Tarefeh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Tarefeh->horizontalHeader()->setStretchLastSection(true);

    DBE_Code_Tarefeh = new QLineEdit(this);
    DBE_Code_Tarefeh->setObjectName("DBE_Code_Tarefeh");
    DBE_Code_Tarefeh->setReadOnly(true);   // the code is allocated when the tariff is saved
    DBE_Name_Tarefeh = new QLineEdit(this);
    DBE_Name_Tarefeh->setObjectName("DBE_Name_Tarefeh");
    DBE_Name_Tarefeh->setMaxLength(255);
    DBE_Mablagh = new QLineEdit(this);
    DBE_Mablagh->setObjectName("DBE_Mablagh");

    BB_Add = commandButton(this, "BB_Add", QStringLiteral("اضافه"), Qt::Key_F5);
    BB_Edit = commandButton(this, "BB_Edit", QStringLiteral("ويرايش"), Qt::Key_F7);
    BB_Del = commandButton(this, "BB_Del", QStringLiteral("حذف"), Qt::Key_F6);
    BB_Save = commandButton(this, "BB_Save", QStringLiteral("ذخيره"), Qt::Key_F8);
    BB_Cancel = commandButton(this, "BB_Cancel", QStringLiteral("لغو"), Qt::Key_F9);
    connect(BB_Add, &QPushButton::clicked, this, [this] { add(); });
    connect(BB_Edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(BB_Del, &QPushButton::clicked, this, [this] { remove(); });
    connect(BB_Save, &QPushButton::clicked, this, [this] { save(); });
    connect(BB_Cancel, &QPushButton::clicked, this, [this] { cancel(); });

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("نام لابراتوار :"), this), 0, 0);
    top->addWidget(DBLCB_Labratvar, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("نام تعرفه :"), this), 1, 0);
    top->addWidget(E_Name_Jostejo, 1, 1);
    top->addWidget(CB_Alarm_Edit, 0, 2);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("كد تعرفه"), this), 0, 0);
    fields->addWidget(DBE_Code_Tarefeh, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("نام تعرفه"), this), 0, 2);
    fields->addWidget(DBE_Name_Tarefeh, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("مبلغ"), this), 0, 4);
    fields->addWidget(DBE_Mablagh, 0, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB_Add, BB_Edit, BB_Del, BB_Save, BB_Cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(top);
    layout->addWidget(DBG_Tarefeh);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The widgets whose keys eventFilter handles; one left out here would never reach its branch
    // there.
    for (QWidget* w : std::initializer_list<QWidget*>{DBLCB_Labratvar, E_Name_Jostejo, DBG_Tarefeh, DBE_Name_Tarefeh,
                                                      DBE_Mablagh})
        w->installEventFilter(this);
    connect(DBLCB_Labratvar, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(DBG_Tarefeh, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    connect(DBG_Tarefeh, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    m_labs = laboratories(m_db);
    // A first entry with a code of 0 or below counts as no laboratory too.
    if (m_labs.empty() || m_labs.front().code <= 0) {
        tell(this, texts::noLaboratory());
        setMode(Mode::Browse);
        return;
    }
    // The first addItem makes entry 0 current, which would signal a change in the middle of the
    // filling. The tariffs are read once, by the reload below, after m_listOpen is true.
    DBLCB_Labratvar->blockSignals(true);
    for (const Laboratory& l : m_labs) DBLCB_Labratvar->addItem(l.name, l.code);
    DBLCB_Labratvar->blockSignals(false);
    m_listOpen = true;
    reload();
}

// Gives 0 until the laboratory list has been filled.
qint64 TF_Tarif_Tarefeh_Labratvar::laboratory() const {
    return m_listOpen ? DBLCB_Labratvar->currentData().toLongLong() : 0;
}

// Points into m_rows, so the result holds only until the next reload replaces them. It is null
// when no row is current.
const Tariff* TF_Tarif_Tarefeh_Labratvar::current() const {
    const int r = DBG_Tarefeh->currentRow();
    return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr;
}

// Reads the laboratory's tariffs for the search text and keeps the current one by its code, not
// its row number. With 12, 15 and 18 listed and 15 current, 15 stays current wherever the new
// reading puts it; if 15 is gone, the first row becomes current. It ends in Browse mode.
void TF_Tarif_Tarefeh_Labratvar::reload() {
    if (!m_listOpen) return;
    // Taken before m_rows is replaced, because afterwards the old row number may mean another
    // tariff.
    const qint64 keep = current() ? current()->code : 0;
    m_rows = tariffs(m_db, laboratory(), E_Name_Jostejo->text());
    // Silent until rows, cells and current row agree; setMode at the end then fills the boxes
    // once.
    DBG_Tarefeh->blockSignals(true);
    DBG_Tarefeh->setRowCount(int(m_rows.size()));
    // With no rows, -1 leaves the grid without a current cell, and current() gives null.
    int at = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Tariff& t = m_rows[size_t(i)];
        DBG_Tarefeh->setItem(i, 0, new QTableWidgetItem(QString::number(t.code)));
        DBG_Tarefeh->setItem(i, 1, new QTableWidgetItem(t.name));
        DBG_Tarefeh->setItem(i, 2, new QTableWidgetItem(t.amount.toDisplayText()));
        if (t.code == keep) at = i;
    }
    DBG_Tarefeh->setCurrentCell(at, 0);
    DBG_Tarefeh->blockSignals(false);
    setMode(Mode::Browse);
}

// Fills the boxes from the current row, or empties them when there is none. Outside Browse it does
// nothing, so a row change cannot overwrite what is being typed.
void TF_Tarif_Tarefeh_Labratvar::showCurrent() {
    if (m_mode != Mode::Browse) return;
    const Tariff* t = current();
    DBE_Code_Tarefeh->setText(t ? QString::number(t->code) : QString());
    DBE_Name_Tarefeh->setText(t ? t->name : QString());
    DBE_Mablagh->setText(t ? t->amount.toPlainText() : QString());
}

// The one place that changes m_mode, so that buttons, boxes and grid always agree with it. The
// grid is locked while editing because save takes the edited tariff's code from the current row.
// The menu entries stay enabled, which is why add, edit, remove, save and cancel each check the
// mode themselves.
void TF_Tarif_Tarefeh_Labratvar::setMode(Mode m) {
    m_mode = m;
    const bool editing = m != Mode::Browse;
    DBE_Name_Tarefeh->setReadOnly(!editing);
    DBE_Mablagh->setReadOnly(!editing);
    BB_Save->setEnabled(editing);
    BB_Cancel->setEnabled(editing);
    for (QPushButton* b : {BB_Add, BB_Edit, BB_Del}) b->setEnabled(!editing && m_listOpen);
    DBG_Tarefeh->setEnabled(!editing);
    if (!editing) showCurrent();
}

// Needs both mayAdd's consent and a Yes before the boxes are emptied. The grid's row stays current
// meanwhile, so the mode alone tells save that this is a new tariff.
void TF_Tarif_Tarefeh_Labratvar::add() {
    if (m_mode != Mode::Browse) return;
    const Outcome may = mayAdd(m_state, laboratory());
    if (!may.ok) return tell(this, may.message);
    if (!ask(this, texts::askNewTariff())) return;
    setMode(Mode::Adding);
    DBE_Code_Tarefeh->clear();
    DBE_Name_Tarefeh->clear();
    DBE_Mablagh->setText("0");
    DBE_Name_Tarefeh->setFocus();
}

// Right, current row and question are checked in that order, and a failure at any of them leaves
// the window in Browse.
void TF_Tarif_Tarefeh_Labratvar::edit() {
    if (m_mode != Mode::Browse) return;
    if (!m_state.right(TariffRight)) return tell(this, texts::noRight());
    const Tariff* t = current();
    if (!t) return tell(this, texts::noRowToEdit());
    if (!ask(this, texts::askEdit())) return;
    // Orders already using the tariff bring a warning and a second question; with the alarm box
    // unticked both are skipped.
    if (ordersUsing(m_db, t->code) > 0 && CB_Alarm_Edit->isChecked()) {
        tell(this, texts::usedTariffWarning());
        if (!ask(this, texts::usedTariffAsk())) return;
    }
    setMode(Mode::Editing);
    DBE_Mablagh->setFocus();
}

// Deletes by code. When deleteTariff refuses, its message is shown and the list stays; on success
// reload no longer finds the code and lands on the first row.
void TF_Tarif_Tarefeh_Labratvar::remove() {
    if (m_mode != Mode::Browse) return;
    if (!m_state.right(TariffRight)) return tell(this, QStringLiteral("  عدم مجوز "));
    const Tariff* t = current();
    if (!t) return tell(this, texts::noRowToDelete());
    if (!ask(this, texts::askDeleteTariff())) return;
    const Outcome o = deleteTariff(m_db, m_state, t->code);
    if (!o.ok) return tell(this, o.message);
    reload();
}

// Checks the amount, asks, and only then writes. A bad amount, a No or a refusal by saveTariff
// leaves the mode as it is, so what was typed stays in the boxes for another try.
void TF_Tarif_Tarefeh_Labratvar::save() {
    if (m_mode == Mode::Browse) return;
    Money amount;
    // A blank box counts as 0, and so does one holding only spaces.
    if (!Money::tryParse(DBE_Mablagh->text().trimmed().isEmpty() ? "0" : DBE_Mablagh->text(), amount)) {
        DBE_Mablagh->setFocus();
        return tell(this, Money::tooLargeText());
    }
    if (!askSaving(this, texts::askSaveTariff())) return;
    Tariff t;
    // Code 0 marks a new tariff; an edited one keeps the code of the locked grid row.
    t.code = m_mode == Mode::Editing && current() ? current()->code : 0;
    t.laboratory = laboratory();
    t.name = DBE_Name_Tarefeh->text();
    t.amount = amount;
    const Outcome o = saveTariff(m_db, m_state, t);
    if (!o.ok) return tell(this, o.message);
    setMode(Mode::Browse);
    // With the old rows gone, reload has no tariff to keep and starts at the first row. The loop
    // below then moves to the saved one; if the search text leaves it out of the list, the first
    // row stays current.
    m_rows.clear();
    reload();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].code == o.code) DBG_Tarefeh->setCurrentCell(i, 0);
}

// No database access is needed: setMode fills the boxes again from the row still held in m_rows.
void TF_Tarif_Tarefeh_Labratvar::cancel() {
    if (m_mode == Mode::Browse) return;
    setMode(Mode::Browse);
}

// Steps of 1 and -1 stop at the ends, while 0 and 2 are the ends themselves. With 5 rows and the
// last one current, 1 gives clamp(4 + 1, 0, 4) = 4, so nothing moves.
void TF_Tarif_Tarefeh_Labratvar::moveTo(int to) {
    const int n = DBG_Tarefeh->rowCount();
    if (n == 0 || m_mode != Mode::Browse) return;
    const int r = DBG_Tarefeh->currentRow();
    const int target = to == 0 ? 0 : to == 2 ? n - 1 : std::clamp(r + to, 0, n - 1);
    DBG_Tarefeh->setCurrentCell(target, 0);
}

// Prints m_rows as last read, so the list on paper is narrowed by the same name search as the
// grid.
void TF_Tarif_Tarefeh_Labratvar::printList() {
    report::ReportData data;
    data.set("laboratory", DBLCB_Labratvar->currentText());
    std::vector<report::ReportData> lines;
    for (const Tariff& t : m_rows) {
        report::ReportData l;
        l.set("code_tarefeh", t.code);
        l.set("name_tarefeh", t.name);
        l.set("mablagh", t.amount);
        lines.push_back(l);
    }
    data.setList("tarefeh", lines);
    report::showReport("dental/tarefeh_labratvar.html", data);
}

void TF_Tarif_Tarefeh_Labratvar::done(int r) {
    // Only a row chosen with Enter or a double click goes back to the order windows.
    const Tariff* t = current();
    // Both accept and reject end in done, so the choice is set anew however the window closes.
    // Accepting with no current row also gives 0 and 0.
    m_choice = r == QDialog::Accepted && m_listOpen && t ? TariffChoice{laboratory(), t->code} : TariffChoice{};
    QDialog::done(r);
}

// Leads Enter from laboratory to search text to grid, and from name to amount to save. Returning
// true ends the key there; otherwise the dialog would get it and could press its default button.
// Other keys, Esc among them, go on to QDialog.
bool TF_Tarif_Tarefeh_Labratvar::eventFilter(QObject* o, QEvent* e) {
    // Any key in the laboratory list reads the tariffs again, also when the choice stays: the
    // user's way of seeing another workstation's new tariffs.
    if (o == DBLCB_Labratvar && e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
        reload();
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == DBLCB_Labratvar && enter) {
        E_Name_Jostejo->setFocus();
        return true;
    }
    if (o == E_Name_Jostejo && enter) {
        reload();
        DBG_Tarefeh->setFocus();
        return true;
    }
    if (o == DBG_Tarefeh && enter) {
        accept();
        return true;
    }
    if (o == DBE_Name_Tarefeh && enter) {
        DBE_Mablagh->setFocus();
        return true;
    }
    if (o == DBE_Mablagh && enter) {
        save();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::dental
