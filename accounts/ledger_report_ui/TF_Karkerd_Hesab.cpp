/*
 * Runs the ledger report dialog: the search boxes become a Filter, the filter is counted and read
 * page by page, and the rows land in m_rows and the grid together. Grid row i must stay m_rows[i],
 * since opening a document and loading more rows both rely on it. A paged list keeps its reader in
 * m_pages; a list that is complete at once needs m_pages empty. Printing the list or the cover and
 * sorting first pull in the unread pages through wholeList(), while the summaries query the
 * database again from the boxes. Pickers hand their choice back through AppState, read right after
 * they close.
 */
#include "accounts/ledger_report_ui/TF_Karkerd_Hesab.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"
#include "core/errors/ShowRefusals.h"
#include "accounts/headings/Headings.h"
#include "accounts/headings_ui/HeadingsWindow.h"
#include "accounts/ledger_report/LedgerReportPrint.h"
#include "accounts/ledger_ui/FormParts.h"
#include "core/display/ListGrid.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::accounts {

using accounts::ledgerreport::Summary;

namespace {
struct GridColumn {
    const char* field;
    const char* title;
};
// The order here is the grid's column order, and the same index finds a column's title, its sort
// field and its cell text. Adding or moving an entry therefore changes all three together.
const GridColumn kColumns[] = {
    {"tarikh", "تاريخ"},
    {"shomare_sanad", "شماره سند"},
    {"name_babat", "بابت"},
    {"name_babat_item", "زير گروه"},
    {"sharh", "شرح"},
    {"code_tafzil", "كد تفصيلي"},
    {"name_hesab", "نام حساب"},
    {"bed", "بدهكار"},
    {"bes", "بستانكار"},
    {"code_pay", "ن"},
    {"adam_namayesh_dar_tafkik_be_hesab", "+"},
    {"id", "كد سند"},
};

// "###,###,###,###,###,0": grouped by threes, 0 shown as 0.
QString cellText(const Row& r, const QString& f) {
    // Three fields get special treatment by name: the two amounts are formatted through Money, and
    // the flag column shows "+" or nothing. The rest show the row's text unchanged.
    if (f == "bed" || f == "bes") return Money::fromVariant(r.value(f)).toDisplayText();
    if (f == "adam_namayesh_dar_tafkik_be_hesab") return r.flag(f) ? QStringLiteral("+") : QString();
    return r.text(f);
}

}  // namespace

TF_Karkerd_Hesab::TF_Karkerd_Hesab(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Karkerd_Hesab");
    setLayoutDirection(Qt::RightToLeft);
    // The hooks get their defaults before anything else is built, and the constructor calls none
    // of them, so a replacement set after construction is in time. The title is read when a
    // question is asked, not now.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    pickParty = [this] { accounts::ui::openPicker(m_state, this, QStringLiteral("TF_Moshtari_Kholase")); };
    pickHeading = [this] {
        TF_Babat_item picker(m_state, this);
        picker.exec();
    };
    pickSubHeadings = [this] {
        TF_Babat_item_Select picker(m_state, this);
        picker.exec();
    };

    auto* lay = new QVBoxLayout(this);
    L_Caption = new QLabel(this);
    L_Caption->setObjectName("L_Caption");
    lay->addWidget(L_Caption);
    lay->addWidget(buildSearch());

    QStringList titles, fields;
    for (const GridColumn& c : kColumns) {
        titles << QString::fromUtf8(c.title);
        fields << QString::fromLatin1(c.field);
    }
    m_grid = clinic::ui::listGrid("DBG_Hesab", titles, false, this);
    // The sorter gets the field names in the same order as the titles, so the clicked section
    // number points at the right field.
    m_sort = std::make_unique<clinic::ui::TitleSort>(m_grid, fields);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The unread pages must be in m_rows before sorting; otherwise only the part loaded so far
        // would be ordered and later pages would be appended out of order.
        wholeList();
        m_sort->clicked(column, m_rows);
        // showRows() takes its rows by value, so m_rows can be moved out and stored back while the
        // grid is refilled in the new order.
        showRows(std::move(m_rows));
    });
    m_grid->installEventFilter(this);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reaching the bottom asks for the next page; showMore() returns at once when the list is
        // not paged or is read to its end.
        if (value >= m_grid->verticalScrollBar()->maximum()) showMore();
    });
    lay->addWidget(m_grid, 1);

    auto* totals = new QWidget(this);
    auto* tl = new QHBoxLayout(totals);
    // Each pair holds the address of a label member, so the loop creates the widget and stores it
    // in the member that showTotals() later writes to.
    for (auto [label, name] : {std::pair{&L_Sum_Bed, "L_Sum_Bed"}, {&L_Sum_Bes, "L_Sum_Bes"}, {&L_Mandeh, "L_Mandeh"}}) {
        *label = new QLabel(totals);
        (*label)->setObjectName(name);
        tl->addWidget(*label);
    }
    lay->addWidget(totals);

    // The pop-up menu of the grid.
    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    auto add = [&](const char* name, const QString& caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = popup->addAction(caption);
        a->setObjectName(name);
        // The action is also added to the dialog, so its key works while the menu is closed; in
        // the menu alone it would need the menu open.
        if (!key.isEmpty()) {
            a->setShortcut(key);
            addAction(a);
        }
        // run is captured by value because the connection outlives this call of add().
        connect(a, &QAction::triggered, this, [this, run] { guarded(run); });
    };
    add("N_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    add("N_Print", QStringLiteral("چاپ ليست"), QKeySequence(Qt::ALT | Qt::Key_P), [this] { printList(); });
    add("N_SarJame_Hesab", QStringLiteral("سرجمع به تفكيك حساب"), {}, [this] { printSummary(Summary::Account); });
    add("N_SarJame_Babat", QStringLiteral(" سرجمع به تفكيك بابت"), {}, [this] { printSummary(Summary::Heading); });
    add("N_SarJame_Zir_Goroh_Babat", QStringLiteral("سرجمع به تفكيك زير كروه بابت"), {},
        [this] { printSummary(Summary::SubHeading); });
    add("N_SarJame_Tarikh", QStringLiteral("سرجمع به تفكيك تاريخ"), {}, [this] { printSummary(Summary::Date); });
    add("N_Rokesh_Sanad", QStringLiteral("چاپ روكش سند"), {}, [this] { printCover(); });
    add("N_Taraz_Azmayeshi", QStringLiteral("تراز آزمايشي"), {}, [this] { printSummary(Summary::TrialBalance); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport and not through the grid, whose origin includes the headers.
    connect(m_grid, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& p) { popup->popup(m_grid->viewport()->mapToGlobal(p)); });

    setWindowTitle(accounts::ledgerreport::openingCaption());
    L_Caption->setText(windowTitle());
    m_pages.reset();
    showRows(accounts::ledgerreport::openingList(m_db));
    // The multi-select's choice of an earlier window does not carry over.
    m_state.headings.clearSubHeadings();
    resize(1150, 680);
}

TF_Karkerd_Hesab::~TF_Karkerd_Hesab() = default;

// Creates the search boxes and wires them, and must run before filter(), showAll() or the event
// filter use the members it sets. The layout indexes count captions and boxes separately.
QWidget* TF_Karkerd_Hesab::buildSearch() {
    auto* panel = new QGroupBox(this);
    panel->setObjectName("Panel_Search");
    auto* g = new QGridLayout(panel);
    E_Az_Tarikh = accounts::ui::namedDateBox(panel, "E_Az_Tarikh", QStringLiteral("از تاريخ"));
    E_Ta_Tarikh = accounts::ui::namedDateBox(panel, "E_Ta_Tarikh", QStringLiteral("تا تاريخ"));
    E_Code_Tafzil = accounts::ui::namedBox(panel, "E_Code_Tafzil");
    auto* party = accounts::ui::namedButton(panel, "SB_Moshtari", "...");
    DBLCB_Code_Noa_Pay = new QComboBox(panel);
    DBLCB_Code_Noa_Pay->setObjectName("DBLCB_Code_Noa_Pay");
    // The last argument adds an empty first item with code 0; showAll() relies on it when it
    // selects index 0 to mean no restriction.
    accounts::ui::fillChoices(DBLCB_Code_Noa_Pay, m_db, "pay", "code_pay", "name_pay", true);
    DBLCB_Code_Babat = new QComboBox(panel);
    DBLCB_Code_Babat->setObjectName("DBLCB_Code_Babat");
    accounts::ui::fillChoices(DBLCB_Code_Babat, m_db, "babat", "code_babat", "name_babat", true);
    auto* heading = accounts::ui::namedButton(panel, "SB_Babat", QStringLiteral("بابت:"));
    // Read-only because its text is display only: the filter uses m_codeBabatItem and
    // m_babatItems, not what this box shows.
    E_Name_Babat_Item = accounts::ui::namedBox(panel, "E_Name_Babat_Item", true);
    auto* subHeadings = accounts::ui::namedButton(panel, "SB_Babat_Item_Select", "...");
    E_Sharh = accounts::ui::namedBox(panel, "E_Sharh");
    CB_Adam_Namayesh = new QCheckBox(QStringLiteral("با موارد عدم نمايش در گزارشات به تفكيك"), panel);
    CB_Adam_Namayesh->setObjectName("CB_Adam_Namayesh");
    auto* search = accounts::ui::namedButton(panel, "SB_Search", QStringLiteral("جستجو"));
    auto* all = accounts::ui::namedButton(panel, "SB_All", "All");
    auto* print = accounts::ui::namedButton(panel, "SB_Print", QStringLiteral("چاپ ليست"));
    E_Shomare_Sanad = accounts::ui::namedBox(panel, "E_Shomare_Sanad");
    E_Code_Sanad = accounts::ui::namedBox(panel, "E_Code_Sanad");

    // putBeside() fills two columns, so the captions start at 0, 2 and 4 and the party button
    // takes the free column 6.
    accounts::ui::putBeside(g, QStringLiteral("از تاريخ"), E_Az_Tarikh, 0, 0);
    accounts::ui::putBeside(g, QStringLiteral("تا تاريخ"), E_Ta_Tarikh, 0, 2);
    accounts::ui::putBeside(g, QStringLiteral("كد حساب"), E_Code_Tafzil, 0, 4);
    g->addWidget(party, 0, 6);
    accounts::ui::putBeside(g, QStringLiteral("نوع پرداخت"), DBLCB_Code_Noa_Pay, 1, 0);
    g->addWidget(heading, 1, 2);
    g->addWidget(DBLCB_Code_Babat, 1, 3);
    accounts::ui::putBeside(g, QStringLiteral("زير گروه"), E_Name_Babat_Item, 1, 4);
    g->addWidget(subHeadings, 1, 6);
    accounts::ui::putBeside(g, QStringLiteral("شرح"), E_Sharh, 2, 0);
    g->addWidget(CB_Adam_Namayesh, 2, 2, 1, 3);
    accounts::ui::putBeside(g, QStringLiteral("شماره سند"), E_Shomare_Sanad, 3, 0);
    accounts::ui::putBeside(g, QStringLiteral("كد سند"), E_Code_Sanad, 3, 2);
    g->addWidget(search, 0, 7);
    g->addWidget(all, 1, 7);
    g->addWidget(print, 2, 7);

    connect(party, &QPushButton::clicked, this, [this] { guarded([this] { choosePartyForSearch(); }); });
    connect(heading, &QPushButton::clicked, this, [this] { guarded([this] { chooseHeading(); }); });
    connect(subHeadings, &QPushButton::clicked, this, [this] { guarded([this] { chooseSubHeadings(); }); });
    connect(search, &QPushButton::clicked, this, [this] { guarded([this] { searchRows(); }); });
    connect(all, &QPushButton::clicked, this, [this] { guarded([this] { showAll(); }); });
    connect(print, &QPushButton::clicked, this, [this] { guarded([this] { printList(); }); });
    // Enter in these two boxes starts a direct look-up that ignores the other search boxes.
    connect(E_Shomare_Sanad, &QLineEdit::returnPressed, this, [this] { guarded([this] { findVoucherNumber(); }); });
    connect(E_Code_Sanad, &QLineEdit::returnPressed, this, [this] { guarded([this] { findDocumentCode(); }); });
    E_Az_Tarikh->installEventFilter(this);
    E_Ta_Tarikh->installEventFilter(this);
    return panel;
}

// Wraps the work started from buttons, menu entries, Enter and grid keys, so that a refusal thrown
// inside it ends in tell(). The lambda looks tell up when it is needed, so a replaced hook is
// used.
void TF_Karkerd_Hesab::guarded(const std::function<void()>& f) {
    errors::runShowingRefusals(f, {[this](const QString& m) { tell(m); }, {}, {}});
}

// Replaces the whole list. It leaves m_pages alone, so a caller showing a complete list must reset
// m_pages first, or scrolling would append pages of the earlier list.
void TF_Karkerd_Hesab::showRows(Rows rows) {
    m_rows = std::move(rows);
    accounts::ui::fillGrid(m_grid, m_rows, int(std::size(kColumns)),
                 [](const Row& r, int c) { return cellText(r, QString::fromLatin1(kColumns[c].field)); });
    // An empty list gets no current cell; openDocument() checks the row number for that case.
    if (!m_rows.empty()) m_grid->setCurrentCell(0, 0);
}

// The new reader replaces the old one before the first page is read, so rows of two queries do not
// mix.
void TF_Karkerd_Hesab::showPages(RowPages pages) {
    m_pages.emplace(std::move(pages));
    showRows(m_pages->next(PageSize));
}

// Appends one page below the rows shown and leaves the current cell where it is, unlike
// showRows(), which goes back to the top.
void TF_Karkerd_Hesab::showMore() {
    if (!m_pages || m_pages->atEnd()) return;
    Rows more = m_pages->next(PageSize);
    if (more.empty()) return;
    const QSignalBlocker block(m_grid);
    // Taken before the grid grows: with 300 rows shown and 300 more read, the new ones fill grid
    // rows 300 to 599.
    const int first = m_grid->rowCount();
    m_grid->setRowCount(first + int(more.size()));
    for (int i = 0; i < int(more.size()); ++i)
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            m_grid->setItem(first + i, c, new QTableWidgetItem(cellText(more[size_t(i)], QString::fromLatin1(kColumns[c].field))));
    // Done last because it moves the rows out of `more`, which the loop above still reads.
    // Appending in the same order keeps grid and m_rows in step.
    m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Has a side effect: when pages are still unread it loads them all, refills the grid and puts the
// current cell on the first row. A list that is not paged, or already read to its end, is returned
// untouched.
const Rows& TF_Karkerd_Hesab::wholeList() {
    if (m_pages && !m_pages->atEnd()) {
        Rows rest = m_pages->rest();
        m_rows.insert(m_rows.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        showRows(std::move(m_rows));
    }
    return m_rows;
}

// Without a search there are no totals, and the labels are blank rather than zero.
void TF_Karkerd_Hesab::showTotals() {
    const bool on = m_totals.has_value();
    L_Sum_Bed->setText(on ? m_totals->bed.toDisplayText() : QString());
    L_Sum_Bes->setText(on ? m_totals->bes.toDisplayText() : QString());
    L_Mandeh->setText(on ? m_totals->mandeh().toDisplayText() : QString());
}

// Reads the boxes at the moment of the call, so a summary follows what is typed now even if no
// search was run with it. The state of CB_Adam_Namayesh is not part of the filter; printSummary()
// passes it separately.
accounts::ledgerreport::Filter TF_Karkerd_Hesab::filter() const {
    accounts::ledgerreport::Filter f;
    f.base.fromDate = accounts::ui::dayIn(E_Az_Tarikh);
    f.base.toDate = accounts::ui::dayIn(E_Ta_Tarikh);
    f.base.codeTafzil = E_Code_Tafzil->text();
    f.base.codePay = accounts::ui::chosenCode(DBLCB_Code_Noa_Pay);
    f.base.codeBabat = accounts::ui::chosenCode(DBLCB_Code_Babat);
    f.base.sharh = E_Sharh->text();
    f.codeBabatItem = m_codeBabatItem;
    f.babatItems = m_babatItems;
    return f;
}

void TF_Karkerd_Hesab::searchRows() {
    // Built once, so the count, the totals and the pages all come from the same conditions.
    const accounts::ledgerreport::Filter f = filter();
    const QString period = accounts::ledger::periodCaption(f.base);
    // Set before the question because the default ask() uses the window title as its own, so the
    // prompt names the period being searched.
    if (!period.isEmpty()) setWindowTitle(period);
    if (!ask(accounts::ledgerreport::askSearchText())) return;
    const accounts::ledgerreport::Found found = accounts::ledgerreport::countAndTotals(m_db, f);
    // Kept for printList(), which prints the same figures as the labels. They come from the filter
    // and not from the grid: with 1000 matching rows the grid starts with 300, but the count and
    // sums are not limited to that page.
    m_totals = found.totals;
    showTotals();
    L_Caption->setText(accounts::ledgerreport::searchCaption(int(found.count)));
    showPages(accounts::ledgerreport::searchPages(m_db, f));
}

void TF_Karkerd_Hesab::showAll() {
    for (QLineEdit* e : {E_Az_Tarikh, E_Ta_Tarikh, E_Code_Tafzil, E_Sharh, E_Name_Babat_Item}) e->clear();
    DBLCB_Code_Noa_Pay->setCurrentIndex(0);
    DBLCB_Code_Babat->setCurrentIndex(0);
    // The sub-heading choices live in these members and not in the box cleared above; left set,
    // they would still narrow the next search or summary.
    m_codeBabatItem = 0;
    m_babatItems.clear();
    E_Name_Babat_Item->setStyleSheet(QString());
    if (!ask(accounts::ledgerreport::askAllText())) return;
    setWindowTitle(accounts::ledger::allCaption());
    L_Caption->setText(accounts::ledger::allCaption());
    showPages(accounts::ledgerreport::allPages(m_db));
}

// The picker returns nothing itself; the chosen code is read from the shared state once
// pickParty() has come back, which is why the picker has to run modally.
void TF_Karkerd_Hesab::choosePartyForSearch() {
    pickParty();
    E_Code_Tafzil->setText(m_state.accounts.Code_Tafzil_Entekhabi.trimmed());
}

void TF_Karkerd_Hesab::chooseHeading() {
    pickHeading();
    const qint64 babat = m_state.headings.Code_Babat_Entekhabi;
    // With no heading in the shared state the present choice stays as it is.
    if (babat <= 0) return;
    accounts::ui::chooseCode(DBLCB_Code_Babat, babat);
    // A heading picked without a sub-heading gives 0 here, which also empties the name box, so an
    // earlier sub-heading does not stay with the new heading.
    m_codeBabatItem = m_state.headings.Code_Babat_Item_Entekhabi;
    E_Name_Babat_Item->setText(
        m_codeBabatItem > 0
            ? codeName(m_db, "babat_item", "code_babat_item", "name_babat_item", m_codeBabatItem)
            : QString());
}

void TF_Karkerd_Hesab::chooseSubHeadings() {
    pickSubHeadings();
    m_babatItems.clear();
    m_babatItems << m_state.headings.Codes_Babat_Item_Entekhabi;
    // The choice counts only when the picker left both a condition text and at least one code. The
    // text is merely tested; the filter gets the codes. The red box shows that several
    // sub-headings are in force, since their names appear only in the message.
    if (!m_state.headings.Sql_Where_Babat_Item_Entekhabi.isEmpty() &&
        !m_babatItems.isEmpty()) {
        E_Name_Babat_Item->setStyleSheet(QStringLiteral("background-color: red;"));
        tell(m_state.headings.Name_Babat_Item_Entekhabi);
    } else {
        m_babatItems.clear();
        E_Name_Babat_Item->setStyleSheet(QString());
    }
}

// Loads the unread pages first, so the print holds the whole list in the order now shown, with the
// dates as they stand in the boxes.
void TF_Karkerd_Hesab::printList() {
    report::showReport(accounts::ledgerreport::ListTemplate,
                       accounts::ledgerreport::listData(wholeList(), accounts::ledgerreport::centreTexts(m_db), accounts::ui::dayIn(E_Az_Tarikh),
                                              accounts::ui::dayIn(E_Ta_Tarikh), m_totals));
}

// Takes nothing from the grid: the figures are queried anew with the current boxes, so rows not
// yet scrolled to make no difference. The same kind selects both the query and the template.
void TF_Karkerd_Hesab::printSummary(Summary kind) {
    const accounts::ledgerreport::SummaryResult result =
        accounts::ledgerreport::summary(m_db, kind, filter(), CB_Adam_Namayesh->isChecked());
    report::showReport(accounts::ledgerreport::summaryTemplate(kind),
                       accounts::ledgerreport::summaryData(result, accounts::ledgerreport::centreTexts(m_db), accounts::ui::dayIn(E_Az_Tarikh),
                                                 accounts::ui::dayIn(E_Ta_Tarikh)));
}

// Treats the whole list as one voucher, so it is meant for a list narrowed to one, for instance by
// findVoucherNumber().
void TF_Karkerd_Hesab::printCover() {
    report::showReport(accounts::ledgerreport::CoverTemplate, accounts::ledgerreport::coverData(wholeList(), accounts::ledgerreport::centreTexts(m_db)));
}

namespace {
// A number typed in any digits; ok false for a text that is none (it finds nothing).
qint64 typedCode(const QString& typed, bool& ok) {
    try {
        return text::readInteger(typed, QString(), 0, {});
    } catch (const InputError&) {
        // ok is only ever set to false here, so the caller must start it at true. The 0 returned
        // is no signal, because 0 can also be typed.
        ok = false;
        return 0;
    }
}
}  // namespace

void TF_Karkerd_Hesab::findVoucherNumber() {
    const QString t = E_Shomare_Sanad->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = true;
    const qint64 number = typedCode(t, ok);
    // The look-up result is complete in itself; a reader left from an earlier search would add its
    // rows when the grid is scrolled to the end.
    m_pages.reset();
    showRows(ok ? accounts::ledgerreport::byVoucherNumber(m_db, number) : Rows{});
}

// Works like findVoucherNumber() but by the row's own id. An empty box leaves the list alone,
// while a text that is no number shows an empty list.
void TF_Karkerd_Hesab::findDocumentCode() {
    const QString t = E_Code_Sanad->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = true;
    const qint64 id = typedCode(t, ok);
    m_pages.reset();
    showRows(ok ? accounts::ledgerreport::byId(m_db, id) : Rows{});
}

void TF_Karkerd_Hesab::openDocument() {
    const int r = m_grid->currentRow();
    // There is no current row in an empty grid (-1), and m_rows must not be indexed then.
    if (r < 0 || r >= int(m_rows.size())) return;
    const qint64 codeFac = m_rows[r].integer("code_fac");
    // Rows without a positive code_fac have no document to open, so the key does nothing on them.
    if (codeFac > 0) modules::callHook(accounts::ledgerreport::OpenDocumentHook, m_state, {codeFac});
}

bool TF_Karkerd_Hesab::eventFilter(QObject* o, QEvent* e) {
    // Entering an empty date box fills in the program's date; a box that already holds text is
    // left alone. The cast is sound because o was just compared with the two line edits.
    if (e->type() == QEvent::FocusIn && (o == E_Az_Tarikh || o == E_Ta_Tarikh)) {
        auto* b = static_cast<QLineEdit*>(o);
        if (b->text().trimmed().isEmpty()) b->setText(m_state.Program_Tarikh);
    }
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Any key but the ones that move through the grid or close the window.
        switch (k->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp:
        case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Escape: case Qt::Key_Tab:
        // The modifiers arrive as key presses of their own: without them here, pressing Alt for
        // Alt+P would already open the document.
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt:
            break;
        default:
            guarded([this] { openDocument(); });
        }
    }
    // The event is passed on after the work above, so the grid and the date boxes still handle it
    // as usual.
    return QDialog::eventFilter(o, e);
}

void registerLedgerReportWindow() {
    modules::addWindow("TF_Karkerd_Hesab", [](AppState& state, QWidget* parent) -> QWidget* {
        try {
            // The right is tested before the window is built. On refusal the user gets the message
            // and the caller gets a null pointer, which it has to accept.
            accounts::ledgerreport::requireOpen(state);
        } catch (const InputError& e) {
            prompting::tell(parent, e.message());
            return nullptr;
        }
        return new TF_Karkerd_Hesab(state, parent);
    });
}

}  // namespace clinic::accounts
