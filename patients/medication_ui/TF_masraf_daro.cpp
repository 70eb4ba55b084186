/*
 * Builds a window that edits one patient's dated medication lists and their drugs in two linked
 * grids, with a drug search floating above them. showLists reads the lists into m_shownLists and
 * the list grid, then showItems reads the current list's drugs into m_items and the item grid, so
 * grid rows and vector indexes match. A typed cell goes through itemEdited into m_items and marks
 * its row in m_dirtyItem; storeItemRow writes that row later. List dates can change only in
 * Mode::Editing. Writes that may meet a row changed elsewhere run through written, which reloads
 * the lists on a conflict.
 */
#include "patients/medication_ui/TF_masraf_daro.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/lookup/Lookups.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/registry_ui/PatientWindows.h"
#include "records/lookup/RecordLookups.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <optional>

namespace clinic::patients::medication {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// One picker shared by every window of this class, created on first use. It starts empty, and
// pickPatient then falls back to the patient registry.
TF_masraf_daro::Picker& picker() {
    static TF_masraf_daro::Picker p;
    return p;
}

// Item grid columns after the drug's name, in the order of MedicationItem's amounts.
enum ItemColumn { ColName, ColDoze, ColSobeh, ColZohre, ColAsr, ColShab, ColSharh };

// Maps a grid column to the item's own field, so filling and editing use the same mapping. The
// name and description columns give nullptr. The pointer goes into m_items and must not be kept
// across a reload.
QVariant* amountOf(MedicationItem& it, int column) {
    switch (column) {
    case ColDoze: return &it.doze;
    case ColSobeh: return &it.sobeh;
    case ColZohre: return &it.zohre;
    case ColAsr: return &it.asr;
    case ColShab: return &it.shab;
    default: return nullptr;
    }
}

// An amount never entered shows as an empty cell, while an entered zero shows as 0, so the two
// stay apart on the screen.
QString amountText(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : QString::number(v.toDouble()); }

// An amount as typed: empty is none; Persian digits and the Persian decimal mark are read.
// InputError naming the column for a text that is no amount.
QVariant readAmount(const QString& typed, const QString& column) {
    // The Persian decimal mark, or a slash typed for it, is the point.
    const QString t = QString(typed).replace(QChar(0x066B), '.').replace('/', '.');
    // A typed 1/5 arrives here as 1.5, so it means one and a half, not a fifth. Without a value
    // the result is an invalid QVariant, which stands for NULL.
    const std::optional<double> v = clinic::text::readDecimal(t, column);
    return v ? QVariant(*v) : QVariant();
}

// A new table item is editable by default, so only the read-only case has a flag to clear. The
// grid takes ownership when the cell is passed to setItem.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* c = new QTableWidgetItem(text);
    if (!editable) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}
}  // namespace

void TF_masraf_daro::setPicker(Picker p) { picker() = std::move(p); }

// state.db is dereferenced while the members are initialised, so it must be set before the window
// is built, and the state and database must outlive the window.
TF_masraf_daro::TF_masraf_daro(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_lists(*state.db, state) {
    setObjectName("F_masraf_daro");
    setWindowTitle("masraf_daro");
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    // Has to follow the creation of root, because buildMenu ends by hanging the menu bar on this
    // widget's layout.
    buildMenu(this);

    // The command bar: the list's five commands, the patient and the drug search.
    auto* bar = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        Qt::Key key;
        void (TF_masraf_daro::*run)();
    } commands[] = {
        {"BB_Add", "اضافه", "اضافه (F5)", Qt::Key_F5, &TF_masraf_daro::Add_Masraf_Daro},
        {"BB_Del", "حذف", "حذف (F6)", Qt::Key_F6, &TF_masraf_daro::Delete_Masraf_Daro},
        {"BB_Edit", "ويرايش", "ويرايش (F7)", Qt::Key_F7, &TF_masraf_daro::Edit_Masraf_Daro},
        {"BB_Save", "ذخيره", "ذخيره (F8)", Qt::Key_F8, &TF_masraf_daro::Save_Masraf_Daro},
        {"BB_Cancel", "لغو", "لغو تغييرات (F9)", Qt::Key_F9, &TF_masraf_daro::Cancel_Masraf_Daro},
    };
    for (const auto& c : commands) {
        auto* b = new QPushButton(u(c.caption), this);
        b->setObjectName(c.name);
        b->setToolTip(u(c.hint));
        // Copied out of the table because the array is gone by the time the button is clicked.
        const auto run = c.run;
        connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
        auto* key = new QShortcut(QKeySequence(c.key), this);
        // Limits the key to moments when the focus is in this window or one of its children, so
        // other open windows can use the same function keys.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        // The key goes through the button's click, so both ways run the same command and a
        // disabled button would ignore its key too.
        connect(key, &QShortcut::activated, b, &QPushButton::click);
        bar->addWidget(b);
    }
    auto* printAll = new QPushButton(u("چاپ"), this);
    printAll->setObjectName("BB_Print_List_Kamel");
    printAll->setToolTip(u("چاپ ليست كامل وقتها"));
    connect(printAll, &QPushButton::clicked, this, [this] { Print_Masraf_Daro(1, report::ShowMode::Preview); });
    bar->addWidget(printAll);
    bar->addSpacing(12);

    auto* select = new QPushButton(u("بيمار "), this);
    select->setObjectName("BB_Select_Bimar");
    connect(select, &QPushButton::clicked, this, &TF_masraf_daro::selectBimar);
    bar->addWidget(select);
    m_codeBox = new QLineEdit(this);
    m_codeBox->setObjectName("Edit_Code_Bimar");
    m_codeBox->setMaximumWidth(100);
    connect(m_codeBox, &QLineEdit::returnPressed, this, &TF_masraf_daro::codeEntered);
    bar->addWidget(m_codeBox);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName("L_Name_Bimar");
    bar->addWidget(m_nameLabel, 1);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName("E_S_D");
    m_searchBox->setPlaceholderText("Search");
    m_searchBox->setMinimumWidth(220);
    connect(m_searchBox, &QLineEdit::textChanged, this, &TF_masraf_daro::searchChanged);
    connect(m_searchBox, &QLineEdit::returnPressed, this, [this] {
        // The row count alone would not do as a test: switching the search off hides the grid
        // without clearing its rows.
        if (m_searchBox->text().trimmed().isEmpty() || m_searchGrid->rowCount() == 0) return;
        m_searchGrid->setFocus();
        ui::selectGridRow(m_searchGrid, 0);
    });
    bar->addWidget(m_searchBox);
    root->addLayout(bar);

    // The lists beside the items of the current one.
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_listGrid = ui::listGrid("DBGrid_Hdr", {u("کد"), u("تاربخ")}, true, split);
    m_listGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    connect(m_listGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The signal also fires for a move between columns; only a change of row means another
        // list.
        if (row == previous) return;
        // The pending item still belongs to the previous list, so it is written before m_items is
        // replaced.
        storeItemRow();
        // Moving to another list leaves an edit of the list unstored, as closing does.
        if (m_mode == Mode::Editing) {
            // Set before showLists, which reads the mode to decide whether the date cell is
            // editable. The grid's current row is already the new one here, so the newly chosen
            // list stays selected.
            m_mode = Mode::Browse;
            showLists(currentList());
            return;
        }
        showItems();
    });
    auto* itemSide = new QWidget(split);
    auto* itemBox = new QVBoxLayout(itemSide);
    itemBox->setContentsMargins(0, 0, 0, 0);
    m_itemGrid = ui::listGrid("DBGrid_Itm",
                              {u("نام دارو"), u("دوز دارو"), u("صبح"), u("ظهر"), u("عصر"), u("شب"), u("شرح")},
                              false, itemSide);
    // Single cells are selected instead of whole rows, since each amount is edited in place.
    m_itemGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_itemGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_itemGrid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    m_itemGrid->horizontalHeader()->setSectionResizeMode(ColSharh, QHeaderView::Stretch);
    connect(m_itemGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* c) { itemEdited(c->row(), c->column()); });
    connect(m_itemGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // A row is written when the cursor leaves it, so going from morning to noon in one row
        // causes no write, and several changed amounts are stored together.
        if (row != previous && previous == m_dirtyItem) storeItemRow();
        currentItemChanged();
    });
    itemBox->addWidget(m_itemGrid, 1);
    m_drugName = new QLabel(itemSide);
    m_drugName->setObjectName("DBText_Name_Kala");
    itemBox->addWidget(m_drugName);
    split->addWidget(m_listGrid);
    split->addWidget(itemSide);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    root->addWidget(split, 1);

    // The drug search's grid floats over the window below the search box.
    m_searchGrid = ui::listGrid("DBGrid_Search", {u("کد"), u("نام دارو")}, false, this);
    m_searchGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_searchGrid->hide();
    // The filter lets Enter pick the current drug and hides the grid when it loses the focus.
    m_searchGrid->installEventFilter(this);
    connect(m_searchGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickDrug(row); });

    // The height follows the parent: a parent 800 high gives a window of 900 by 700.
    if (parent) resize(900, parent->height() - 100);
    else resize(900, 600);
    m_search.open(*state.db);

    // Comes last because loadPatient fills the widgets created above. A patient already chosen in
    // the application state is shown at once.
    if (state.Code_Bimar_Entekhabi != 0) loadPatient(state.Code_Bimar_Entekhabi);
    else setWindowTitle(texts::pickPatientCaption());
}

TF_masraf_daro::~TF_masraf_daro() = default;

void TF_masraf_daro::buildMenu(QWidget* host) {
    auto* menus = new QMenuBar(host);
    auto* exit = menus->addAction(u("خروج"));
    exit->setObjectName("N1");
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Escape));
    exit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // With this shortcut context the action works only while the focus is inside a widget that
    // holds it. Adding it to the window as well makes the key work from the grids and boxes, not
    // just the menu bar.
    addAction(exit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* print = menus->addMenu(u("چاپ"));
    print->setObjectName("N_Print");
    for (int n = 1; n <= 4; ++n) {
        QMenu* sub = print->addMenu(QString::number(n));
        sub->setObjectName(QString("N_Print_%1").arg(n));
        QAction* show = sub->addAction("Show");
        show->setObjectName(QString("N_Show_%1").arg(n));
        // n is captured by value, so each menu entry keeps its own template number after the loop
        // has moved on.
        connect(show, &QAction::triggered, this, [this, n] { Print_Masraf_Daro(n, report::ShowMode::Preview); });
        QAction* design = sub->addAction("Desgin");
        design->setObjectName(QString("N_Design_%1").arg(n));
        connect(design, &QAction::triggered, this, [this, n] { Print_Masraf_Daro(n, report::ShowMode::Design); });
    }
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menus);
}

// Returns 0 when no list is selected, and the callers take 0 as no list. The range check also
// covers a grid row that has no counterpart in m_shownLists.
qint64 TF_masraf_daro::currentList() const {
    const int row = m_listGrid->currentRow();
    return row >= 0 && row < m_shownLists.size() ? m_shownLists[row].id_hdr : 0;
}

void TF_masraf_daro::loadPatient(qint64 code_bimar) {
    // Runs before m_code changes, so a conflict met while storing reloads the lists of the old
    // patient, to whom the row belongs.
    storeItemRow();
    m_mode = Mode::Browse;
    m_code = code_bimar;
    // When the application state holds this code and a name, that name spares a database read;
    // otherwise the name is looked up by code.
    const QString name = m_state.Code_Bimar_Entekhabi == code_bimar && !m_state.Name_Bimar_Entekhabi.isEmpty()
                             ? m_state.Name_Bimar_Entekhabi
                             : records::Name_Kamel_Bimar_With_Code(*m_state.db, code_bimar);
    m_codeBox->setText(QString::number(code_bimar));
    m_nameLabel->setText(name);
    showLists(0);
    // Set after showLists because the caption counts the lists just read.
    setWindowTitle(patientCaption(name, code_bimar, int(m_shownLists.size())));
}

// Rereads the patient's lists and selects the one with the given id. An id that is not found, such
// as 0 or a deleted list, falls back to the first row; with ids 12 and 9, asking for 9 selects row
// 1 and asking for 0 selects row 0. Set m_mode before calling, as it decides whether the selected
// list's date is editable.
void TF_masraf_daro::showLists(qint64 select) {
    m_shownLists = m_code ? m_lists.lists(m_code) : QVector<MedicationList>{};
    int selectRow = m_shownLists.isEmpty() ? -1 : 0;
    {
        // Filling and selecting would otherwise fire currentCellChanged, whose handler stores
        // items and calls showLists again.
        const QSignalBlocker quiet(m_listGrid);
        m_listGrid->setRowCount(int(m_shownLists.size()));
        for (int r = 0; r < m_shownLists.size(); ++r) {
            const MedicationList& l = m_shownLists[r];
            m_listGrid->setItem(r, 0, cell(QString::number(l.id_hdr), false));
            // Only the date of a list being edited can be changed.
            m_listGrid->setItem(r, 1, cell(l.tarikh, m_mode == Mode::Editing && l.id_hdr == select));
            if (l.id_hdr == select) selectRow = r;
        }
        if (selectRow >= 0) ui::selectGridRow(m_listGrid, selectRow);
        else m_listGrid->setCurrentCell(-1, -1);
    }
    // The grid's signals were blocked above, so the items have to be loaded by an explicit call.
    showItems();
}

void TF_masraf_daro::showItems() {
    // Forgets the marked row, since its number refers to the old m_items and could hit a different
    // drug after the reload.
    m_dirtyItem = -1;
    const qint64 list = currentList();
    m_items = list ? m_lists.items(list) : QVector<MedicationItem>{};
    {
        // Keeps itemEdited from taking the cells being filled in for typing, which would mark rows
        // as changed.
        m_filling = true;
        const QSignalBlocker quiet(m_itemGrid);
        m_itemGrid->setRowCount(int(m_items.size()));
        for (int r = 0; r < m_items.size(); ++r) {
            MedicationItem& it = m_items[r];
            m_itemGrid->setItem(r, ColName, cell(it.name_kala, false));
            // Dereferencing amountOf relies on ColDoze to ColShab being consecutive and each
            // having a field; a new column in that range needs a case there.
            for (int c = ColDoze; c <= ColShab; ++c) m_itemGrid->setItem(r, c, cell(amountText(*amountOf(it, c)), true));
            m_itemGrid->setItem(r, ColSharh, cell(it.sharh, true));
        }
        m_filling = false;
    }
    // Like the list, the items open on their first row.
    if (!m_items.isEmpty()) m_itemGrid->setCurrentCell(0, ColDoze);
    // Called directly because an empty list sets no current cell, and the drug name of the
    // previous list would remain below the grid.
    currentItemChanged();
}

void TF_masraf_daro::currentItemChanged() {
    const int row = m_itemGrid->currentRow();
    m_drugName->setText(row >= 0 && row < m_items.size() ? m_items[row].name_kala : QString());
}

// Takes a typed cell over into m_items and only marks the row; the write waits for storeItemRow.
void TF_masraf_daro::itemEdited(int row, int column) {
    if (m_filling || row < 0 || row >= m_items.size()) return;
    if (m_dirtyItem >= 0 && m_dirtyItem != row) storeItemRow();
    MedicationItem& it = m_items[row];
    QTableWidgetItem* c = m_itemGrid->item(row, column);
    if (column == ColSharh) {
        it.sharh = c->text();
    } else if (QVariant* v = amountOf(it, column)) {
        try {
            *v = readAmount(c->text(), m_itemGrid->horizontalHeaderItem(column)->text().trimmed());
        } catch (const InputError& e) {
            // Not a number: the cell goes back to what it held, and the user is told once the
            // cell's editor has closed (a message box inside its hand-over would commit it again).
            const QSignalBlocker quiet(m_itemGrid);
            c->setText(amountText(*v));
            QMetaObject::invokeMethod(this, [this, message = e.message()] { clinical::tell(this, message); },
                                      Qt::QueuedConnection);
            // Leaves before the row is marked, so a rejected text alone causes no write.
            return;
        }
    } else {
        return;
    }
    m_dirtyItem = row;
}

// Writes the marked row, if there is one; with nothing pending it does nothing, so it can be
// called freely before a step that replaces the items.
void TF_masraf_daro::storeItemRow() {
    if (m_dirtyItem < 0 || m_dirtyItem >= m_items.size()) return;
    const int row = m_dirtyItem;
    // Cleared before the write, so a conflict that shows a message and reloads the grids cannot
    // lead to the same row being stored again.
    m_dirtyItem = -1;
    // The new version is kept for the next save of this row. With the old one, a second edit would
    // look like a change made by another workstation.
    written([&] { m_items[row].version = m_lists.saveItem(m_items[row]); });
}

// Only StaleRowError is handled here; other exceptions pass on to the caller. After a false result
// the grids and vectors have been reloaded, so callers stop instead of using earlier rows.
bool TF_masraf_daro::written(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const StaleRowError& e) {
        // Another workstation changed or deleted the row: say so and show what is stored.
        clinical::tell(this, e.message());
        m_mode = Mode::Browse;
        m_dirtyItem = -1;
        // If the current list itself was deleted elsewhere, its id is no longer found and
        // showLists selects the first remaining list.
        showLists(currentList());
        return false;
    }
}

void TF_masraf_daro::Add_Masraf_Daro() {
    if (m_code == 0) {
        clinical::tell(this, texts::noPatient());
        return;
    }
    if (!clinical::ask(this, texts::askAdd())) return;
    storeItemRow();
    m_mode = Mode::Browse;
    const qint64 id = m_lists.addList(m_code);
    // Selects the new list, so the next drug picked in the search goes into it.
    showLists(id);
    setWindowTitle(patientCaption(m_nameLabel->text(), m_code, int(m_shownLists.size())));
    m_searchBox->setFocus();
}

void TF_masraf_daro::Delete_Masraf_Daro() {
    const qint64 list = currentList();
    if (list == 0) return;
    if (!clinical::ask(this, texts::askDelete())) return;
    // A mark left standing would let a later storeItemRow try to save an item that was just
    // deleted.
    m_dirtyItem = -1;   // its items go with it
    m_mode = Mode::Browse;
    // The version read with the list goes along, so the delete applies to the row as the user saw
    // it.
    if (!written([&] { m_lists.deleteList(list, m_shownLists[m_listGrid->currentRow()].version); })) return;
    showLists(0);
    setWindowTitle(patientCaption(m_nameLabel->text(), m_code, int(m_shownLists.size())));
}

void TF_masraf_daro::Edit_Masraf_Daro() {
    const qint64 list = currentList();
    if (list == 0) return;
    if (!clinical::ask(this, texts::askEdit())) return;
    // The mode is set before the reload, which rebuilds the cells and makes only this list's date
    // editable.
    m_mode = Mode::Editing;
    // The edit stamp is the moment editing began; saveList receives it later, however long the
    // user takes.
    m_editTime = Clock::now();
    showLists(list);
}

void TF_masraf_daro::Save_Masraf_Daro() {
    if (m_mode != Mode::Editing) return;
    if (!clinical::ask(this, texts::askSave())) return;
    const int row = m_listGrid->currentRow();
    if (row < 0 || row >= m_shownLists.size()) return;
    // Works on a copy that carries the id and version as read, so a rejected date or failed write
    // leaves m_shownLists as it was.
    MedicationList l = m_shownLists[row];
    l.tarikh = toLatinDigits(m_listGrid->item(row, 1)->text().trimmed());
    // The window stays in Mode::Editing with the typed text in place, so the user can correct the
    // date and save again.
    if (!date::isValid(l.tarikh)) {
        clinical::tell(this, texts::badDate());
        return;
    }
    if (!written([&] { m_lists.saveList(l, m_editTime); })) return;
    m_mode = Mode::Browse;
    // Rereading brings in the new row version, which is why saveList's result is not kept, and
    // makes the date cell read-only again.
    showLists(l.id_hdr);
}

void TF_masraf_daro::Cancel_Masraf_Daro() {
    if (m_mode != Mode::Editing) return;
    m_mode = Mode::Browse;
    // The typed date was only in the grid cell, so reloading from the database is enough to undo
    // it.
    showLists(currentList());
}

void TF_masraf_daro::Print_Masraf_Daro(int n, int mode) {
    // The printout is built from the database, so a row still pending in the grid has to be
    // written first to appear on it.
    storeItemRow();
    printLists(*m_state.db, m_state, m_code, currentList(), n, mode);
}

void TF_masraf_daro::searchChanged() {
    const DrugFilter f = drugFilter(m_searchBox->text());
    if (f.kind == DrugFilter::Off) {
        m_searchGrid->hide();
        return;
    }
    const QVector<Drug> rows = m_search.rows(f);
    m_searchGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* code = cell(QString::number(rows[r].code_kala), false);
        // The numeric code is kept beside the text, so pickDrug does not have to parse the
        // displayed cell.
        code->setData(Qt::UserRole, rows[r].code_kala);
        m_searchGrid->setItem(r, 0, code);
        m_searchGrid->setItem(r, 1, cell(rows[r].name_kala, false));
    }
    if (rows.isEmpty()) return;   // a shown grid stays shown, empty
    const QPoint at = m_searchBox->mapTo(this, QPoint(0, 0));
    // The grid is a child of the window and outside its layout, so it is placed in window
    // coordinates: a search box at 300, 10 puts it at 300, 30.
    m_searchGrid->setGeometry(at.x(), at.y() + 20, 700, 400);
    m_searchGrid->show();
    m_searchGrid->raise();
}

void TF_masraf_daro::pickDrug(int row) {
    QTableWidgetItem* c = m_searchGrid->item(row, 0);
    // With no current row, item returns null and the code becomes 0, which ends the pick without a
    // message.
    const qint64 code = c ? c->data(Qt::UserRole).toLongLong() : 0;
    if (code == 0) return;
    const qint64 list = currentList();
    if (list == 0) {
        clinical::tell(this, texts::noListForDrug());
        return;
    }
    // showItems below rereads m_items, so a pending amount is written first or it would be lost.
    storeItemRow();
    if (!written([&] { m_lists.addItem(list, code); })) return;
    showItems();
    // Items come in entry order, so the new drug is the last row; the cursor lands on its dose,
    // ready for typing.
    if (!m_items.isEmpty()) m_itemGrid->setCurrentCell(int(m_items.size()) - 1, ColDoze);
    m_searchBox->clear();
    m_searchGrid->hide();
    m_searchBox->setFocus();
}

namespace {
// A whole number as it is being typed into a box: none while it is no whole number; Persian
// and Arabic-Indic digits are digits.
std::optional<qint64> typedWhole(const QString& t) {
    try {
        // The error is turned into no value, so Enter on a text that is no code is ignored without
        // a message.
        return clinic::text::readCode(t, {});
    } catch (const InputError&) {
        return std::nullopt;
    }
}
}  // namespace

void TF_masraf_daro::selectBimar() { pickPatient(0); }

void TF_masraf_daro::codeEntered() {
    if (const std::optional<qint64> typed = typedWhole(m_codeBox->text())) pickPatient(*typed);
}

void TF_masraf_daro::pickPatient(qint64 startCode) {
    m_state.Code_Bimar_Entekhabi = startCode;
    const Picker& p = picker();
    const qint64 code = p ? p(m_state, this, startCode) : openPatientRegistry(m_state, this, startCode);
    // A result of 0 means nothing was chosen, and the window keeps the patient it shows.
    if (code != 0) loadPatient(code);
    m_searchBox->setFocus();
}

bool TF_masraf_daro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_searchGrid) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pickDrug(m_searchGrid->currentRow());
                // Consumes the key so that the grid does not handle Enter as well. The loss of
                // focus below is passed on, since the grid still needs that event.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_searchGrid->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TF_masraf_daro::closeEvent(QCloseEvent* event) {
    // An item typed into the grid is kept; a list still being edited is not.
    storeItemRow();
    QWidget::closeEvent(event);
}

}  // namespace clinic::patients::medication
