/*
 * Runs a dialog of two grids in which the current row of the headings grid decides what the
 * sub-headings grid lists. Adding or editing takes two commands: the first opens the grid for
 * typing and sets m_headEdit or m_itemEdit, and the save command writes through the headings
 * functions, closes the grid and reloads it. Codes and versions travel inside the cells of column
 * 0, from the load to the later write. Errors raised by a write end in guarded, and done puts the
 * choice into AppState once.
 */
#include "accounts/headings_ui/HeadingsWindow.h"
#include "accounts/headings/Headings.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "core/display/ListGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>

namespace clinic::accounts {

namespace {
constexpr int VersionRole = Qt::UserRole + 1;   // row_version as listed
// The key lies beside the text, so typing over a cell does not change which stored row it stands
// for. Key 0 marks a row that is not stored yet.
QTableWidgetItem* cell(const QString& text, qint64 key = 0, qint64 version = 0) {
    auto* it = new QTableWidgetItem(text);
    it->setData(Qt::UserRole, key);
    it->setData(VersionRole, version);
    return it;
}
// Gives 0 without a current row, for a blank row being added and for an empty list, so callers
// need one test for all three. After 7 is typed over heading 5 it still gives 5 until the list is
// reloaded.
qint64 keyAt(const QTableWidget* g, int row) {
    if (row < 0 || row >= g->rowCount() || !g->item(row, 0)) return 0;
    return g->item(row, 0)->data(Qt::UserRole).toLongLong();
}
// Only column 0 is given the version when the lists are loaded, so it is read from there whichever
// column is current.
qint64 versionAt(const QTableWidget* g, int row) {
    if (row < 0 || row >= g->rowCount() || !g->item(row, 0)) return 0;
    return g->item(row, 0)->data(VersionRole).toLongLong();
}
QString textAt(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it ? it->text().trimmed() : QString();
}
}  // namespace

HeadingsWindow::HeadingsWindow(AppState& state, Mode mode, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_mode(mode) {
    setObjectName(mode == Mode::Pick ? "TF_Babat_item" : "TF_Babat_item_Select");
    setWindowTitle(mode == Mode::Pick ? QStringLiteral("انتخاب بابت و زير گروه") : QStringLiteral("انتخاب چند زير گروه"));
    setLayoutDirection(Qt::RightToLeft);
    // The title is read when a message is shown, and callers may replace this function, since
    // `tell` is public.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    m_heads = ui::listGrid("DBG_Babat", {QStringLiteral("كد"), QStringLiteral("بابت")}, true, this);
    m_items = ui::listGrid("DBG_Babat_item",
                           mode == Mode::Pick ? QStringList{QStringLiteral("زير گروه")}
                                              : QStringList{QStringLiteral("زير گروه"), QStringLiteral("انتخاب")},
                           true, this);
    auto* lay = new QHBoxLayout(this);
    // Right to left: the headings stand on the left, so they are added last.
    lay->addWidget(m_items, 1);
    lay->addWidget(m_heads, 1);
    // The heading's code is typed in any digits; «1.5» or «7a» is refused naming the column.
    grid::editNumbers(m_heads, 0, grid::CellNumber::Code, [this](const QString& t) { tell(t); });
    // Key presses go to the grid that has the focus, so the dialog has to watch both grids to give
    // Enter its own meaning in eventFilter.
    m_heads->installEventFilter(this);
    m_items->installEventFilter(this);

    commands(m_heads, [this] { addHeading(); }, [this] { deleteHeading(); }, [this] { editHeading(); },
             [this] { saveHeading(); })->setObjectName("PM_Babat");
    commands(m_items, [this] { addSubHeading(); }, [this] { deleteSubHeading(); }, [this] { editSubHeading(); },
             [this] { saveSubHeading(); })->setObjectName("PM_Babat_item");

    connect(m_heads, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev) {
        // The signal also fires when only the column changes, hence the comparison of rows. While
        // a heading is being added or edited the sub-headings stay as they are; a blank new row
        // would otherwise empty them.
        if (row != prev && m_headEdit == Editing::None) loadSubHeadings();
    });
    if (mode == Mode::Tick)
        connect(m_items, &QTableWidget::cellDoubleClicked, this, [this] { toggleCurrent(); });
    loadHeadings();
    resize(560, 380);
}

QMenu* HeadingsWindow::commands(QTableWidget* g, const std::function<void()>& add, const std::function<void()>& del,
                                const std::function<void()>& edit, const std::function<void()>& save) {
    auto* menu = new QMenu(g);
    const std::pair<QString, std::function<void()>> entries[] = {
        {QStringLiteral("اضافه"), add}, {QStringLiteral("حذف"), del},
        {QStringLiteral("ویرایش"), edit}, {QStringLiteral("ذخیره"), save}};
    for (const auto& [caption, run] : entries) {
        QAction* a = menu->addAction(caption);
        // `run` is captured by copy, because the entries array is gone by the time a command is
        // chosen.
        connect(a, &QAction::triggered, this, [this, run] { guarded(run); });
    }
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, menu, [g, menu](const QPoint& p) {
        // In a scrolling view the position is relative to the viewport, so mapping it from the
        // grid itself would shift the menu by the headers.
        menu->popup(g->viewport()->mapToGlobal(p));
    });
    return menu;
}

void HeadingsWindow::guarded(const std::function<void()>& f) {
    // The save and delete methods call guarded themselves, as they are public and can be run
    // without the menu; from the menu the inner call catches first. After an InputError the
    // editing state and the typed text stay, so the user can correct the entry and save again.
    try {
        f();
    } catch (const InputError& e) {
        tell(e.message());
    } catch (const StaleRowError& e) {
        // Changed or deleted on another workstation since listed: the lists as they are now.
        tell(e.message());
        // The typed text belonged to an outdated row, so editing ends. If m_headEdit stayed set,
        // moving to another heading would not load its sub-headings.
        m_headEdit = m_itemEdit = Editing::None;
        setEditable(m_heads, false);
        setEditable(m_items, false);
        // Read before loadHeadings, which refills the sub-headings grid and makes its first row
        // current. The second load then returns to this item, if it still exists under the current
        // heading.
        const qint64 item = currentSubHeading();
        loadHeadings(currentHeading());
        loadSubHeadings(item);
    }
}

void HeadingsWindow::loadHeadings(qint64 keep) {
    // Without the block, setCurrentCell could fire the change handler and load the sub-headings a
    // second time. As the handler is silent here, loadSubHeadings is called at the end.
    const QSignalBlocker block(m_heads);
    const Rows rows = accounts::headings::headingRows(m_db);
    m_heads->setRowCount(int(rows.size()));
    // Falls back to the first row when `keep` is not listed. With codes 3, 5 and 9, keeping 5
    // selects row 1, while 0 or a deleted code selects row 0; an empty list has no current row.
    int current = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const qint64 code = rows[i].integer("code_babat");
        m_heads->setItem(i, 0, cell(QString::number(code), code, rows[i].integer("row_version")));
        m_heads->setItem(i, 1, cell(rows[i].text("name_babat"), code));
        if (code == keep) current = i;
    }
    if (current >= 0) m_heads->setCurrentCell(current, 0);
    loadSubHeadings();
}

void HeadingsWindow::loadSubHeadings(qint64 keep) {
    const QSignalBlocker block(m_items);
    const qint64 head = currentHeading();
    // Tick mode needs the query that knows the user, as only that one has the "selected" column
    // read below.
    const Rows rows = m_mode == Mode::Tick ? accounts::headings::subHeadingRowsTicked(m_db, m_state.Program_Code_User, head)
                                           : accounts::headings::subHeadingRows(m_db, head);
    m_items->setRowCount(int(rows.size()));
    int current = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const qint64 code = rows[i].integer("code_babat_item");
        m_items->setItem(i, 0, cell(rows[i].text("name_babat_item"), code, rows[i].integer("row_version")));
        if (m_mode == Mode::Tick) m_items->setItem(i, 1, cell(rows[i].flag("selected") ? "*" : "", code));
        if (code == keep) current = i;
    }
    if (current >= 0) m_items->setCurrentCell(current, 0);
}

qint64 HeadingsWindow::currentHeading() const { return keyAt(m_heads, m_heads->currentRow()); }
qint64 HeadingsWindow::currentSubHeading() const { return keyAt(m_items, m_items->currentRow()); }

void HeadingsWindow::selectHeading(qint64 code) {
    // Signals are not blocked here, so moving to the heading loads its sub-headings as a click
    // would. An unlisted code leaves the current row alone.
    for (int i = 0; i < m_heads->rowCount(); ++i)
        if (keyAt(m_heads, i) == code) m_heads->setCurrentCell(i, 0);
}

void HeadingsWindow::setEditable(QTableWidget* g, bool on) {
    // Applies to the whole grid, not to one row. AllEditTriggers includes moving to a cell, so a
    // cell opens for typing as soon as it becomes current.
    g->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void HeadingsWindow::addHeading() {
    if (!accounts::headings::mayChange(m_state)) return;
    const int row = m_heads->rowCount();
    m_heads->setRowCount(row + 1);
    m_heads->setItem(row, 0, cell(QString()));
    m_heads->setItem(row, 1, cell(QString()));
    // Set before setCurrentCell below: the change handler would otherwise load sub-headings for
    // the blank row, whose key is 0.
    m_headEdit = Editing::Adding;
    setEditable(m_heads, true);
    m_heads->setCurrentCell(row, 0);
}

void HeadingsWindow::editHeading() {
    if (!accounts::headings::mayChange(m_state) || currentHeading() == 0) return;
    // The code and version as listed now, by which saveHeading finds the stored row even if the
    // code itself is typed anew.
    m_editedHeading = currentHeading();
    m_editedVersion = versionAt(m_heads, m_heads->currentRow());
    m_headEdit = Editing::Editing;
    setEditable(m_heads, true);
}

void HeadingsWindow::deleteHeading() {
    if (!accounts::headings::mayChange(m_state) || currentHeading() == 0) return;
    // A refusal (a used or repeated code) is said; nothing is written.
    guarded([&] {
        accounts::headings::deleteHeading(m_db, m_state, currentHeading(), versionAt(m_heads, m_heads->currentRow()));
        // The deleted code cannot be kept, so the first heading becomes current and its
        // sub-headings are shown.
        loadHeadings();
    });
}

void HeadingsWindow::saveHeading() {
    if (!accounts::headings::mayChange(m_state) || m_headEdit == Editing::None) return;
    // A refusal (a used or repeated code) is said; nothing is written.
    guarded([&] {
        const int row = m_heads->currentRow();
        // A cell without a code counts as 0, which cannot be stored: for a new heading
        // checkNewCode refuses it.
        const qint64 code = grid::codeCell(m_heads->model()->index(row, 0), "code_babat").value_or(0);
        const QString name = textAt(m_heads, row, 1);
        if (m_headEdit == Editing::Adding) accounts::headings::addHeading(m_db, m_state, code, name);
        else accounts::headings::editHeading(m_db, m_state, m_editedHeading, m_editedVersion, code, name);
        // Reached only if the write did not throw, so a refused entry stays open. The reload asks
        // for the code just saved: after 5 became 7, the row of 7 is current.
        m_headEdit = Editing::None;
        setEditable(m_heads, false);
        loadHeadings(code);
    });
}

void HeadingsWindow::addSubHeading() {
    if (!accounts::headings::mayChange(m_state) || currentHeading() == 0) return;
    const int row = m_items->rowCount();
    m_items->setRowCount(row + 1);
    // Pick mode has one column and Tick mode two, so the blank cells follow the column count.
    for (int c = 0; c < m_items->columnCount(); ++c) m_items->setItem(row, c, cell(QString()));
    m_itemEdit = Editing::Adding;
    setEditable(m_items, true);
    m_items->setCurrentCell(row, 0);
}

void HeadingsWindow::editSubHeading() {
    if (!accounts::headings::mayChange(m_state) || currentSubHeading() == 0) return;
    // Nothing is remembered as it is for a heading: the code cannot be edited, and saveSubHeading
    // reads key and version from the row itself.
    m_itemEdit = Editing::Editing;
    setEditable(m_items, true);
}

void HeadingsWindow::deleteSubHeading() {
    if (!accounts::headings::mayChange(m_state) || currentSubHeading() == 0) return;
    // A refusal (a used or repeated code) is said; nothing is written.
    guarded([&] {
        accounts::headings::deleteSubHeading(m_db, m_state, currentSubHeading(), versionAt(m_items, m_items->currentRow()));
        loadSubHeadings();
    });
}

void HeadingsWindow::saveSubHeading() {
    if (!accounts::headings::mayChange(m_state) || m_itemEdit == Editing::None) return;
    // A refusal (a used or repeated code) is said; nothing is written.
    guarded([&] {
        const int row = m_items->currentRow();
        const QString name = textAt(m_items, row, 0);
        // For a new row this is 0 and is replaced by the code the insert returns, so that the
        // reload can make the new sub-heading current.
        qint64 code = currentSubHeading();
        if (m_itemEdit == Editing::Adding) code = accounts::headings::addSubHeading(m_db, m_state, currentHeading(), name);
        else accounts::headings::editSubHeading(m_db, m_state, code, versionAt(m_items, row), name);
        m_itemEdit = Editing::None;
        setEditable(m_items, false);
        loadSubHeadings(code);
    });
}

void HeadingsWindow::toggleCurrent() {
    if (m_mode != Mode::Tick || currentSubHeading() == 0) return;
    accounts::headings::toggleTick(m_db, m_state.Program_Code_User, currentSubHeading());
    // Reloading draws the "*" from what is stored and keeps the same row current. The key is read
    // before the load replaces the cells.
    loadSubHeadings(currentSubHeading());
}

bool HeadingsWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leads from the headings to the sub-headings and from there closes the window.
            // While a grid is being edited the key passes on, so that it does not leave or close
            // the grid in the middle of an entry.
            if (o == m_heads && m_headEdit == Editing::None) {
                m_items->setFocus();
                return true;
            }
            if (o == m_items && m_itemEdit == Editing::None) {
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void HeadingsWindow::done(int r) {
    // However the window closes (Enter, the close box, Esc) the row under the cursor is the
    // choice: callers cannot tell a cancel from a choice.
    if (!m_handedBack) {
        // Set before the hand-over, so that a second call of done, for example while the message
        // is open, does not repeat it.
        m_handedBack = true;
        if (m_mode == Mode::Pick) {
            // Either value is 0 when its grid has no current stored row, which is how an empty
            // list is handed back.
            m_state.headings.Code_Babat_Entekhabi = currentHeading();
            m_state.headings.Code_Babat_Item_Entekhabi = currentSubHeading();
        } else {
            // Read from the database and not from the grid, which shows one heading's items while
            // ticks may lie under several. The message for too few ticks does not keep the window
            // open.
            const accounts::headings::TickedChoice choice = accounts::headings::tickedChoice(m_db, m_state.Program_Code_User);
            accounts::headings::handBack(m_state, choice);
            if (!choice.message.isEmpty()) tell(choice.message);
        }
    }
    QDialog::done(r);
}

}  // namespace clinic::accounts
