/*
 * Shows the warehouse documents of one kind in a dialog with header boxes, a grid of lines, totals
 * and commands. The constructor builds the widgets, fills the combo boxes and loads the list of
 * document ids; moveToDocument then reads one header, and showHeader and reloadLines put it on the
 * screen. Grid row r stands for m_lines[r], so whoever changes or re-sorts m_lines must call
 * showLines afterwards. m_filling marks values written by code, so that handlers such as
 * storeCodeTyped ignore them. m_editing decides which boxes, buttons and cells accept typing.
 */
#include "warehouse/documents_ui/TF_Anbar.h"
#include "core/text/Digits.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/log/Trace.h"
#include "core/prompts/Prompts.h"
#include "warehouse/doc_search/DocumentSearch.h"
#include "core/db/CodeNames.h"
#include "accounts/ledger/LedgerEntry.h"
#include "accounts/ledger_ui/FormParts.h"
#include "accounts/parties/Parties.h"
#include "core/auth/Restrictions.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents/DocumentLines.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"
#include "warehouse/documents_ui/TF_AnbarParts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
// The hint doubles as placeholder, so an empty box still says what belongs in it; the store and
// party code boxes pass an empty hint because their labels get their text from the kind.
QLineEdit* box(const char* name, const QString& hint, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setPlaceholderText(hint);
    return e;
}
QPushButton* button(const char* name, const QString& caption, QWidget* parent, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one.
    b->setAutoDefault(false);
    return b;
}
// Widgets side by side in one row of a grid, from a column on.
void placeRow(QGridLayout* g, int row, std::initializer_list<QWidget*> widgets, int fromColumn = 0) {
    int c = fromColumn;
    for (QWidget* x : widgets) g->addWidget(x, row, c++);
}
QString quantityText(const QVariant& v) { return Money::fromVariant(v).toPlainText(); }
}  // namespace

// The kind and the document to open arrive through AppState, so a caller sets Code_Noa_Anbar_Jari
// and ID_Anbar_Hdr_Jari before constructing the window. state.db is dereferenced in the
// initialiser list and must be set by then.
TF_Anbar::TF_Anbar(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_store(*state.db, state), w(std::make_unique<Widgets>()) {
    setObjectName("TF_Anbar");
    setLayoutDirection(Qt::RightToLeft);
    m_kind = state.warehouse.Code_Noa_Anbar_Jari;
    // The kind decides the direction.
    m_direction = directionOfKind(m_kind);
    // windowTitle() is read when a question is asked, so the prompts carry the title that
    // applyKind sets further down.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    openWindow = [this](const QString& name) { openByName(name); };
    // The order matters: the fill functions need the widgets, and the combo boxes must be full
    // before a document is loaded, because showHeader picks entries by code and falls back to the
    // blank one for a code it does not find.
    build();
    applyKind();
    fillStores();
    fillParties();
    fillClassifications();
    reloadDocuments(m_state.warehouse.ID_Anbar_Hdr_Jari);
    setEditing(false);
    showDetailTab();
    // Last, so that extensions find the widgets built and a document loaded. The documentChanged
    // signal of that first load has already gone out, so an extension connecting here reads
    // currentDocumentId() for the starting state.
    runDocumentWindowExtensions(*this);
}

// Defined in this file, where Widgets is a complete type, which the unique_ptr needs to delete it.
TF_Anbar::~TF_Anbar() = default;

void TF_Anbar::openByName(const QString& name) {
    // The statement shows maximised; the pickers and vouchers as they come.
    if (name == QLatin1String("TF_List_Hesab_Moshtari")) {
        // Without a registered factory the name falls through to openPicker below.
        if (const WindowFactory create = modules::window(name)) {
            // exec() runs its own event loop, in which the window may be destroyed; the QPointer
            // then turns null and the delete below does nothing. A window that is no QDialog is
            // deleted without being shown.
            QPointer<QWidget> x = create(m_state, this);
            if (auto* d = qobject_cast<QDialog*>(x.data())) {
                d->setWindowState(Qt::WindowMaximized);
                d->exec();
            }
            delete x.data();
            return;
        }
    }
    accounts::ui::openPicker(m_state, this, name);
}

QString TF_Anbar::notInEditText() { return QStringLiteral(" سند در حالت ويرايش نيست "); }
QLabel* TF_Anbar::balanceCaption() const { return w->balanceCaption; }

void TF_Anbar::build() {
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    m_commands = bar->addMenu(QStringLiteral("عمليات"));
    m_commands->setObjectName("N_Amaliat");
    outer->setMenuBar(bar);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControl");
    outer->addWidget(m_tabs);
    auto* detail = new QWidget;
    detail->setObjectName("TS_Joziat");
    // The three build functions below append to this layout through page->layout(), so it must
    // exist before they run, and their order is the order on the page from top to bottom.
    auto* v = new QVBoxLayout(detail);
    m_topRow = new QHBoxLayout;
    v->addLayout(m_topRow);
    buildHeader(detail);
    buildLines(detail);
    buildFooter(detail);
    m_tabs->addTab(detail, QStringLiteral("[ جزئيات ]"));
    m_listTab = new QWidget;
    m_listTab->setObjectName("TS_List");
    m_tabs->addTab(m_listTab, QStringLiteral("[ ليست ]"));
    buildCommands();
    // showDetailTab() changes the tab again and re-enters this handler with index 0; the early
    // return ends that round.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) return;
        askSaveBeforeLeaving();
        if (m_editing) showDetailTab();   // the save was refused: the document stays in front
    });
}

void TF_Anbar::buildHeader(QWidget* page) {
    auto* g = new QGridLayout;
    w->num = box("DBE_Num_Anbar_Hdr", QStringLiteral("شماره"), page);
    w->num->setReadOnly(true);   // numbers come from the allocator
    w->tarikh = box("DBE_Tarikh", QStringLiteral("تاریخ"), page);
    w->storeLabel = new QLabel(page);
    w->storeLabel->setObjectName("L_Anbar");
    w->storeCode = box("DBE_Code_Anbar", QString(), page);
    w->store = new QComboBox(page);
    w->store->setObjectName("DBLCB_Anbar");
    w->storeDots = button("SB_Anbar", QStringLiteral("..."), page);   // has no action, as it never had
    w->partyLabel = new QLabel(page);
    w->partyLabel->setObjectName("L_Taraf_Moghabel");
    w->partyCode = box("DBE_Code_Tafzil", QString(), page);
    w->party = new QComboBox(page);
    w->party->setObjectName("DBLCB_Moshtari");
    w->partyDots = button("SB_Moshtari", QStringLiteral("..."), page);
    w->shH = box("DBE_Sh_H", QStringLiteral("شماره حواله"), page);
    w->pa = new QComboBox(page);
    w->pa->setObjectName("DBLCB_Pa");
    w->pa->setToolTip(QStringLiteral("A Parameter "));
    w->pb = new QComboBox(page);
    w->pb->setObjectName("DBLCB_Pb");
    w->pb->setToolTip(QStringLiteral("B Parameter"));
    placeRow(g, 0, {new QLabel(QStringLiteral("شماره"), page), w->num, new QLabel(QStringLiteral("تاریخ"), page),
                    w->tarikh, new QLabel(QStringLiteral("شماره حواله"), page), w->shH, w->pa, w->pb});
    placeRow(g, 1, {w->storeLabel, w->storeCode, w->store, w->storeDots, w->partyLabel, w->partyCode, w->party,
                    w->partyDots});
    // The cast is unchecked: it relies on build() having given the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);

    connect(w->storeCode, &QLineEdit::editingFinished, this, [this] { storeCodeTyped(); });
    // activated fires on a user's choice alone, not on setCurrentIndex, so selecting an entry from
    // code does not write back into the code box.
    connect(w->store, &QComboBox::activated, this, [this](int i) {
        w->storeCode->setText(w->store->itemData(i).toString());
    });
    connect(w->partyCode, &QLineEdit::editingFinished, this, [this] { partyCodeTyped(); });
    connect(w->party, &QComboBox::activated, this, [this](int i) {
        w->partyCode->setText(w->party->itemData(i).toString());
        showPartyBalance(w->partyCode->text());
    });
    connect(w->partyDots, &QPushButton::clicked, this, [this] { choosePartyByPicker(); });
}

void TF_Anbar::buildLines(QWidget* page) {
    // In the order of ColRadif .. ColShBar.
    const QStringList titles = {QStringLiteral("رديف"),  QStringLiteral("كد كالا"), QStringLiteral("نام كالا"),
                                QStringLiteral("موجودي"), QStringLiteral("ورود"),   QStringLiteral("خروج"),
                                QStringLiteral("واحد"),  QStringLiteral("في"),      QStringLiteral("جمع"),
                                QStringLiteral("شرح"),   QStringLiteral("تاريخ انقضا"), QStringLiteral("شماره بار")};
    // ColCount, the titles and the sort fields below must agree in number and order: a column's
    // index is used for all three.
    m_grid = new QTableWidget(0, ColCount, page);
    m_grid->setObjectName("DBG_Anbar_Itm");
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setSectionResizeMode(ColNameKala, QHeaderView::Stretch);
    // The filter sees keys before the grid does; eventFilter uses that for Ctrl+Delete.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int r, int c) { lineCellChanged(r, c); });
    // A click on a title sorts the lines by that column; the sorted title is bold.
    m_lineSort = std::make_unique<ui::TitleSort>(
        m_grid, QStringList{"radif", "Code_Kala", "name_kala", "mojodi", "qin", "qout", "name_unit", "Fi", "Jam",
                            "Sharh", "Exp_Tarikh", "sh_bar"});
    // The line's id is taken before the sort, because afterwards the same row number belongs to
    // another line; showLines finds the line again by this id.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const qint64 line = currentLineId();
        m_lineSort->clicked(column, m_lines);
        showLines(line);
    });
    static_cast<QVBoxLayout*>(page->layout())->addWidget(m_grid, 1);
    m_entryRow = new QHBoxLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(m_entryRow);
}

void TF_Anbar::buildFooter(QWidget* page) {
    auto* g = new QGridLayout;
    w->sharh = box("DBE_Sharh", QStringLiteral("شرح فاکتور"), page);
    w->jam = box("DBE_Jam", QStringLiteral("جمع"), page);
    w->jam->setReadOnly(true);
    w->ezaf = box("DBE_Ezaf", QStringLiteral("اضافات"), page);
    w->kasr = box("DBE_Kasr", QStringLiteral("کسورات"), page);
    w->kol = box("DBE_Kol", QStringLiteral("جمع کل"), page);
    w->kol->setReadOnly(true);
    w->sumQin = new QLabel(page);
    w->sumQin->setObjectName("L_S_Qin");
    w->sumQout = new QLabel(page);
    w->sumQout->setObjectName("L_S_Qout");
    w->balanceCaption = new QLabel(page);
    w->balanceCaption->setObjectName("L_Moshtari");
    w->balance = new QLabel(page);
    w->balance->setObjectName("L_Mandeh_Hesab");
    w->debit = button("BB_Bedehkar", QStringLiteral("بدهکار"), page);
    w->credit = button("BB_Bestankar", QStringLiteral("بستانکار"), page);
    w->statement = button("BB_Gozaresh", QStringLiteral("گزارش"), page);
    placeRow(g, 0, {w->sumQin, w->sumQout, w->balanceCaption, w->balance, w->debit, w->credit, w->statement});
    // The description spans columns 0 to 2, which is why the totals in the same row start at
    // column 3.
    g->addWidget(w->sharh, 1, 0, 1, 3);
    placeRow(g, 1, {new QLabel(QStringLiteral("جمع"), page), w->jam, new QLabel(QStringLiteral("جمع کل"), page), w->kol}, 3);
    placeRow(g, 2, {new QLabel(QStringLiteral("اضافات"), page), w->ezaf, new QLabel(QStringLiteral("کسورات"), page), w->kasr});
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);
    // Leaving the additions or deductions shows the new grand total (saved with the header).
    for (QLineEdit* e : {w->ezaf, w->kasr}) connect(e, &QLineEdit::editingFinished, this, [this] { showTotals(); });
    connect(w->debit, &QPushButton::clicked, this, [this] { debitVoucher(); });
    connect(w->credit, &QPushButton::clicked, this, [this] { creditVoucher(); });
    connect(w->statement, &QPushButton::clicked, this, [this] { partyStatement(); });
}

// Buttons and menu items call the same methods, so a rule about when a command may run belongs in
// the method and not in either caller. The button row goes into the outer layout below the tabs
// and therefore stays visible on both of them.
void TF_Anbar::buildCommands() {
    auto* row = new QHBoxLayout;
    w->first = button("Nav_First", QStringLiteral("|<"), this);
    w->prior = button("Nav_Prior", QStringLiteral("<"), this);
    w->next = button("Nav_Next", QStringLiteral(">"), this);
    w->last = button("Nav_Last", QStringLiteral(">|"), this);
    w->add = button("BB_Add", QStringLiteral("اضافه"), this);
    w->edit = button("BB_Edit", QStringLiteral("ويرايش"), this);
    w->save = button("BB_Save", QStringLiteral("ذخيره"), this);
    w->cancel = button("BB_Cancel", QStringLiteral("لغو تغييرات"), this);
    w->del = button("BB_Del", QStringLiteral("حذف كلي همه اقلام سند"), this);
    w->post = button("BB_Sabt_Sanad", QStringLiteral("ثبت "), this, QStringLiteral("ثبت سند در حسابداری"));
    w->exit = button("BB_Exit", QStringLiteral("خروج"), this);
    for (QPushButton* b : {w->first, w->prior, w->next, w->last, w->add, w->edit, w->save, w->cancel, w->del, w->post})
        row->addWidget(b);
    m_printRow = new QHBoxLayout;
    row->addLayout(m_printRow);
    row->addStretch();
    row->addWidget(w->exit);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    // m_pos is the index of the shown document in m_ids, or -1 when the list is empty. Then
    // "previous" fails on -1 > 0 and "next" on 0 < 0, so neither indexes into the empty list.
    connect(w->first, &QPushButton::clicked, this, [this] { if (!m_ids.empty()) moveToDocument(m_ids.front()); });
    connect(w->prior, &QPushButton::clicked, this, [this] { if (m_pos > 0) moveToDocument(m_ids[size_t(m_pos - 1)]); });
    connect(w->next, &QPushButton::clicked, this, [this] {
        // The size is cast to int because m_pos is signed: compared as unsigned values, a negative
        // position would turn into a huge one.
        if (m_pos + 1 < int(m_ids.size())) moveToDocument(m_ids[size_t(m_pos + 1)]);
    });
    connect(w->last, &QPushButton::clicked, this, [this] { if (!m_ids.empty()) moveToDocument(m_ids.back()); });
    connect(w->add, &QPushButton::clicked, this, [this] { newDocument(); });
    connect(w->edit, &QPushButton::clicked, this, [this] { editDocument(); });
    connect(w->save, &QPushButton::clicked, this, [this] { saveDocument(); });
    connect(w->cancel, &QPushButton::clicked, this, [this] { cancelChanges(); });
    connect(w->del, &QPushButton::clicked, this, [this] { deleteDocument(); });
    connect(w->post, &QPushButton::clicked, this, [this] { postDocument(); });
    connect(w->exit, &QPushButton::clicked, this, [this] { close(); });

    auto action = [this](const QString& caption, const QKeySequence& key, const char* name, auto slot) {
        QAction* a = m_commands->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window as well makes the window an owner of the shortcut, not
        // just the menu. The Esc item below depends on this, since its shortcut is limited to the
        // widget that owns it.
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    w->actAdd = action(QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5), "N_Add", [this] { newDocument(); });
    w->actEdit = action(QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F7), "N_Edit", [this] { editDocument(); });
    w->actSave = action(QStringLiteral("ذخيره"), QKeySequence(Qt::Key_F8), "N_Save", [this] { saveDocument(); });
    w->actDel = action(QStringLiteral("حذف كلي همه اقلام سند"), QKeySequence(Qt::Key_F6), "N_Del", [this] { deleteDocument(); });
    w->actExit = action(QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), "N_Exit", [this] { close(); });
    // Esc first ends the typing in a grid cell; only an Esc nobody took closes the window
    // (keyPressEvent), so the item's key is shown here but acts on the window alone.
    w->actExit->setShortcutContext(Qt::WidgetShortcut);
}

// The kind's row supplies the window title and the captions. An empty store or party caption means
// that the kind has no such field, and its label, code box, combo and button are hidden together.
void TF_Anbar::applyKind() {
    const KindInfo k = kindInfo(m_db, m_kind);
    setWindowTitle(k.name);
    w->storeLabel->setText(k.onvanAnbar);
    for (QWidget* x : std::initializer_list<QWidget*>{w->storeLabel, w->storeCode, w->store, w->storeDots})
        x->setVisible(!k.onvanAnbar.isEmpty());
    w->partyLabel->setText(k.tarafMoghabel);
    for (QWidget* x : std::initializer_list<QWidget*>{w->partyLabel, w->partyCode, w->party, w->partyDots})
        x->setVisible(!k.tarafMoghabel.isEmpty());
    // An issue hides the received column and a receipt the issued one; a kind without a direction
    // hides neither.
    m_grid->setColumnHidden(ColQin, m_direction == DirectionOut);
    m_grid->setColumnHidden(ColQout, m_direction == DirectionIn);
}

void TF_Anbar::fillStores() {
    // The restriction is a list of store codes, parsed and bound: never SQL text.
    const auth::RestrictionFilter f = auth::storeFilter(m_state, QStringLiteral("code_anber"));
    // The user's store restriction goes to the trace before the store list is read.
    if (f.restricted())
        Add_Debug_Log(m_state, m_state.restrictionText(QStringLiteral("restricted_code_anbarha")) + "\n" +
                                   " select * from anbar where 1> 0" + f.where);
    w->storesRestricted = f.restricted();
    w->store->clear();
    // Entry 0 is blank and carries code 0. findData answers -1 for an unknown code, and the
    // callers' max(0, ...) turns that into this entry, so it must stay the first one.
    w->store->addItem(QString(), 0);
    w->allowedStores.clear();
    // The combo and allowedStores are filled from the same rows; the list just lacks the blank
    // entry.
    for (const CodeName& r : userStores(m_db, m_state)) {
        w->store->addItem(r.name, r.code);
        w->allowedStores << r.code;
    }
}

void TF_Anbar::fillParties() {
    w->party->clear();
    // Party codes are text, so the blank entry carries the string "0" where the store combo has a
    // number. Choosing it puts "0" into the code box.
    w->party->addItem(QString(), QStringLiteral("0"));
    for (const Counterparty& p : documentParties(m_db, m_direction)) w->party->addItem(p.name, p.codeTafzil);
}

void TF_Anbar::fillClassifications() {
    // Both combos are filled the same way from tables that differ only in their names; the names
    // are constants here, not input.
    for (auto [combo, table, code, name] : {std::tuple{w->pa, "anbar_pa", "code_pa", "name_pa"},
                                            std::tuple{w->pb, "anbar_pb", "code_pb", "name_pb"}}) {
        combo->clear();
        combo->addItem(QString(), 0);
        for (const CodeName& r : codeNames(m_db, table, code, name)) combo->addItem(r.name, r.code);
    }
}

// 0 stands for "no document", which callers test with > 0.
qint64 TF_Anbar::currentDocumentId() const { return m_header.isEmpty() ? 0 : m_header.integer("ID_Anbar_Hdr"); }

// Answers 0 when no row is current and also on the empty typing row: with 3 lines in edit the grid
// has rows 0 to 3, and row 3 is past the end of m_lines.
qint64 TF_Anbar::currentLineId() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < int(m_lines.size()) ? m_lines[size_t(r)].integer("ID_Anbar_Itm") : 0;
}

// "stock" is not a field of the line: it is looked up by goods code in the stock read along with
// the lines, and goods missing there give a default Quantity. Without a saved line under the
// cursor the answer is an invalid QVariant.
QVariant TF_Anbar::currentLineValue(const QString& column) const {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= int(m_lines.size())) return {};
    const Row& line = m_lines[size_t(r)];
    if (column.compare("stock", Qt::CaseInsensitive) == 0)
        return w->stock.value(line.integer("Code_Kala")).toVariant();
    return line.value(column);
}

// Only stores the reader; the shown list changes at the next reloadDocuments or replaceDocuments.
// An empty function brings back the full list of the kind.
void TF_Anbar::setDocumentList(std::function<std::vector<qint64>()> read) { m_readIds = std::move(read); }

// With the header cleared, currentDocumentId() is 0 and reloadDocuments has no old document to
// keep in front. If first is 0 as well, the last document of the new list is shown.
void TF_Anbar::replaceDocuments(qint64 first) {
    m_header = Row();
    reloadDocuments(first);
}

// Tries the wanted document, then the one already shown, then the last in the list, and clears the
// window when there is none.
void TF_Anbar::reloadDocuments(qint64 moveTo) {
    const qint64 stay = moveTo > 0 ? moveTo : currentDocumentId();
    m_ids = m_readIds ? m_readIds() : warehouse::documentIds(m_db, m_kind);
    // The document worked on stays in front even when the list's conditions leave it out.
    if (stay > 0 && std::find(m_ids.begin(), m_ids.end(), stay) == m_ids.end() && documentKind(m_db, stay) == m_kind)
        m_ids.push_back(stay);
    // Fails when the document is neither in the list nor of this kind; the last one is shown
    // instead.
    if (stay > 0 && moveToDocument(stay)) return;
    if (!m_ids.empty()) {
        moveToDocument(m_ids.back());
        return;
    }
    // The empty header makes showHeader blank the boxes and reloadLines clear the grid.
    m_pos = -1;
    m_header = Row();
    showHeader();
    reloadLines();
    emit documentChanged(0);
}

// Answers false and changes nothing when the id is not in m_ids, so a document must be in the
// loaded list before it can be shown.
bool TF_Anbar::moveToDocument(qint64 id) {
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end()) return false;
    m_pos = int(it - m_ids.begin());
    m_header = headerRow(m_db, id);
    showHeader();
    reloadLines();
    const QString tafzil = m_header.text("Code_Tafzil");
    // choosePartyByPicker reads this same field after the picker closes, so a picker that leaves
    // it alone yields this document's party.
    m_state.accounts.Code_Tafzil_Entekhabi = tafzil;
    showPartyBalance(tafzil);
    // Sent after the header, lines and balance are in place, so a listener can read the new
    // document from the window.
    emit documentChanged(id);
    return true;
}

// Copies m_header into the boxes and overwrites whatever was typed there, which is why reloadLines
// calls it only outside edit. An empty header blanks the text boxes and sets the combos to their
// first entry.
void TF_Anbar::showHeader() {
    m_filling = true;
    const Row& h = m_header;
    w->num->setText(h.isEmpty() ? QString() : h.text("Num_Anbar_Hdr"));
    w->tarikh->setText(h.text("Tarikh"));
    const qint64 store = h.integer("Code_Anbar");
    w->storeCode->setText(h.isEmpty() ? QString() : QString::number(store));
    // A store outside the user's list stays on the document, shown without its name.
    w->store->setCurrentIndex(std::max(0, w->store->findData(store)));
    w->partyCode->setText(h.text("Code_Tafzil"));
    // A party missing from the combo borrows entry 0 to show its name. For a listed party the
    // entry is blanked again, or the name borrowed for the previous document would stay in the
    // list.
    const int p = w->party->findData(h.text("Code_Tafzil"));
    w->party->setCurrentIndex(std::max(0, p));
    if (p < 0 && !h.isEmpty()) w->party->setItemText(0, accounts::parties::nameByTafzil(m_db, h.text("Code_Tafzil")));
    else w->party->setItemText(0, QString());
    w->shH->setText(h.text("sh_h"));
    w->pa->setCurrentIndex(std::max(0, w->pa->findData(h.integer("code_pa"))));
    w->pb->setCurrentIndex(std::max(0, w->pb->findData(h.integer("code_pb"))));
    w->sharh->setText(h.text("Sharh"));
    w->jam->setText(Money::fromVariant(h.value("Jam")).toDisplayText());
    // Additions and deductions are shown plain because they are typed into and parsed again by
    // showTotals; the two read-only totals use the display form.
    w->ezaf->setText(Money::fromVariant(h.value("Ezaf")).toPlainText());
    w->kasr->setText(Money::fromVariant(h.value("Kasr")).toPlainText());
    w->kol->setText(Money::fromVariant(h.value("Kol")).toDisplayText());
    m_filling = false;
}

// Reads the header and the lines again after a change and keeps the cursor on its line. If the
// header can no longer be read, the old m_header stays.
void TF_Anbar::reloadLines() {
    const qint64 line = currentLineId();
    const qint64 id = currentDocumentId();
    if (id > 0) {
        const Row fresh = headerRow(m_db, id);
        if (!fresh.isEmpty()) {
            // Totals follow the lines at once; typed header values stay while in edit.
            m_header = fresh;
            m_filling = true;
            w->jam->setText(Money::fromVariant(fresh.value("Jam")).toDisplayText());
            // showHeader clears m_filling before it returns, so no write that needs the flag may
            // follow it here.
            if (!m_editing) showHeader();
            m_filling = false;
            showTotals();
        }
    }
    // The stock shown is that of the document's own store, taken from the header. Without a
    // document the empty result clears the lines and both sums.
    const DocumentLines read = id > 0 ? readDocumentLines(m_db, id, m_header.integer("Code_Anbar")) : DocumentLines{};
    m_lines = read.lines;
    w->stock = read.stock;
    // The stock goes with each line so that a title click can sort by it too.
    for (Row& l : m_lines) l.set("mojodi", w->stock.value(l.integer("Code_Kala")).toPlainText());
    // The lines come back in the reader's order, so the user's chosen sort is applied again after
    // each read.
    if (m_lineSort) m_lineSort->apply(m_lines);
    w->sumQin->setText(QStringLiteral("جمع ورود : ") + read.sumQin.toDisplayText());
    w->sumQout->setText(QStringLiteral("جمع خروج : ") + read.sumQout.toDisplayText());
    // The id was taken at the top: m_lines is already replaced, and currentLineId() would now pair
    // the old row number with the new lines.
    showLines(line);
    enableHeaderFields();
}

// Keeps the column, so typing goes on in the same field; currentColumn() is -1 when no cell is
// current, and column 0 is used then. An id that is not among the lines leaves the cursor where it
// is.
void TF_Anbar::toLine(qint64 idAnbarItm) {
    for (int r = 0; r < int(m_lines.size()); ++r)
        if (m_lines[size_t(r)].integer("ID_Anbar_Itm") == idAnbarItm) {
            m_grid->setCurrentCell(r, std::max(0, m_grid->currentColumn()));
            return;
        }
}

void TF_Anbar::toFirstLine() {
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, std::max(0, m_grid->currentColumn()));
}

// Rebuilds the grid from m_lines and puts the cursor back. A positive keepLine is the id to return
// to, 0 means that no saved line was current, and a negative value takes the line under the
// cursor, which is correct only while m_lines still matches the grid.
void TF_Anbar::showLines(qint64 keepLine) {
    m_filling = true;
    // Row, column and "on the last row" are noted before setRowCount, which can move the cursor
    // and changes the count they are compared with.
    const int keep = m_grid->currentRow(), keepColumn = std::max(0, m_grid->currentColumn());
    const bool onLastRow = keep >= 0 && keep == m_grid->rowCount() - 1;
    if (keepLine < 0) keepLine = currentLineId();
    // One row more than there are lines while a saved document is in edit: 3 lines give 4 rows.
    // Without a document id there is nothing to attach a line to, so the row is left out.
    m_grid->setRowCount(int(m_lines.size()) + (m_editing && currentDocumentId() > 0 ? 1 : 0));
    auto put = [this](int r, int c, const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, c, item);
    };
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const Row& l = m_lines[size_t(r)];
        const bool e = m_editing;
        put(r, ColRadif, l.text("radif"), false);
        put(r, ColCodeKala, l.text("Code_Kala"), e);
        put(r, ColNameKala, l.text("name_kala"), false);
        put(r, ColUnit, l.text("name_unit"), false);
        put(r, ColQin, quantityText(l.value("qin")), e);
        put(r, ColQout, quantityText(l.value("qout")), e);
        put(r, ColFi, Money::fromVariant(l.value("Fi")).toDisplayText(), e);
        // The amount can be typed only for a kind without a direction; elsewhere the cell is
        // read-only and the price is the field to type in.
        put(r, ColJam, Money::fromVariant(l.value("Jam")).toDisplayText(), e && m_direction == DirectionNone);
        put(r, ColStock, w->stock.value(l.integer("Code_Kala")).toPlainText(), false);
        put(r, ColExp, l.text("Exp_Tarikh"), e);
        put(r, ColShBar, l.text("sh_bar"), e);
        put(r, ColSharh, l.text("Sharh"), e);
    }
    if (m_grid->rowCount() > int(m_lines.size())) {
        // The empty row where a new line is typed: a goods code writes it.
        const int r = int(m_lines.size());
        // Only the goods code, the quantities, the price and the description can be typed here;
        // expiry date and sh_bar open once the line is saved.
        for (int c = 0; c < ColCount; ++c)
            put(r, c, QString(), c == ColCodeKala || c == ColQin || c == ColQout || c == ColFi || c == ColSharh);
    }
    // The line typed in stays current by its id, not its row number: a title sort or an edit
    // that re-sorts the lines moves it, and the next typed cell must go into the same goods.
    int at = -1;
    for (int r = 0; keepLine > 0 && r < int(m_lines.size()); ++r)
        if (m_lines[size_t(r)].integer("ID_Anbar_Itm") == keepLine) at = r;
    // Lets several lines be typed in a row: with 3 lines the cursor is on row 3, the written line
    // takes that row, and the cursor moves to the new empty row 4.
    if (at < 0 && keepLine <= 0 && onLastRow) at = m_grid->rowCount() - 1;   // the row where a line is typed
    if (at < 0) at = keep;   // the line is gone: the row that took its place
    // The clamp covers both ends: with no earlier current row, -1 becomes 0, and after the last
    // row has gone the cursor lands on the new last one.
    if (m_grid->rowCount() > 0) m_grid->setCurrentCell(std::clamp(at, 0, m_grid->rowCount() - 1), keepColumn);
    m_grid->setEditTriggers(m_editing ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                            QAbstractItemView::EditKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
    m_filling = false;
}

void TF_Anbar::showTotals() {
    // Calc_Jam_Anbar_Hdr as shown: the saved Jam with the typed additions and deductions.
    const Money jam = Money::fromVariant(m_header.value("Jam"));
    // A blank box counts as 0. If either text cannot be parsed, the grand total keeps its previous
    // value.
    Money ezaf, kasr;
    if (!Money::tryParse(w->ezaf->text().trimmed().isEmpty() ? "0" : w->ezaf->text(), ezaf) ||
        !Money::tryParse(w->kasr->text().trimmed().isEmpty() ? "0" : w->kasr->text(), kasr))
        return;   // letters are refused when the header is saved
    // A Jam of 500 with 50 typed as additions and 20 as deductions shows 530. Only the box
    // changes; m_header keeps the saved figures.
    w->kol->setText((jam + ezaf - kasr).toDisplayText());
}

// The figure is green above 0 and red otherwise, so a balance of exactly 0 is red too. The
// "positive" property carries the same answer in a form that can be read without comparing
// colours.
void TF_Anbar::showPartyBalance(const QString& codeTafzil) {
    const Money b = partyBalance(m_db, codeTafzil);
    QPalette p = w->balance->palette();
    p.setColor(QPalette::WindowText, b > Money() ? Qt::darkGreen : Qt::red);
    w->balance->setPalette(p);
    w->balance->setProperty("positive", b > Money());
    // A blank code colours the figure but leaves it as it was.
    if (!codeTafzil.trimmed().isEmpty()) w->balance->setText(b.toDisplayText());
}

// Switches between browsing and editing. It does not read or save the boxes, so callers must deal
// with typed values before they turn editing off.
void TF_Anbar::setEditing(bool on) {
    m_editing = on;
    // Taken from the database when editing starts and not from m_header, which may have been read
    // earlier.
    if (on) w->asRead = headerValuesOf(readHeader(m_db, currentDocumentId()));
    // Moving, adding and deleting are off while editing, so the shown document cannot change under
    // the typed values. Posting and exit stay enabled and have to cope with an open edit
    // themselves.
    for (QWidget* x : std::initializer_list<QWidget*>{w->first, w->prior, w->next, w->last, w->add, w->edit, w->del})
        x->setEnabled(!on);
    w->save->setEnabled(on);
    w->cancel->setEnabled(on);
    for (QLineEdit* e : {w->sharh, w->ezaf, w->kasr}) e->setReadOnly(!on);
    // m_editing is already set, so this adds or removes the typing row and opens or closes the
    // cells.
    showLines();
    enableHeaderFields();
}

// Also runs after each reload of the lines: the first line written locks these boxes, and deleting
// the last one opens them again. Description, additions and deductions are not among them;
// setEditing alone controls those, so they stay open on a document with lines.
void TF_Anbar::enableHeaderFields() {
    // A document with lines keeps its header: the lines hold copies of it.
    const bool open = m_editing && m_lines.empty();
    for (QLineEdit* e : {w->tarikh, w->storeCode, w->partyCode, w->shH}) e->setReadOnly(!open);
    for (QWidget* x : std::initializer_list<QWidget*>{w->store, w->party, w->partyDots, w->pa, w->pb}) x->setEnabled(open);
}

void TF_Anbar::showDetailTab() { m_tabs->setCurrentIndex(0); }

namespace {
// A code as it is being typed into a box: 0 (none) while it is no whole number; Persian and
// Arabic-Indic digits are digits.
qint64 typedCode(const QString& t) {
    // readCode reports bad text by throwing. Caught here, it only means that no entry matches yet,
    // and the user gets no message while still typing.
    try {
        return clinic::text::readCode(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
}  // namespace

// A code without a match selects the blank entry but stays in the box as typed.
void TF_Anbar::storeCodeTyped() {
    if (m_filling) return;
    const qint64 code = typedCode(w->storeCode->text());
    w->store->setCurrentIndex(code ? std::max(0, w->store->findData(code)) : 0);
}

void TF_Anbar::partyCodeTyped() {
    if (m_filling) return;
    // Detail codes are kept in Latin digits; a code typed in Persian is the same party.
    const QString code = toLatinDigits(w->partyCode->text()).trimmed();
    // setText does not emit editingFinished, so this correction cannot call the handler again. A
    // code typed as ۱۲۳ becomes 123 and is then found in the combo.
    if (code != w->partyCode->text()) w->partyCode->setText(code);
    const int i = w->party->findData(code);
    // As in showHeader, entry 0 shows the name of a party that is not in the list, and is blank
    // otherwise.
    w->party->setItemText(0, i < 0 ? accounts::parties::nameByTafzil(m_db, code) : QString());
    w->party->setCurrentIndex(std::max(0, i));
    showPartyBalance(code);
}

void TF_Anbar::choosePartyByPicker() {
    openWindow(QStringLiteral("TF_Moshtari_Kholase"));
    const QString chosen = m_state.accounts.Code_Tafzil_Entekhabi;
    // The same condition as in enableHeaderFields: the party may change only in edit and while
    // there are no lines. In other cases the choice only shows that party's balance and the
    // document is left alone.
    if (m_editing && !chosen.isEmpty() && m_lines.empty()) {
        w->partyCode->setText(chosen);
        // Called by hand because setText does not trigger the typed-code handler, which selects
        // the combo entry and shows the balance.
        partyCodeTyped();
    } else {
        showPartyBalance(chosen);
    }
}

void TF_Anbar::keyPressEvent(QKeyEvent* e) {
    // Esc is the "خروج" menu item's; the dialog's own reject would skip the save question.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter belongs to the box it was typed in (the list's number search, the entry boxes),
    // never to a button the dialog would press as its default along with it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the event without calling the base class keeps it from QDialog's
        // default-button handling and from the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Deletes the current line on Ctrl+Delete, after a question. Plain Delete and all other keys go on
// to the grid.
bool TF_Anbar::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() & Qt::ControlModifier) {
            // The empty typing row has line id 0 and is refused with the same message as a
            // document that is not in edit.
            if (!m_editing || currentLineId() == 0) {
                tell(notInEditText());
            } else if (ask(QStringLiteral(" ايا قلم كالا حذف شود ؟ "))) {
                deleteCurrentLine();
            }
            // The key is used up whatever the answer was, so the grid does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::warehouse
