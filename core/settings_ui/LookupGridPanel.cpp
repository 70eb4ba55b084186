/*
 * Lists one lookup table in a grid and writes edited rows back through the lookups functions. fill
 * puts each listed row's key, version and values on its first cell, where the commands read them
 * back, so they travel with the row when it is sorted. m_editRow is the state the commands share:
 * one row at most is open, -1 means none, and sorting, flipping and deleting do nothing while one
 * is. A successful save, a cancel and a failed command all end in reload, which reads the list
 * again and closes the open row.
 */
#include "core/settings_ui/LookupGridPanel.h"
#include "core/display/ColumnCaptions.h"
#include "core/settings_ui/Prompts.h"
#include "core/errors/ErrorHandler.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/db/RowVersion.h"
#include "core/grid/NumberCell.h"
#include "core/money/Money.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::settingswindow {

using lookups::ColumnKind;

namespace {
// The three roles are stored on the item in column 0 only, so a row must have that item before its
// key, version or listed values can be read.
constexpr int KeyRole = Qt::UserRole;
constexpr int RowRole = Qt::UserRole + 1;
constexpr int VersionRole = Qt::UserRole + 2;   // row_version as listed

const QString kEditQuestion = QStringLiteral("  آيا مورد ويرايش شود ؟  ");
const QString kEditInUse = QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود  ");
const QString kEditInUseQuestion =
    QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود   آيا ويرايش شود ؟ ");
// The grid's own delete key asks as a data grid does.
const QString kGridDeleteQuestion = QStringLiteral(" ردیف حذف شود ؟ ");
}  // namespace

// The panel keeps a reference to def, and m_cols keeps pointers into def.columns, so the
// definition must outlive the panel and its column list must not change meanwhile.
LookupGridPanel::LookupGridPanel(Database& db, const lookups::LookupTableDef& def, QWidget* parent)
    : QWidget(parent), m_db(db), m_def(def) {
    setObjectName("Panel_" + def.table);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    if (def.withButtons) {
        auto* buttons = new QHBoxLayout;
        // saveRow returns bool and so does not fit the table's void member pointer. BB_Save
        // carries nullptr instead and gets its own lambda in the loop below.
        const struct { const char* name; QString caption; void (LookupGridPanel::*fn)(); } cmds[] = {
            {"BB_Add", QStringLiteral("اضافه"), &LookupGridPanel::addRow},
            {"BB_Edit", QStringLiteral("ويرايش"), &LookupGridPanel::editRow},
            {"BB_Delete", QStringLiteral("حذف"), &LookupGridPanel::deleteRow},
            {"BB_Save", QStringLiteral("ذخيره"), nullptr},
            {"BB_Cancel", QStringLiteral("لغو تغييرات"), &LookupGridPanel::cancelEdit},
        };
        for (const auto& c : cmds) {
            auto* b = new QPushButton(c.caption, this);
            b->setObjectName(QString::fromLatin1(c.name) + "_" + def.table);
            if (c.fn) connect(b, &QPushButton::clicked, this, [this, fn = c.fn] { guarded([&] { (this->*fn)(); }); });
            else connect(b, &QPushButton::clicked, this, [this] { guarded([&] { saveRow(); }); });
            buttons->addWidget(b);
        }
        buttons->addStretch();
        layout->addLayout(buttons);
    }
    m_grid = new QTableWidget(this);
    m_grid->setObjectName("DBG_" + def.table);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->installEventFilter(this);
    // Enter in a cell's open editor reaches the grid's viewport, not the grid: it saves the
    // row there too (else it went on to the window and the row only looked saved).
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_grid);

    // A column with showsNameFrom takes two grid columns: its own, then a derived one with the
    // name from the other table. Grid column numbers therefore index m_cols, not def.columns.
    for (const lookups::LookupColumn& c : def.columns) {
        if (!c.inGrid) continue;
        m_cols.push_back({c.name, false, &c});
        if (!c.showsNameFrom.isEmpty())
            m_cols.push_back({lookups::lookupTable(c.showsNameFrom).nameColumn, true, nullptr});
    }
    m_grid->setColumnCount(int(m_cols.size()));
    QStringList titles;
    for (const GridColumn& c : m_cols)
        titles << (c.column ? c.column->shownCaption() : display::columnCaption(c.name));
    m_grid->setHorizontalHeaderLabels(titles);
    // Number cells are typed in any digits; a fraction in a whole number, or «1/5», is refused
    // naming the column rather than read as another number.
    for (int c = 0; c < int(m_cols.size()); ++c) {
        if (!m_cols[c].column) continue;
        const ColumnKind kind = m_cols[c].column->kind;
        if (kind == ColumnKind::Integer)
            grid::editNumbers(m_grid, c, grid::CellNumber::Whole, [this](const QString& t) { tell(this, t); });
        else if (kind == ColumnKind::Money || kind == ColumnKind::Float)
            grid::editNumbers(m_grid, c, grid::CellNumber::Amount, [this](const QString& t) { tell(this, t); });
    }

    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { sortBy(col); });
    // Counts only changes to the open row. fill and appendRow set their cells while m_editRow is
    // -1, so those changes do not pass for typing.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (isEditing() && item && item->row() == m_editRow) m_typed = true;
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { guarded([&] { flipAt(r, c); }); });
    // Moving sideways within a row leaves the key as it is, so only a change of row is announced.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) emit currentKeyChanged(currentKey());
    });
}

// Runs a command so that its exception does not escape into Qt's event loop. The error goes to the
// ErrorHandler when there is one, else to a plain message.
void LookupGridPanel::guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        if (ErrorHandler::instance()) ErrorHandler::instance()->handle(e);
        else tell(this, QString::fromUtf8(e.what()));
        // The list is read again because the failed command may have left the grid out of step
        // with the table. This also closes an open row and drops what was typed in it.
        reload();
    }
}

// The text a cell shows for a stored value. A flag of 1 becomes "+" and 0 an empty text; derived
// columns have no definition and show their value as it is. saveRow uses the same text to tell
// whether a cell was changed.
QString LookupGridPanel::display(const GridColumn& c, const QVariant& v) const {
    if (!c.column || v.isNull()) return v.toString();
    switch (c.column->kind) {
    case ColumnKind::Flag: return v.toLongLong() != 0 ? "+" : QString();
    case ColumnKind::Money: return Money::fromVariant(v).toDisplayText();
    default: return v.toString();
    }
}

void LookupGridPanel::fill(const Rows& rows) {
    // Cleared before the cells are replaced, since each setItem raises itemChanged and would
    // otherwise count as typing in the open row.
    m_editRow = -1;
    m_inserting = false;
    m_grid->setSortingEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        QVariantMap values;
        for (int c = 0; c < int(m_cols.size()); ++c) {
            const QVariant v = rows[r].value(m_cols[c].name);
            values.insert(m_cols[c].name, v);
            auto* item = new QTableWidgetItem;
            const ColumnKind kind = m_cols[c].column ? m_cols[c].column->kind : ColumnKind::Text;
            // Numbers go in as numbers, not text, so that sorting puts 9 before 10. A null value
            // takes the text branch.
            if ((kind == ColumnKind::Integer || kind == ColumnKind::Float) && !v.isNull())
                item->setData(Qt::DisplayRole, kind == ColumnKind::Integer ? QVariant(v.toLongLong()) : QVariant(v.toDouble()));
            else
                item->setText(display(m_cols[c], v));
            // Listed cells lack ItemIsEditable; setRowEditable adds it to the cells of the one row
            // that is opened.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            m_grid->setItem(r, c, item);
        }
        m_grid->item(r, 0)->setData(KeyRole, rows[r].value(m_def.keyColumn));
        m_grid->item(r, 0)->setData(VersionRole, rows[r].value(rowversion::Column));
        m_grid->item(r, 0)->setData(RowRole, values);
    }
}

// A detail list without a parent key is shown empty rather than with every parent's rows. The
// current key is taken before fill, which discards the items that hold it; when it is not listed
// any more and no row is current, the first row is chosen.
void LookupGridPanel::reload() {
    if (!m_def.parentColumn.isEmpty() && !m_parentKey.isValid()) { fill({}); return; }
    const QVariant keep = currentKey();
    fill(lookups::listRows(m_db, m_def, m_parentKey));
    if (keep.isValid()) selectKey(keep);
    if (m_grid->currentRow() < 0 && m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
}

void LookupGridPanel::showRows(const Rows& rows) {
    fill(rows);
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
    // With no rows there is no cell to select, so this emit is what tells the listeners that no
    // key is current.
    emit currentKeyChanged(currentKey());
}

void LookupGridPanel::setParentKey(const QVariant& key) {
    m_parentKey = key;
    reload();
}

QVariant LookupGridPanel::currentKey() const {
    const int r = m_grid->currentRow();
    if (r < 0 || !m_grid->item(r, 0)) return {};
    return m_grid->item(r, 0)->data(KeyRole);
}

// Knows only the columns shown in the grid, the looked-up names included, with the values as
// listed and not as typed. Another column name, or a row not yet saved, gives an invalid variant.
QVariant LookupGridPanel::currentValue(const QString& column) const {
    const int r = m_grid->currentRow();
    if (r < 0 || !m_grid->item(r, 0)) return {};
    const QVariantMap values = m_grid->item(r, 0)->data(RowRole).toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// Keys are compared as text, so a number 12 finds a listed "12" whatever type either variant has.
// When no row matches, the current row stays as it was.
void LookupGridPanel::selectKey(const QVariant& key) {
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->data(KeyRole).toString() == key.toString()) {
            m_grid->setCurrentCell(r, 0);
            return;
        }
}

// Opens or closes the cells of one row. m_inserting must be set before the call, because it
// decides whether the code cell can be typed in.
void LookupGridPanel::setRowEditable(int row, bool editable) {
    for (int c = 0; c < int(m_cols.size()); ++c) {
        QTableWidgetItem* item = m_grid->item(row, c);
        if (!item) continue;
        const GridColumn& gc = m_cols[c];
        const bool isKey = gc.name.compare(m_def.keyColumn, Qt::CaseInsensitive) == 0;
        // A saved row keeps its code (others may hold it); identity keys are never typed.
        const bool canEdit = editable && !gc.derived && !(isKey && (m_def.identityKey || !m_inserting));
        item->setFlags(canEdit ? (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable)
                               : (Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setBackground(canEdit ? QBrush(Qt::white) : QBrush());
    }
    // The triggers hold for the whole grid; the other rows stay closed because fill gave their
    // cells no ItemIsEditable flag.
    m_grid->setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed)
                                     : QAbstractItemView::NoEditTriggers);
}

bool LookupGridPanel::leaveOpenRow() {
    if (!isEditing()) return true;
    QWidget* editor = QApplication::focusWidget();
    // Text in an open editor has not reached its item yet, so m_typed can still be false while the
    // user has typed. An open editor therefore counts as a change and leads to saveRow.
    const bool editorOpen = editor && editor->parentWidget() == m_grid->viewport();
    if (!m_typed && !editorOpen) {
        cancelEdit();
        return true;
    }
    return saveRow();
}

void LookupGridPanel::addRow() {
    if (m_def.withButtons && !ask(this, m_def.addQuestion)) return;
    appendRow();
}

// The grid's own Insert key adds a row on every grid, without the Add button's question; the
// new row takes its defaults either way (an insurer or a doctor starts active).
void LookupGridPanel::appendRow() {
    // A row reopened by a second Enter, or typed and not saved, no longer blocks the next one.
    if (!leaveOpenRow()) return;
    if (!m_def.parentColumn.isEmpty() && !m_parentKey.isValid()) return;
    // With automatic sorting on, the new row could move as its cells are filled, and r would then
    // point at another row.
    m_grid->setSortingEnabled(false);
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    QVariantMap defaults;
    // The next free code is offered in the code cell (typed over when the centre has its own).
    const QVariant proposed = lookups::proposeKey(m_db, m_def);
    // The proposed code goes first, then the column defaults: a flag with default "1" starts as
    // "+", an integer starts with its default's text, and the other cells start empty.
    for (int c = 0; c < int(m_cols.size()); ++c) {
        QString text;
        if (proposed.isValid() && m_cols[c].name.compare(m_def.keyColumn, Qt::CaseInsensitive) == 0) text = proposed.toString();
        else if (m_cols[c].column && m_cols[c].column->defaultSql == "1" && m_cols[c].column->kind == ColumnKind::Flag) text = "+";
        else if (m_cols[c].column && !m_cols[c].column->defaultSql.isEmpty() && m_cols[c].column->kind == ColumnKind::Integer)
            text = m_cols[c].column->defaultSql;
        m_grid->setItem(r, c, new QTableWidgetItem(text));
    }
    // The new row has no key, version or listed values until it is saved, so currentKey gives an
    // invalid variant and currentCellChanged below announces that to the detail lists.
    m_grid->item(r, 0)->setData(RowRole, defaults);
    m_inserting = true;
    m_editRow = r;
    setRowEditable(r, true);
    m_grid->setCurrentCell(r, 0);
    m_grid->setFocus();
    // Must come last: setRowEditable changes flags and backgrounds, which raises itemChanged for
    // the row that is now open and sets m_typed.
    m_typed = false;
}

void LookupGridPanel::editRow() {
    if (isEditing() || m_grid->currentRow() < 0) return;
    if (!ask(this, kEditQuestion)) return;
    // Rows in use elsewhere can still be edited, but only after a notice and a second question. A
    // no to either question leaves the row closed.
    if (lookups::referenceCount(m_db, m_def, currentKey()) > 0) {
        tell(this, kEditInUse);
        if (!ask(this, kEditInUseQuestion)) return;
    }
    startEditing();
}

// Clears m_inserting before setRowEditable so that the code cell of a saved row stays closed, and
// resets m_typed after it, for the same reason as in appendRow.
void LookupGridPanel::startEditing() {
    const int r = m_grid->currentRow();
    if (isEditing() || r < 0) return;
    m_inserting = false;
    m_editRow = r;
    setRowEditable(r, true);
    m_grid->setFocus();
    m_typed = false;
}

// A row listed without a version gives nullopt rather than 0, which would look like a real version
// number.
std::optional<qint64> LookupGridPanel::readVersion(int row) const {
    const QTableWidgetItem* item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    const QVariant v = item ? item->data(VersionRole) : QVariant();
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// Collects what the cells show, so a set flag comes out as "+" and not as 1. Looked-up names are
// skipped because they belong to another table.
QVariantMap LookupGridPanel::rowValues(int row) const {
    QVariantMap out;
    for (int c = 0; c < int(m_cols.size()); ++c) {
        if (m_cols[c].derived) continue;
        const QTableWidgetItem* item = m_grid->item(row, c);
        out.insert(m_cols[c].name, item ? item->data(Qt::DisplayRole) : QVariant());
    }
    return out;
}

// Returns true only when the row was written. After a refused value the row stays open with what
// was typed; after a StaleRowError it is closed and listed again. Other exceptions pass to the
// caller, and guarded handles them for the buttons and keys.
bool LookupGridPanel::saveRow() {
    if (!isEditing()) return false;
    // A cell still open in its editor is taken as typed.
    if (QWidget* editor = QApplication::focusWidget(); editor && editor->parentWidget() == m_grid->viewport()) {
        // A number the cell refuses stops the save here: committed, the cell would keep its
        // old value and the row be saved with it.
        const QModelIndex at = m_grid->currentIndex();
        if (auto* numbers = qobject_cast<grid::NumberCellEditor*>(m_grid->itemDelegateForColumn(at.column()));
            numbers && qobject_cast<QLineEdit*>(editor)) {
            try {
                numbers->valueOf(static_cast<QLineEdit*>(editor)->text(), grid::columnCaption(at));
            } catch (const InputError& e) {
                // Closed uncommitted, so the editor's own queued commit cannot tell it twice;
                // the row stays open with the cell as it was.
                QMetaObject::invokeMethod(m_grid, "closeEditor", Q_ARG(QWidget*, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
                m_grid->setFocus();
                tell(this, e.message());
                return false;
            }
        }
        // commitData and closeEditor are protected slots of the view, so they are called by name.
        // The commit must come before rowValues below, which reads the items and not the editor.
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget*, editor));
        // Closed now, so that a commit the editor still has queued cannot land on the list
        // as it is read again below.
        QMetaObject::invokeMethod(m_grid, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        m_grid->setFocus();
    }
    const int r = m_editRow;
    QVariantMap values = rowValues(r);
    QVariant key;
    try {
        if (m_inserting) {
            // The parent column need not be in the grid, so a new detail row gets its parent from
            // m_parentKey.
            if (!m_def.parentColumn.isEmpty()) values.insert(m_def.parentColumn, m_parentKey);
            key = lookups::insertRow(m_db, m_def, values);
        } else {
            key = m_grid->item(r, 0)->data(KeyRole);
            const QVariantMap before = m_grid->item(r, 0)->data(RowRole).toMap();
            QVariantMap changed;
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                const auto gc = std::find_if(m_cols.begin(), m_cols.end(), [&](const GridColumn& g) { return g.name == it.key(); });
                // A cell counts as changed only if it differs from both the shown and the raw text
                // of the listed value. For a stored flag of 1, a cell with "+" or "1" is
                // unchanged, while an emptied cell is written.
                if (display(*gc, before.value(it.key())) != it.value().toString() &&
                    before.value(it.key()).toString() != it.value().toString())
                    changed.insert(it.key(), it.value());
            }
            lookups::updateRow(m_db, m_def, key, changed, readVersion(r));
        }
    } catch (const StaleRowError& e) {
        // Another workstation changed or deleted the row: its values are shown again.
        tell(this, e.message());
        cancelEdit();
        return false;
    } catch (const lookups::LookupInUse&) {
        tell(this, lookups::kRefusedInUse);
        return false;
    } catch (const lookups::LookupBadValue& e) {
        // The row stays open for the value to be corrected.
        const lookups::LookupColumn* c = m_def.column(e.column());
        tell(this, lookups::badTimeMessage(c ? c->shownCaption() : display::columnCaption(e.column())));
        return false;
    } catch (const InputError& e) {
        // Letters in a number cell, a code another row holds: the row stays open to correct it.
        tell(this, e.message());
        return false;
    }
    // The row is closed before setRowEditable and reload change its items, so their itemChanged
    // signals are not taken for typing.
    m_editRow = -1;
    m_inserting = false;
    setRowEditable(r, false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reload();
    // A new row had no key in the grid, so reload could not keep it current and went to the first
    // row. The key from insertRow finds it now.
    selectKey(key);
    if (!m_def.savedMessage.isEmpty()) tell(this, m_def.savedMessage);
    emit rowSaved();
    return true;
}

// Nothing is written. Reading the list again brings back the stored values of an edited row and
// removes a new one, which existed only in the grid.
void LookupGridPanel::cancelEdit() {
    if (!isEditing()) return;
    m_editRow = -1;
    m_inserting = false;
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reload();
}

void LookupGridPanel::deleteRow() {
    if (isEditing() || m_grid->currentRow() < 0) return;
    if (!ask(this, m_def.withButtons ? m_def.deleteQuestion : kGridDeleteQuestion)) return;
    lookups::DeleteOutcome outcome;
    try {
        // The version the row was listed with goes along, and a StaleRowError leads to a message
        // and a fresh list instead of a deletion.
        outcome = lookups::deleteRow(m_db, m_def, currentKey(), readVersion(m_grid->currentRow()));
    } catch (const StaleRowError& e) {
        tell(this, e.message());
        reload();
        return;
    }
    switch (outcome) {
    case lookups::DeleteOutcome::InUse:
        tell(this, lookups::kRefusedInUse);
        break;
    case lookups::DeleteOutcome::Deleted:
    // A row that was already gone is treated like a deleted one: either way the list on screen is
    // out of date.
    case lookups::DeleteOutcome::Missing:
        reload();
        // After the last row is gone reload selects nothing, and this emit tells the detail lists
        // that no key is left.
        emit currentKeyChanged(currentKey());
        break;
    }
}

// Ignored while a row is open, because a double click then opens the cell's editor.
void LookupGridPanel::flipAt(int row, int column) {
    if (isEditing() || row < 0 || column < 0 || column >= int(m_cols.size())) return;
    QString flag;
    // With doubleClickAnywhere the first listed flag is flipped whichever column was hit;
    // otherwise the column hit must itself be one of the listed flags.
    if (m_def.doubleClickAnywhere && !m_def.doubleClickFlags.isEmpty()) flag = m_def.doubleClickFlags.first();
    else
        for (const QString& f : m_def.doubleClickFlags)
            if (f.compare(m_cols[column].name, Qt::CaseInsensitive) == 0) flag = f;
    if (flag.isEmpty()) return;
    // Taken before reload replaces the items, so that the same row can be made current again.
    const QVariant key = m_grid->item(row, 0)->data(KeyRole);
    lookups::flipFlag(m_db, m_def, key, flag);
    reload();
    selectKey(key);
    // For this table a flipped flag also counts as a saved row, so the listeners of rowSaved hear
    // of it.
    if (m_def.table == "pezeshkan") emit rowSaved();
}

void LookupGridPanel::sortBy(int column) {
    // m_editRow is a row number. Sorting would move the open row away from it, and the save would
    // then read another row.
    if (isEditing()) return;
    QFont plain = m_grid->horizontalHeader()->font();
    QFont bold = plain;
    bold.setBold(true);
    if (m_sortColumn >= 0 && m_grid->horizontalHeaderItem(m_sortColumn))
        m_grid->horizontalHeaderItem(m_sortColumn)->setFont(plain);
    // A first click on column 2 sorts ascending, a second click descending; a click on column 3
    // then starts ascending again.
    m_sortDescending = (column == m_sortColumn) ? !m_sortDescending : false;
    m_sortColumn = column;
    if (m_grid->horizontalHeaderItem(column)) m_grid->horizontalHeaderItem(column)->setFont(bold);
    m_grid->sortItems(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Returning true stops the key here, so the window does not act on it as well. Escape is taken
// only while a row is open and otherwise goes on as usual.
bool LookupGridPanel::eventFilter(QObject* o, QEvent* e) {
    if ((o == m_grid || o == m_grid->viewport()) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            guarded([&] {
                if (isEditing()) saveRow();
                else if (m_def.table == "bimeha") editRow();
                else startEditing();
            });
            return true;
        }
        if (k->key() == Qt::Key_Insert) { guarded([&] { appendRow(); }); return true; }
        if (!m_def.withButtons && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            guarded([&] { deleteRow(); });
            return true;
        }
        if (k->key() == Qt::Key_Escape && isEditing()) { cancelEdit(); return true; }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::settingswindow
