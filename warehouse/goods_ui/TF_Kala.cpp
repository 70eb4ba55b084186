/*
 * Runs the goods register window: a searchable list of goods in one store, a details page that
 * edits the current one, and commands for stock, prices, ticks, printing and export. m_list
 * describes which goods are listed and m_rows holds the rows read for it. A search replaces both
 * through open, while a write rereads the same list through reopenKeeping so the user stays in
 * place. m_mode decides what the details page shows: the current list row when None, otherwise the
 * snapshot in m_read. Closing hands the current goods back through the AppState.
 */
#include "warehouse/goods_ui/TF_Kala.h"
#include "core/db/CodeNames.h"
#include "core/prompts/Prompts.h"
#include "warehouse/goods/GoodsPicker.h"
#include "warehouse/goods/GoodsPrint.h"
#include "warehouse/goods/GoodsRecord.h"
#include "warehouse/goods/GoodsStatistics.h"
#include "warehouse/goods/GoodsStores.h"
#include "warehouse/goods/GoodsTexts.h"
#include "warehouse/goods/GoodsTicks.h"
#include "warehouse/goods_groups/GoodsGroups.h"
#include "warehouse/stock_card_ui/FilterCombos.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/display/ShownListRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/grid/ColumnLayout.h"
#include "core/grid/TitleSort.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace clinic::warehouse {

namespace {
struct GridColumn {
    QString field;
    QString title;
    bool money = false;
};
// The position in this vector is the column index for titles, cells and sort fields alike, so a
// new entry shifts them together. The tick has to stay first, because TickColumn is fixed at 0.
const std::vector<GridColumn> gridColumns = {
    {"tick", QStringLiteral("انتخاب")},           {"code_kala", QStringLiteral("ردیف")},
    {"name_kala", QStringLiteral("نام كالا")},     {"shomareh_fani", QStringLiteral("شماره فني")},
    {"name_unit", QStringLiteral("واحد")},         {"name_goroh", QStringLiteral("گروه")},
    {"name_tabagheh", QStringLiteral("طبقه")},     {"name_noa_kala", QStringLiteral("نوع")},
    {"fi", QStringLiteral("في مبنا"), true},       {"fi_forosh", QStringLiteral("في فروش"), true},
    {"mojodi", QStringLiteral("موجودي"), true},    {"hade_taghaza", QStringLiteral("حد تقاضا"), true},
    {"barcode", QStringLiteral("باركد")},
};
const int TickColumn = 0;
// The consumption issue's check, offered when the register opens (a no-op until that desk
// is in the program).
const char* const PendingConsumptionHook = "Auto_Sabte_Masraf_Daro_Dar_Anbar";

// The details page's money and quantity boxes, read through the money type.
const QStringList amountBoxes = {"fi", "fi_forosh", "hade_taghaza", "max_taghaza"};
// Shown through Money like the boxes above, but saveGoods does not read them back. The stock and
// price commands recompute them in the database and the reread row brings them here.
const QStringList readOnlyAmounts = {"mojodi", "first_fi", "last_fi", "avarage_fi", "min_fi", "max_fi"};
const QStringList accountBoxes = {"code_kol", "code_goroh", "code_moein", "code_tafzil"};

// Gives the text of one cell. A set tick becomes "+" and a clear one an empty cell; money columns
// get the display format, the others the row's own text.
QString shown(const Row& r, const GridColumn& c) {
    if (c.field == "tick") return r.flag("tick") ? QStringLiteral("+") : QString();
    if (c.money) return Money::fromVariant(r.value(c.field)).toDisplayText();
    return r.text(c.field);
}

// The type test must come first: the cast to QKeyEvent is valid only for key events. Both the main
// Return key and the keypad Enter count.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The loops over 0 to 4 pair these numbers with captions in the order first, last, average,
// lowest, highest, so PriceStatistic has to keep that order. Nothing checks the range here.
PriceStatistic statistic(int s) { return static_cast<PriceStatistic>(s); }
}  // namespace

// The database pointer is dereferenced in the initializer list, so the state must already have an
// open database. The prompts are set first, then the widgets are built, and only then are the
// lookups and the list read into them.
TF_Kala::TF_Kala(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Kala");
    setWindowTitle(goods::texts::Caption);
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q);
    };
    tell = [this](const QString& t) { prompting::tell(this, t); };
    buildUi();
    loadLookups();

    // The store restriction is applied before the default store is taken, so a restricted
    // user's stock is always computed in one of the user's stores.
    const RegisterStores stores = registerStores(m_db, m_state);
    for (const StoreChoice& s : stores.stores) m_storeBox->addItem(s.name, s.code);
    // A negative default becomes 0, meaning no store. If the box has no entry with that code,
    // findData gives -1 and the box shows no selection.
    m_store = std::max<qint64>(0, stores.defaultStore);
    m_storeBox->setCurrentIndex(m_storeBox->findData(m_store));
    m_list = GoodsList::all();
    m_list.store = m_store;
    m_rows = listGoods(m_db, m_state, m_list);
    // Without a store there is no stock to add up, so the total stays blank instead of showing a
    // figure, and no stock mark is taken.
    if (stores.defaultStore <= 0) {
        m_total->clear();
    } else {
        refreshTotal(GoodsList::all());
        m_stockMark = stockMark(m_db, m_store);
    }
    fillGrid();
    landOn(m_rows.empty() ? -1 : 0);
    // Drops what an earlier window handed back; done writes the new choice when this one closes.
    clearGoodsHandBack(m_state);
    m_pages->setCurrentIndex(0);
}

TF_Kala::~TF_Kala() = default;

void TF_Kala::buildUi() {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    m_menu = bar->addMenu(QStringLiteral("عمليات"));
    m_menu->setObjectName("PopupMenu1");
    layout->setMenuBar(bar);
    layout->addWidget(buildTop());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    QStringList titles;
    for (const GridColumn& c : gridColumns) titles << c.title;
    m_grid = ui::listGrid("DBG_Kala", titles, false);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    resetSort();
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The goods current before the sort stay current wherever it puts them.
        m_sort->clicked(column, m_rows);
        // fillGrid blocks the grid's signals, so the remembered goods code survives the refill and
        // land can look it up in the new order.
        fillGrid();
        landOn(m_listShown.land(listRows()));
    });
    // A double click on the tick column toggles the tick; on another column it closes the window
    // with that goods as the choice.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == TickColumn) toggleTickOfCurrent();
        else accept();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // While goods are being added or edited, moving in the list must neither change the
        // current goods nor overwrite the boxes. Moves made by landOn do not arrive here, since it
        // blocks the signals and updates the key and the boxes itself.
        if (m_mode != Mode::None) return;
        m_listShown.setKey(listRows().keyAt(row));
        showCurrent();
    });
    m_grid->installEventFilter(this);
    m_pages->addTab(m_grid, QStringLiteral("  ليست   "));
    m_pages->addTab(buildDetails(), QStringLiteral("  جزئيات  "));
    layout->addWidget(m_pages, 1);
    buildMenu();
    resize(1000, 640);
}

QWidget* TF_Kala::buildTop() {
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    // Each search box is stored in m_boxes under its object name. The "E_" prefix matters:
    // showCurrent uses it to leave the search boxes alone when it fills the details.
    auto line = [&](const char* name) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(name);
        m_boxes.insert(name, e);
        e->installEventFilter(this);
        return e;
    };
    m_storeBox = new QComboBox(panel);
    m_storeBox->setObjectName("DBLCB_Anbar");
    // activated is emitted for a user's choice only, so the setCurrentIndex inside setStore does
    // not call it again.
    connect(m_storeBox, &QComboBox::activated, this, [this](int) { setStore(m_storeBox->currentData().toLongLong()); });
    m_total = new QLabel(panel);
    m_total->setObjectName("t_mojodi");
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    auto* mButton = new QPushButton(QStringLiteral("M"), panel);
    mButton->setObjectName("BB_Mojodi");
    connect(mButton, &QPushButton::clicked, this, &TF_Kala::stockButton);
    g->addWidget(new QLabel(QStringLiteral("انبار :"), panel), 0, 0);
    g->addWidget(m_storeBox, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("جمع موجودي :"), panel), 0, 2);
    g->addWidget(m_total, 0, 3);
    g->addWidget(mButton, 0, 4);

    QLineEdit* code = line("E_Code");
    code->setMaxLength(9);
    QLineEdit* name = line("E_Name");
    // The search boxes hold no more than the columns they search.
    name->setMaxLength(50);
    // textEdited reports typing and not setText, so code that fills this box has to call search
    // itself. Emptying the box does not search; the last result stays listed.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty()) search();
    });
    line("E_Shomareh_Fani")->setMaxLength(50);
    line("E_BarCode")->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("كد :"), panel), 1, 0);
    g->addWidget(code, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("نام :"), panel), 1, 2);
    g->addWidget(name, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("شماره فني :"), panel), 1, 4);
    g->addWidget(m_boxes.value("E_Shomareh_Fani"), 1, 5);
    g->addWidget(new QLabel(QStringLiteral("باركد :"), panel), 1, 6);
    g->addWidget(m_boxes.value("E_BarCode"), 1, 7);

    // The free condition box of old offered one condition; it is this check box now.
    m_stockNotZero = new QCheckBox(QStringLiteral("موجودي مخالف صفر"), panel);
    m_stockNotZero->setObjectName("E_SQL");
    // toggled fires for changes made by code too, which is why showAll blocks this box's signals
    // while clearing it.
    connect(m_stockNotZero, &QCheckBox::toggled, this, [this] { search(); });
    auto* groupLabel = new QLabel(QStringLiteral("گروه :"), panel);
    groupLabel->setObjectName("L_Goroh_Filter");
    auto* classLabel = new QLabel(QStringLiteral("طبقه:"), panel);
    classLabel->setObjectName("L_Tabagheh_Filter");
    // A QLabel has no clicked signal. The event filter sees the mouse release instead and runs the
    // action that m_clicks holds for that label.
    for (QLabel* l : {groupLabel, classLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    // A click on one label clears its own filter and keeps the other: with group 3 and class 7
    // set, the group label leaves 0 and 7, the class label 3 and 0.
    m_clicks.insert(groupLabel, [this] { setFilterGroup(0, m_filterClass); search(); });
    m_clicks.insert(classLabel, [this] { setFilterGroup(m_filterGroup, 0); search(); });
    // Group and class filters are look-up lists: closing a list or Enter in it searches.
    m_groupFilter = new QComboBox(panel);
    m_groupFilter->setObjectName("DBL_Goroh_Filter");
    m_classFilter = new QComboBox(panel);
    m_classFilter->setObjectName("DBL_Tabagheh_Filter");
    fillFilterLists();
    connect(m_groupFilter, &QComboBox::activated, this, [this] {
        setFilterGroup(comboCode(m_groupFilter), m_filterClass);
        search();
    });
    connect(m_classFilter, &QComboBox::activated, this, [this] {
        setFilterGroup(m_filterGroup, comboCode(m_classFilter));
        search();
    });
    for (QComboBox* c : {m_groupFilter, m_classFilter}) {
        c->setMinimumWidth(120);
        c->installEventFilter(this);
    }
    auto* pick = new QPushButton(QStringLiteral("..."), panel);
    pick->setObjectName("BB_Goroh_Filter");
    connect(pick, &QPushButton::clicked, this, &TF_Kala::pickGroupForFilter);
    auto* find = new QPushButton(QStringLiteral("جستجو"), panel);
    find->setObjectName("BB_Search");
    connect(find, &QPushButton::clicked, this, &TF_Kala::search);
    auto* all = new QPushButton(QStringLiteral("همه"), panel);
    all->setObjectName("BB_All");
    connect(all, &QPushButton::clicked, this, &TF_Kala::showAll);
    g->addWidget(m_stockNotZero, 2, 0, 1, 2);
    // Each label beside its own list.
    g->addWidget(groupLabel, 2, 2);
    g->addWidget(m_groupFilter, 2, 3);
    g->addWidget(classLabel, 2, 4);
    g->addWidget(m_classFilter, 2, 5);
    g->addWidget(pick, 2, 6);
    g->addWidget(find, 2, 7);
    g->addWidget(all, 2, 8);
    return panel;
}

QWidget* TF_Kala::buildDetails() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    int row = 0, col = 0;
    // Lays the fields out three to a row, each taking a label column and a widget column. The
    // third field of a row goes to grid columns 4 and 5, then col returns to 0 and row advances.
    // Both counters are shared with the code below that places widgets by hand.
    auto place = [&](const QString& caption, QWidget* w, QLabel** labelOut = nullptr) {
        auto* l = new QLabel(caption, page);
        g->addWidget(l, row, col * 2);
        g->addWidget(w, row, col * 2 + 1);
        if (labelOut) *labelOut = l;
        if (++col == 3) { col = 0; ++row; }
    };
    // The object name and the m_boxes key are the database column name. showCurrent, saveGoods,
    // the Enter order and the focus after a refused input all find the box by it, so a rename has
    // to be made in each of them.
    auto box = [&](const QString& column, const QString& caption, QLabel** labelOut = nullptr) {
        auto* e = new QLineEdit(page);
        e->setObjectName(column);
        e->installEventFilter(this);
        m_boxes.insert(column, e);
        place(caption, e, labelOut);
        return e;
    };
    box("code_kala", QStringLiteral("ردیف :"))->setReadOnly(true);
    box("name_kala", QStringLiteral("نام كالا :"))->setMaxLength(50);
    m_unitBox = new QComboBox(page);
    m_unitBox->setObjectName("code_unit");
    m_unitBox->installEventFilter(this);
    auto* unitRow = new QWidget(page);
    auto* unitLayout = new QHBoxLayout(unitRow);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    auto* unitButton = new QPushButton(QStringLiteral("..."), unitRow);
    unitButton->setObjectName("BB_Unit");
    connect(unitButton, &QPushButton::clicked, this, &TF_Kala::openUnits);
    unitLayout->addWidget(m_unitBox, 1);
    unitLayout->addWidget(unitButton);
    place(QStringLiteral("واحد :"), unitRow);
    box("shomareh_fani", QStringLiteral("شماره فني :"))->setMaxLength(50);

    QLabel* groupLabel = nullptr;
    QLabel* classLabel = nullptr;
    box("name_goroh", QStringLiteral("گروه :"), &groupLabel)->setReadOnly(true);
    auto* classRow = new QWidget(page);
    auto* classLayout = new QHBoxLayout(classRow);
    classLayout->setContentsMargins(0, 0, 0, 0);
    auto* klass = new QLineEdit(classRow);
    klass->setObjectName("name_tabagheh");
    klass->setReadOnly(true);
    // Registered by hand because the box shares its cell with the picker button, so box cannot
    // create it. Without this entry showCurrent and setRowGroup would not find it.
    m_boxes.insert("name_tabagheh", klass);
    auto* groupButton = new QPushButton(QStringLiteral("..."), classRow);
    groupButton->setObjectName("BB_Goroh");
    connect(groupButton, &QPushButton::clicked, this, &TF_Kala::pickGroupForRow);
    classLayout->addWidget(klass, 1);
    classLayout->addWidget(groupButton);
    place(QStringLiteral("طبقه :"), classRow, &classLabel);
    m_kindBox = new QComboBox(page);
    m_kindBox->setObjectName("code_noa_kala");
    place(QStringLiteral("نوع كالا :"), m_kindBox);

    box("fi", QStringLiteral("في مبنا :"));
    box("fi_forosh", QStringLiteral("في فروش :"));
    box("hade_taghaza", QStringLiteral("حد تقاضا :"));
    box("max_taghaza", QStringLiteral("حداكثر :"));
    box("min_dama", QStringLiteral("حداقل دما :"));
    box("max_dama", QStringLiteral("حداكثر دما :"));
    box("exp_tarikh", QStringLiteral("تاريخ انقضا :"))->setMaxLength(10);
    box("barcode", QStringLiteral("باركد :"))->setMaxLength(50);
    box("sharh", QStringLiteral("شرح :"))->setMaxLength(255);
    m_activeBox = new QCheckBox(QStringLiteral("فعال"), page);
    m_activeBox->setObjectName("active");
    m_masrafBox = new QCheckBox(QStringLiteral("داروي مصرفي"), page);
    m_masrafBox->setObjectName("masraf_daro");
    place(QString(), m_activeBox);
    place(QString(), m_masrafBox);

    // Snapshots: read-only, each recomputed for the current row by a click.
    auto* stockButton = new QPushButton(QStringLiteral("موجودي :"), page);
    stockButton->setObjectName("BB_Mojodi_Row");
    connect(stockButton, &QPushButton::clicked, this, &TF_Kala::computeStockOfCurrent);
    auto* stock = new QLineEdit(page);
    stock->setObjectName("mojodi");
    stock->setReadOnly(true);
    m_boxes.insert("mojodi", stock);
    // The caption here is a button instead of a label, so place cannot be used; the wrap to the
    // next row is repeated after it.
    g->addWidget(stockButton, row, col * 2);
    g->addWidget(stock, row, col * 2 + 1);
    if (++col == 3) { col = 0; ++row; }
    const QStringList statCaptions = {QStringLiteral("اولين قيمت :"), QStringLiteral("آخرين قيمت :"),
                                      QStringLiteral("قيمت ميانگين :"), QStringLiteral("پائين ترين قيمت :"),
                                      QStringLiteral("بالاترين قيمت :")};
    for (int s = 0; s < 5; ++s) {
        QLineEdit* e = box(priceColumn(statistic(s)), statCaptions[s]);
        e->setReadOnly(true);
        e->setCursor(Qt::PointingHandCursor);
        // s is captured by value, as the loop variable is gone by the time of the click. The
        // clicks arrive through the event filter that box installed.
        m_clicks.insert(e, [this, s] { computePriceOfCurrent(s); });
    }
    const QStringList accountCaptions = {QStringLiteral("كل :"), QStringLiteral("معين :"), QStringLiteral("گروه حساب :"),
                                         QStringLiteral("تفضيل :")};
    const QStringList accountOrder = {"code_kol", "code_moein", "code_goroh", "code_tafzil"};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = nullptr;
        box(accountOrder[i], accountCaptions[i], &l)->setReadOnly(true);
        l->installEventFilter(this);
        // A click on any of the four account captions clears the group and the class together,
        // just as a click on the group caption does.
        m_clicks.insert(l, [this] { clearRowGroup(false); });
    }
    groupLabel->installEventFilter(this);
    classLabel->installEventFilter(this);
    m_clicks.insert(groupLabel, [this] { clearRowGroup(false); });
    m_clicks.insert(classLabel, [this] { clearRowGroup(true); });

    auto* buttons = new QHBoxLayout;
    const std::vector<std::pair<QString, std::function<void()>>> acts = {
        {QStringLiteral("جديد"), [this] { addGoods(); }},      {QStringLiteral("حذف"), [this] { deleteGoods(); }},
        {QStringLiteral("ويرايش"), [this] { editGoods(); }},  {QStringLiteral("ذخيره"), [this] { saveGoods(); }},
        {QStringLiteral("انصراف"), [this] { cancelGoods(); }},
    };
    // Matched to acts by index, so a button added to one list needs its name at the same place in
    // the other.
    const QStringList names = {"BB_Add", "BB_Del", "BB_Edit", "BB_Save", "BB_Cancel"};
    for (size_t i = 0; i < acts.size(); ++i) {
        auto* b = new QPushButton(acts[i].first, page);
        b->setObjectName(names[int(i)]);
        connect(b, &QPushButton::clicked, this, acts[i].second);
        buttons->addWidget(b);
    }
    // row is where the next field would go. With the present fields the last account box lands in
    // row 9, so the buttons take row 10 and the stretch row 11.
    g->addLayout(buttons, row + 1, 0, 1, 6);
    g->setRowStretch(row + 2, 1);
    // The page starts locked; addGoods and editGoods unlock it, and saving or cancelling locks it
    // again.
    setEditable(false);
    return page;
}

void TF_Kala::buildMenu() {
    auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                      const std::function<void()>& f) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            // Adding the action to the dialog as well ties its shortcut to the whole window, so
            // the key works without opening the menu.
            addAction(a);
        }
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    QMenu* m = m_menu;
    add(m, "N_Add", QStringLiteral("جديد"), Qt::Key_F5, [this] { addGoods(); });
    add(m, "N_Del", QStringLiteral("حذف"), Qt::Key_F6, [this] { deleteGoods(); });
    add(m, "N_Edit", QStringLiteral("ويرايش"), Qt::Key_F7, [this] { editGoods(); });
    add(m, "N_Save", QStringLiteral("ذخيره"), Qt::Key_F8, [this] { saveGoods(); });
    add(m, "N_Cancel", QStringLiteral("انصراف"), Qt::Key_F9, [this] { cancelGoods(); });
    m->addSeparator();
    add(m, "N_Mojodi", QStringLiteral("محاسبه موجودي"), QKeySequence("Alt+M"), [this] { computeStock(); });
    add(m, "N_Hade_Taghaza", QStringLiteral("نمايش ليست حد تقاضا"), QKeySequence("Alt+T"),
        [this] { showReorderList(); });
    const QStringList statMenus = {QStringLiteral("محاسبه اولين قيمت"), QStringLiteral("محاسبه آخرين قيمت"),
                                   QStringLiteral("محاسبه ميانگين قيمت"), QStringLiteral("محاسبه پائين ترين قيمت"),
                                   QStringLiteral("محاسبه بالاترين قيمت")};
    const char* statNames[] = {"N_First_Fi", "N_Last_Fi", "N_Avarage_Fi", "N_Min_Fi", "N_Max_Fi"};
    for (int s = 0; s < 5; ++s) add(m, statNames[s], statMenus[s], {}, [this, s] { computePrice(s); });
    m->addSeparator();
    add(m, "N_Select_All", QStringLiteral("انتخاب کلی "), QKeySequence("Alt+S"), [this] { tickAll(true); });
    add(m, "N_Unselect_All", QStringLiteral("عدم انتخاب کلی"), QKeySequence("Alt+D"), [this] { tickAll(false); });
    add(m, "N_Kardex", QStringLiteral("كاردكس"), QKeySequence("Alt+K"), [this] { openStockCard(); });
    m->addSeparator();
    // -1 asks printList for the base price; 0 to 4 name one of the price statistics.
    add(m, "N_Print_Fi", QStringLiteral("چاپ ليست قيمت مبنا"), QKeySequence("Alt+P"), [this] { printList(-1); });
    const QStringList printMenus = {QStringLiteral("چاپ ليست اولين قيمت"), QStringLiteral("چاپ ليست آخرين قيمت"),
                                    QStringLiteral("چاپ ليست قيمت ميانگين"),
                                    QStringLiteral("چاپ ليست پائين ترين قيمت"),
                                    QStringLiteral("چاپ ليست بالاترين قيمت")};
    const char* printNames[] = {"N_Print_First_Fi", "N_Print_Last_Fi", "N_Print_Avarage_Fi", "N_Print_Min_Fi",
                                "N_Print_Max_Fi"};
    for (int s = 0; s < 5; ++s) add(m, printNames[s], printMenus[s], {}, [this, s] { printList(s); });
    QMenu* templates = m->addMenu(QStringLiteral("چاپ "));
    templates->setObjectName("N_Print_Templates");
    for (int t = 1; t <= 4; ++t) {
        QMenu* one = templates->addMenu(QString::number(t));
        // The lambda reads m_rows and m_list when it is triggered, so the report covers the goods
        // listed at that moment and not those present when the menu was built.
        one->addAction(QStringLiteral("Show"), this,
                       [this, t] { report::showReport(goodsTemplate(t), goodsListData(m_db, m_rows, m_list)); });
        one->addAction(QStringLiteral("Design"), this,
                       [this, t] { report::designReport(goodsTemplate(t), goodsListData(m_db, m_rows, m_list)); });
        if (t == 4) one->addAction(QStringLiteral("Target"), this, [] { report::targetReport(goodsTemplate(4)); });
    }
    m->addSeparator();
    add(m, "N_Save_Grid", QStringLiteral("ذخيره ترتيب فيلدهاي ليست"), {}, [this] { saveGridLayout(); });
    add(m, "N_Export_Access", QStringLiteral("خروج ليست به اكسس"), {}, [this] { exportToDesktop(); });
    // Escape accepts where a dialog would normally reject, so leaving with this key also gives the
    // opener an Accepted result.
    add(m, "N_Exit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { accept(); });
}

void TF_Kala::loadLookups() {
    // The selected codes are kept across the refill, because openUnits can call this in the middle
    // of an edit. On the first call the boxes are empty and both codes are 0, which selects the
    // blank entry. A code that no longer exists falls back to that entry too, through max(0, -1).
    const qint64 unit = m_unitBox->currentData().toLongLong();
    const qint64 kind = m_kindBox->currentData().toLongLong();
    m_unitBox->clear();
    m_unitBox->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "unit", "code_unit", "name_unit")) m_unitBox->addItem(r.name, r.code);
    m_kindBox->clear();
    m_kindBox->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "noa_kala", "code_noa_kala", "name_noa_kala")) m_kindBox->addItem(r.name, r.code);
    m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(unit)));
    m_kindBox->setCurrentIndex(std::max(0, m_kindBox->findData(kind)));
}

void TF_Kala::run(const std::function<void()>& f) {
    // Wraps a command so that a refusal becomes a message through tell instead of an exception
    // leaving a slot. The second handler rereads the list on the current goods; the last is empty
    // because these commands have no input box to return to.
    errors::runShowingRefusals(f, {tell, [this] { reopenKeeping(currentRow().integer("code_kala")); }, {}});
}

// --- the list -----------------------------------------------------------------------

GoodsSearch TF_Kala::searchBoxes() const {
    GoodsSearch s;
    s.name = m_boxes.value("E_Name")->text();
    s.shomarehFani = m_boxes.value("E_Shomareh_Fani")->text();
    s.code = m_boxes.value("E_Code")->text();
    s.stockNotZero = m_stockNotZero->isChecked();
    s.group = m_filterGroup;
    s.klass = m_filterClass;
    return s;
}

// Replaces the list with a different one, where reopenKeeping rereads the same one. The store of
// the given list is overwritten by the window's own. With newTotal false the total keeps
// describing the earlier list, as after a barcode search or for the reorder list.
void TF_Kala::open(const GoodsList& list, bool newTotal) {
    m_list = list;
    m_list.store = m_store;
    // The mark is taken before the rows are read. A stock change falling between the two leaves an
    // old mark, so refreshStock rereads once more; in the opposite order that change would go
    // unnoticed.
    if (m_store > 0) m_stockMark = stockMark(m_db, m_store);
    m_rows = listGoods(m_db, m_state, m_list);
    // The new rows come in the order of the query, so a title sort from the previous list must not
    // stay marked.
    resetSort();
    if (newTotal) refreshTotal(list);
    fillGrid();
    // A new list starts on its first goods.
    landOn(m_rows.empty() ? -1 : 0);
}

void TF_Kala::refreshTotal(const GoodsList& list) {
    // The total's list is remembered apart from m_list, since the two can differ: a barcode search
    // lists one item while the total still covers the earlier list. A change of store or stock
    // then recomputes the same total.
    m_totalList = list;
    m_totalList.store = m_store;
    m_total->setText(totalStock(m_db, m_totalList).toDisplayText());
}

void TF_Kala::fillGrid() {
    {
        // One repaint and no per-cell signals for a list of thousands of goods.
        m_grid->setUpdatesEnabled(false);
        // Blocking also protects the current goods: clearing and resizing the grid could emit
        // currentCellChanged and replace the remembered key. Afterwards grid row r shows
        // m_rows[r], which the row lookups depend on.
        const QSignalBlocker block(m_grid);
        m_grid->clearContents();
        m_grid->setRowCount(int(m_rows.size()));
        for (int r = 0; r < int(m_rows.size()); ++r)
            for (int c = 0; c < int(gridColumns.size()); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(shown(m_rows[r], gridColumns[c])));
        m_grid->setUpdatesEnabled(true);
    }
}

void TF_Kala::landOn(int row) {
    {
        // The move itself stays silent, so the key and the boxes are updated once, below. A row of
        // -1 means that no goods are current.
        const QSignalBlocker block(m_grid);
        ui::showListRow(m_grid, row);
    }
    // The landed goods in the boxes; with none they are empty and the row commands do nothing.
    m_listShown.setKey(listRows().keyAt(row));
    showCurrent();
}

ShownList::Rows TF_Kala::listRows() {
    // Two lookups that undo each other: a goods code to its row, -1 when it is not listed, and a
    // row to its code, nullopt when out of range. Both read m_rows when called and not when
    // created, so the same pair still answers correctly after reopenKeeping has replaced the rows.
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        if (row < 0 || row >= int(m_rows.size())) return std::nullopt;
        return m_rows[size_t(row)].integer("code_kala");
    };
    return {[this, keyAt](qint64 code) {
                for (int r = 0; r < int(m_rows.size()); ++r)
                    if (keyAt(r) == code) return r;
                return -1;
            },
            keyAt};
}

void TF_Kala::search() {
    run([this] {
        // The search runs inside run so that a refusal raised while reading is shown as a message.
        open(GoodsList::of(searchBoxes()), true);
        setWindowTitle(goods::texts::CountCaption + QString::number(m_rows.size()));
        // A search that finds something brings the list page forward; an empty result leaves the
        // user on the page in use.
        if (!m_rows.empty()) m_pages->setCurrentIndex(0);
    });
}

void TF_Kala::showAll() {
    for (const char* b : {"E_Code", "E_Name", "E_Shomareh_Fani", "E_BarCode"}) m_boxes.value(b)->clear();
    {
        // Unchecking would otherwise start a search of its own before the group and class filters
        // are cleared. Clearing the text boxes needs no such guard, since textEdited ignores
        // changes made by code.
        const QSignalBlocker block(m_stockNotZero);
        m_stockNotZero->setChecked(false);
    }
    setFilterGroup(0, 0);
    open(GoodsList::all(), true);
    m_boxes.value("E_Name")->setFocus();
}

void TF_Kala::searchBarcode() {
    const QString b = m_boxes.value("E_BarCode")->text().trimmed();
    if (b.isEmpty()) return;
    // The barcode alone selects the goods; the other search boxes and filters play no part. A
    // blank box returns before this and leaves the list as it is.
    open(GoodsList::withBarcode(b), false);
    if (m_rows.empty()) tell(goods::texts::NoBarcode);
}

void TF_Kala::resetSort() {
    QStringList fields;
    for (const GridColumn& c : gridColumns) fields << c.field;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (QTableWidgetItem* h = m_grid->horizontalHeaderItem(c)) {
            // Titles go back to normal weight, so none still looks like the sorted column once the
            // sort is reset.
            QFont f = h->font();
            f.setBold(false);
            h->setFont(f);
        }
    // The fields are in column order, which lets a clicked column index be turned into a field.
    // The header connection reaches m_sort through this, so it uses the new object without being
    // connected again.
    m_sort = std::make_unique<ui::TitleSort>(m_grid, fields);
}

int TF_Kala::rowCount() const { return int(m_rows.size()); }

// A row outside the list is turned into -1, which leaves no goods current and the boxes empty.
void TF_Kala::setCurrentRow(int row) { landOn(row >= 0 && row < int(m_rows.size()) ? row : -1); }

// Finds the current goods by code and not by grid position, so sorting or refilling cannot make a
// command act on another row. With no key, or a key that is no longer listed, the result is an
// empty Row; callers notice it by an absent or zero code_kala and stop.
Row TF_Kala::currentRow() const {
    // The shown list's current goods: commands act on them, and on nothing without them.
    if (const std::optional<qint64> key = m_listShown.key())
        for (const Row& r : m_rows)
            if (r.integer("code_kala") == *key) return r;
    return Row();
}

qint64 TF_Kala::store() const { return m_store; }

void TF_Kala::setStore(qint64 code) {
    m_store = code;
    m_storeBox->setCurrentIndex(m_storeBox->findData(code));
    // During an add or edit only the store is changed. The reread would refill the boxes from
    // m_read and lose what was typed; the reread after a save then uses the new store.
    if (m_mode != Mode::None) return;
    reopenKeeping(currentRow().integer("code_kala"));
    refreshTotal(m_totalList);
}

void TF_Kala::refreshStock() {
    // Comparing the marks is the cheap test that avoids rereading the list on each activation. An
    // edit in progress is left alone, because a reread would overwrite the typed values.
    if (m_mode != Mode::None || m_store <= 0 || stockMark(m_db, m_store) == m_stockMark) return;
    reopenKeeping(currentRow().integer("code_kala"));
    refreshTotal(m_totalList);
}

void TF_Kala::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow keeps the gain. m_shown holds this back until the first showEvent, which
    // makes its own refresh.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_shown) refreshStock();
}

QString TF_Kala::totalText() const { return m_total->text(); }

// Rereads the list after a write and settles on a row. A code above all names the goods just
// written; deleteGoods passes 0, which becomes nullopt because there is nothing written to look
// for. The lambda does the reading, and the row number that comes back already refers to the new
// m_rows.
void TF_Kala::reopenKeeping(qint64 code) {
    // Goods stored outside the list: the list stays on the goods the user was on.
    const std::optional<qint64> written = code != 0 ? std::optional<qint64>(code) : std::nullopt;
    const int row = m_listShown.reloadAfterWrite(written, listRows(), [this] {
        // setStore changes m_store alone, so the list takes it over here before it is read.
        m_list.store = m_store;
        if (m_store > 0) m_stockMark = stockMark(m_db, m_store);
        m_rows = listGoods(m_db, m_state, m_list);
        m_sort->apply(m_rows);   // the title order the list had
        fillGrid();
    });
    landOn(row);
}

// --- stock and prices ------------------------------------------------------------------

void TF_Kala::computeStock() {
    // Checked before any work, since the recomputation needs a real store; here the user is told,
    // whereas the command for a single goods item just does nothing.
    if (m_store <= 0) {
        tell(goods::texts::NoStore);
        return;
    }
    run([this] {
        // Writes the stock of the listed goods, not of the whole register. The rows in memory are
        // old after that, hence the reread.
        recomputeStock(m_db, m_list, m_store);
        reopenKeeping(currentRow().integer("code_kala"));
    });
}

void TF_Kala::stockButton() {
    if (!ask(goods::texts::AskStock)) return;
    computeStock();
    // The recomputation covered the goods listed, but the total shown next is that of all goods in
    // the store.
    refreshTotal(GoodsList::all());
}

void TF_Kala::showReorderList() {
    // The listed goods get fresh stock before the reorder list replaces them. Without a store the
    // user is told so and the list still opens. The total is left as it was.
    computeStock();
    open(GoodsList::reorder(), false);
}

void TF_Kala::computeStockOfCurrent() {
    const qint64 code = currentRow().integer("code_kala");
    // An empty Row gives code 0, so a click with no current goods ends here, as it does without a
    // store.
    if (code <= 0 || m_store <= 0) return;
    run([this, code] {
        recomputeStock(m_db, GoodsList::one(code), m_store);
        reopenKeeping(code);
    });
}

void TF_Kala::computePrice(int s) {
    run([this, s] {
        // Recomputes the chosen statistic for the listed goods; computePriceOfCurrent does the
        // same for one item.
        recomputePrice(m_db, m_list, statistic(s));
        reopenKeeping(currentRow().integer("code_kala"));
    });
}

void TF_Kala::computePriceOfCurrent(int s) {
    const qint64 code = currentRow().integer("code_kala");
    // Refused during an add or edit, because the reread ends in showCurrent, which would replace
    // the typed values with those of m_read.
    if (code <= 0 || m_mode != Mode::None) return;
    run([this, code, s] {
        recomputePrice(m_db, GoodsList::one(code), statistic(s));
        reopenKeeping(code);
    });
}

// --- ticks ---------------------------------------------------------------------------

void TF_Kala::tickAll(bool ticked) {
    run([this, ticked] {
        // Ticks follow m_list, so selecting all after a search ticks the goods found and not the
        // entire register.
        setTicks(m_db, m_state, m_list, ticked);
        reopenKeeping(currentRow().integer("code_kala"));
    });
}

void TF_Kala::toggleTickOfCurrent() {
    const qint64 code = currentRow().integer("code_kala");
    if (code <= 0) return;
    run([this, code] {
        toggleTick(m_db, m_state, code);
        reopenKeeping(code);
    });
}

// --- the details page ---------------------------------------------------------------

void TF_Kala::showCurrent() {
    // In an add or edit the boxes come from m_read: the row as it was read, or an empty Row for
    // new goods, which blanks them.
    const Row r = m_mode == Mode::None ? currentRow() : m_read;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (it.key().startsWith("E_")) continue;
        const QString& c = it.key();
        // Amounts are put in as plain text and not in the grid's display format, because saveGoods
        // reads these boxes back. A column the row does not have gives an empty box instead of 0.
        if (amountBoxes.contains(c) || readOnlyAmounts.contains(c))
            it.value()->setText(r.has(c) ? Money::fromVariant(r.value(c)).toPlainText() : QString());
        else
            it.value()->setText(r.text(c));
    }
    // An unknown unit gives -1 from findData, and max turns that into 0, the blank entry. The kind
    // works the same way.
    m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(r.integer("code_unit"))));
    m_kindBox->setCurrentIndex(std::max(0, m_kindBox->findData(r.integer("code_noa_kala"))));
    m_activeBox->setChecked(r.flag("active"));
    m_masrafBox->setChecked(r.flag("masraf_daro"));
    // The page shows only the names of the group and class. Their codes are kept here, and
    // saveGoods stores these and not the text of the boxes.
    m_rowGroup = r.integer("code_goroh_kala");
    m_rowClass = r.integer("code_tabagheh_kala");
}

void TF_Kala::setEditable(bool on, bool nameLocked) {
    const QStringList editable = {"name_kala", "shomareh_fani", "fi", "fi_forosh", "hade_taghaza", "max_taghaza",
                                  "min_dama", "max_dama", "exp_tarikh", "barcode", "sharh"};
    // The code, the group and class names, the accounts and the computed figures are not in the
    // list, so they stay read-only in either state.
    for (const QString& c : editable) m_boxes.value(c)->setReadOnly(!on);
    // Comes after the loop so that it overrides the unlocking just done.
    if (nameLocked) m_boxes.value("name_kala")->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_unitBox, m_kindBox, m_activeBox, m_masrafBox}) w->setEnabled(on);
}

void TF_Kala::addGoods() {
    GoodsRecord record(m_db, m_state);
    // The refusal is asked for before the question, so a user who may not add goods is not asked
    // to confirm first.
    if (const QString refusal = record.addRefusal(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    if (m_mode != Mode::None || !ask(goods::texts::AskAdd)) return;
    m_mode = Mode::Adding;
    // The empty Row and the mode must both be set before showCurrent, which would otherwise show
    // the current list row as the start of the new goods.
    m_read = Row();
    showCurrent();
    // The defaults follow showCurrent because it has just blanked these boxes; set earlier, they
    // would be wiped.
    m_boxes.value("exp_tarikh")->setText("0");
    m_boxes.value("hade_taghaza")->setText("0");
    m_boxes.value("max_taghaza")->setText("0");
    m_activeBox->setChecked(true);
    setEditable(true);
    m_pages->setCurrentIndex(1);
    m_boxes.value("name_kala")->setFocus();
}

void TF_Kala::editGoods() {
    GoodsRecord record(m_db, m_state);
    if (const QString refusal = record.editRefusal(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    const Row r = currentRow();
    if (m_mode != Mode::None || !r.has("code_kala") || !ask(goods::texts::AskEdit)) return;
    // Goods that already appear on document lines keep their name: the user gets two messages and
    // the name box stays locked, while the other fields can be edited.
    const bool lines = hasLines(m_db, r.integer("code_kala"));
    if (lines) {
        tell(goods::texts::HasTransactions);
        tell(goods::texts::KeepNameAndCode);
    }
    m_mode = Mode::Editing;
    // The row as it was read is kept for the whole edit. saveGoods passes it to the record along
    // with the new values, and a reread of the list does not change it.
    m_read = r;
    showCurrent();
    setEditable(true, lines);
    m_pages->setCurrentIndex(1);
    m_boxes.value("shomareh_fani")->setFocus();
}

void TF_Kala::deleteGoods() {
    GoodsRecord record(m_db, m_state);
    if (const QString refusal = record.deleteRefusal(); !refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    const Row r = currentRow();
    if (m_mode != Mode::None || !r.has("code_kala") || !ask(goods::texts::AskDelete)) return;
    run([&] {
        // The row that was on screen when the user confirmed is passed on, so the record sees what
        // the user saw. If the removal throws, the reread below is skipped and run shows the
        // refusal.
        record.remove(r);
        reopenKeeping(0);
    });
}

bool TF_Kala::saveGoods() {
    // Returns true only after the goods are written and the list is reread. With no edit open, as
    // when Enter is pressed in the barcode box while browsing, nothing happens.
    if (m_mode == Mode::None) return false;
    bool saved = false;
    errors::runShowingRefusals(
        [&] {
            GoodsValues v;
            auto text = [&](const char* c) { return m_boxes.value(c)->text(); };
            v.name = text("name_kala");
            v.shomarehFani = text("shomareh_fani");
            v.group = m_rowGroup;
            v.klass = m_rowClass;
            v.unit = m_unitBox->currentData().toLongLong();
            v.kind = m_kindBox->currentData().toLongLong();
            // The caption and the box key go along with each reading: the caption so that a
            // refusal can name the field, the key so that the last handler can put the cursor in
            // it. Money() is the fallback value.
            v.fi = text::readMoney(text("fi"), QStringLiteral("في مبنا"), Money(), "fi");
            v.fiForosh = text::readMoney(text("fi_forosh"), QStringLiteral("في فروش"), Money(), "fi_forosh");
            v.hadeTaghaza = text::readMoney(text("hade_taghaza"), QStringLiteral("حد تقاضا"), Money(), "hade_taghaza");
            v.maxTaghaza = text::readMoney(text("max_taghaza"), QStringLiteral("حداكثر"), Money(), "max_taghaza");
            v.minDama = text::readInteger(text("min_dama"), QStringLiteral("حداقل دما"), 0, "min_dama");
            v.maxDama = text::readInteger(text("max_dama"), QStringLiteral("حداكثر دما"), 0, "max_dama");
            // A blank expiry date is stored as "0", the value addGoods puts in the box: "   "
            // becomes "0", while " 1403/01/01 " is only trimmed.
            v.expTarikh = text("exp_tarikh").trimmed().isEmpty() ? QStringLiteral("0") : text("exp_tarikh").trimmed();
            v.barcode = text("barcode").trimmed();
            v.sharh = text("sharh");
            v.active = m_activeBox->isChecked();
            v.masrafDaro = m_masrafBox->isChecked();
            GoodsRecord record(m_db, m_state);
            qint64 code = m_read.integer("code_kala");
            // A new item gets its code from the record; an edited one keeps the code in m_read.
            // The list is then reread on that code.
            if (m_mode == Mode::Adding) code = record.add(v);
            else record.edit(m_read, v);
            // The mode must be None before the reread, which ends in showCurrent; otherwise the
            // boxes would show the old m_read and not the saved row.
            m_mode = Mode::None;
            setEditable(false);
            reopenKeeping(code);
            saved = true;
            tell(goods::texts::Saved);
        },
        {tell,
         [this] {
             // This handler gives the edit up: the page is locked and the list reread, so the
             // boxes show the stored values again.
             m_mode = Mode::None;
             setEditable(false);
             reopenKeeping(m_read.integer("code_kala"));
         },
         [this](const InputError& e) {
             // The mode is left as it is, so the typed values stay and the user can correct the
             // field and save again. A field with no box gives a null pointer and the focus does
             // not move.
             if (QLineEdit* b = m_boxes.value(e.field())) b->setFocus();
         }});
    return saved;
}

void TF_Kala::cancelGoods() {
    if (m_mode == Mode::None) return;
    m_mode = Mode::None;
    setEditable(false);
    // With the mode at None this reads the current list row, which discards whatever was typed.
    showCurrent();
}

void TF_Kala::fillFilterLists() {
    fillCodeNameCombo(m_groupFilter, m_db, "goroh_kala", "code_goroh", "name_goroh");
    fillCodeNameCombo(m_classFilter, m_db, "tabagheh_kala", "code_tabagheh", "name_tabagheh");
    // Refilling loses the selection in the boxes, so it is set again from the filter codes, which
    // are the real state.
    selectCode(m_groupFilter, m_filterGroup);
    selectCode(m_classFilter, m_filterClass);
}

// Sets the codes and both boxes together but does not search; callers do that once, after all
// filters are set.
void TF_Kala::setFilterGroup(qint64 group, qint64 klass) {
    m_filterGroup = group;
    m_filterClass = klass;
    selectCode(m_groupFilter, group);
    selectCode(m_classFilter, klass);
}

void TF_Kala::setRowGroup(qint64 group, qint64 klass) {
    m_rowGroup = group;
    m_rowClass = klass;
    // The names are looked up for display. Nothing is written to the goods until saveGoods.
    const GoodsClassNames n = goodsClassNames(m_db, group, klass);
    m_boxes.value("name_goroh")->setText(n.group);
    m_boxes.value("name_tabagheh")->setText(n.klass);
}

void TF_Kala::setRowUnit(qint64 unit) { m_unitBox->setCurrentIndex(std::max(0, m_unitBox->findData(unit))); }

void TF_Kala::pickGroupForFilter() {
    // Cleared first so that an earlier pick cannot pass for a new one. If the picker closes
    // without a choice, the codes stay 0, which means no filter.
    m_state.warehouse.Code_Goroh_Kala_Entekhabi = 0;
    m_state.warehouse.Code_Tabagheh_Kala_Entekhabi = 0;
    if (!modules::openNamedWindow("TF_goroh_kala", m_state, this)) return;
    fillFilterLists();   // the picker may have added the group or class it hands back
    setFilterGroup(m_state.warehouse.Code_Goroh_Kala_Entekhabi, m_state.warehouse.Code_Tabagheh_Kala_Entekhabi);
    search();
}

void TF_Kala::pickGroupForRow() {
    m_state.warehouse.Code_Goroh_Kala_Entekhabi = 0;
    m_state.warehouse.Code_Tabagheh_Kala_Entekhabi = 0;
    if (!modules::openNamedWindow("TF_goroh_kala", m_state, this)) return;
    // Outside an edit the window can still be opened to look at the groups, but what it hands back
    // must not alter the boxes.
    if (m_mode != Mode::None)
        setRowGroup(m_state.warehouse.Code_Goroh_Kala_Entekhabi, m_state.warehouse.Code_Tabagheh_Kala_Entekhabi);
    m_boxes.value("fi")->setFocus();
}

void TF_Kala::clearRowGroup(bool classOnly) {
    // Clicks on the captions arrive at any time, so both the mode and the right are tested here.
    if (m_mode == Mode::None || !m_state.right("AB_Edit_Darman")) return;
    // With group 3 and class 7, a click on the class caption leaves 3 and 0; the other captions
    // leave 0 and 0. A class is never kept without its group.
    setRowGroup(classOnly ? m_rowGroup : 0, 0);
}

void TF_Kala::openUnits() {
    if (!m_state.right("AB_Tanzimat")) return;
    modules::openNamedWindow("TF_Vahed_Kala", m_state, this);
    // The units may have changed in that window; loadLookups keeps the unit and kind already
    // chosen.
    loadLookups();
}

void TF_Kala::openStockCard() {
    if (!m_state.right("AB_View_Anbar")) {
        tell(goods::texts::NoRight);
        return;
    }
    // The window is opened by name and takes no goods argument, so the code goes through the
    // shared state; it is 0 when no goods are current.
    m_state.warehouse.Code_Kala_Entekhabi = currentRow().integer("code_kala");
    modules::openNamedWindow("TF_Kardex_Kala", m_state, this);
}

void TF_Kala::printList(int s) {
    // The sign is tested before the cast, so -1 is never turned into a statistic; nullopt stands
    // for the base price.
    const std::optional<PriceStatistic> stat = s < 0 ? std::nullopt : std::optional<PriceStatistic>(statistic(s));
    report::showReport(GoodsPriceListTemplate, priceListData(m_db, m_rows, stat, m_total->text()));
}

// The name "Kala" must match the one showEvent loads the layout with.
void TF_Kala::saveGridLayout() { tell(grid::saveColumnLayout(m_state, *m_grid->horizontalHeader(), "Kala").message); }

void TF_Kala::exportToDesktop() {
    QVariantList rows;
    for (const Row& r : m_rows) {
        QVariantMap m;
        // Takes every column of the row, including those the grid does not show. A QVariantMap
        // orders its keys by name, so the receiver has to go by column name and not by position.
        for (int i = 0; i < r.count(); ++i) m.insert(r.name(i), r.at(i));
        rows << m;
    }
    modules::callHook("Export_Access_Kala", m_state, {QVariant::fromValue<QObject*>(this), rows});
}

// --- opening and closing ------------------------------------------------------------

void TF_Kala::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show event comes each time the window reappears, but the steps below belong to the first
    // one.
    if (m_shown) return;
    // Set before the messages and the hook, because windows they open change the activation, and
    // changeEvent may refresh from then on.
    m_shown = true;
    grid::loadColumnLayout(*m_grid->horizontalHeader(), "Kala");
    if (m_store <= 0) tell(goods::texts::NoStore);
    // The pending reception consumption is offered here; the issue desk decides whether
    // this user and the settings want it.
    modules::callHook(PendingConsumptionHook, m_state, {QVariant::fromValue<QObject*>(this)});
    refreshStock();   // the issue, whether or not its stock question was answered yes
    // Search text left in the state by the opener. Putting it in the box does not trigger
    // textEdited, so search is called explicitly; the focus then goes to the list if anything was
    // found.
    const QString wanted = takeGoodsSearch(m_state);
    if (!wanted.isEmpty()) {
        m_boxes.value("E_Name")->setText(wanted);
        search();
        if (!m_rows.empty()) m_grid->setFocus();
    }
}

void TF_Kala::done(int r) {
    // Closing in any way hands back the row under the cursor; an edit in progress is dropped.
    if (m_mode != Mode::None) cancelGoods();
    // Has to come before QDialog::done, which ends the dialog: the opener may read the state as
    // soon as it returns. During an add the goods handed back are those current in the list, not
    // the unsaved ones.
    handBackGoods(m_state, currentRow());
    QDialog::done(r);
}

bool TF_Kala::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && m_clicks.contains(o)) {
        m_clicks.value(o)();
        // Returning false lets the widget handle the release as well, so a clicked price box still
        // behaves like a line edit.
        return false;
    }
    if (isEnter(e)) {
        if (o == m_grid) {
            accept();
            // Enter is consumed here and in the branches below; passed on, it could reach the
            // dialog and press a default button.
            return true;
        }
        if (o == m_boxes.value("E_Code") || o == m_boxes.value("E_Shomareh_Fani")) {
            if (!static_cast<QLineEdit*>(o)->text().trimmed().isEmpty()) search();
            return true;
        }
        // Typing in the name box has already searched, so Enter only moves to the results.
        if (o == m_boxes.value("E_Name")) {
            m_grid->setFocus();
            return true;
        }
        if (o == m_boxes.value("E_BarCode")) {
            searchBarcode();
            return true;
        }
        if (o == m_groupFilter || o == m_classFilter) {
            // Both boxes are read, since Enter can be pressed in one before its own signal has
            // updated the filter codes.
            setFilterGroup(comboCode(m_groupFilter), comboCode(m_classFilter));
            search();
            return true;
        }
        // This is the barcode box of the details page, the end of the Enter path, so Enter here
        // saves; the search box E_BarCode was handled above.
        if (o == m_boxes.value("barcode")) {
            saveGoods();
            return true;
        }
        // Enter moves through the details page in the register's order; after the technical
        // number it opens the group and class picker, which moves on to the base price.
        if (o == m_unitBox) {
            m_boxes.value("shomareh_fani")->setFocus();
            return true;
        }
        if (o == m_boxes.value("shomareh_fani") && m_mode != Mode::None) {
            pickGroupForRow();
            return true;
        }
        // From the base price Enter goes fi, hade_taghaza, max_taghaza, min_dama, max_dama,
        // exp_tarikh, barcode, where the branch above saves. fi_forosh and sharh are not stops on
        // that path but join it when Enter is pressed in them.
        static const QHash<QString, QString> next = {
            {"code_kala", "name_kala"},       {"fi", "hade_taghaza"},      {"fi_forosh", "hade_taghaza"},
            {"hade_taghaza", "max_taghaza"},  {"max_taghaza", "min_dama"}, {"min_dama", "max_dama"},
            {"max_dama", "exp_tarikh"},       {"exp_tarikh", "barcode"},   {"sharh", "barcode"},
        };
        if (o == m_boxes.value("name_kala")) {
            m_unitBox->setFocus();
            return true;
        }
        // The second test compares the object itself, so another widget that happens to carry the
        // same name is not taken for the box.
        if (next.contains(o->objectName()) && m_boxes.value(o->objectName()) == o) {
            m_boxes.value(next.value(o->objectName()))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::warehouse
