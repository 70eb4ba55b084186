/*
 * Shows one list table in a grid and writes each edit straight to the database. A finished edit
 * raises itemChanged, which runs written(), and that inserts, updates or refuses the row. The
 * stored code sits under CodeRole on the row's first item and tells a saved row from a new one.
 * Changes the program itself makes to the items raise the same signal, so they are wrapped in
 * m_loading to keep written() out.
 */
#include "patients/pick_lists_ui/TF_ShortList.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/db/Database.h"
#include "core/prompts/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::patients::picklists {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// The hooks are function-local statics shared by all windows of this class. While one is empty,
// the real message box is used.
std::function<void(const QString&)>& informHook() { static std::function<void(const QString&)> f; return f; }
std::function<bool(const QString&)>& askHook() { static std::function<bool(const QString&)> f; return f; }
// The stored code of a row (the row's first item); absent on a row not written yet.
constexpr int CodeRole = Qt::UserRole + 1;
// A code as written (the store has read and accepted it), in whichever digits it was typed.
qint64 typedCode(const QString& t) {
    try {
        return clinic::text::readInteger(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
}  // namespace

void TF_ShortList::setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask) {
    informHook() = std::move(inform);
    askHook() = std::move(ask);
}

void TF_ShortList::inform(const QString& t) {
    if (informHook()) informHook()(t);
    else prompting::tell(this, t, {.title = windowTitle()});
}

bool TF_ShortList::ask(const QString& t) {
    if (askHook()) return askHook()(t);
    return prompting::ask(this, t, {.title = windowTitle()});
}

TF_ShortList::TF_ShortList(Database& db, ListKind kind, QWidget* parent)
    : QDialog(parent), m_db(db), m_kind(kind), m_codeList(isCodeList(kind)) {
    const ListDef& d = listDef(kind);
    setObjectName(d.window);
    setWindowTitle(u(d.caption));
    setLayoutDirection(Qt::RightToLeft);
    auto* lay = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName("DBGrid1");
    QStringList titles;
    if (m_codeList) titles << u(d.codeTitle);
    titles << u(d.nameTitle);
    m_grid->setColumnCount(int(titles.size()));
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // In a code list the single cell is what gets edited; in a pick list the row as a whole is the
    // choice.
    m_grid->setSelectionBehavior(m_codeList ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    // Nothing is typed into the grid unless a row is being added or edited.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees key presses before the grid does, which lets Enter, Esc and Insert take the
    // meanings given in eventFilter.
    m_grid->installEventFilter(this);
    lay->addWidget(m_grid);

    auto* nav = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption, const char* hint, void (TF_ShortList::*f)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(name);
        b->setToolTip(u(hint));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press a navigator button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        nav->addWidget(b);
    };
    button("Nav_Insert", "+", "اضافه", &TF_ShortList::addRow);
    button("Nav_Delete", "−", "حذف", &TF_ShortList::deleteRow);
    button("Nav_Edit", "▲", "ويرايش", &TF_ShortList::editRow);
    button("Nav_Post", "✓", "ثبت", &TF_ShortList::postRow);
    button("Nav_Cancel", "✗", "انصراف", &TF_ShortList::cancelRow);
    button("Nav_Refresh", "↻", "بازخواني", &TF_ShortList::refresh);
    lay->addLayout(nav);

    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { written(i); });
    connect(m_grid, &QTableWidget::itemDoubleClicked, this, [this] {
        if (!m_codeList) choose();
    });
    refresh();
    resize(420, 480);
}

// Rebuilds the grid from the table, so a row not yet stored disappears. A code list shows the code
// in column 0 and the name in column 1; a pick list has the name alone in column 0, and that item
// carries the code unseen.
void TF_ShortList::refresh() {
    m_loading = true;
    m_grid->setRowCount(0);
    for (const ListRow& r : readRows(m_db, m_kind)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        if (m_codeList) m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(r.code)));
        m_grid->setItem(row, nameColumn(), new QTableWidgetItem(r.name));
        m_grid->item(row, 0)->setData(CodeRole, r.code);
    }
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, nameColumn());
    m_loading = false;
}

void TF_ShortList::addRow() {
    m_loading = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // Every cell needs an item, since written() gives up when the code or name item is missing. No
    // CodeRole is set, which marks the row as new.
    for (int c = 0; c < m_grid->columnCount(); ++c) m_grid->setItem(row, c, new QTableWidgetItem);
    // Lowered before editing starts, or the text typed into the new row would be ignored by
    // written().
    m_loading = false;
    m_grid->setCurrentCell(row, 0);
    m_grid->editItem(m_grid->item(row, 0));
}

void TF_ShortList::editRow() {
    if (QTableWidgetItem* i = m_grid->currentItem()) m_grid->editItem(i);
}

void TF_ShortList::postRow() {
    // Moving the current cell away commits the editor; itemChanged then writes the row.
    const int r = m_grid->currentRow(), c = m_grid->currentColumn();
    m_grid->setCurrentIndex(QModelIndex());
    if (r >= 0 && r < m_grid->rowCount()) m_grid->setCurrentCell(r, c);
}

// Rereading the table does not undo changes that were already written.
void TF_ShortList::cancelRow() { refresh(); }

void TF_ShortList::deleteRow() {
    const int r = m_grid->currentRow();
    if (r < 0) return;
    QTableWidgetItem* first = m_grid->item(r, 0);
    // A row without a stored code exists only in the grid, so it is removed without a question or
    // a database call.
    if (first && first->data(CodeRole).isValid()) {
        if (!ask(u(" آيا مورد حذف شود ؟ "))) return;
        // The namespace is spelled out because the member deleteRow hides the free function of
        // that name.
        const QString refusal = picklists::deleteRow(m_db, m_kind, first->data(CodeRole).toLongLong());
        if (!refusal.isEmpty()) { inform(refusal); return; }
    }
    m_loading = true;
    m_grid->removeRow(r);
    m_loading = false;
}

void TF_ShortList::written(QTableWidgetItem* item) {
    if (m_loading || !item) return;
    const int r = item->row();
    QTableWidgetItem* first = m_grid->item(r, 0);
    QTableWidgetItem* name = m_grid->item(r, nameColumn());
    if (!first || !name) return;
    const QVariant code = first->data(CodeRole);
    // In a pick list, first and name are the same item. A stored row is written back under its own
    // code, so writeRow skips its checks on changed codes; a new row gets its code from addPickRow
    // and keeps it for later edits.
    if (!m_codeList) {
        if (code.isValid()) {
            writeRow(m_db, m_kind, code.toLongLong(), code.toString(), name->text());
        } else {
            const qint64 c = addPickRow(m_db, m_kind, name->text());
            // Setting the code raises itemChanged too, and without the flag written() would run
            // again for the same row.
            m_loading = true;
            first->setData(CodeRole, c);
            m_loading = false;
        }
        return;
    }
    // A new class or job is written once its code is typed.
    if (!code.isValid() && first->text().trimmed().isEmpty()) return;
    const QString refusal = writeRow(m_db, m_kind, code.isValid() ? std::optional<qint64>(code.toLongLong()) : std::nullopt,
                                     first->text(), name->text());
    m_loading = true;
    // After a refusal a stored row shows its old code again: changing 4 to 9 while patients hold 4
    // puts 4 back. A refused new row keeps the typed text and stays without CodeRole, so the next
    // edit tries the insert again.
    if (refusal.isEmpty()) first->setData(CodeRole, typedCode(first->text()));
    else if (code.isValid()) first->setText(code.toString());
    m_loading = false;
    if (!refusal.isEmpty()) inform(refusal);
}

// The text is set before accept() closes the window. Nothing else sets m_chosen, so Esc leaves it
// nullopt, whereas choosing with no current row gives an empty string.
void TF_ShortList::choose() {
    const int r = m_grid->currentRow();
    QTableWidgetItem* name = r >= 0 ? m_grid->item(r, nameColumn()) : nullptr;
    m_chosen = name ? name->text() : QString();
    accept();
}

bool TF_ShortList::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Returning true stops the key from reaching the grid as well. The Enter test for pick
        // lists has to precede the one that starts editing, which would otherwise take the key.
        if (k->key() == Qt::Key_Escape) { reject(); return true; }
        if (enter && !m_codeList) { choose(); return true; }
        // While a cell is edited its editor has the keys: Enter here starts editing.
        if (enter) { editRow(); return true; }
        if (k->key() == Qt::Key_Insert) { addRow(); return true; }
    }
    return QDialog::eventFilter(o, e);
}

// Both accept() and reject() end in done(), so this one override covers choosing and Esc alike.
void TF_ShortList::done(int r) {
    // A row still being typed is written before the window goes.
    m_grid->setCurrentIndex(QModelIndex());
    QDialog::done(r);
}

std::optional<QString> pickText(Database& db, ListKind kind, QWidget* parent) {
    TF_ShortList w(db, kind, parent);
    w.exec();
    return w.chosen();
}

void editCodeList(Database& db, ListKind kind, QWidget* parent) {
    TF_ShortList w(db, kind, parent);
    w.exec();
}

}  // namespace clinic::patients::picklists
