/*
 * Shows the link codes and their repeat restrictions on two tabs and writes the user's changes to
 * the database. Both grids mirror vectors loaded by the fill methods, and a grid row number is an
 * index into its vector, so the two must be refilled together. A link code is saved as soon as a
 * cell changes, while a restriction is held in an edit state until it is posted or dropped by a
 * refill. Closing the dialog works out the result that the caller reads afterwards.
 */
#include "reception/pickers_ui/TF_List_Code_Ertebat.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic::reception::pickers {

using linkcodes::LinkCode;
using linkcodes::Restriction;

namespace {
// The values are grid column numbers and must keep the order of the headers given in the
// constructor; loops also run from R_Code to R_Insurer.
enum ListCol { L_Code, L_Name, L_Tick, L_Price };
enum RestrictionCol { R_Code, R_Days, R_Repeat, R_Insurer };

// The item has no owner until the caller puts it in a grid with setItem, which takes it over.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* i = new QTableWidgetItem(text);
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

// The right to edit is read once here and holds for the life of the dialog. The widgets are all
// built before the signals are connected and the first query runs, because the fill methods use
// both grids, the search boxes and the memo.
TF_List_Code_Ertebat::TF_List_Code_Ertebat(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_mayEdit(reception::linkcodes::mayEdit(state)) {
    setObjectName("TF_List_Code_Ertebat");
    setWindowTitle(QStringLiteral("ليست كد ارتباط"));
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& text) { prompting::tell(this, text, {.title = windowTitle()}); };
    ask = [this](const QString& text) {
        return prompting::ask(this, text, {.title = windowTitle()});
    };

    PageControl = new QTabWidget;
    PageControl->setObjectName("PageControl");
    DBG_List_Code_Ertebat = ui::listGrid("DBG_List_Code_Ertebat",
                                         {QStringLiteral("كد ارتباط"), QStringLiteral("نام"), QStringLiteral("انتخاب"),
                                          QStringLiteral("هزينه آزاد")},
                                         false);
    DBG_List_Code_Ertebat->horizontalHeader()->setSectionResizeMode(L_Name, QHeaderView::Stretch);
    auto* masraf = new QWidget;
    masraf->setObjectName("TS_Masraf");
    (new QVBoxLayout(masraf))->addWidget(DBG_List_Code_Ertebat);
    PageControl->addTab(masraf, QStringLiteral("موارد مصرفی"));

    DBG_darmanha_restriction =
        ui::listGrid("DBG_darmanha_restriction", {"code_ertebat", "days", "repeat_num", "code_bimeh"});
    DBM_Description = new QPlainTextEdit;
    DBM_Description->setObjectName("DBM_Description");
    DBM_Description->setReadOnly(true);
    DBM_Description->setMaximumHeight(80);
    auto* navigator = new QHBoxLayout;
    for (const char* name : {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel", "Refresh"}) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("DBN_%1").arg(name));
        b->setText(name);
        // A substring test against the list of changing buttons: "Post" is found in it and needs
        // the right, "Prior" is not and stays enabled for everyone.
        const bool changes = QByteArray("Insert Delete Edit Post Cancel").contains(name);
        b->setEnabled(!changes || m_mayEdit);
        // The name is captured by value; it points to a string literal, so it stays valid for as
        // long as the button can be clicked.
        connect(b, &QToolButton::clicked, this, [this, name] { navigate(name); });
        navigator->addWidget(b);
    }
    auto* sharayet = new QWidget;
    sharayet->setObjectName("TS_Sharayet");
    auto* sl = new QVBoxLayout(sharayet);
    sl->addLayout(navigator);
    sl->addWidget(DBG_darmanha_restriction);
    sl->addWidget(DBM_Description);
    PageControl->addTab(sharayet, QStringLiteral("شرایط کد ارتباط"));

    E_Name_Darman = new QLineEdit;
    E_Name_Darman->setObjectName("E_Name_Darman");
    E_Code_Ertebat = new QLineEdit;
    E_Code_Ertebat->setObjectName("E_Code_Ertebat");
    ChB_Auto_Edit = new QCheckBox(QStringLiteral("پيش فرض ويرايش ليست"));
    ChB_Auto_Edit->setObjectName("ChB_Auto_Edit");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("جستجوي نام :")));
    bottom->addWidget(E_Name_Darman);
    bottom->addWidget(new QLabel(QStringLiteral("كد ارتباط :")));
    bottom->addWidget(E_Code_Ertebat);
    bottom->addWidget(ChB_Auto_Edit);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl);
    lay->addLayout(bottom);
    resize(640, 520);

    for (QWidget* w : {static_cast<QWidget*>(E_Name_Darman), static_cast<QWidget*>(E_Code_Ertebat),
                       static_cast<QWidget*>(DBG_List_Code_Ertebat)})
        w->installEventFilter(this);
    // A name search refills the link codes alone, since restrictions carry no name to match; the
    // code search below narrows both grids.
    connect(E_Name_Darman, &QLineEdit::textChanged, this, [this] {
        m_listBy = ListBy::Name;
        fillList({});
    });
    connect(E_Code_Ertebat, &QLineEdit::textChanged, this, [this] {
        m_listBy = ListBy::Code;
        requery();
    });
    connect(ChB_Auto_Edit, &QCheckBox::toggled, this, [this] { applyEditTriggers(); });
    connect(DBG_List_Code_Ertebat, &QTableWidget::itemChanged, this, &TF_List_Code_Ertebat::listItemChanged);
    connect(DBG_List_Code_Ertebat, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { listDoubleClicked(row); });
    connect(DBG_darmanha_restriction, &QTableWidget::currentCellChanged, this,
            [this] { restrictionRowChanged(); });
    applyEditTriggers();
    requery();
}

void TF_List_Code_Ertebat::requery(const QString& keepCode) {
    fillList(keepCode);
    fillRestrictions();
}

void TF_List_Code_Ertebat::fillList(const QString& keepCode) {
    Database& db = *m_state.db;
    // The last search used stays in m_listBy, so a refill after a tick or a save repeats it
    // instead of falling back to the opening order.
    switch (m_listBy) {
        case ListBy::Opening: m_codes = reception::linkcodes::openingList(db, m_state); break;
        case ListBy::Name: m_codes = reception::linkcodes::searchByName(db, m_state, E_Name_Darman->text()); break;
        case ListBy::Code: m_codes = reception::linkcodes::searchByCode(db, m_state, E_Code_Ertebat->text()); break;
    }
    // Setting items fires itemChanged, which would save every row being loaded; the flag makes
    // listItemChanged ignore them.
    m_filling = true;
    // Users who maintain the list get a blank row at its foot: a code typed there adds a row.
    const int rows = int(m_codes.size()) + (m_mayEdit ? 1 : 0);
    // With five codes and the right to edit there are six rows, and row 5 is the blank one; an
    // index at or past m_codes.size() is how the other methods recognise it.
    DBG_List_Code_Ertebat->setRowCount(rows);
    int select = 0;
    for (int i = 0; i < rows; ++i) {
        const LinkCode c = i < int(m_codes.size()) ? m_codes[size_t(i)] : LinkCode{};
        QFont bold = DBG_List_Code_Ertebat->font();
        bold.setBold(true);
        auto* code = cell(c.code_ertebat, m_mayEdit);
        code->setFont(bold);
        DBG_List_Code_Ertebat->setItem(i, L_Code, code);
        DBG_List_Code_Ertebat->setItem(i, L_Name, cell(c.name_darman, m_mayEdit));
        DBG_List_Code_Ertebat->setItem(i, L_Tick, cell(c.ticked ? "+" : "", false));
        DBG_List_Code_Ertebat->setItem(i, L_Price, cell(i < int(m_codes.size()) ? c.r_azad.toDisplayText() : "", m_mayEdit));
        // The empty-key test keeps the blank row from matching. A code that the current search no
        // longer returns leaves the cursor on the first row.
        if (!keepCode.isEmpty() && c.code_ertebat == keepCode) select = i;
    }
    m_filling = false;
    if (rows > 0) ui::selectGridRow(DBG_List_Code_Ertebat, select);
}

void TF_List_Code_Ertebat::fillRestrictions(qint64 keepId) {
    // Reloading ends any edit, so a row that was not posted is lost; the flag must be down before
    // restrictionRowChanged runs below, or the memo would keep the old text.
    m_editingRestriction = false;
    m_editingRow = -1;
    m_restrictions = reception::linkcodes::restrictions(*m_state.db, m_listBy == ListBy::Code ? E_Code_Ertebat->text() : QString());
    auto* g = DBG_darmanha_restriction;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setRowCount(int(m_restrictions.size()));
    int select = 0;
    for (int i = 0; i < int(m_restrictions.size()); ++i) {
        const Restriction& r = m_restrictions[size_t(i)];
        g->setItem(i, R_Code, cell(r.code_ertebat, false));
        g->setItem(i, R_Days, cell(QString::number(r.days), false));
        g->setItem(i, R_Repeat, cell(QString::number(r.repeat_num), false));
        g->setItem(i, R_Insurer, cell(QString::number(r.code_bimeh), false));
        // Stored rows are found by id because their position can shift on reload; the default 0
        // stands for an unstored row and leaves the first one selected.
        if (r.id == keepId) select = i;
    }
    if (!m_restrictions.empty()) ui::selectGridRow(g, select);
    // Called directly because the current cell may keep its position while the record under it
    // changes, and because an empty list has to clear the memo.
    restrictionRowChanged();
}

void TF_List_Code_Ertebat::applyEditTriggers() {
    // Without the right the grid never lets the user type; with it, typing starts an edit
    // only while the automatic edit box is checked, otherwise Enter (or F2) does.
    if (!m_mayEdit) {
        DBG_List_Code_Ertebat->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    QAbstractItemView::EditTriggers t = QAbstractItemView::EditKeyPressed;
    if (ChB_Auto_Edit->isChecked()) t |= QAbstractItemView::AnyKeyPressed;
    DBG_List_Code_Ertebat->setEditTriggers(t);
}

// Gives null for the blank foot row and when no row is current. The pointer leads into m_codes and
// is good only until the next fillList.
const LinkCode* TF_List_Code_Ertebat::currentCode() const {
    const int row = DBG_List_Code_Ertebat->currentRow();
    if (row < 0 || row >= int(m_codes.size())) return nullptr;
    return &m_codes[size_t(row)];
}

void TF_List_Code_Ertebat::listItemChanged(QTableWidgetItem* item) {
    // Ticks are changed by double-click and stored separately, so that column never leads to a
    // save here.
    if (m_filling || !item || item->column() == L_Tick) return;
    const int row = item->row();
    const bool isNew = row >= int(m_codes.size());
    const auto text = [&](int col) {
        const QTableWidgetItem* i = DBG_List_Code_Ertebat->item(row, col);
        return i ? i->text().trimmed() : QString();
    };
    // A new row is stored once its code is given; until then it waits in the grid.
    if (isNew && text(L_Code).isEmpty()) return;
    LinkCode c;
    c.code_ertebat = text(L_Code);
    c.name_darman = text(L_Name);
    // The cursor follows the row to its new code: after changing "A1" to "B2" the refill looks for
    // "B2". If the save fails, the old code is looked for instead.
    QString keep = c.code_ertebat;
    try {
        c.r_azad = grid::amountCell(DBG_List_Code_Ertebat->model()->index(row, L_Price), "r_azad").value_or(Money());
        // The stored row is identified by the code in m_codes, as the grid cell may already show
        // the new one; an empty original code asks for an insert.
        reception::linkcodes::saveLinkCode(*m_state.db, m_state, isNew ? QString() : m_codes[size_t(row)].code_ertebat, c);
    } catch (const InputError& e) {
        tell(e.message());
        keep = isNew ? QString() : m_codes[size_t(row)].code_ertebat;
    } catch (const std::exception& e) {
        // Other failures end like an input error: the message is shown and the queued refill puts
        // the stored values back in the grid.
        tell(QString::fromUtf8(e.what()));
        keep = isNew ? QString() : m_codes[size_t(row)].code_ertebat;
    }
    // Requeried after the edit returns, so the item being committed is not replaced under it.
    QMetaObject::invokeMethod(this, [this, keep] { fillList(keep); }, Qt::QueuedConnection);
}

void TF_List_Code_Ertebat::listDoubleClicked(int row) {
    if (row < 0 || row >= int(m_codes.size())) return;
    // A copy is needed, because fillList replaces m_codes. Passing it on keeps the cursor on the
    // row even when ticking moves it in the opening order.
    const QString code = m_codes[size_t(row)].code_ertebat;
    toggleTick(*m_state.db, m_state, Member::LinkCodes, code);
    fillList(code);
}

void TF_List_Code_Ertebat::restrictionRowChanged() {
    const int row = DBG_darmanha_restriction->currentRow();
    // A row being inserted lies past the stored ones and so has no description to show.
    const bool has = row >= 0 && row < int(m_restrictions.size());
    // The memo keeps what is typed for the row in edit.
    if (!m_editingRestriction) DBM_Description->setPlainText(has ? m_restrictions[size_t(row)].description : QString());
}

void TF_List_Code_Ertebat::navigate(const QString& button) {
    auto* g = DBG_darmanha_restriction;
    const int row = g->currentRow();
    const int last = g->rowCount() - 1;
    // The value -2 marks a button that does not move the cursor, as -1 already arises from Prior
    // on the first row and is dropped by the range test.
    const int target = button == "First" ? 0 : button == "Prior" ? row - 1 : button == "Next" ? row + 1
                     : button == "Last"  ? last : -2;
    if (target != -2) {
        // The row in edit is posted or cancelled before the cursor leaves it.
        if (!m_editingRestriction && target >= 0 && target <= last) ui::selectGridRow(g, target);
        return;
    }
    if (button == "Refresh" || button == "Cancel")
        fillRestrictions(row >= 0 && row < int(m_restrictions.size()) ? m_restrictions[size_t(row)].id : 0);
    else if (!m_mayEdit || (m_editingRestriction && (button == "Insert" || button == "Edit" || button == "Delete")))
        return;
    else if (button == "Insert") {
        // Raised before the new row is selected, so that the cursor change does not load the memo;
        // the memo is then cleared for the new record.
        m_editingRestriction = true;
        // With three stored rows last is 2, so the count becomes 4 and the new row has index 3,
        // just past m_restrictions. Its code starts as the text in the code search box.
        g->setRowCount(last + 2);
        for (int c = R_Code; c <= R_Insurer; ++c)
            g->setItem(last + 1, c, new QTableWidgetItem(c == R_Code ? E_Code_Ertebat->text().trimmed() : QString()));
        ui::selectGridRow(g, last + 1);
        m_editingRow = last + 1;
        DBM_Description->clear();
    } else if (button == "Edit" && row >= 0) {
        m_editingRestriction = true;
        m_editingRow = row;
    } else if (button == "Post") {
        // Returns without the locking below: a successful post has reloaded the grid as read-only,
        // and a rejected one must leave the row open.
        postRestriction();
        return;
    } else if (button == "Delete" && row >= 0 && row < int(m_restrictions.size())) {
        if (!ask(QStringLiteral("رکورد حذف شود ؟"))) return;
        // The refill rebuilds the rows and takes the cursor to the first one.
        reception::linkcodes::deleteRestriction(*m_state.db, m_state, m_restrictions[size_t(row)].id);
        fillRestrictions();
        return;
    }
    // Only the row in edit takes typing, as one record of the table is edited at a time.
    const int editing = m_editingRow;
    for (int i = 0; i < g->rowCount(); ++i)
        for (int c = R_Code; c <= R_Insurer; ++c)
            if (QTableWidgetItem* item = g->item(i, c))
                item->setFlags(m_editingRestriction && i == editing ? item->flags() | Qt::ItemIsEditable
                                                                    : item->flags() & ~Qt::ItemIsEditable);
    // Flags decide which row can be edited and triggers whether an edit can start, so both are
    // set. After Refresh or Cancel the edit flag is down and everything, the memo included, is
    // locked again.
    g->setEditTriggers(m_editingRestriction ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    DBM_Description->setReadOnly(!m_editingRestriction);
}

void TF_List_Code_Ertebat::postRestriction() {
    auto* g = DBG_darmanha_restriction;
    const int row = m_editingRow;
    // Works on the row that was put in edit, not the current one, since a mouse click can move the
    // cursor elsewhere meanwhile.
    if (!m_editingRestriction || row < 0 || row >= g->rowCount()) return;
    Restriction r;
    // A row past the stored ones keeps id 0 and is inserted: with three stored restrictions, row 3
    // is new while row 1 rewrites the second.
    if (row < int(m_restrictions.size())) r.id = m_restrictions[size_t(row)].id;
    try {
        r.code_ertebat = g->item(row, R_Code) ? g->item(row, R_Code)->text().trimmed() : QString();
        // A cell without a number counts as 0, which saveRestriction refuses for days and repeat
        // count, so these two cannot be left blank; the insurer code has no such check.
        r.days = grid::wholeCell(g->model()->index(row, R_Days), "days").value_or(0);
        r.repeat_num = grid::wholeCell(g->model()->index(row, R_Repeat), "repeat_num").value_or(0);
        r.code_bimeh = grid::codeCell(g->model()->index(row, R_Insurer), "code_bimeh").value_or(0);
        r.description = DBM_Description->toPlainText();
        // The refill runs only if the save did not throw. It ends the edit and selects the saved
        // row by the returned id, which also works for a new one.
        fillRestrictions(reception::linkcodes::saveRestriction(*m_state.db, m_state, r));
    } catch (const InputError& e) {
        tell(e.message());   // the row stays in edit so the user can put it right
    }
    DBM_Description->setReadOnly(!m_editingRestriction);
}

// Watches the two search boxes and the list grid. Returning true uses the key up, so neither the
// widget nor the dialog acts on it again.
bool TF_List_Code_Ertebat::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (o == E_Name_Darman || o == E_Code_Ertebat)) {
            if (!m_codes.empty()) DBG_List_Code_Ertebat->setFocus();
            return true;
        }
        // Escape in the list closes the dialog as accepted; from the other widgets it takes the
        // dialog's own route of rejecting. Both end in done, so the result is worked out either
        // way.
        if (o == DBG_List_Code_Ertebat && k->key() == Qt::Key_Escape) {
            accept();
            return true;
        }
        if (o == DBG_List_Code_Ertebat && enter) {
            // Enter starts the edit of the current cell; inside the editor Enter posts it.
            QTableWidgetItem* i = DBG_List_Code_Ertebat->currentItem();
            if (m_mayEdit && i && (i->flags() & Qt::ItemIsEditable)) DBG_List_Code_Ertebat->editItem(i);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The result is taken before the base class ends the modal loop, so closing() is ready when exec
// returns. It is worked out for every result code, since ticks are stored at once and there is
// nothing to cancel.
void TF_List_Code_Ertebat::done(int r) {
    m_closing = reception::linkcodes::closeList(*m_state.db, m_state, currentCode());
    if (!m_closing.choice.message.isEmpty()) tell(m_closing.choice.message);
    QDialog::done(r);
}

}  // namespace clinic::reception::pickers
