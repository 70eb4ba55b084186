/*
 * Edits panels: which tests a parent test consists of and in what order. The first tab shows the
 * parent tests and the lines of the current one, the second shows the lines of all parents in one
 * flat list that can be filtered by parent. m_tests, m_items and m_list each run parallel to the
 * rows of their grid, and a typed cell is saved at once through itemEdited or listEdited.
 * m_filling is set while a grid is refilled, so that the filling is not taken for typing, and
 * changing tabs rereads the tab being entered.
 */
#include "lab/definitions_ui/TF_Tarif_Test_Azmayeshat.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/text/TypedNumber.h"
#include "core/state/AppState.h"
#include "lab/definitions/TestNames.h"
#include "lab/prompts_ui/Prompts.h"
#include "lab/definitions_ui/TF_Tarif_Natayej_Azmayesh.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::definitions;

namespace {
const QString kCaption = QStringLiteral("تعريف تست آزمايشات");
const QString kNotFound = QStringLiteral(" . شماره مورد نظر پيدا نشد  ");
const QString kRadifHint = QStringLiteral("رديف ؟");

// This helper shares its name with the namespace used in grid::editNumbers and grid::wholeCell.
// The two do not clash, because C++ ignores functions when it looks up a name in front of "::".
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& heads) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(int(heads.size()));
    g->setHorizontalHeaderLabels(heads);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // A double click is the only trigger set here; Enter opens a cell through gridEnter, which
    // starts the edit itself.
    g->setEditTriggers(QAbstractItemView::DoubleClicked);
    return g;
}

QTableWidgetItem* cell(qint64 v, bool editable) {
    auto* i = new QTableWidgetItem(QString::number(v));
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
}  // namespace

TF_Tarif_Test_Azmayeshat::TF_Tarif_Test_Azmayeshat(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarif_Test_Azmayeshat");
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    m_names = testNames(m_db);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TS_Detail = new QWidget;
    TS_Detail->setObjectName("TS_Detail");
    TS_List = new QWidget;
    TS_List->setObjectName("TS_List");
    PageControl1->addTab(TS_Detail, "[ Detail ]");
    PageControl1->addTab(TS_List, "[ List ]");

    // The hint is real text and not a placeholder, which is why eventFilter has to remove it on
    // entry and put it back.
    E_Radif = new QLineEdit(kRadifHint, TS_Detail);
    E_Radif->setObjectName("E_Radif");
    DBG_Tests = grid(TS_Detail, "DBG_Tests", {QStringLiteral("کد ازمایش"), QStringLiteral("نام تست")});
    DBG_Tests->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Items = grid(TS_Detail, "DBG_Items", {QStringLiteral("رديف"), QStringLiteral("شماره رديف"), QStringLiteral("نام تست")});
    L_Tozih = new QLabel(QStringLiteral("توجه براساس تعریف درمانها با کد بیمه ۱۰"), TS_Detail);
    L_Tozih->setObjectName("L_Tozih");
    BitBtn_Natijeh_Normal = new QPushButton(QStringLiteral("نتيجه نرمال"), TS_Detail);
    BitBtn_Natijeh_Normal->setObjectName("BitBtn_Natijeh_Normal");
    BitBtn_Natijeh_Normal->setAutoDefault(false);
    auto* detail = new QVBoxLayout(TS_Detail);
    auto* row = new QHBoxLayout;
    row->addWidget(E_Radif);
    row->addWidget(BitBtn_Natijeh_Normal);
    detail->addLayout(row);
    auto* lists = new QHBoxLayout;
    lists->addWidget(DBG_Tests, 1);
    lists->addWidget(DBG_Items, 2);
    detail->addLayout(lists, 1);
    detail->addWidget(L_Tozih);

    E_Code_Azmayesh_Find = new QLineEdit(QStringLiteral("کد ازمایش ؟"), TS_List);
    E_Code_Azmayesh_Find->setObjectName("E_Code_Azmayesh_Find");
    E_Code_Azmayesh_Filter = new QLineEdit(QStringLiteral("کد آزمایش ؟"), TS_List);
    E_Code_Azmayesh_Filter->setObjectName("E_Code_Azmayesh_Filter");
    DBG_List = grid(TS_List, "DBG_List", {QStringLiteral("کد ازمایش"), QStringLiteral("کد تست"), QStringLiteral("ترتیب")});
    auto* list = new QVBoxLayout(TS_List);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(E_Code_Azmayesh_Find);
    boxes->addWidget(E_Code_Azmayesh_Filter);
    list->addLayout(boxes);
    list->addWidget(DBG_List, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1);

    // Moving the cursor to another test loads its lines. The guard keeps loadTests from doing this
    // halfway through its refill, so whoever calls loadTests must call loadItems and
    // refreshCaption afterwards.
    connect(DBG_Tests, &QTableWidget::currentCellChanged, this, [this] { if (!m_filling) { loadItems(); refreshCaption(); } });
    // The order and the test numbers are typed in any digits; what is no whole number is
    // refused naming the column and the line keeps its value.
    const auto tellHere = [this](const QString& t) { lab::prompts::tell(this, t); };
    // Column 2 is left out because it holds the test name, which is looked up and not typed.
    for (int c : {0, 1}) grid::editNumbers(DBG_Items, c, grid::CellNumber::Whole, tellHere);
    for (int c : {0, 1, 2}) grid::editNumbers(DBG_List, c, grid::CellNumber::Whole, tellHere);
    connect(DBG_Items, &QTableWidget::itemChanged, this, &TF_Tarif_Test_Azmayeshat::itemEdited);
    connect(DBG_List, &QTableWidget::itemChanged, this, &TF_Tarif_Test_Azmayeshat::listEdited);
    connect(BitBtn_Natijeh_Normal, &QPushButton::clicked, this, &TF_Tarif_Test_Azmayeshat::openNormalRanges);
    auto* altN = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
    connect(altN, &QShortcut::activated, this, &TF_Tarif_Test_Azmayeshat::openNormalRanges);
    // Lines changed on one tab show on the other because of this reload. Entering the list tab
    // shows all lines, so a filter set earlier does not survive a change of tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) == TS_List) loadList(std::nullopt);
        else { loadTests(); loadItems(); refreshCaption(); }
    });
    for (QWidget* w : std::initializer_list<QWidget*>{E_Radif, E_Code_Azmayesh_Find, E_Code_Azmayesh_Filter, DBG_Tests, DBG_Items, DBG_List})
        w->installEventFilter(this);

    // The order matters: loadTests sets the current test, which loadItems and refreshCaption then
    // read.
    loadTests();
    loadItems();
    refreshCaption();
    resize(760, 540);
}

// The handed-over row is looked up on the first show only. If it is not one of the parent tests,
// findTest says so and the first test stays current.
void TF_Tarif_Test_Azmayeshat::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    const qint64 radif = m_state.lab.Child_Radif_Entekhabi;
    if (radif > 0) {
        E_Radif->setText(QString::number(radif));
        findTest(E_Radif->text());
    }
}

// Keeps the cursor on the same test by its number, not its position. With tests 5 and 9 and the
// cursor on 9, a reload that gives 5, 7, 9 puts it on index 2. A test that is gone sends the
// cursor to the first row, and an empty list to -1, which means no current cell.
void TF_Tarif_Test_Azmayeshat::loadTests() {
    // Must be read before m_tests and the grid are replaced, since currentTest looks into both.
    const qint64 keep = currentTest();
    m_filling = true;
    m_tests = panelTests(m_db);
    DBG_Tests->setRowCount(0);
    DBG_Tests->setRowCount(int(m_tests.size()));
    int at = m_tests.empty() ? -1 : 0;
    for (int i = 0; i < int(m_tests.size()); ++i) {
        DBG_Tests->setItem(i, 0, cell(m_tests[i], false));
        DBG_Tests->setItem(i, 1, new QTableWidgetItem(m_names.value(m_tests[i])));
        if (m_tests[i] == keep) at = i;
    }
    DBG_Tests->setCurrentCell(at, 0);
    m_filling = false;
}

// Returns 0 for "no test"; loadItems then shows no lines and appendItem does nothing.
qint64 TF_Tarif_Test_Azmayeshat::currentTest() const {
    const int i = DBG_Tests->currentRow();
    return i >= 0 && i < int(m_tests.size()) ? m_tests[i] : 0;
}

void TF_Tarif_Test_Azmayeshat::loadItems() {
    m_filling = true;
    const qint64 parent = currentTest();
    m_items = parent ? panelLines(m_db, parent) : std::vector<PanelLine>{};
    DBG_Items->setRowCount(0);
    DBG_Items->setRowCount(int(m_items.size()));
    for (int i = 0; i < int(m_items.size()); ++i) {
        DBG_Items->setItem(i, 0, cell(m_items[i].priority, true));
        DBG_Items->setItem(i, 1, cell(m_items[i].child, true));
        // Built apart from cell() because it holds text; it is made read-only in the same way, as
        // the name follows from the number beside it. A number without a known name leaves it
        // blank.
        auto* name = new QTableWidgetItem(m_names.value(m_items[i].child));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        DBG_Items->setItem(i, 2, name);
    }
    m_filling = false;
}

void TF_Tarif_Test_Azmayeshat::refreshCaption() {
    const qint64 t = currentTest();
    setWindowTitle(QStringLiteral(" تعريف تست آزمايشات تعداد : ") + QString::number(m_tests.size()) + "   " + m_names.value(t));
}

// Setting the cursor is enough to bring up the lines, since the grid's cursor signal runs
// loadItems. Text that is no whole number never enters the loop and gets the same "not found"
// message as an unknown number.
bool TF_Tarif_Test_Azmayeshat::findTest(const QString& radif) {
    bool ok = false;
    const qint64 r = clinic::text::wholeNumber(radif, &ok);
    for (int i = 0; ok && i < int(m_tests.size()); ++i)
        if (m_tests[i] == r) {
            DBG_Tests->setCurrentCell(i, 0);
            return true;
        }
    lab::prompts::tell(this, kNotFound);
    return false;
}

// The order number is one more than that of the last line shown: after a line with 4 the new one
// gets 5, and the first line of a test gets 1. The test number starts as 0, and the cursor goes to
// its column to have it typed.
void TF_Tarif_Test_Azmayeshat::appendItem() {
    const qint64 parent = currentTest();
    if (parent == 0) return;
    // The new line belongs to the current test and goes last.
    PanelLine l{0, parent, 0, m_items.empty() ? 1 : m_items.back().priority + 1};
    savePanelLine(m_db, l);
    loadItems();
    DBG_Items->setCurrentCell(DBG_Items->rowCount() - 1, 1);
}

// The parent comes from the filter box if that holds a positive whole number, otherwise it is 0.
// With 12 in the box the line gets parent 12 and the cursor goes to the test column; without a
// number the cursor goes to the parent column, which still has to be filled in.
void TF_Tarif_Test_Azmayeshat::appendListLine() {
    bool ok = false;
    const qint64 parent = clinic::text::wholeNumber(E_Code_Azmayesh_Filter->text(), &ok);
    PanelLine l{0, ok && parent > 0 ? parent : 0, 0, 1};
    if (!lab::prompts::written(this, [&] { savePanelLine(m_db, l); }, [this] { loadList(std::nullopt); })) return;
    // The list is reloaded without the filter, and the new line is then looked for by id, since
    // its place depends on the order the query returns.
    loadList(std::nullopt);
    for (int i = 0; i < int(m_list.size()); ++i)
        if (m_list[i].id == l.id) DBG_List->setCurrentCell(i, l.parent ? 1 : 0);
}

// Column 0 is the order and column 1 the test number; a change in the name column is ignored. An
// empty cell counts as 0. A new order number is saved but does not move the row until the lines
// are next loaded.
void TF_Tarif_Test_Azmayeshat::itemEdited(QTableWidgetItem* item) {
    if (m_filling || !item || item->row() >= int(m_items.size()) || item->column() > 1) return;
    PanelLine& l = m_items[item->row()];
    qint64 v = 0;
    try {
        v = grid::wholeCell(DBG_Items->model()->index(item->row(), item->column())).value_or(0);
    } catch (const InputError& e) {   // not a whole number (a paste): said, the line keeps its value
        lab::prompts::tell(this, e.message());
        // loadItems deletes the cell behind item and refills m_items, so neither item nor l may be
        // used after it; hence the return.
        loadItems();
        return;
    }
    (item->column() == 0 ? l.priority : l.child) = v;
    // l already holds the new value at this point, so loadItems is handed over as the step that
    // rereads the stored lines.
    if (!lab::prompts::written(this, [&] { savePanelLine(m_db, l); }, [this] { loadItems(); })) return;
    // Setting the name fires itemChanged as well; the blocker keeps that from coming back in here
    // as if it were typed.
    const QSignalBlocker b(DBG_Items);
    if (item->column() == 1) DBG_Items->item(item->row(), 2)->setText(m_names.value(v));
}

// An empty optional lists the lines of all parents. A value, 0 included, is passed on as the
// parent to filter by.
void TF_Tarif_Test_Azmayeshat::loadList(std::optional<qint64> parent) {
    m_filling = true;
    m_list = allPanelLines(m_db, parent);
    DBG_List->setRowCount(0);
    DBG_List->setRowCount(int(m_list.size()));
    for (int i = 0; i < int(m_list.size()); ++i) {
        DBG_List->setItem(i, 0, cell(m_list[i].parent, true));
        DBG_List->setItem(i, 1, cell(m_list[i].child, true));
        DBG_List->setItem(i, 2, cell(m_list[i].priority, true));
    }
    m_filling = false;
}

// The columns differ from those of DBG_Items: column 0 is the parent here, 1 the test and 2 the
// order. The reload on bad input uses no filter, so a filtered list grows back to all lines.
void TF_Tarif_Test_Azmayeshat::listEdited(QTableWidgetItem* item) {
    if (m_filling || !item || item->row() >= int(m_list.size())) return;
    PanelLine& l = m_list[item->row()];
    qint64 v = 0;
    try {
        v = grid::wholeCell(DBG_List->model()->index(item->row(), item->column())).value_or(0);
    } catch (const InputError& e) {
        lab::prompts::tell(this, e.message());
        loadList(std::nullopt);
        return;
    }
    (item->column() == 0 ? l.parent : item->column() == 1 ? l.child : l.priority) = v;
    lab::prompts::written(this, [&] { savePanelLine(m_db, l); }, [this] { loadList(std::nullopt); });
}

// Serves both grids, so g and lines must be a matching pair. The address of lines tells which of
// the two has to be reloaded.
void TF_Tarif_Test_Azmayeshat::deleteItem(QTableWidget* g, std::vector<PanelLine>& lines) {
    const int i = g->currentRow();
    if (i < 0 || i >= int(lines.size()) || !lab::prompts::askDeleteRow(this)) return;
    if (!lab::prompts::written(this, [&] { deletePanelLine(m_db, lines[i]); }, [&] {
            if (&lines == &m_items) loadItems();
            else loadList(std::nullopt);
        }))
        return;
    m_filling = true;
    // The line leaves the vector and the grid at the same index, so the two stay parallel without
    // a reload: after removing 1 of 0 to 2, the former 2 is index 1 in both. A filter on the list
    // stays in force this way.
    lines.erase(lines.begin() + i);
    g->removeRow(i);
    m_filling = false;
}

// The test of the current line is passed through the shared state, and it must be set before exec
// because the other window reads it when first shown. With no current line the value already in
// the state is used.
void TF_Tarif_Test_Azmayeshat::openNormalRanges() {
    if (!m_state.right(lab::prompts::kDefinitionsRight)) { lab::prompts::tell(this, lab::prompts::noRightText()); return; }
    const int i = DBG_Items->currentRow();
    if (i >= 0 && i < int(m_items.size())) m_state.lab.Child_Radif_Entekhabi = m_items[i].child;
    TF_Tarif_Natayej_Azmayesh w(m_state, this);
    w.exec();
}

// Returns true for a read-only cell or an empty grid too, so Enter goes no further than the grid.
bool TF_Tarif_Test_Azmayeshat::gridEnter(QTableWidget* g) {
    // Enter puts the current cell into edit; in the open editor Enter ends the edit, which saves it.
    if (auto* it = g->currentItem(); it && (it->flags() & Qt::ItemIsEditable)) g->editItem(it);
    return true;
}

bool TF_Tarif_Test_Azmayeshat::eventFilter(QObject* o, QEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(o);
    // E_Radif is cleared only while it shows its hint, so a typed number survives coming back to
    // it; the find and filter boxes are emptied on each entry. The filter text stays after the box
    // is left, which is what lets appendListLine read it. Nothing returns here, as the box still
    // needs the focus event.
    if (e->type() == QEvent::FocusIn && edit) {
        // The boxes show their hint until entered.
        if (edit != E_Radif || edit->text() == kRadifHint) edit->clear();
    } else if (e->type() == QEvent::FocusOut && edit == E_Radif && E_Radif->text().trimmed().isEmpty()) {
        E_Radif->setText(kRadifHint);
    }
    if (e->type() == QEvent::KeyPress && o == DBG_Items && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) {
        appendItem();
        return true;
    }
    if (e->type() == QEvent::KeyPress && o == DBG_List && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) {
        appendListLine();
        return true;
    }
    // Plain Delete is left to the widget; only with Ctrl does it remove a line, and only in the
    // two line grids.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
        (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier)) {
        if (o == DBG_Items) { deleteItem(DBG_Items, m_items); return true; }
        if (o == DBG_List) { deleteItem(DBG_List, m_list); return true; }
    }
    // Everything below deals with Enter only.
    if (!lab::prompts::isEnterKey(e)) return QDialog::eventFilter(o, e);
    if (o == E_Radif) {
        // On success the focus moves on to the lines; otherwise it stays in the box so that the
        // number can be typed again.
        if (findTest(E_Radif->text())) DBG_Items->setFocus();
        return true;
    }
    if (o == E_Code_Azmayesh_Find) {
        // The filter is dropped first, because the parent searched for could be hidden by it. The
        // cursor then goes to the first line with that parent.
        loadList(std::nullopt);
        bool ok = false;
        const qint64 v = clinic::text::wholeNumber(E_Code_Azmayesh_Find->text(), &ok);
        for (int i = 0; ok && i < int(m_list.size()); ++i)
            if (m_list[i].parent == v) { DBG_List->setCurrentCell(i, 0); return true; }
        lab::prompts::tell(this, kNotFound);
        return true;
    }
    if (o == E_Code_Azmayesh_Filter) {
        bool ok = false;
        const qint64 v = clinic::text::wholeNumber(E_Code_Azmayesh_Filter->text(), &ok);
        // Text that is no whole number, a blank box included, shows all lines again, so Enter in
        // the empty box removes the filter.
        loadList(ok ? std::optional<qint64>(v) : std::nullopt);
        return true;
    }
    if (auto* g = qobject_cast<QTableWidget*>(o)) return gridEnter(g);
    return QDialog::eventFilter(o, e);
}

// An Enter that no box or grid has used stops here and does not go on to QDialog, which would look
// for a default button to press.
void TF_Tarif_Test_Azmayeshat::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) { reject(); return; }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

}  // namespace clinic::lab
