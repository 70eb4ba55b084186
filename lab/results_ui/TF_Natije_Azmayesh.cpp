/*
 * Runs the dialog where the results of one laboratory order are found, typed, calculated, filled
 * in bulk and printed. A search fills the order list; opening the result page loads the list's
 * current line through Load_Natije_Azmayesh, which sets m_order and reads m_rows within m_scope.
 * The grid is a view of m_rows: a line keeps its row's index under Qt::UserRole, because sorting
 * moves lines but not rows. An edit changes a copy of the row, which replaces the original only
 * when the save succeeds. m_filling must be set while code writes result cells, or itemChanged
 * would save them as user edits.
 */
#include "lab/results_ui/TF_Natije_Azmayesh.h"
#include "core/date/PartialDate.h"
#include "core/text/NumberInput.h"
#include "core/app/OpenDesk.h"
#include "core/db/CodeNames.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "lab/definitions/NormalRanges.h"
#include "lab/definitions/TestNames.h"
#include "lab/results/OrderSearch.h"
#include "lab/results/ResultHandOver.h"
#include "lab/results/ResultRules.h"
#include "lab/results/ResultTexts.h"
#include "lab/prompts_ui/CellEditor.h"
#include "lab/prompts_ui/Prompts.h"
#include "lab/definitions_ui/TF_Default_Natijeh_Azmayesh.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::results;

namespace {
// These values are the column numbers of DBG_Natijeh, so their order must stay that of the
// headings passed to grid in buildUi.
enum Col { CRadif, CPriority, CName, CAlert, CResult, CUnit, CNormal };

QLabel* field(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// Automatic sorting is left off, so lines move only when a title is clicked. With it on, a line
// could jump to its sorted place while fillResults is still setting its other cells.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& heads) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(heads.size());
    g->setHorizontalHeaderLabels(heads);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a title sorts by it, a second click reverses; the hand shows the titles can be clicked.
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    g->horizontalHeader()->setSortIndicatorShown(false);
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g, [g](int col) {
        QHeaderView* h = g->horizontalHeader();
        const bool again = h->isSortIndicatorShown() && h->sortIndicatorSection() == col;
        const Qt::SortOrder order = again && h->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        h->setSortIndicatorShown(true);
        h->setSortIndicator(col, order);
        g->sortItems(col, order);
    });
    QObject::connect(g->horizontalHeader(), &QHeaderView::sortIndicatorChanged, g, [g](int col, Qt::SortOrder) {
        for (int i = 0; i < g->columnCount(); ++i) {
            if (!g->horizontalHeaderItem(i)) continue;
            QFont f = g->horizontalHeaderItem(i)->font();
            f.setBold(i == col);
            g->horizontalHeaderItem(i)->setFont(f);
        }
    });
    return g;
}

// A sort key is stored as the shown value itself and keeps its type: the numbers 9 and 10 sort as
// 9, 10, while the texts "9" and "10" would sort as 10, 9. When a key is given, text is ignored.
QTableWidgetItem* cell(const QString& text, bool editable, const QVariant& sortKey = {}) {
    auto* i = new QTableWidgetItem;
    if (sortKey.isValid()) i->setData(Qt::DisplayRole, sortKey);
    else i->setText(text);
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
}  // namespace

// state.db must already be set, since it is dereferenced before the body runs. The body fills
// names, units and classes before it shows an order, because showing one reads all of them.
TF_Natije_Azmayesh::TF_Natije_Azmayesh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Natije_Azmayesh");
    setWindowTitle(QStringLiteral("نتيجه آزمايش"));
    // buildMenu hangs its bar on the layout that buildUi installs, so it has to come second.
    buildUi();
    buildMenu();
    m_names = lab::definitions::testNames(m_db);
    // Code 0 with an empty name stands for no unit. It comes first so that index 0 is also the
    // fallback when a row's unit is not found.
    m_units << qMakePair(qint64(0), QString());
    for (const lab::definitions::Unit& u : lab::definitions::units(m_db)) m_units << qMakePair(u.code, u.name);
    DBLCB_Tabagheh->addItem(QString(), QVariant());
    const qint64 dept = lab::definitions::labDepartment(m_db);
    // The empty choice holds no code at all (not 0): choosing it keeps the rows shown.
    for (const CodeName& c : codeNames(m_db, "tabagheh_darman", "Code_Tabagheh_Darman", "Name_Tabagheh_Darman",
                                       Conditions().equal("Code_bakhsh", dept)))
        DBLCB_Tabagheh->addItem(c.name, c.code);

    const qint64 handed = handedOrder(m_state);
    fillList(handed > 0 ? orderByNumber(m_db, handed) : latestOrders(m_db));
    // The page changes from 0 to 1 here, so listPageLeft runs at once and loads the list's current
    // line, if it has one.
    PageControl1->setCurrentIndex(1);
    E_Code_Noskheh->setText(QString::number(handed));
    // Covers a handed number the list did not find: the page change above then had no line to
    // load.
    if (handed > 0) Load_Natije_Azmayesh(handed);
    resize(1000, 640);
    // Opened on an order (the handed one, or the newest listed), the keys go to its first
    // result (typing starts it), never to the order-number box, where a typed result would
    // become another order's number.
    if (!m_rows.empty()) focusFirstResult();
    else E_Code_Noskheh->setFocus();
}

void TF_Natije_Azmayesh::buildUi() {
    auto* main = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->installEventFilter(this);
        return e;
    };
    E_Code_Noskheh = box("E_Code_Noskheh");
    E_Shomare_Nobat = box("E_Shomare_Nobat");
    E_Code_Bimar = box("E_Code_Bimar");
    ME_Az_Tarikh = box("ME_Az_Tarikh");
    ME_Ta_Tarikh = box("ME_Ta_Tarikh");
    ME_Az_Tarikh->setPlaceholderText("yyyy/mm/dd");
    ME_Ta_Tarikh->setPlaceholderText("yyyy/mm/dd");
    BitBtn_Code_Bimar = new QPushButton(QStringLiteral("كد :"), this);
    BitBtn_Code_Bimar->setObjectName("BitBtn_Code_Bimar");
    BitBtn_Jostejo = new QPushButton(QStringLiteral("جستجو"), this);
    BitBtn_Jostejo->setObjectName("BitBtn_Jostejo");
    boxes->addWidget(new QLabel(QStringLiteral("شماره :")), 0, 0);
    boxes->addWidget(E_Code_Noskheh, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("شماره پذيرش :")), 0, 2);
    boxes->addWidget(E_Shomare_Nobat, 0, 3);
    boxes->addWidget(BitBtn_Code_Bimar, 0, 4);
    boxes->addWidget(E_Code_Bimar, 0, 5);
    boxes->addWidget(new QLabel(QStringLiteral("از تاريخ :")), 1, 0);
    boxes->addWidget(ME_Az_Tarikh, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("تا تاريخ :")), 1, 2);
    boxes->addWidget(ME_Ta_Tarikh, 1, 3);
    boxes->addWidget(BitBtn_Jostejo, 1, 4);
    main->addLayout(boxes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* listPage = new QWidget;
    listPage->setObjectName("TabSheet_List");
    auto* lv = new QVBoxLayout(listPage);
    // The headings follow the column numbers written out in fillList. Column 0 has to stay the
    // order number, because listPageLeft reads the order from it.
    DBG_List = grid(listPage, "DBG_List", {QStringLiteral("شماره"), QStringLiteral("شماره پذيرش"), QStringLiteral("تاريخ پذيرش"),
                                           QStringLiteral("تاريخ نسخه"), QStringLiteral("كد بيمار"), QStringLiteral("نام بيمار"),
                                           QStringLiteral("تعداد چاپ")});
    DBG_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_List->installEventFilter(this);
    lv->addWidget(DBG_List);

    auto* resultPage = new QWidget;
    resultPage->setObjectName("TabSheet_Natijeh");
    auto* rv = new QVBoxLayout(resultPage);
    auto* head = new QGridLayout;
    DBT_Name_Bimar = field(resultPage, "DBT_Name_Bimar");
    DBT_Tarikh = field(resultPage, "DBT_Tarikh");
    DBT_Tarikh_Javab = field(resultPage, "DBT_Tarikh_Javab");
    DBT_Tarikh_Sabt_Javab = field(resultPage, "DBT_Tarikh_Sabt_Javab");
    DBT_Sen = field(resultPage, "DBT_Sen");
    DBT_Gens = field(resultPage, "DBT_Gens");
    DBT_Pezeshk = field(resultPage, "DBT_Pezeshk");
    DBT_Sabegheh = field(resultPage, "DBT_Sabegheh");
    DBT_Sh_Parvandeh = field(resultPage, "DBT_Sh_Parvandeh");
    DBT_Shomare_Nobat = field(resultPage, "DBT_Shomare_Nobat");
    DBT_Tedad_Print = field(resultPage, "DBT_Tedad_Print");
    DBCB_Bardar = new QCheckBox(QStringLiteral("باردار"), resultPage);
    DBCB_Bardar->setObjectName("DBCB_Bardar");
    DBCB_Orzhansi = new QCheckBox(QStringLiteral("اورژانس"), resultPage);
    DBCB_Orzhansi->setObjectName("DBCB_Orzhansi");
    // The marks belong to the order's admission; here they are shown, not changed.
    DBCB_Bardar->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCB_Bardar->setFocusPolicy(Qt::NoFocus);
    DBCB_Orzhansi->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCB_Orzhansi->setFocusPolicy(Qt::NoFocus);
    const QList<QPair<QString, QLabel*>> shown = {
        {QStringLiteral("نام بيمار :"), DBT_Name_Bimar}, {QStringLiteral("تاريخ پذيرش :"), DBT_Tarikh},
        {QStringLiteral("تاريخ جواب :"), DBT_Tarikh_Javab}, {QStringLiteral("تاريخ ثبت جواب :"), DBT_Tarikh_Sabt_Javab},
        {QStringLiteral("سن :"), DBT_Sen}, {QStringLiteral("جنس :"), DBT_Gens}, {QStringLiteral("پزشك :"), DBT_Pezeshk},
        {QStringLiteral("سابقه بيماري :"), DBT_Sabegheh}, {QStringLiteral("شماره پرونده :"), DBT_Sh_Parvandeh},
        {QStringLiteral("شماره پذيرش :"), DBT_Shomare_Nobat}, {QStringLiteral("تعداد چاپ :"), DBT_Tedad_Print}};
    // Four label and value pairs go on a line, two grid columns each: i = 5 lands on row 1,
    // columns 2 and 3. The eleven pairs end at row 2, column 5, which leaves columns 6 and 7 for
    // the two check boxes below; a twelfth pair would land on top of them.
    for (int i = 0; i < shown.size(); ++i) {
        head->addWidget(new QLabel(shown[i].first), i / 4, (i % 4) * 2);
        head->addWidget(shown[i].second, i / 4, (i % 4) * 2 + 1);
    }
    head->addWidget(DBCB_Bardar, 2, 6);
    head->addWidget(DBCB_Orzhansi, 2, 7);
    rv->addLayout(head);

    auto* pickers = new QHBoxLayout;
    DBLCB_Tabagheh = new QComboBox(resultPage);
    DBLCB_Tabagheh->setObjectName("DBLCB_Tabagheh");
    DBLCB_Test = new QComboBox(resultPage);
    DBLCB_Test->setObjectName("DBLCB_Test");
    auto button = [&](const char* name, const QString& caption, const QString& hint = {}) {
        auto* b = new QPushButton(caption, resultPage);
        b->setObjectName(name);
        b->setToolTip(hint);
        return b;
    };
    BitBtn_All = button("BitBtn_All", QStringLiteral("نتيجه همه آزمايشات"));
    BitBtn_Star = button("BitBtn_Star", QStringLiteral("*"), QStringLiteral("ثبت ستاره در نتيجه آزمايش"));
    BitBtn_Def = button("BitBtn_Def", QStringLiteral("Def"), QStringLiteral("ثبت نتایج پیش فرض"));
    BitBtn_Print = button("BitBtn_Print", QStringLiteral("چاپ"));
    pickers->addWidget(new QLabel(QStringLiteral("بخش :")));
    pickers->addWidget(DBLCB_Tabagheh);
    pickers->addWidget(new QLabel(QStringLiteral("آزمايش :")));
    pickers->addWidget(DBLCB_Test);
    for (QPushButton* b : {BitBtn_All, BitBtn_Star, BitBtn_Def, BitBtn_Print}) pickers->addWidget(b);
    rv->addLayout(pickers);

    DBG_Natijeh = grid(resultPage, "DBG_Natijeh", {QStringLiteral("رديف"), QStringLiteral("ترتيب"), QStringLiteral("نام نتيجه"),
                                                    QStringLiteral("Alert"), QStringLiteral("نتيجه"), QStringLiteral("واحد"),
                                                    QStringLiteral(" نرمال")});
    DBG_Natijeh->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    DBG_Natijeh->installEventFilter(this);
    DBG_Natijeh->horizontalHeader()->setStretchLastSection(true);
    rv->addWidget(DBG_Natijeh);

    PageControl1->addTab(listPage, QStringLiteral("ليست"));
    PageControl1->addTab(resultPage, QStringLiteral("نتيجه"));
    main->addWidget(PageControl1);

    connect(DBG_Natijeh, &QTableWidget::itemChanged, this, &TF_Natije_Azmayesh::resultEdited);
    connect(DBG_List, &QTableWidget::cellDoubleClicked, this, [this] { PageControl1->setCurrentIndex(1); });
    // Runs however page 1 is reached: by its tab, a double click, Enter in the list or a call from
    // code.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { if (page == 1) listPageLeft(); });
    connect(BitBtn_Jostejo, &QPushButton::clicked, this, &TF_Natije_Azmayesh::Jostejo_Natije_Azmayesh);
    connect(BitBtn_Code_Bimar, &QPushButton::clicked, this, &TF_Natije_Azmayesh::pickPatient);
    connect(BitBtn_All, &QPushButton::clicked, this, [this] {
        m_scope = {};
        reloadResults();
    });
    connect(BitBtn_Star, &QPushButton::clicked, this, [this] { wholeList(true); });
    connect(BitBtn_Def, &QPushButton::clicked, this, [this] { wholeList(false); });
    connect(BitBtn_Print, &QPushButton::clicked, this, [this] { Print_Natije_Azmayesh(SheetLayout::A4); });
    connect(DBLCB_Tabagheh, &QComboBox::activated, this, [this](int i) {
        const QVariant v = DBLCB_Tabagheh->itemData(i);
        if (!v.isValid()) return;
        // A class and a test do not narrow the list together: each picker sets its own half of
        // m_scope and clears the other.
        m_scope = {v.toLongLong(), std::nullopt};
        reloadResults();
    });
    connect(DBLCB_Test, &QComboBox::activated, this, [this](int i) {
        const QVariant v = DBLCB_Test->itemData(i);
        if (!v.isValid()) return;
        m_scope = {std::nullopt, v.toLongLong()};
        reloadResults();
    });
}

void TF_Natije_Azmayesh::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("MainMenu1");
    layout()->setMenuBar(bar);
    QMenu* m = bar->addMenu(QStringLiteral("عمليات"));
    auto action = [&](const char* name, const QString& caption, auto fn, const QKeySequence& key = {}) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // Shift+1 is the key that types "!": it is caught by the key handler as well.
    action("N_Pishfarz", QStringLiteral("پيش فرض نتيجه"), [this] { Natijeh_Pishfarz_Ya_Mohasebeh(); },
           QKeySequence(Qt::SHIFT | Qt::Key_1));
    m->addSeparator();
    action("N_Print_A4", QStringLiteral("A4   چاپ نتيجه برا ساس بخشها "), [this] { Print_Natije_Azmayesh(SheetLayout::A4); });
    action("N_Print_A5", QStringLiteral("A5   چاپ نتيجه برا ساس بخشها "), [this] { Print_Natije_Azmayesh(SheetLayout::A5); });
    action("N_Print_3", QStringLiteral("چاپ ب اساس بخشها 3"), [this] { Print_Natije_Azmayesh(SheetLayout::Short); });
    action("N_Print_4", QStringLiteral("چاپ براساس بخشها 4"), [this] { Print_Natije_Azmayesh(SheetLayout::ResultOnly); });
    action("N_Print_5", QStringLiteral("چاپ بر اساس بخشها 5"), [this] { Print_Natije_Azmayesh(SheetLayout::ResultOnlyByTest); });
    m->addSeparator();
    action("N_Normal", QStringLiteral("نرمال آزمایشات"), [this] { openDefinition(false); });
    action("N_Test", QStringLiteral("تست آزمایشات"), [this] { openDefinition(true); });
    action("N_List_Azmayeshat", QStringLiteral("لیست آزمایشات"), [this] { openCatalogue(false); });
    action("N_List_Entekhab", QStringLiteral("ليست انتخاب"), [this] { openCatalogue(true); });
    action("N_List_Kar", QStringLiteral("لیست کار"), [this] { openWorklist(); });
}

// Accepts an empty row too: the print count is then left blank rather than shown as 0. A null age
// is likewise blank rather than a number of years.
void TF_Natije_Azmayesh::showHeader(const Row& h) {
    DBT_Name_Bimar->setText((h.text("name_bimar") + ' ' + h.text("famil_bimar")).trimmed());
    DBT_Tarikh->setText(h.text("tarikh"));
    DBT_Tarikh_Javab->setText(h.text("tarikh_Javab"));
    DBT_Tarikh_Sabt_Javab->setText(h.text("tarikh_Sabt_Javab"));
    DBT_Sen->setText(h.value("sen").isNull() ? QString() : h.text("sen") + QStringLiteral(" ساله"));
    DBT_Gens->setText(h.text("name_gens"));
    DBT_Pezeshk->setText(h.text("name_pezeshk"));
    DBT_Sabegheh->setText(h.text("sabegheh_bimari"));
    DBT_Sh_Parvandeh->setText(h.text("sh_parvandeh"));
    DBT_Shomare_Nobat->setText(h.text("shomare_nobat"));
    DBT_Tedad_Print->setText(h.isEmpty() ? QString() : QString::number(h.integer("tedad_print")));
    DBCB_Bardar->setChecked(h.flag("bardar"));
    DBCB_Orzhansi->setChecked(h.flag("orzhansi"));
}

// Makes code_noskheh the current order for later edits and reloads. It does not touch the number
// box; callers that take the order from elsewhere set that box themselves.
void TF_Natije_Azmayesh::Load_Natije_Azmayesh(qint64 code_noskheh) {
    m_order = code_noskheh;
    const Row h = orderHeader(m_db, code_noskheh);
    m_gens = h.integer("code_gens");
    m_pregnant = h.flag("bardar");
    showHeader(h);
    m_names = lab::definitions::testNames(m_db);
    DBLCB_Test->clear();
    DBLCB_Test->addItem(QString(), QVariant());
    for (qint64 t : testsOfOrder(m_db, code_noskheh)) DBLCB_Test->addItem(m_names.value(t, QString::number(t)), t);
    // The pickers start on the order's first class and test.
    const QList<qint64> classes = classesOfOrder(m_db, code_noskheh);
    const int c = classes.isEmpty() ? -1 : DBLCB_Tabagheh->findData(classes.first());
    DBLCB_Tabagheh->setCurrentIndex(std::max(c, 0));
    DBLCB_Test->setCurrentIndex(DBLCB_Test->count() > 1 ? 1 : 0);
    // All results are shown although the pickers now name a class and a test: setCurrentIndex does
    // not emit activated, so only a choice by the user narrows the list.
    m_scope = {};
    reloadResults();
}

// Replaces m_rows, so an index or pointer into the old rows must not be relied on afterwards.
// Without an order the list is simply empty.
void TF_Natije_Azmayesh::reloadResults() {
    m_rows = m_order > 0 ? resultRows(m_db, m_order, m_scope) : std::vector<ResultRow>{};
    fillResults();
}

// Builds the grid from m_rows in their own order. Going through zero lines first discards the old
// items and unit boxes, so no line keeps its place from a former sort.
void TF_Natije_Azmayesh::fillResults() {
    // The setItem, setData and setText calls below would otherwise reach resultEdited through
    // itemChanged and be saved as typed.
    m_filling = true;
    DBG_Natijeh->setRowCount(0);
    DBG_Natijeh->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        DBG_Natijeh->setItem(i, CRadif, cell({}, false, m_rows[i].child_radif));
        DBG_Natijeh->item(i, CRadif)->setData(Qt::UserRole, i);
        DBG_Natijeh->setItem(i, CPriority, cell({}, false, m_rows[i].priority));
        DBG_Natijeh->setItem(i, CName, cell({}, false));
        DBG_Natijeh->setItem(i, CAlert, cell({}, false));
        DBG_Natijeh->setItem(i, CResult, cell({}, true));
        DBG_Natijeh->setItem(i, CNormal, cell({}, true));
        auto* unit = new QComboBox;
        for (const auto& u : m_units) unit->addItem(u.second, u.first);
        DBG_Natijeh->setCellWidget(i, CUnit, unit);
        // Finds the line by its box at the moment of choice, because a sort may have moved it
        // since. activated comes only from the user, so setting the box in fillRow saves nothing.
        connect(unit, &QComboBox::activated, this, [this, unit](int index) {
            for (int r = 0; r < DBG_Natijeh->rowCount(); ++r)
                if (DBG_Natijeh->cellWidget(r, CUnit) == unit) return unitChosen(r, index);
        });
        fillRow(i);
    }
    m_filling = false;
    if (!m_rows.empty()) DBG_Natijeh->setCurrentCell(0, CResult);
}

// Redraws one line from m_rows. After a refused save this puts the old values back over what was
// typed.
void TF_Natije_Azmayesh::fillRow(int i) {
    // i indexes m_rows; find its grid line (sorting may have moved it).
    int line = -1;
    for (int r = 0; r < DBG_Natijeh->rowCount(); ++r)
        if (DBG_Natijeh->item(r, CRadif) && DBG_Natijeh->item(r, CRadif)->data(Qt::UserRole).toInt() == i) line = r;
    // After a stale save saveRow has already reloaded the rows, perhaps fewer than before. An
    // index beyond the new end matches no line, so this return also keeps m_rows[i] below from
    // reading past the end: with i = 5 and three rows left, the lines hold only 0, 1 and 2.
    if (line < 0) return;
    // Restored, not cleared, at the end: fillResults calls this in its own loop and still needs
    // the flag set.
    const bool was = m_filling;
    m_filling = true;
    const ResultRow& x = m_rows[i];
    DBG_Natijeh->item(line, CName)->setText(m_names.value(x.child_radif));
    DBG_Natijeh->item(line, CAlert)->setText(x.alert);
    DBG_Natijeh->item(line, CResult)->setText(x.result);
    DBG_Natijeh->item(line, CNormal)->setText(x.normal);
    // A row without a unit looks for code 0, the empty entry; a code the box does not hold gives
    // -1 and shows the empty entry too.
    if (auto* unit = qobject_cast<QComboBox*>(DBG_Natijeh->cellWidget(line, CUnit)))
        unit->setCurrentIndex(std::max(0, unit->findData(x.code_unit.value_or(0))));
    m_filling = was;
}

// Replaces the list but loads no order. m_list is kept beside the grid so that findByNumber can
// tell whether an order is already listed.
void TF_Natije_Azmayesh::fillList(const Rows& rows) {
    m_list = rows;
    DBG_List->setRowCount(0);
    DBG_List->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& r = rows[i];
        DBG_List->setItem(i, 0, cell({}, false, r.integer("code_noskheh")));
        DBG_List->setItem(i, 1, cell(r.text("shomare_nobat"), false));
        DBG_List->setItem(i, 2, cell(r.text("tarikh"), false));
        DBG_List->setItem(i, 3, cell(r.text("tarikh_noskheh"), false));
        DBG_List->setItem(i, 4, cell({}, false, r.integer("code_bimar")));
        DBG_List->setItem(i, 5, cell(r.text("name_bimar"), false));
        DBG_List->setItem(i, 6, cell({}, false, r.integer("tedad_print")));
    }
    // listPageLeft opens whichever line is current, so without this the next page change would
    // load nothing.
    if (!rows.empty()) DBG_List->setCurrentCell(0, 0);
}

// Gives an index into m_rows, not a grid line, or -1 when no line is current.
int TF_Natije_Azmayesh::currentRowIndex() const {
    const int line = DBG_Natijeh->currentRow();
    if (line < 0 || !DBG_Natijeh->item(line, CRadif)) return -1;
    return DBG_Natijeh->item(line, CRadif)->data(Qt::UserRole).toInt();
}

// Callers pass a changed copy and write it back to m_rows only on true, so m_rows keeps the last
// accepted values. Refused input is only reported. A stale row is reported and the whole list read
// again, after which the caller's index may point to another row.
bool TF_Natije_Azmayesh::saveRow(ResultRow& row) {
    try {
        saveResult(m_db, m_state, row);
        return true;
    } catch (const InputError& e) {
        lab::prompts::tell(this, e.message());
    } catch (const StaleRowError& e) {
        lab::prompts::tell(this, e.message());
        reloadResults();
    }
    return false;
}

void TF_Natije_Azmayesh::resultEdited(QTableWidgetItem* item) {
    if (m_filling || !item) return;
    // A cell editor hands its text over while it is still open. A refusal's message box would
    // then take the focus from it, the editor would close under the box, and the view would
    // close it again on its way out of the commit: the row is saved once the editor is gone.
    if (lab::prompts::CellEditor::open(DBG_Natijeh)) {
        // The item could be deleted before the timer fires, for instance by a refill of the grid.
        // A persistent index follows its cell through a sort and turns invalid when the line is
        // removed, and the delayed call then does nothing.
        const QPersistentModelIndex at(DBG_Natijeh->model()->index(item->row(), item->column()));
        QTimer::singleShot(0, this, [this, at] {
            if (at.isValid() && !m_filling) cellEdited(DBG_Natijeh->item(at.row(), at.column()));
        });
        return;
    }
    cellEdited(item);
}

// Saves one edited cell. Text typed as a result goes through applyRange before the save, with the
// order's code_gens and pregnancy mark; a typed normal range is put in the row as it is.
void TF_Natije_Azmayesh::cellEdited(QTableWidgetItem* item) {
    if (!item) return;
    const int line = item->row();
    const int i = DBG_Natijeh->item(line, CRadif) ? DBG_Natijeh->item(line, CRadif)->data(Qt::UserRole).toInt() : -1;
    if (i < 0 || i >= int(m_rows.size())) return;
    ResultRow row = m_rows[i];
    if (item->column() == CResult) {
        row.result = item->text();
        applyRange(m_db, row, m_gens, m_pregnant);
    } else if (item->column() == CNormal) {
        row.normal = item->text();
    } else {
        return;
    }
    if (saveRow(row)) m_rows[i] = row;
    fillRow(i);
}

void TF_Natije_Azmayesh::unitChosen(int line, int index) {
    const int i = DBG_Natijeh->item(line, CRadif) ? DBG_Natijeh->item(line, CRadif)->data(Qt::UserRole).toInt() : -1;
    if (m_filling || i < 0 || i >= int(m_rows.size())) return;
    auto* unit = qobject_cast<QComboBox*>(DBG_Natijeh->cellWidget(line, CUnit));
    ResultRow row = m_rows[i];
    const qint64 code = unit->itemData(index).toLongLong();
    // Entry 0 carries code 0, which is kept as no unit rather than as a unit numbered 0.
    row.code_unit = code > 0 ? std::optional<qint64>(code) : std::nullopt;
    if (saveRow(row)) m_rows[i] = row;
    fillRow(i);
}

// Fills the current line either by calculation or by choice. calculationOf answers for items 13,
// 14, 306, 307 and 308; for any other item the picker opens. Both ways then meet at applyRange and
// saveRow, as a typed result does.
void TF_Natije_Azmayesh::Natijeh_Pishfarz_Ya_Mohasebeh() {
    const int i = currentRowIndex();
    if (i < 0 || i >= int(m_rows.size())) return;
    ResultRow row = m_rows[i];
    m_state.lab.Child_Radif_Entekhabi = row.child_radif;
    if (calculationOf(row.child_radif)) {
        QString value;
        try {
            value = calculatedValue(m_db, m_order, row.child_radif);
        } catch (const InputError& e) {
            return lab::prompts::tell(this, e.message());
        }
        m_state.lab.Natijeh_Pishfarz_Entekhabi = value;
        // A typed result is only replaced when the user says so.
        const QString current = row.result.trimmed();
        // With 70 calculated, an empty cell is filled and a cell holding 70 passes without a
        // question; a cell holding 65 asks, and a No returns before anything is saved.
        if (!current.isEmpty() && current != value && !lab::prompts::askRemoving(this, texts::replaceWithCalculated(current, value))) return;
        row.result = value;
    } else {
        // Cleared before the dialog opens, so that a value left from an earlier call cannot be
        // taken for this answer.
        m_state.lab.Natijeh_Pishfarz_Entekhabi.clear();
        QString picked;
        if (m_picker) {
            picked = m_picker(row.child_radif);
        } else {
            TF_Default_Natijeh_Azmayesh picker(m_state, this);
            picker.exec();
            picked = m_state.lab.Natijeh_Pishfarz_Entekhabi;
        }
        m_state.lab.Natijeh_Pishfarz_Entekhabi = picked;
        if (picked.isEmpty()) return;
        row.result = withPicked(row.result, picked);
    }
    applyRange(m_db, row, m_gens, m_pregnant);
    if (saveRow(row)) m_rows[i] = row;
    fillRow(i);
}

// Both calls are given m_rows, so the grid is redrawn from them in full afterwards, also after an
// InputError. A stale row means m_rows is out of date, and then the rows are read from the
// database instead.
void TF_Natije_Azmayesh::wholeList(bool star) {
    try {
        if (star) markAll(m_db, m_state, m_rows, QStringLiteral("*"), m_gens, m_pregnant);
        else fillDefaults(m_db, m_state, m_rows, m_gens, m_pregnant);
    } catch (const InputError& e) {
        lab::prompts::tell(this, e.message());
    } catch (const StaleRowError& e) {
        lab::prompts::tell(this, e.message());
        return reloadResults();
    }
    fillResults();
}

// Sets order only on true. An empty answer and an InputError from readCode end in the same
// message.
bool TF_Natije_Azmayesh::parseOrderBox(qint64& order) {
    try {
        const std::optional<qint64> code = text::readCode(E_Code_Noskheh->text(), QStringLiteral("شماره نسخه"));
        if (code) {
            order = *code;
            return true;
        }
    } catch (const InputError&) {
    }
    lab::prompts::tell(this, texts::orderNumberNotNumber(E_Code_Noskheh->text().trimmed()));
    return false;
}

// Prints the order in the number box, which need not be the one loaded.
void TF_Natije_Azmayesh::Print_Natije_Azmayesh(SheetLayout layout) {
    qint64 order = 0;
    if (!parseOrderBox(order)) return;
    printSheet(m_db, m_state, order, layout, [this](const QString& q) { return lab::prompts::ask(this, q); });
    // Brings the shown print count up to date; the header of a different order is left alone.
    if (order == m_order) showHeader(orderHeader(m_db, m_order));
}

namespace {
// A search box's day in Latin digits, as far as it is typed: the search reads it as the days stored.
QString typed(const QLineEdit* box) { return date::partial(box->text()); }
}  // namespace

void TF_Natije_Azmayesh::Jostejo_Natije_Azmayesh() {
    fillList(ordersByDates(m_db, typed(ME_Az_Tarikh), typed(ME_Ta_Tarikh)));
    PageControl1->setCurrentIndex(0);
}

void TF_Natije_Azmayesh::findByNumber() {
    qint64 order = 0;
    if (!parseOrderBox(order)) return;
    bool listed = false, missing = false;
    for (const Row& r : m_list) listed = listed || r.integer("code_noskheh") == order;
    if (!listed) {
        const Rows found = orderByNumber(m_db, order);
        if (found.empty()) {
            lab::prompts::tell(this, texts::noOrder());
            E_Code_Noskheh->setFocus();
            missing = true;
        } else {
            fillList(found);
        }
    }
    // Runs for an unknown number too, so the former order's header and results do not stay on
    // screen under it. The focus then stays in the box for a new try.
    Load_Natije_Azmayesh(order);
    if (!missing) focusFirstResult();
}

void TF_Natije_Azmayesh::focusFirstResult() {
    // The keys go to the first result, so what is typed next is a result, not a number for the
    // box just used to find the order.
    if (m_rows.empty()) return;
    // Not reached without results, so then page and focus stay where they are. Turning the page
    // here runs listPageLeft, which does nothing if the list's current line is the order already
    // loaded.
    PageControl1->setCurrentIndex(1);
    DBG_Natijeh->setCurrentCell(0, CResult);
    DBG_Natijeh->setFocus();
}

void TF_Natije_Azmayesh::findByAdmission() {
    const Rows found = ordersByAdmission(m_db, E_Shomare_Nobat->text(), typed(ME_Az_Tarikh), typed(ME_Ta_Tarikh));
    if (found.empty()) {
        lab::prompts::tell(this, texts::noOrder());
        E_Shomare_Nobat->setFocus();
        return;
    }
    fillList(found);
    const Row& r = found.front();
    // Several orders may match; all are listed but only the first is opened, and only when both
    // its codes are above 0.
    if (r.integer("code_noskheh") > 0 && r.integer("code_bimeh") > 0) {
        E_Code_Noskheh->setText(r.text("code_noskheh"));
        Load_Natije_Azmayesh(r.integer("code_noskheh"));
        // fillList has made this order the current line, so the page change finds it already
        // loaded and does not load it twice.
        focusFirstResult();
    }
}

void TF_Natije_Azmayesh::findByPatient() {
    qint64 code = 0;
    try {
        // Text that cannot be read leaves code at 0, and the search runs with 0 instead of giving
        // its own message.
        code = text::readCode(E_Code_Bimar->text(), QStringLiteral("كد بيمار"), 0, {});
    } catch (const InputError&) {
    }
    const Rows found = ordersOfPatient(m_db, code);
    if (found.empty()) return lab::prompts::tell(this, texts::noPatientOrders());
    fillList(found);
    PageControl1->setCurrentIndex(0);
}

void TF_Natije_Azmayesh::pickPatient() {
    // Set to 0 first, so that a number above 0 afterwards is a choice made in this visit and not
    // an old one. The box is only filled; the search waits for Enter in it.
    m_state.Code_Bimar_Entekhabi = 0;
    desks::openDesk(m_state, this, "TF_Bimaran", {});
    if (m_state.Code_Bimar_Entekhabi > 0) E_Code_Bimar->setText(QString::number(m_state.Code_Bimar_Entekhabi));
}

void TF_Natije_Azmayesh::listPageLeft() {
    const int line = DBG_List->currentRow();
    if (line < 0 || !DBG_List->item(line, 0)) return;
    qint64 order = 0;
    try {
        order = grid::codeCell(DBG_List->model()->index(line, 0)).value_or(0);
    } catch (const InputError&) {   // a list row of no order: nothing to load
        return;
    }
    // The order already loaded is left alone, which keeps its scope and the current cell.
    if (order <= 0 || order == m_order) return;
    E_Code_Noskheh->setText(QString::number(order));
    Load_Natije_Azmayesh(order);
    focusFirstResult();
}

// Hands over the current row's parent_radif or child_radif, in the same AppState field for both
// windows. Without a current row, or with an item of 0, the field keeps its former value.
void TF_Natije_Azmayesh::openDefinition(bool panel) {
    if (!m_state.right(lab::prompts::kDefinitionsRight)) return lab::prompts::tell(this, texts::noRight());
    const int i = currentRowIndex();
    if (i >= 0 && i < int(m_rows.size())) {
        const qint64 item = panel ? m_rows[i].parent_radif : m_rows[i].child_radif;
        if (item > 0) m_state.lab.Child_Radif_Entekhabi = item;
    }
    desks::openDesk(m_state, this, panel ? "TF_Tarif_Test_Azmayeshat" : "TF_Tarif_Natayej_Azmayesh", {});
}

// The right is asked for only when the definition window is to open, not for the picker.
void TF_Natije_Azmayesh::openCatalogue(bool picker) {
    if (!picker && !m_state.right("AB_Tarif_Darman")) return lab::prompts::tell(this, texts::noRightCatalogue());
    m_state.Code_Bimeh_Entekhabi = orderHeader(m_db, m_order).integer("code_bimeh");
    m_state.reception.Code_Bakhsh_Entekhabi = lab::definitions::labDepartment(m_db);
    const int i = currentRowIndex();
    const ResultRow* row = i >= 0 && i < int(m_rows.size()) ? &m_rows[i] : nullptr;
    if (!picker && row && row->code_tabagheh > 0) m_state.service.Tabagheh_Darman_Entekhabi = row->code_tabagheh;
    if (row && row->code_darman > 0) m_state.Code_Darman_Entekhabi = row->code_darman;
    if (!picker) {
        desks::openDesk(m_state, this, "TF_Tarif_Darman", {});
        return;
    }
    // Browsing only: nothing the picker hands back is taken.
    m_state.Select_Darman_Ba_Pezeshk = false;
    desks::openDesk(m_state, this, "TF_Select_Darman", {});
    m_state.Select_Darman_Ba_Pezeshk = true;
}

void TF_Natije_Azmayesh::openWorklist() { desks::openDesk(m_state, this, "TF_List_kar_azmayeshgah", {}); }

bool TF_Natije_Azmayesh::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (o == ME_Az_Tarikh || o == ME_Ta_Tarikh)) {
        auto* box = static_cast<QLineEdit*>(o);
        // Entering a blank date box fills in Program_Tarikh, so merely passing through it sets a
        // limit for the next search.
        if (box->text().trimmed().isEmpty()) box->setText(m_state.Program_Tarikh);
    }
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape && (o == E_Code_Noskheh || o == E_Shomare_Nobat || o == DBG_Natijeh)) {
        reject();
        return true;
    }
    if (k->key() == Qt::Key_Exclam && o == DBG_Natijeh) {   // keys typed into a cell go to its editor, not here
        Natijeh_Pishfarz_Ya_Mohasebeh();
        return true;
    }
    if (!enter) return QDialog::eventFilter(o, e);
    if (o == E_Code_Noskheh) findByNumber();
    else if (o == E_Shomare_Nobat) findByAdmission();
    else if (o == E_Code_Bimar) findByPatient();
    else if (o == DBG_List) PageControl1->setCurrentIndex(1);
    else if (o == DBG_Natijeh) {
        // Enter goes down one line in the same column and stays put on the last line.
        const auto nextRow = [this] {
            const int next = DBG_Natijeh->currentRow() + 1;
            if (next < DBG_Natijeh->rowCount()) DBG_Natijeh->setCurrentCell(next, std::max(0, DBG_Natijeh->currentColumn()));
        };
        // With an editor open the move waits until its text is handed over, so the current cell
        // does not change under it.
        if (lab::prompts::CellEditor::open(DBG_Natijeh)) lab::prompts::CellEditor::afterHandOver(this, nextRow);
        else nextRow();
    } else return QDialog::eventFilter(o, e);
    // Enter is used up here, or the dialog could pass it on to a default push button.
    return true;
}

// The window is made under this name with p as its parent, so Qt deletes it together with p.
void registerLabResultWindows() {
    modules::addWindow("TF_Natije_Azmayesh", [](AppState& s, QWidget* p) -> QWidget* { return new TF_Natije_Azmayesh(s, p); });
}

}  // namespace clinic::lab
