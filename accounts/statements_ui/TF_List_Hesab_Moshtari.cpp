/*
 * Shows one party's ledger statement, read page by page, with a date filter, printing, deletion
 * and a way into the warehouse document behind a row. reload() starts a fresh StatementPages and
 * refills m_statement and the grid; showMore() adds the next page to both when the list is
 * scrolled to its end. Grid row r therefore stands for m_statement.lines[r], and deleting or
 * opening a document relies on that. Whatever may change the ledger is followed by a reload,
 * because the running balances of later rows change with it.
 */
#include "accounts/statements_ui/TF_List_Hesab_Moshtari.h"
#include "accounts/ledger/LedgerEntry.h"
#include "accounts/statements_ui/ListGrid.h"
#include "core/display/DateBox.h"
#include "core/errors/InputError.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

namespace clinic::accounts {

namespace {
QString money(const Money& m) { return m.toDisplayText(); }
// Keys the grid's event filter leaves alone. Escape and Tab are among them so that closing the
// window and leaving the grid still work on a row that has a document.
bool movesInList(int key) {
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp:
    case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}
}  // namespace

// The detail code is copied from the shared state once, so the caller sets it before opening, and
// a later selection elsewhere does not switch this window to another party.
TF_List_Hesab_Moshtari::TF_List_Hesab_Moshtari(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db),
      m_codeTafzil(state.accounts.Code_Tafzil_Entekhabi.trimmed()) {
    setObjectName("TF_List_Hesab_Moshtari");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("گزارش ليست حساب مشتري "));
    ask = [this](const QString& q) {
        return prompting::ask(this, q);
    };
    tell = [this](const QString& m) { prompting::tell(this, m); };

    auto* top = new QHBoxLayout;
    m_from = new display::DateBox(QStringLiteral("از تاريخ"), this);
    m_from->setObjectName("E_Az_Tarikh");
    m_to = new display::DateBox(QStringLiteral("تا تاريخ"), this);
    m_to->setObjectName("E_Ta_Tarikh");
    auto* search = new QPushButton(QStringLiteral("جستجو"), this);
    search->setObjectName("B_Search");
    top->addWidget(new QLabel(QStringLiteral("از تاريخ"), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this));
    top->addWidget(m_to);
    top->addWidget(search);
    top->addStretch();
    // Enter in a date box is handled in eventFilter, where it runs the search.
    for (QLineEdit* e : {m_from, m_to}) e->installEventFilter(this);
    connect(search, &QPushButton::clicked, this, &TF_List_Hesab_Moshtari::applyFilter);

    m_grid = accounts::ui::makeListGrid(this, "DBG_Hesab",
                              {QStringLiteral("تاريخ"), QStringLiteral("شماره سند"), QStringLiteral("بابت"), QStringLiteral("شرح"),
                               QStringLiteral("بدهكار"), QStringLiteral("بستانكار"), QStringLiteral("مانده"), QStringLiteral("تش"),
                               QStringLiteral("مانده بدهكار"), QStringLiteral("مانده بستانكار"), QStringLiteral("نوع پرداخت"),
                               QStringLiteral("كد سند")});
    m_grid->installEventFilter(this);
    // A long statement is read a page at a time: reaching the end of the list reads the next.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The appended rows extend the scroll range, so the end moves further down and the page
        // after that waits for the next scroll.
        if (value >= m_grid->verticalScrollBar()->maximum()) showMore();
    });

    auto* sums = new QHBoxLayout;
    auto sumLabel = [&](const char* name, const QString& caption) {
        sums->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(name);
        sums->addWidget(l);
        return l;
    };
    m_sumBed = sumLabel("L_Sum_Bed", QStringLiteral("بدهكار"));
    m_sumBes = sumLabel("L_Sum_Bes", QStringLiteral("بستانكار"));
    m_sumMandeh = sumLabel("L_Sum_Mandeh", QStringLiteral("مانده"));
    sums->addStretch();

    auto* buttons = new QHBoxLayout;
    auto command = [&](const char* name, const QString& caption, const QKeySequence& key, void (TF_List_Hesab_Moshtari::*f)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // set off printing or deleting.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, f);
        // Only commands given a key get a shortcut; deletion has none and needs its button.
        if (!key.isEmpty()) connect(new QShortcut(key, this), &QShortcut::activated, this, f);
    };
    command("B_Print", QStringLiteral("چاپ ليست"), QKeySequence(Qt::ALT | Qt::Key_P), &TF_List_Hesab_Moshtari::printStatement);
    command("B_Delete", QStringLiteral("حذف ركورد"), {}, &TF_List_Hesab_Moshtari::deleteCurrent);
    auto* exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setObjectName("B_Exit");
    exit->setAutoDefault(false);
    buttons->addWidget(exit);
    buttons->addStretch();
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);   // Esc closes a dialog already

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(m_grid, 1);
    v->addLayout(sums);
    v->addLayout(buttons);

    // Comes after the grid and the sum labels are made, since it fills them, and before the
    // caption, which needs the party's name from m_statement.
    reload();
    setWindowTitle(accounts::statements::statementCaption(m_statement, m_filter));
}

namespace {
// The cells follow the order of the twelve titles given to makeListGrid; a column added or moved
// there has to change here and in kMoneyColumns too.
std::vector<QStringList> cellsOf(const std::vector<accounts::statements::StatementLine>& lines) {
    std::vector<QStringList> cells;
    cells.reserve(lines.size());
    for (const accounts::statements::StatementLine& l : lines) {
        const Row& r = l.row;
        cells.push_back({r.text("tarikh"), QString::number(r.integer("shomare_sanad")), r.text("name_babat"), r.text("sharh"),
                         money(Money::fromVariant(r.value("bed"))), money(Money::fromVariant(r.value("bes"))), money(l.balance),
                         l.side(), money(l.debtorBalance()), money(l.creditorBalance()), r.text("name_pay"),
                         QString::number(r.integer("id"))});
    }
    return cells;
}
// Debit, credit and balance, then the debtor and creditor balances; column 7 between them is the
// side's text.
const QList<int> kMoneyColumns{4, 5, 6, 8, 9};
}  // namespace

// Reads from the first row again with a new opening balance, taking whole pages until at least
// keep rows, and never less than one page's worth, are there or the statement ends. If PageSize
// were 200, a keep of 450 would read three pages, up to 600 rows.
void TF_List_Hesab_Moshtari::reload(int keep) {
    m_pages = std::make_unique<accounts::statements::StatementPages>(m_db, m_codeTafzil, m_filter);
    m_statement = m_pages->head();
    while (!m_pages->atEnd() && int(m_statement.lines.size()) < std::max(keep, PageSize)) {
        std::vector<accounts::statements::StatementLine> page = m_pages->next(PageSize);
        m_statement.lines.insert(m_statement.lines.end(), page.begin(), page.end());
    }
    accounts::ui::fillListGrid(m_grid, cellsOf(m_statement.lines), kMoneyColumns);
    showTotals();
}

void TF_List_Hesab_Moshtari::showMore() {
    // The scroll bar is connected before the first reload, so m_pages may still be null here.
    if (!m_pages || m_pages->atEnd()) return;
    const std::vector<accounts::statements::StatementLine> page = m_pages->next(PageSize);
    // Lines and grid rows grow together; adding to only one of them would make a row's index point
    // at another ledger row.
    m_statement.lines.insert(m_statement.lines.end(), page.begin(), page.end());
    accounts::ui::appendListGrid(m_grid, cellsOf(page), kMoneyColumns);
}

// These are the totals of the whole account from the head, so neither the filter nor the number of
// pages read so far alters them.
void TF_List_Hesab_Moshtari::showTotals() {
    // A party without rows shows empty totals.
    auto show = [](QLabel* l, const std::optional<Money>& m) { l->setText(m ? m->toDisplayText() : QString()); };
    show(m_sumBed, m_statement.bed);
    show(m_sumBes, m_statement.bes);
    show(m_sumMandeh, m_statement.mandeh());
}

void TF_List_Hesab_Moshtari::applyFilter() {
    // A bound that names no day is refused, not dropped: the list would show every day instead.
    if (!display::datesAcceptable({m_from, m_to}, tell)) return;
    // Reached only with acceptable dates; after a refusal the earlier filter and its rows stay as
    // they were.
    m_filter = accounts::statements::DateFilter{m_from->date(), m_to->date()};
    reload();
    const QString caption = accounts::statements::statementCaption(m_statement, m_filter);
    if (!m_filter.from.isEmpty() && !m_filter.to.isEmpty()) setWindowTitle(caption);
}

void TF_List_Hesab_Moshtari::printStatement() {
    // The dates the list was filtered by print, "---" when empty; every row prints, also those
    // the list has not read yet.
    const accounts::statements::PartyStatement whole = accounts::statements::readStatement(m_db, m_codeTafzil, m_filter);
    report::showReport(accounts::statements::StatementTemplate,
                       accounts::statements::statementPrintData(m_db, m_state, whole, m_filter));
}

void TF_List_Hesab_Moshtari::deleteCurrent() {
    const int r = accounts::ui::currentListRow(m_grid);
    try {
        // The right is checked before the row and the question, so a user without it gets the
        // refusal even when no row is current.
        accounts::ledger::requireDelete(m_state);
        if (r < 0) return;
        if (!ask(QStringLiteral("  آيا مورد حذف شود  "))) return;
        // The id comes from the line behind the grid row. A row that was already gone gives false,
        // which needs no handling because the reload shows the ledger as it now is.
        accounts::statements::deleteLine(m_db, m_state, m_statement.lines[size_t(r)].row.integer("id"));
    } catch (const InputError& e) {
        tell(e.message());
        return;
    }
    // Reading at least r + 1 rows brings a list that was scrolled several pages down back to the
    // same depth, so the cursor can return to its place.
    reload(r + 1);
    // With ten rows and the last one (r = 9) deleted, nine remain and the cursor goes to min(9, 8)
    // = 8. An emptied list gets no current cell.
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(std::min(r, m_grid->rowCount() - 1), 0);
}

bool TF_List_Hesab_Moshtari::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if ((o == m_from || o == m_to) && enter) {
        applyFilter();
        (o == m_from ? m_to : m_from)->setFocus();
        // Taken as handled, so Enter does not travel on to the dialog and press a default button.
        return true;
    }
    // Keys with a modifier are left out, so combinations such as Alt+P keep their own meaning.
    if (o == m_grid && !movesInList(k->key()) && k->modifiers() == Qt::NoModifier) {
        // Any other key on a row booked from a warehouse document opens the document; the
        // keys that move through the list still move, so the list can be walked past it.
        const int r = accounts::ui::currentListRow(m_grid);
        // openDocument returns false for a row without a document or when the hook is not
        // registered, and the key then goes on to the dialog's normal handling.
        if (r >= 0 && accounts::statements::openDocument(m_state, m_statement.lines[size_t(r)].row)) {
            // The document may have been changed while it was open, and its ledger rows with it,
            // so the statement is read again at least as far as this row.
            reload(r + 1);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Accepting and rejecting both pass through here, so the current warehouse document id is reset
// however the window is closed.
void TF_List_Hesab_Moshtari::done(int r) {
    m_state.warehouse.ID_Anbar_Hdr_Jari = 0;
    QDialog::done(r);
}

}  // namespace clinic::accounts
