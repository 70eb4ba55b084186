/*
 * Runs a register's dialog: a detail page to add and edit a row, a search page, and under both a
 * grid of the listed rows. The list comes from a stored reload function, so after a write the same
 * list can be read again. m_rows holds the rows in query order while the grid may be sorted, so a
 * grid row is traced to its data through an index kept in its first cell. m_pending holds the row
 * in edit; while it is set, the grid is locked and selection changes are ignored. Commands run
 * inside guarded(), which turns refusals and stale rows into messages.
 */
#include "accounts/registers_ui/RegisterWindow.h"
#include "core/text/TypedNumber.h"
#include "core/display/BoxColours.h"
#include "core/db/CodeNames.h"
#include "core/db/RowVersion.h"
#include "core/date/DateText.h"
#include "core/display/FocusEntry.h"
#include "core/display/ScreenFit.h"
#include "core/display/ShownListRow.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::accounts {

namespace {

// Sorts by the value behind the text: amounts and codes as numbers, not as digit strings.
class SortItem : public QTableWidgetItem {
public:
    // The sort key sits in UserRole + 1 because UserRole of the first column holds the row's index
    // in m_rows.
    SortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(Qt::UserRole + 1, key); }
    bool operator<(const QTableWidgetItem& o) const override {
        const QVariant a = data(Qt::UserRole + 1), b = o.data(Qt::UserRole + 1);
        // Numbers compare as numbers only when both keys are LongLong: 9 comes before 10, while as
        // texts "10" would come before "9".
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
        return a.toString() < b.toString();
    }
};

// The colour of a detail box without the focus; eventFilter turns the box white while it has the
// focus.
const QColor kSky{0x87, 0xce, 0xeb};

}  // namespace

// Builds the detail page first, then the search page, then the grid. The closing
// setEditable(false) touches the boxes, the buttons and the grid, so it has to come after all of
// them exist.
RegisterWindow::RegisterWindow(AppState& state, RegisterLayout layout, QWidget* parent)
    : QDialog(parent), m_state(state), m_layout(std::move(layout)) {
    setObjectName(m_layout.objectName);
    setWindowTitle(m_layout.caption);
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    m_pages = new QTabWidget;
    m_pages->setObjectName("PageControl1");
    auto* detail = new QWidget;
    buildDetail(detail);
    m_pages->addTab(detail, m_layout.detailTitle);
    m_searchPage = new QWidget;
    // Left empty here and placed above the search buttons further down, so boxes added to it later
    // still appear over the buttons.
    m_searchLayout = new QVBoxLayout;
    m_pages->addTab(m_searchPage, m_layout.searchTitle);

    // The search page's common end: the search, the printed list and the total.
    auto* searchButtons = new QHBoxLayout;
    auto* SB_Search = new QPushButton(QString::fromUtf8("جستجوي پيشرفته"));
    SB_Search->setObjectName("SB_Search");
    auto* SB_Print_List = new QPushButton(m_layout.printListCaption.isEmpty() ? QString::fromUtf8("چاپ ليست")
                                                                               : m_layout.printListCaption);
    SB_Print_List->setObjectName("SB_Print_List");
    E_Sum = new QLineEdit;
    E_Sum->setObjectName("E_Sum");
    E_Sum->setReadOnly(true);
    searchButtons->addWidget(SB_Search);
    searchButtons->addWidget(SB_Print_List);
    searchButtons->addWidget(new QLabel(QString::fromUtf8("جمع :")));
    searchButtons->addWidget(E_Sum);
    connect(SB_Search, &QPushButton::clicked, this, [this] { searchRows(); });
    connect(SB_Print_List, &QPushButton::clicked, this, [this] { printList(); });

    QStringList titles;
    for (const RegisterColumn& c : m_layout.columns) titles << c.title;
    m_grid = new QTableWidget(0, int(titles.size()));
    m_grid->setObjectName("DBGrid1");
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Switching sorting on sorts at once by the header's current section. Section -1 means none,
    // so the rows keep the query's order until a title is clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The clicked title turns bold, the one clicked before plain again.
        auto bold = [this](int s, bool on) {
            if (s < 0) return;
            QFont f = m_grid->horizontalHeader()->font();
            f.setBold(on);
            if (auto* item = m_grid->horizontalHeaderItem(s)) item->setFont(f);
        };
        bold(m_boldSection, false);
        bold(section, true);
        m_boldSection = section;
    });
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        // During an edit the boxes hold unsaved input, which showing another row would overwrite.
        if (m_pending) return;
        m_list.setKey(listRows().keyAt(m_grid->currentRow()));
        showCurrent();
    });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_pages);
    lay->addWidget(m_grid, 1);
    m_grid->setMinimumHeight(220);   // the list stays readable under the detail page
    // The search buttons sit under the search page's own boxes.
    auto* outer = new QVBoxLayout(m_searchPage);
    outer->addLayout(m_searchLayout);
    outer->addLayout(searchButtons);
    outer->addStretch();
    resize(1000, 640);
    display::sizeToShowWhole(this, m_fieldsArea);
    setEditable(false);
}

// Makes one input per field of the layout and files it in m_boxes under its column name. Filling,
// collecting, focusing and the event filter find a box by that name, so two fields must not share
// a column: the second would replace the first in the map.
void RegisterWindow::buildDetail(QWidget* page) {
    auto* form = new QFormLayout;
    for (const RegisterField& f : m_layout.fields) {
        QWidget* w = nullptr;
        if (f.kind == RegisterField::Choice) {
            w = choiceBox(f.objectName, f.choice);
        } else {
            auto* edit = new QLineEdit;
            // Ten characters hold a full date such as "1402/03/05"; a plain field takes its limit
            // from the layout.
            edit->setMaxLength(f.kind == RegisterField::Amount ? 30 : f.kind == RegisterField::Date ? 10 : f.maxLength);
            w = edit;
        }
        w->setObjectName(f.objectName);
        w->installEventFilter(this);
        display::colourBox(w, kSky);
        m_boxes.insert(f.column, w);
        form->addRow(f.caption, w);
    }
    L_Insert = new QLabel;
    L_Insert->setObjectName("L_Insert");
    L_Edit = new QLabel;
    L_Edit->setObjectName("L_Edit");
    form->addRow(QString::fromUtf8("ايجاد :"), L_Insert);
    form->addRow(QString::fromUtf8("ويرايش :"), L_Edit);

    m_detailButtons = new QHBoxLayout;
    auto button = [this](QPushButton*& b, const char* name, const QString& caption, void (RegisterWindow::*run)()) {
        b = new QPushButton(caption);
        b->setObjectName(name);
        // In a dialog an auto-default button can be pressed by Enter, a key that eventFilter uses
        // to move between the boxes or to save.
        b->setAutoDefault(false);
        m_detailButtons->addWidget(b);
        connect(b, &QPushButton::clicked, this, run);
    };
    button(SB_Add, "SB_Add", QString::fromUtf8("جديد"), &RegisterWindow::addRow);
    button(SB_Edit, "SB_Edit", QString::fromUtf8("ويرايش"), &RegisterWindow::editRow);
    button(SB_Del, "SB_Del", QString::fromUtf8("حذف"), &RegisterWindow::deleteRow);
    // Built by hand because saveRow returns bool, and the helper above takes only member functions
    // that return void.
    SB_Save = new QPushButton(QString::fromUtf8("ذخيره"));
    SB_Save->setObjectName("SB_Save");
    SB_Save->setAutoDefault(false);
    m_detailButtons->addWidget(SB_Save);
    connect(SB_Save, &QPushButton::clicked, this, [this] { saveRow(); });
    button(SB_Cancel, "SB_Cancel", QString::fromUtf8("انصراف"), &RegisterWindow::cancelRow);
    CB_Exit_After_Save = new QCheckBox(QString::fromUtf8("خروج بعد از ذخيره"));
    CB_Exit_After_Save->setObjectName("CB_Exit_After_Save");
    CB_Exit_After_Save->setChecked(true);
    m_detailButtons->addWidget(CB_Exit_After_Save);

    // The boxes are taller than a 1366×768 screen leaves above the list: they scroll, and the
    // commands under them and the list stay on the screen.
    auto* fields = new QWidget(page);
    fields->setObjectName("Panel_Fields");
    fields->setLayout(form);
    m_fieldsArea = display::scrollable(fields);
    auto* lay = new QVBoxLayout(page);
    lay->addWidget(m_fieldsArea, 1);
    lay->addLayout(m_detailButtons);
}

// Makes a date box that is not entered in m_boxes. So setEditable does not lock it and fillBoxes
// does not overwrite it; the fillsDate property alone tells eventFilter to put the working date
// into it when it is entered empty.
QLineEdit* RegisterWindow::dateBox(const QString& objectName) {
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    e->setMaxLength(10);
    e->installEventFilter(this);
    e->setProperty("fillsDate", true);
    return e;
}

// Runs a command and handles the two expected failures: a stale row ends the edit and reloads the
// list, an input error shows its text and leaves the edit open. Other exceptions pass through to
// the caller.
void RegisterWindow::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const StaleRowError& e) {
        // Changed or deleted at another workstation since it was shown: the edit here is given
        // up and the row is shown as it is now, out of edit, so nothing half-typed stays behind.
        tell(e.message());
        // The row in edit counts before the selected one. A new row has no id yet and gives 0, and
        // the list is then reloaded without a row to look for.
        const qint64 id = m_pending ? m_pending->value("id").toLongLong() : (current() ? current()->integer("id") : 0);
        // The edit has to be cleared before the list is shown again; the must-store lock goes with
        // it, so the window can be left.
        m_pending.reset();
        m_mustStore = false;
        setEditable(false);
        reshow(id > 0 ? std::optional<qint64>(id) : std::nullopt);
    } catch (const InputError& e) {
        tell(e.message());
        if (!e.field().isEmpty()) focusBox(e.field());
    }
}

void RegisterWindow::focusBox(const QString& column) {
    if (QWidget* w = m_boxes.value(column)) {
        // The detail page is brought to the front first, since a box on a hidden page cannot take
        // the keyboard. A column without a box changes nothing.
        m_pages->setCurrentIndex(0);
        w->setFocus();
    }
}

void RegisterWindow::showList(std::function<Rows()> reload, bool countInCaption) {
    // The sum box is the last search's: a list that is no search (every row, a number, the
    // opening list) leaves it as it stands. The search marks its own list after showing it.
    m_listSummed = false;
    // Kept because reshow() calls it again after each store or delete; it must therefore be able
    // to run more than once.
    m_reload = std::move(reload);
    // A new list starts on its first row (in the grid's order).
    m_list.clearKey();
    m_rows = m_reload();
    fillGrid();
    landOn(m_grid->rowCount() > 0 ? 0 : -1);
    if (countInCaption && !m_layout.countCaption.isEmpty()) setCountCaption(m_layout.countCaption);
}

void RegisterWindow::fillGrid() {
    // The grid's own signals wait: the current row is the shown list's to choose.
    const QSignalBlocker quiet(m_grid);
    // With sorting on, setting a cell in the sorted column could move the row at once, and the
    // next cells for index i would land in a different row.
    m_grid->setSortingEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& r = m_rows[i];
        for (int c = 0; c < int(m_layout.columns.size()); ++c) {
            const RegisterColumn& col = m_layout.columns[c];
            const QVariant v = r.value(col.column);
            QVariant key = v.toString();
            // Money is keyed by its units and codes by their number, both as LongLong, the type
            // SortItem compares as numbers.
            if (col.money) key = QVariant::fromValue<qlonglong>(Money::fromVariant(v).units());
            else if (col.choice.isEmpty() && (col.column == "id" || col.column.startsWith("code_")))
                key = QVariant::fromValue<qlonglong>(v.toLongLong());
            auto* item = new SortItem(shown(col, v), key);
            // The way back from a sorted grid row to its data: listRows and printList read this
            // index.
            if (c == 0) item->setData(Qt::UserRole, i);
            m_grid->setItem(i, c, item);
        }
    }
    // This sorts again by the column chosen in the header, so a reload keeps the user's order.
    m_grid->setSortingEnabled(true);
    // The sum box adds up the rows listed now (a store or a delete changes them), not the
    // rows of the search as it first ran.
    if (m_listSummed) {
        m_total = Money();
        for (const Row& r : m_rows) m_total += Money::fromVariant(r.value("mablagh"));
        E_Sum->setText(m_total.toDisplayText());
    }
}

// Makes a grid row current, in the grid's order and not that of m_rows. The selection signal is
// held back, so the key and the boxes are set once, here. Row -1 leaves no key, and commands then
// find no current row.
void RegisterWindow::landOn(int row) {
    {
        const QSignalBlocker quiet(m_grid);
        ui::showListRow(m_grid, row);
    }
    // The boxes show the landed row; with none they are empty.
    m_list.setKey(listRows().keyAt(row));
    showCurrent();
}

// Reads the list again after a write and picks the row to stand on. The functions from listRows
// look at the grid when they are called, so they serve both before and after the reload.
void RegisterWindow::reshow(std::optional<qint64> written) {
    // A row stored outside the list: the list stays on the row the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [this] {
        m_rows = m_reload();
        fillGrid();
    });
    landOn(row);
}

// Gives the shown list two look-ups, from id to grid row and from grid row to id. After a sort,
// grid row 0 may carry index 4, and its id is then that of m_rows[4]. An unknown id gives -1, a
// row outside the grid gives nullopt. Both functions hold this window's pointer and must not
// outlive it.
ShownList::Rows RegisterWindow::listRows() {
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        const QTableWidgetItem* first = row >= 0 && row < m_grid->rowCount() ? m_grid->item(row, 0) : nullptr;
        const int i = first ? first->data(Qt::UserRole).toInt() : -1;
        if (i < 0 || i >= int(m_rows.size())) return std::nullopt;
        return m_rows[size_t(i)].integer("id");
    };
    return {[this, keyAt](qint64 id) {
                for (int r = 0; r < m_grid->rowCount(); ++r)
                    if (keyAt(r) == id) return r;
                return -1;
            },
            keyAt};
}

void RegisterWindow::setCountCaption(const QString& prefix) {
    setWindowTitle(prefix + QString::number(m_rows.size()));
}

// Reads a look-up table on first use and keeps it under the look-up's key, so filling a long grid
// does not query for each cell. The reference points into m_names: use it before asking for
// another look-up, whose insertion may move the stored maps.
const QHash<qint64, QString>& RegisterWindow::names(const RegisterLookup& lookup) {
    const QString key = lookup.key();
    if (!m_names.contains(key)) {
        auto& names = m_names[key];
        if (m_state.db)
            for (const CodeName& c : codeNames(*m_state.db, lookup.table, lookup.codeColumn, lookup.nameColumn))
                names.insert(c.code, c.name);
    }
    return m_names[key];
}

QComboBox* RegisterWindow::choiceBox(const QString& objectName, const RegisterLookup& lookup) {
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    // The blank first entry carries code 0, which stands for no choice; Clause::code adds no
    // condition for it.
    combo->addItem(QString(), 0);
    const auto& list = names(lookup);
    QList<qint64> codes = list.keys();
    // A QHash has no fixed order, so the codes are sorted to give the box the same order each
    // time.
    std::sort(codes.begin(), codes.end());
    for (qint64 code : codes) combo->addItem(list.value(code), code);
    return combo;
}

// A box with nothing selected has no data and gives 0, the same as the blank entry.
qint64 RegisterWindow::chosen(const QComboBox* box) { return box->currentData().toLongLong(); }

QString RegisterWindow::shown(const RegisterColumn& c, const QVariant& v) {
    if (c.money) return Money::fromVariant(v).toDisplayText();
    // A code that is not in the look-up shows as an empty text.
    if (!c.choice.isEmpty()) return names(c.choice).value(v.toLongLong());
    if (v.typeId() == QMetaType::QDateTime) return date::dateTimeText(v.toDateTime());
    return v.isNull() ? QString() : v.toString();
}

// Gives an index into m_rows, not a grid row; the two differ once the grid is sorted.
int RegisterWindow::currentIndex() const {
    // The shown list's current row: commands act on it, and on nothing without one.
    const std::optional<qint64> key = m_list.key();
    if (!key) return -1;
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("id") == *key) return i;
    return -1;
}

// The pointer leads into m_rows and is good only until the list is loaded again, so read what is
// needed from it before calling reshow() or showList().
const Row* RegisterWindow::current() const {
    const int i = currentIndex();
    return i >= 0 && i < int(m_rows.size()) ? &m_rows[i] : nullptr;
}

void RegisterWindow::showCurrent() {
    const Row* r = current();
    fillBoxes(r ? accounts::registers::fromRow(*r, *m_layout.kind) : accounts::registers::RegisterRow{});
}

// Puts a row map into the boxes and the two stamp labels. A column missing from the map reads as
// null, so an empty map clears everything, and this is how the page looks when no row is current.
void RegisterWindow::fillBoxes(const accounts::registers::RegisterRow& row) {
    for (const RegisterField& f : m_layout.fields) {
        QWidget* w = m_boxes.value(f.column);
        const QVariant v = row.value(f.column);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int i = combo->findData(v.toLongLong());
            combo->setCurrentIndex(i < 0 ? 0 : i);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (f.kind == RegisterField::Amount) edit->setText(v.isNull() ? QString() : Money::fromVariant(v).toPlainText());
            else if (f.kind == RegisterField::Number) edit->setText(v.toLongLong() ? QString::number(v.toLongLong()) : QString());
            else edit->setText(v.toString());
        }
    }
    auto stamp = [](const QVariant& user, const QVariant& at) {
        if (user.isNull() && at.isNull()) return QString();
        return QString::number(user.toLongLong()) + "  " + (at.isNull() ? QString() : date::dateTimeText(at.toDateTime()));
    };
    L_Insert->setText(stamp(row.value("code_user_insert"), row.value("insert_time")));
    L_Edit->setText(stamp(row.value("code_user_edit"), row.value("edit_time")));
}

// Reads the boxes into the row, checking each by its kind, and throws InputError at the first bad
// one with its column, which guarded() uses to put the focus there. Values already inserted stay
// in the row, so callers pass a copy.
void RegisterWindow::collect(accounts::registers::RegisterRow& row) const {
    for (const RegisterField& f : m_layout.fields) {
        QWidget* w = m_boxes.value(f.column);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            row.insert(f.column, combo->currentData().toLongLong());
            continue;
        }
        const QString t = static_cast<QLineEdit*>(w)->text().trimmed();
        switch (f.kind) {
        case RegisterField::Amount: {
            Money m;
            // An empty amount counts as 0; only text that cannot be read as money is refused.
            if (!Money::tryParse(t.isEmpty() ? QStringLiteral("0") : t, m))
                throw InputError(QString::fromUtf8("مبلغ نادرست است : ") + t, f.column);
            row.insert(f.column, m.toVariant());
            break;
        }
        case RegisterField::Date: {
            const QString d = toLatinDigits(t);
            if (!d.isEmpty() && !date::isValid(d)) throw InputError(QString::fromUtf8("تاريخ نادرست است : ") + t, f.column);
            // An empty date becomes a null string, so it is written as NULL and not as an empty
            // text.
            row.insert(f.column, d.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(d));
            break;
        }
        case RegisterField::Number: {
            bool ok = true;
            const QString n = toLatinDigits(t);
            const qint64 v = n.isEmpty() ? 0 : clinic::text::wholeNumber(n, &ok);
            if (!ok) throw InputError(QString::fromUtf8("عدد نادرست است : ") + t, f.column);
            row.insert(f.column, v);
            break;
        }
        case RegisterField::Digits:
            // Stored in Latin digits, so a search typed in either digit set finds it.
            row.insert(f.column, toLatinDigits(t));
            break;
        default:
            row.insert(f.column, t);
        }
    }
}

// Switches between showing and editing. Saving and cancelling are open only in edit, the other
// commands and the grid only outside it, so the current row cannot change under an edit.
void RegisterWindow::setEditable(bool on) {
    for (QWidget* w : std::as_const(m_boxes)) {
        // Read-only line edits still let their text be selected and copied; a combo box has no
        // such mode and is disabled.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(!on);
        else w->setEnabled(on);
    }
    SB_Save->setEnabled(on);
    SB_Cancel->setEnabled(on && !m_mustStore);
    SB_Add->setEnabled(!on);
    SB_Edit->setEnabled(!on);
    SB_Del->setEnabled(!on);
    m_grid->setEnabled(!on);
}

// The common start of adding and editing: check the right, for an edit check that a row is
// current, ask, and only then build the row. So make() runs after a yes, its time stamp is that of
// the answer, and editRow can use current() without testing it.
void RegisterWindow::startRow(accounts::registers::Action action, const QString& question,
                              const std::function<std::optional<accounts::registers::RegisterRow>()>& make) {
    guarded([&] {
        accounts::registers::requireRight(m_state, *m_layout.kind, action);
        if (action == accounts::registers::Action::Edit && !current()) return;
        if (!ask(question)) return;
        m_pending = make();
        fillBoxes(*m_pending);
        setEditable(true);
        focusBox(m_layout.firstBox);
    });
}

void RegisterWindow::addRow() {
    startRow(accounts::registers::Action::Insert, QString::fromUtf8("آيا مورد جديد اضافه شود ؟"),
             [this] { return accounts::registers::newRow(m_state); });
}

void RegisterWindow::editRow() {
    startRow(accounts::registers::Action::Edit, QString::fromUtf8(" آيا مورد ويرايش  شود ؟ "),
             [this] { return accounts::registers::editedRow(m_state, *m_layout.kind, *current()); });
}

void RegisterWindow::deleteRow() {
    guarded([this] {
        accounts::registers::requireRight(m_state, *m_layout.kind, accounts::registers::Action::Delete);
        const Row* r = current();
        if (!r) return;
        if (!ask(QString::fromUtf8(" آيا مورد حذف شود ؟ "))) return;
        // The version shown to the user goes along, so a row changed elsewhere in the meantime is
        // not deleted unseen. A table without the version column gives nullopt.
        const std::optional<qint64> seen =
            r->has(rowversion::Column) ? std::optional<qint64>(r->integer(rowversion::Column)) : std::nullopt;
        accounts::registers::remove(*m_state.db, m_state, *m_layout.kind, r->integer("id"), seen);
        // The row that took the deleted row's place is current, not the first.
        reshow();
    });
}

// Stores the row in edit and returns true only when it was written. No edit, a declined question,
// a bad box, a stale row or a database error all return false.
bool RegisterWindow::saveRow() {
    if (!m_pending) return false;
    if (!m_layout.saveQuestion.isEmpty() && !ask(m_layout.saveQuestion)) return false;
    bool stored = false;
    guarded([this, &stored] {
        // Works on a copy, so a bad box or a failed write leaves m_pending as it was when the edit
        // started.
        accounts::registers::RegisterRow row = *m_pending;
        collect(row);
        try {
            accounts::registers::store(*m_state.db, *m_layout.kind, row);
        } catch (const StaleRowError&) {
            throw;   // changed elsewhere: the list shows the row as it is now
        } catch (const DbError& e) {
            // The row stays in edit; the program-wide handler tells what went wrong.
            if (ErrorHandler* h = ErrorHandler::instance()) h->handle(e);
            else tell(e.message());
            return;
        }
        stored = true;
        m_pending.reset();
        m_mustStore = false;
        setEditable(false);
        // For a new row, store() has just put the id into the map, so the reload can find the row.
        reshow(row.value("id").toLongLong());
    });
    // Closing waits until the list is refreshed and the edit state cleared.
    if (stored && CB_Exit_After_Save->isChecked()) accept();
    return stored;
}

void RegisterWindow::cancelRow() {
    if (m_mustStore) return;
    m_pending.reset();
    setEditable(false);
    // Brings back the stored values of the current row over whatever was typed.
    showCurrent();
}

// Runs the search once for both rows and total, shows the rows, and leaves behind a reload that
// repeats the same conditions. The search boxes are read only here, so typing in them later does
// not alter what a reload after a store lists.
void RegisterWindow::searchRows() {
    guarded([this] {
        accounts::registers::requireRight(m_state, *m_layout.kind, accounts::registers::Action::Report);
        const accounts::registers::Clause where = searchClause();
        // Qt stacks override cursors, so each set needs its own restore, on the failing path as
        // well.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        accounts::registers::Found found;
        try {
            found = accounts::registers::search(*m_state.db, m_state, *m_layout.kind, where);
        } catch (...) {
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
        m_total = found.total;
        E_Sum->setText(m_total.toDisplayText());
        auto shared = std::make_shared<Rows>(std::move(found.rows));
        const accounts::registers::RegisterKind* kind = m_layout.kind;
        AppState* state = &m_state;
        // A store after a search lists the same conditions again.
        showList([shared, kind, state, where]() mutable {
            // The first call hands over the rows just found and drops them, which saves a second
            // query; later calls search again.
            if (shared) {
                Rows r = std::move(*shared);
                shared.reset();
                return r;
            }
            return accounts::registers::search(*state->db, *state, *kind, where).rows;
        }, false);
        // A store or a delete inside the search's list sums the rows it then lists.
        m_listSummed = true;
        setCountCaption(QString::fromUtf8("  تعداد موارد  پيدا شده = "));
        m_grid->setFocus();
    });
}

// Prints the listed rows with the texts the grid shows. The sum is added up afresh from these rows
// and not taken from the sum box, which may still belong to an earlier search.
void RegisterWindow::printList() {
    report::ReportData data;
    data.set("onvan", settingText(*m_state.db, "setting", "onvan"));
    std::vector<report::ReportData> items;
    Money sum;
    int n = 0;
    // In the grid's order (a title click sorts it), the rows as they are listed now.
    for (int at = 0; at < m_grid->rowCount(); ++at) {
        const QTableWidgetItem* first = m_grid->item(at, 0);
        if (!first) continue;
        // If a sort put index 2 on top, m_rows[2] is printed first and gets row number 1.
        const Row& r = m_rows[size_t(first->data(Qt::UserRole).toInt())];
        report::ReportData item;
        item.set("_row", qint64(++n));
        for (const RegisterColumn& c : m_layout.columns) item.set(c.column, shown(c, r.value(c.column)));
        sum += Money::fromVariant(r.value("mablagh"));
        items.push_back(std::move(item));
    }
    data.setList("rows", items);
    data.set("sum", sum);
    report::showReport(m_layout.listTemplate, data);
}

// Opens the window on a row handed over for a visit, already in edit. A row with an id first
// brings up the list of its visit; a new row leaves the list alone.
void RegisterWindow::prepareForVisit(accounts::registers::RegisterRow row, bool mustStore) {
    m_pages->setCurrentIndex(0);
    const qint64 id = row.value("id").toLongLong();
    if (id > 0) {
        const qint64 visit = row.value("code_morajeh").toLongLong();
        const accounts::registers::RegisterKind* kind = m_layout.kind;
        AppState* state = &m_state;
        showList([kind, state, visit] { return accounts::registers::ofVisit(*state->db, *kind, visit); }, true);
    }
    // Set after showList(), which fills the boxes from the stored row; fillBoxes below then
    // replaces them with the values handed over.
    m_pending = std::move(row);
    // Must be set before setEditable(), which reads it to keep Cancel disabled.
    m_mustStore = mustStore;
    if (mustStore) {
        // No close box: the row is stored before the window is left.
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                       ~Qt::WindowSystemMenuHint);
    }
    fillBoxes(*m_pending);
    setEditable(true);
    focusBox(m_layout.visitBox);
}

// Escape in a dialog ends here, so the must-store rule has to be held here as well as in
// closeEvent. Saving leaves through accept() and is not held back.
void RegisterWindow::reject() {
    if (m_mustStore) return;
    QDialog::reject();
}

// Refuses a close request from the window system, which can arrive even without a close box.
void RegisterWindow::closeEvent(QCloseEvent* e) {
    if (m_mustStore) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Serves two kinds of boxes. Date boxes of the search get the working date when entered empty;
// detail boxes change colour with the focus and treat Enter as "next box", or as "save" in the
// columns named by saveOnEnter.
bool RegisterWindow::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->property("fillsDate").toBool()) {
        if (display::userEntered(e)) {
            auto* edit = static_cast<QLineEdit*>(w);
            if (edit->text().isEmpty()) edit->setText(m_state.Program_Tarikh);
        }
        return QDialog::eventFilter(o, e);
    }
    // A reverse look-up by widget; an empty name means the object is not a detail box and is left
    // to the base class.
    const QString column = m_boxes.key(w);
    if (!w || column.isEmpty()) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) display::colourBox(w, Qt::white);
    if (e->type() == QEvent::FocusOut) display::colourBox(w, kSky);
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a row in edit there is nothing to save, and Enter just moves on.
            if (m_layout.saveOnEnter.contains(column) && m_pending) {
                if (m_layout.enterSaveQuestion.isEmpty()) saveRow();
                else if (ask(m_layout.enterSaveQuestion)) {
                    const QString question = m_layout.saveQuestion;
                    m_layout.saveQuestion.clear();   // asked once already
                    saveRow();
                    // Put back after the call, so a click on the save button asks its question
                    // again.
                    m_layout.saveQuestion = question;
                }
            } else {
                focusNextChild();
            }
            // The key is used up here, so the dialog does not act on Enter a second time.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::accounts
