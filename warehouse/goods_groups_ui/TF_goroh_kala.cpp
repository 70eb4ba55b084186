/*
 * Two dialogs edit and pick warehouse master data: groups with their classes, and units. Each
 * EditedGrid gets a callback that turns its cells into a record, saves it through GoodsGroups and
 * puts the new key and version back on the row. Keys, row changes and closing lead to the post
 * methods, which show refusals and return whether the row was accepted, so that callers can stop.
 * The class list follows the current group, and closing the first dialog stores the chosen group
 * and class in the application state.
 */
#include "warehouse/goods_groups_ui/TF_goroh_kala.h"
#include "core/prompts/Prompts.h"
#include "warehouse/goods/GoodsPicker.h"
#include "warehouse/goods_groups_ui/EditedGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
bool keyIs(QEvent* e, std::initializer_list<int> keys) {
    // The type is tested first because the cast below is valid only for key events.
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    for (int want : keys)
        if (k == want) return true;
    return false;
}

QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    return g;
}

// F5 add, F6 delete, F7 edit, F8 save, F9 cancel, while the focus is in `grid`.
void addKeys(QWidget* owner, QTableWidget* grid, const std::vector<std::function<void()>>& acts) {
    // The order must match the acts passed in, which are read by the same index, so a caller has
    // to supply five.
    const int keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    for (int i = 0; i < 5; ++i) {
        auto* a = new QAction(owner);
        a->setShortcut(keys[i]);
        // The shortcut works only while the focus is in this grid or a child such as an open cell
        // editor. The two grids of one window can therefore both use F5 without a clash.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(a, &QAction::triggered, owner, acts[i]);
        grid->addAction(a);
    }
}

// Questions and messages go through these two function objects, so the methods below never open a
// message box directly.
void defaultDialogs(QWidget* w, std::function<bool(const QString&)>& ask, std::function<void(const QString&)>& tell) {
    ask = [w](const QString& q) {
        return prompting::ask(w, q);
    };
    tell = [w](const QString& t) { prompting::tell(w, t); };
}
}  // namespace

TF_goroh_kala::TF_goroh_kala(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_groups(*state.db, state) {
    setObjectName("TF_goroh_kala");
    setWindowTitle(goodsgroups::texts::GroupCaption);
    setLayoutDirection(Qt::RightToLeft);
    defaultDialogs(this, ask, tell);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName("E_Search");
    m_search->installEventFilter(this);
    top->addWidget(new QLabel(goodsgroups::texts::SearchCaption, this));
    top->addWidget(m_search, 1);
    layout->addLayout(top);
    // Read once for both grids: a change in the user's right shows only when the window is opened
    // again.
    const bool editable = m_groups.mayChange();
    auto* groups = makeGrid(this, "DBG_Goroh",
                            {QStringLiteral("نام گروه"), QStringLiteral("گروه"), QStringLiteral("کل"),
                             QStringLiteral("معین"), QStringLiteral("تفضیل")});
    auto* classes = makeGrid(this, "DBG_Tabagheh", {QStringLiteral("طبقه كالا")});
    // Runs when the pending group row is posted. The name is in column 0 and the code in column 1,
    // so the cell order differs from the record's. oldCode is the key the row was read with, or 0
    // for a new row.
    m_groupGrid = std::make_unique<EditedGrid>(groups, editable, [this](int row, qint64 oldCode) {
        const EditedGrid& g = *m_groupGrid;
        GoodsGroup v;
        v.code = text::readInteger(g.cell(row, 1), QStringLiteral("گروه"), 0, "code_goroh");
        v.name = g.cell(row, 0);
        v.codeKol = g.cell(row, 2);
        v.codeMoein = g.cell(row, 3);
        v.codeTafzil = g.cell(row, 4);
        v.version = g.versionOf(row);
        // The save is evaluated before setSaved is entered. If it throws, the row keeps its old
        // key and version, and EditedGrid keeps it pending.
        m_groupGrid->setSaved(row, v.code, m_groups.saveGroup(oldCode, v));
    });
    m_classGrid = std::make_unique<EditedGrid>(classes, editable, [this](int row, qint64 oldCode) {
        // The fields are in the order code, name, group, version. An oldCode of 0 asks for a new
        // class under the current group; the code it receives is not in any visible column and
        // comes back only through saved.
        const GoodsClass saved = m_groups.saveClass(
            {oldCode, m_classGrid->cell(row, 0), currentGroup(), m_classGrid->versionOf(row)});
        m_classGrid->setSaved(row, saved.code, saved.version);
    });
    layout->addWidget(groups, 2);
    layout->addWidget(classes, 1);
    for (QTableWidget* g : {groups, classes}) {
        g->installEventFilter(this);
        // Double-click closes the window and so picks the current row, which is possible because
        // it does not start an edit in these grids.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    }
    connect(groups, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Moving between cells of one row must neither post it nor reload the classes.
        if (row == previous) return;
        // Leaving a typed row posts it, as moving off a row of a data grid did.
        if (m_groupGrid->pending() && previous >= 0) postGroup();
        loadClasses();
    });
    connect(m_search, &QLineEdit::textChanged, this, &TF_goroh_kala::searchGroups);
    addKeys(this, groups, {[this] { addGroup(); }, [this] { deleteGroup(); }, [this] { editGroup(); },
                           [this] { postGroup(); }, [this] { cancelGroup(); }});
    addKeys(this, classes, {[this] { addClass(); }, [this] { deleteClass(); }, [this] { editClass(); },
                            [this] { postClass(); }, [this] { cancelClass(); }});
    loadGroups();
    resize(600, 500);
}

// Defined here because the unique_ptr members need the complete EditedGrid type to destroy it.
TF_goroh_kala::~TF_goroh_kala() = default;

QTableWidget* TF_goroh_kala::groupGrid() const { return m_groupGrid->grid(); }
QTableWidget* TF_goroh_kala::classGrid() const { return m_classGrid->grid(); }

// Rereads the groups that match the search box and makes the one with code keep current, or the
// first row when it is not in the result.
void TF_goroh_kala::loadGroups(qint64 keep) {
    QTableWidget* g = m_groupGrid->grid();
    // Emptying and refilling the grid moves the current cell. Unblocked, the handler for that
    // would post a row still marked pending and reload the classes along the way.
    const QSignalBlocker block(g);
    m_groupGrid->clear();
    int at = 0;
    for (const GoodsGroup& x : m_groups.groups(m_search->text())) {
        // Taken before the row is appended, so the count equals its index: if the kept group comes
        // third, two rows exist and at becomes 2.
        if (x.code == keep) at = g->rowCount();
        m_groupGrid->appendRow(x.code, {x.name, QString::number(x.code), x.codeKol, x.codeMoein, x.codeTafzil},
                               x.version);
    }
    if (g->rowCount() > 0) ui::selectGridRow(g, at);
    // Called explicitly because the blocked signals did not trigger it. With no groups left,
    // currentGroup gives 0.
    loadClasses();
}

void TF_goroh_kala::loadClasses() {
    m_classGrid->clear();
    for (const GoodsClass& c : m_groups.classes(currentGroup())) m_classGrid->appendRow(c.code, {c.name}, c.version);
    if (m_classGrid->grid()->rowCount() > 0) ui::selectGridRow(m_classGrid->grid(), 0);
}

// Answers with the key the row was read or saved with, not the code in the cell, so a code being
// retyped does not change which group's classes are meant. No row and an unsaved row both give 0.
qint64 TF_goroh_kala::currentGroup() const {
    const int r = m_groupGrid->grid()->currentRow();
    return r >= 0 ? m_groupGrid->keyOf(r) : 0;
}

// The argument is not needed, since loadGroups reads the search box itself.
void TF_goroh_kala::searchGroups(const QString&) { loadGroups(); }

// Writes the pending row of either grid and returns false when a refusal was shown. With nothing
// pending it returns true, so callers may use it freely as a gate.
bool TF_goroh_kala::post(EditedGrid& g) {
    bool ok = true;
    // A row changed or deleted at another workstation since it was read: the lists as they are now.
    const auto reread = [&] {
        if (&g == m_groupGrid.get()) loadGroups(currentGroup());
        else loadClasses();
    };
    errors::runShowingRefusals([&] { g.post(); }, {[&](const QString& t) { ok = false; tell(t); }, reread, {}});
    return ok;
}

void TF_goroh_kala::addGroup() {
    if (!m_groups.mayChange() || !ask(goodsgroups::texts::AskAdd)) return;
    // One pending row is all the grid can track, so an earlier one must be written before another
    // starts. If it is refused, the user stays with it.
    if (!postGroup()) return;
    // The new group has no classes yet, and those of the previously current group must not appear
    // beside it.
    m_classGrid->clear();
    m_groupGrid->startNewRow();
    m_groupGrid->editCurrent();
}

void TF_goroh_kala::editGroup() {
    if (!m_groups.mayChange() || !ask(goodsgroups::texts::AskEdit)) return;
    m_groupGrid->editCurrent();
}

void TF_goroh_kala::deleteGroup() {
    // Zero or less covers both no current row and a new row never saved; neither has anything to
    // delete in the database.
    const qint64 code = currentGroup();
    if (!m_groups.mayChange() || code <= 0 || !ask(goodsgroups::texts::AskDelete)) return;
    // The version comes from the grid, so the delete applies to the group as the user saw it.
    const qint64 version = m_groupGrid->versionOf(m_groupGrid->grid()->currentRow());
    // The reload is inside the guarded call and is skipped when the delete throws. On a stale row
    // the list is reread around the same code.
    errors::runShowingRefusals([&] { m_groups.deleteGroup(code, version); loadGroups(); },
                               {tell, [&] { loadGroups(code); }, {}});
}

bool TF_goroh_kala::postGroup() {
    const bool ok = post(*m_groupGrid);
    if (ok) {
        const QSignalBlocker block(m_groupGrid->grid());
        // Changing a group's code also raises the row versions of its classes. They are reread so
        // that the next edit of a class does not name an outdated version.
        loadClasses();
    }
    return ok;
}

void TF_goroh_kala::cancelGroup() {
    m_groupGrid->drop();
    // The typed text is still in the cells, so the stored values are read again. A cancelled new
    // row has key 0, matches no group and leaves the first one selected.
    loadGroups(currentGroup());
}

void TF_goroh_kala::addClass() {
    // A class stores its group's code, so the current group must already be saved.
    if (!m_groups.mayChange() || currentGroup() <= 0 || !ask(goodsgroups::texts::AskAdd)) return;
    if (!postClass()) return;
    m_classGrid->startNewRow();
    m_classGrid->editCurrent();
}

void TF_goroh_kala::editClass() {
    if (!m_groups.mayChange() || !ask(goodsgroups::texts::AskEdit)) return;
    m_classGrid->editCurrent();
}

void TF_goroh_kala::deleteClass() {
    const int r = m_classGrid->grid()->currentRow();
    // A class row not yet saved has key 0 and is not sent to the database.
    const qint64 code = r >= 0 ? m_classGrid->keyOf(r) : 0;
    if (!m_groups.mayChange() || code <= 0 || !ask(goodsgroups::texts::AskDelete)) return;
    const qint64 version = m_classGrid->versionOf(r);
    errors::runShowingRefusals([&] { m_groups.deleteClass(code, version); loadClasses(); },
                               {tell, [&] { loadClasses(); }, {}});
}

bool TF_goroh_kala::postClass() { return post(*m_classGrid); }

void TF_goroh_kala::cancelClass() {
    // The list is reread because dropping the mark alone would leave the typed text visible.
    m_classGrid->drop();
    loadClasses();
}

void TF_goroh_kala::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Set after the base handling, so that typing searches at once.
    m_search->setFocus();
}

// QDialog sends accept, reject and closing the window through here, so each of them posts pending
// rows and stores the selection.
void TF_goroh_kala::done(int r) {
    // The group goes first because a class takes its group code from the group row's key. It uses
    // post and not postGroup, which would reload the classes and drop a pending class before the
    // next statement could write it.
    post(*m_groupGrid);
    post(*m_classGrid);
    const int cr = m_classGrid->grid()->currentRow();
    const qint64 klass = cr >= 0 ? m_classGrid->keyOf(cr) : 0;
    const qint64 group = currentGroup();
    // Zero tells the reader that nothing was chosen; it also results when the current row has no
    // stored key.
    m_state.warehouse.Code_Tabagheh_Kala_Entekhabi = klass >= 1 ? klass : 0;
    m_state.warehouse.Code_Goroh_Kala_Entekhabi = group >= 1 ? group : 0;
    QDialog::done(r);
}

// Enter leads from the search box to the groups, then to the classes, and from there closes the
// window. Returning true consumes the key, so neither the grid nor the dialog's own Enter and
// Escape handling sees it.
bool TF_goroh_kala::eventFilter(QObject* o, QEvent* e) {
    if (o == m_search) {
        if (keyIs(e, {Qt::Key_Return, Qt::Key_Enter})) {
            m_groupGrid->grid()->setFocus();
            return true;
        }
        if (keyIs(e, {Qt::Key_Escape})) {
            accept();
            return true;
        }
    } else if (o == m_groupGrid->grid()) {
        if (keyIs(e, {Qt::Key_Return, Qt::Key_Enter})) {
            // The focus moves on only when the group was accepted; after a refusal it stays here
            // so the row can be corrected.
            if (postGroup()) m_classGrid->grid()->setFocus();
            return true;
        }
        if (keyIs(e, {Qt::Key_Escape})) {
            if (postGroup()) accept();
            return true;
        }
    } else if (o == m_classGrid->grid()) {
        // Both keys finish from the class grid, and a refused class keeps the window open.
        if (keyIs(e, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})) {
            if (postClass()) accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- units ---------------------------------------------------------------------------

TF_Vahed_Kala::TF_Vahed_Kala(AppState& state, QWidget* parent) : QDialog(parent), m_groups(*state.db, state) {
    setObjectName("TF_Vahed_Kala");
    setWindowTitle(goodsgroups::texts::UnitCaption);
    setLayoutDirection(Qt::RightToLeft);
    defaultDialogs(this, ask, tell);
    auto* layout = new QVBoxLayout(this);
    auto* g = makeGrid(this, "DBG_Unit", {QStringLiteral("كد"), QStringLiteral("نام  واحد")});
    // Runs when a unit row is posted. As with groups, oldCode finds the stored row and the typed
    // code may differ from it; a failed save leaves the row's key and version as they were.
    m_grid = std::make_unique<EditedGrid>(g, m_groups.mayChange(), [this](int row, qint64 oldCode) {
        GoodsUnit u;
        u.code = text::readInteger(m_grid->cell(row, 0), QStringLiteral("كد"), 0, "code_unit");
        u.name = m_grid->cell(row, 1);
        u.version = m_grid->versionOf(row);
        m_grid->setSaved(row, u.code, m_groups.saveUnit(oldCode, u));
    });
    connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // A previous row of -1 means there was no row to leave, and a move within one row is not a
        // reason to write it.
        if (row != previous && previous >= 0 && m_grid->pending()) postUnit();
    });
    // F9 drops the mark before loading. Otherwise emptying the grid would leave a pending row and
    // the handler above would post what the user cancelled.
    addKeys(this, g, {[this] { addUnit(); }, [this] { deleteUnit(); }, [this] { m_grid->editCurrent(); },
                      [this] { postUnit(); }, [this] { m_grid->drop(); load(); }});
    layout->addWidget(g);
    load();
    resize(400, 400);
}

TF_Vahed_Kala::~TF_Vahed_Kala() = default;

QTableWidget* TF_Vahed_Kala::unitGrid() const { return m_grid->grid(); }

void TF_Vahed_Kala::load() {
    m_grid->clear();
    for (const GoodsUnit& u : m_groups.units()) m_grid->appendRow(u.code, {QString::number(u.code), u.name}, u.version);
}

void TF_Vahed_Kala::addUnit() {
    // The earlier row has to be accepted before a new one starts, as in the group window.
    if (!m_groups.mayChange() || !postUnit()) return;
    m_grid->startNewRow();
    m_grid->editCurrent();
}

void TF_Vahed_Kala::deleteUnit() {
    const int r = m_grid->grid()->currentRow();
    const qint64 code = r >= 0 ? m_grid->keyOf(r) : 0;
    if (!m_groups.mayChange() || code <= 0 || !ask(goodsgroups::texts::AskDelete)) return;
    const qint64 version = m_grid->versionOf(r);
    // The list is reread after a successful delete and also when the unit was changed or removed
    // elsewhere.
    errors::runShowingRefusals([&] { m_groups.deleteUnit(code, version); load(); }, {tell, [&] { load(); }, {}});
}

bool TF_Vahed_Kala::postUnit() {
    bool ok = true;
    errors::runShowingRefusals([&] { m_grid->post(); },
                               {[&](const QString& t) { ok = false; tell(t); }, [&] { load(); }, {}});
    return ok;
}

void TF_Vahed_Kala::done(int r) {
    // A row still being typed is written on closing, whichever way the dialog is closed.
    postUnit();
    QDialog::done(r);
}

}  // namespace clinic::warehouse
