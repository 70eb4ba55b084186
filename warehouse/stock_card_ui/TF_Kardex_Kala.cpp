/*
 * Runs the stock card window. The filter boxes become a StockCardFilter, the card object answers
 * it with a page cursor, and the grid model shows the lines as they are read. One item's card and
 * the list of all goods share the same grid. The pickers hand their choice back through fields of
 * the shared AppState. Card prints and exports take the model's lines in their present order,
 * while the sum by goods queries the filter anew. Show, print and update commands go through
 * run(), which turns refusals into messages.
 */
#include "warehouse/stock_card_ui/TF_Kardex_Kala.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/display/DateBox.h"
#include "warehouse/stock_card/KardexPrints.h"
#include "warehouse/stock_card/NameLookups.h"
#include "warehouse/stock_card_ui/CardLinesModel.h"
#include "warehouse/stock_card_ui/FilterCombos.h"
#include "warehouse/stock_card_ui/FilterWidgets.h"
#include "core/errors/ShowRefusals.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
// A code as it is being typed: 0 (none) while it is no code; Persian and Arabic-Indic digits
// are digits.
qint64 typedCode(const QString& t) {
    // The reader refuses bad text by throwing. The refusal is swallowed because the goods box
    // calls this at each change of its text, when a message would interrupt the typing.
    try {
        return clinic::text::readCode(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
}  // namespace

// state.db is dereferenced before the body runs, so it must already be set when the window is
// made.
TF_Kardex_Kala::TF_Kardex_Kala(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_card(*state.db, state) {
    setObjectName("TF_Kardex_Kala");
    setWindowTitle(QStringLiteral("كاردكس كالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    buildMenu(top);
    buildFilters(top);

    m_model = new CardLinesModel(this);
    DBG_Kardex = new QTableView;
    DBG_Kardex->setObjectName("DBG_Kardex");
    DBG_Kardex->setModel(m_model);
    DBG_Kardex->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Kardex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Kardex->verticalHeader()->setDefaultSectionSize(22);
    DBG_Kardex->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBG_Kardex->horizontalHeader()->setSectionsClickable(true);
    // The model sorts its own rows, so the header only passes on the clicked section, which is the
    // model's column number.
    connect(DBG_Kardex->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { m_model->titleClicked(c); });
    top->addWidget(DBG_Kardex, 1);

    auto* totals = new QHBoxLayout;
    L_s_qin = new QLabel;
    L_s_qin->setObjectName("L_s_qin");
    L_s_qout = new QLabel;
    L_s_qout->setObjectName("L_s_qout");
    L_s_jam = new QLabel;
    L_s_jam->setObjectName("L_s_jam");
    totals->addWidget(new QLabel(QStringLiteral("جمع وارده :")));
    totals->addWidget(L_s_qin);
    totals->addWidget(new QLabel(QStringLiteral("صادره:")));
    totals->addWidget(L_s_qout);
    totals->addWidget(new QLabel(QStringLiteral("مبلغ:")));
    totals->addWidget(L_s_jam);
    totals->addStretch();
    top->addLayout(totals);

    // Comes after buildFilters because it fills the combos created there. Until it has run,
    // m_names is null.
    fillLookups();
    resize(1100, 700);
}

TF_Kardex_Kala::~TF_Kardex_Kala() = default;

void TF_Kardex_Kala::buildMenu(QVBoxLayout* top) {
    auto* bar = new QMenuBar;
    auto* reports = bar->addMenu(QStringLiteral("گزارشات"));
    reports->addAction(QStringLiteral("سرجمع به تفكيك كالا"), this, [this] { run([this] { printSumByGoods(); }); });
    reports->addAction(QStringLiteral("ليست 1"), this, [this] { run([this] { print(kardexprints::List1); }); });
    auto* prints = reports->addMenu(QStringLiteral("چاپ"));
    // n is captured by value, so each submenu keeps its own number after the loop: the second one
    // passes 2 to editable.
    for (int n = 1; n <= 3; ++n) {
        auto* sub = prints->addMenu(QString::number(n));
        sub->addAction(QStringLiteral("Show"), this, [this, n] { run([this, n] { editable(n, false); }); });
        sub->addAction(QStringLiteral("Design"), this, [this, n] { run([this, n] { editable(n, true); }); });
    }
    reports->addAction(QStringLiteral("Expoet To Excel"), this, [this] { exportWorkbook(); });
    reports->addAction(QStringLiteral("خروج به فايل اكسس"), this, [this] { exportDesktop(); });
    auto* tools = bar->addMenu(QStringLiteral("عمليات"));
    tools->addAction(QStringLiteral("بروز رسانی مانده برای کلیه کالا ها"), this, [this] { updateAllBalances(); });
    tools->addAction(QStringLiteral("بروز رسانی کد گروه و طبقه کالا"), this, [this] { copyGroupAndClass(); });
    top->setMenuBar(bar);
}

void TF_Kardex_Kala::buildFilters(QVBoxLayout* top) {
    auto* g = new QGridLayout;
    E_Code_Kala = filterBox("E_Code_Kala", 80);
    DBL_Name_Kala = new QComboBox;
    DBL_Name_Kala->setObjectName("DBL_Name_Kala");
    DBL_Name_Kala->setMinimumWidth(220);
    auto* bKala = filterButton("BB_Select_Kala", "...", QStringLiteral("جستجوي كالا"));
    DBL_Anbar = new QComboBox;
    DBL_Anbar->setObjectName("DBL_Anbar");
    g->addWidget(new QLabel(QStringLiteral("كالا :")), 0, 0);
    g->addWidget(E_Code_Kala, 0, 1);
    g->addWidget(DBL_Name_Kala, 0, 2);
    g->addWidget(bKala, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("انبار :")), 0, 4);
    g->addWidget(DBL_Anbar, 0, 5);

    E_Code_Tafzil = filterBox("E_Code_Tafzil", 80);
    L_Name_Moshtari = new QLabel;
    L_Name_Moshtari->setObjectName("L_Name_Moshtari");
    auto* bParty = filterButton("BB_Select_Moshtari", "...");
    L_Goroh = new QLabel(QStringLiteral("گروه :"));
    L_Goroh->setObjectName("L_Goroh");
    L_Tabagheh = new QLabel(QStringLiteral("طبقه:"));
    L_Tabagheh->setObjectName("L_Tabagheh");
    L_Name_Goroh = new QLabel;
    L_Name_Goroh->setObjectName("L_Name_Goroh");
    L_Name_Tabagheh = new QLabel;
    L_Name_Tabagheh->setObjectName("L_Name_Tabagheh");
    auto* bGroup = filterButton("BB_Select_Goroh", "...", QStringLiteral("انتخاب گروه و طبقه"));
    // A QLabel has no clicked signal, so eventFilter watches the mouse on these two and clears the
    // group or the class.
    for (QLabel* l : {L_Goroh, L_Tabagheh}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    g->addWidget(new QLabel(QStringLiteral("طرف حساب :")), 1, 0);
    g->addWidget(E_Code_Tafzil, 1, 1);
    g->addWidget(L_Name_Moshtari, 1, 2);
    g->addWidget(bParty, 1, 3);
    auto* groupRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{L_Goroh, L_Name_Goroh, L_Tabagheh, L_Name_Tabagheh, bGroup})
        groupRow->addWidget(w);
    g->addLayout(groupRow, 1, 4, 1, 2);

    E_Az_Tarikh = dateFilterBox("E_Az_Tarikh", QStringLiteral("از تاريخ"));
    E_Ta_Tarikh = dateFilterBox("E_Ta_Tarikh", QStringLiteral("تا تاريخ"));
    // Watched for focus, so that eventFilter can offer the working date. The expiry boxes are not
    // watched and stay empty when entered.
    for (QLineEdit* e : {E_Az_Tarikh, E_Ta_Tarikh}) e->installEventFilter(this);
    E_Sharh = filterBox("E_Sharh", 0);
    E_Code_Noa_Kala = filterBox("E_Code_Noa_Kala", 60);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ :")), 2, 0);
    g->addWidget(E_Az_Tarikh, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ :")), 2, 2);
    g->addWidget(E_Ta_Tarikh, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("شرح :")), 2, 4);
    g->addWidget(E_Sharh, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("نوع كالا :")), 2, 6);
    g->addWidget(E_Code_Noa_Kala, 2, 7);

    DBL_pa = new QComboBox;
    DBL_pa->setObjectName("DBL_pa");
    DBL_pb = new QComboBox;
    DBL_pb->setObjectName("DBL_pb");
    g->addWidget(DBL_pa, 0, 6, 1, 2);
    g->addWidget(DBL_pb, 1, 6, 1, 2);
    top->addLayout(g);

    auto* groups = new QHBoxLayout;
    const ExpiryControls exp = expiryGroup(this);
    RG_Exp = exp.presets;
    RG_Exp->setExclusive(false);   // cleared by "لغو شرايط جستجو"
    E_Az_Exp_Tarikh = exp.from;
    E_Ta_Exp_Tarikh = exp.to;
    connect(RG_Exp, &QButtonGroup::idClicked, this, [this](int i) {
        // The group is not exclusive, so by itself it would let several presets stay checked and a
        // second click would uncheck one. Setting each button from the clicked id leaves exactly
        // that one checked, even when it is clicked twice. setChecked sends no click, so this
        // handler does not call itself.
        for (QAbstractButton* b : RG_Exp->buttons()) b->setChecked(RG_Exp->id(b) == i);
        // The button id is cast straight to the enum, so the caption order in expiryGroup and the
        // order of ExpiryPreset must agree.
        applyExpiryPreset(ExpiryPreset(i));
    });
    groups->addWidget(exp.box);
    QGroupBox* kind = movementGroup(this, RG_Noa_Tarakonesh);
    groups->addWidget(kind);
    top->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    auto* bShow = filterButton("BB_Namayesh_Kardex", QStringLiteral("نمايش كاردكس كالا"));
    auto* bAll = filterButton("BB_Kol_Kala", QStringLiteral("جستجو  جهت كليه كالاها"));
    ChB_Kol = new QCheckBox(QStringLiteral("كليه كالاها"));
    ChB_Kol->setObjectName("ChB_Kol");
    auto* bClear = filterButton("BB_Laghv", QStringLiteral("لغو شرايط جستجو"));
    auto* bPrint = filterButton("BB_Print_Kardex", QStringLiteral("چاپ ليست كاردكس"));
    auto* bFull = filterButton("BB_Print_Kamel", QStringLiteral("ليست كامل"));
    for (QWidget* w : std::initializer_list<QWidget*>{bShow, bAll, ChB_Kol, bClear, bPrint, bFull})
        buttons->addWidget(w);
    buttons->addStretch();
    top->addLayout(buttons);

    connect(bShow, &QPushButton::clicked, this, [this] { Namayesh_Kardex_Kala(chosenGoods()); });
    connect(bAll, &QPushButton::clicked, this, [this] { showAllGoods(); });
    connect(bClear, &QPushButton::clicked, this, [this] { clearFilters(); });
    connect(bPrint, &QPushButton::clicked, this, [this] { run([this] { print(kardexprints::Card); }); });
    connect(bFull, &QPushButton::clicked, this, [this] { run([this] { print(kardexprints::FullList); }); });
    connect(bKala, &QPushButton::clicked, this, [this] { pickGoods(); });
    connect(bParty, &QPushButton::clicked, this, [this] { pickParty(); });
    connect(bGroup, &QPushButton::clicked, this, [this] { pickGroup(); });
    connect(E_Code_Kala, &QLineEdit::returnPressed, this, [this] { Namayesh_Kardex_Kala(chosenGoods()); });
    // activated reports only a choice made by the user, not setCurrentIndex. The textChanged
    // handler can therefore move this list to match a typed code without showing a card at each
    // keystroke.
    connect(DBL_Name_Kala, &QComboBox::activated, this, [this](int i) {
        const qint64 code = DBL_Name_Kala->itemData(i).toLongLong();
        // The blank item carries 0 and leaves the shown card as it is.
        if (code <= 0) return;
        E_Code_Kala->setText(QString::number(code));
        Namayesh_Kardex_Kala(code);
    });
    // The goods name follows the code however it was chosen (typed, picked, handed over).
    connect(E_Code_Kala, &QLineEdit::textChanged, this, [this](const QString& t) {
        const qint64 code = typedCode(t);
        // findData gives -1 for a code that is not in the list, so the combo then shows nothing
        // instead of the previous item's name.
        DBL_Name_Kala->setCurrentIndex(code > 0 ? DBL_Name_Kala->findData(code) : -1);
    });
    connect(E_Code_Tafzil, &QLineEdit::textChanged, this,
            [this](const QString& t) { L_Name_Moshtari->setText(m_names ? m_names->parties.name(t) : QString()); });
}

void TF_Kardex_Kala::fillLookups() {
    Database& db = *m_state.db;
    m_names = std::make_shared<WarehouseNames>(db);
    fillGoodsCombo(DBL_Name_Kala, db);
    fillStoreCombo(DBL_Anbar, db, m_state);
    fillCodeNameCombo(DBL_pa, db, "anbar_pa", "code_pa", "name_pa");
    fillCodeNameCombo(DBL_pb, db, "anbar_pb", "code_pb", "name_pb");
}

// Passes tell for the refusal text, so callers simply stop on false, before any query and with the
// grid left as it was.
bool TF_Kardex_Kala::boundsAcceptable() {
    return display::datesAcceptable({E_Az_Tarikh, E_Ta_Tarikh, E_Az_Exp_Tarikh, E_Ta_Exp_Tarikh},
                                    [this](const QString& m) { tell(m); });
}

qint64 TF_Kardex_Kala::chosenGoods() const { return typedCode(E_Code_Kala->text()); }

StockCardFilter TF_Kardex_Kala::filter() const {
    StockCardFilter f;
    // The commands check the boxes first: a bound still being typed reads as the day it names.
    f.fromTarikh = E_Az_Tarikh->date();
    f.toTarikh = E_Ta_Tarikh->date();
    f.fromExpTarikh = E_Az_Exp_Tarikh->date();
    f.toExpTarikh = E_Ta_Exp_Tarikh->date();
    f.sharh = E_Sharh->text();
    f.codeKala = chosenGoods();
    f.codeAnbar = comboCode(DBL_Anbar);
    // The party code stays text, unlike the goods code, which is read as a number and becomes 0
    // when the box holds no code.
    f.codeTafzil = E_Code_Tafzil->text().trimmed();
    f.codeGoroh = m_goroh;
    f.codeTabagheh = m_tabagheh;
    f.codePa = comboCode(DBL_pa);
    f.codePb = comboCode(DBL_pb);
    f.codeNoaKala = E_Code_Noa_Kala->text();
    // checkedId is -1 when nothing is checked, and max turns that into 0, all movements. Ids 1 to
    // 3 are cast as they are, so the values of TransactionKind must follow the button order in
    // movementGroup.
    f.kind = TransactionKind(std::max(0, RG_Noa_Tarakonesh->checkedId()));
    return f;
}

void TF_Kardex_Kala::tell(const QString& text) { report::host().message(text); }

// A command that throws is left at that point and its remaining steps are skipped, so the order of
// steps inside a command decides what the window shows after a refusal.
void TF_Kardex_Kala::run(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {[this](const QString& m) { tell(m); }, {}, {}});
}

// The code is passed apart from the filter, whose own codeKala is read from the goods box. Callers
// take the code from that box or write it there first, so that the two agree.
void TF_Kardex_Kala::Namayesh_Kardex_Kala(qint64 codeKala) {
    if (codeKala <= 0) {
        tell(kardexmsg::NoGoods);
        return;
    }
    if (!boundsAcceptable()) return;
    run([&] {
        const StockCardFilter f = filter();
        Add_Debug_Log(m_state, QStringLiteral("Calulate_Mandeh_Kala"));
        // The card and the name are fetched before the window changes. If either throws, the old
        // lines, caption and check box stay together.
        auto pages = m_card.cardPages(codeKala, f);
        m_goodsName = m_card.goodsName(codeKala);
        ChB_Kol->setChecked(false);
        m_model->setPages(std::move(pages), m_names, m_goodsName);
        setWindowTitle(kardexmsg::cardCaption(codeKala, m_goodsName));
    });
}

void TF_Kardex_Kala::showAllGoods() {
    if (!boundsAcceptable()) return;
    run([&] {
        const StockCardFilter f = filter();
        auto pages = m_card.allGoodsPages(f);
        // The totals are asked for by filter and not added up from the grid, which holds only the
        // pages read so far. Asking before the grid changes also keeps the old lines and totals
        // together if it fails.
        const CardTotals t = m_card.totals(f);
        ChB_Kol->setChecked(true);
        // With no single item there is no name to fall back on, so the goods name column relies on
        // name_kala in the rows.
        m_goodsName.clear();
        m_model->setPages(std::move(pages), m_names, {});
        setWindowTitle(kardexmsg::AllGoodsCaption);
        L_s_qin->setText(t.sQin.toDisplayText());
        L_s_qout->setText(t.sQout.toDisplayText());
        L_s_jam->setText(t.sJam.toDisplayText());
    });
}

// Empties the filters only: the lines already shown stay until the next show command.
void TF_Kardex_Kala::clearFilters() {
    E_Code_Kala->clear();
    // Clearing the code box fires textChanged, which sets this list to -1, so the move to the
    // blank item has to come after it.
    DBL_Name_Kala->setCurrentIndex(0);
    DBL_Anbar->setCurrentIndex(0);
    DBL_pa->setCurrentIndex(0);
    DBL_pb->setCurrentIndex(0);
    E_Code_Tafzil->clear();
    // The description, goods-kind and transaction-kind boxes are no filter edits: they stay.
    setGroup(0, 0);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{E_Az_Tarikh, E_Ta_Tarikh, E_Az_Exp_Tarikh, E_Ta_Exp_Tarikh}) e->clear();
    // Possible because the group is not exclusive: an exclusive QButtonGroup keeps its checked
    // button checked.
    for (QAbstractButton* b : RG_Exp->buttons()) b->setChecked(false);
}

// Counts from the program's working date, not the computer's clock, and overwrites both boxes,
// including dates typed by hand. It starts no query.
void TF_Kardex_Kala::applyExpiryPreset(ExpiryPreset p) {
    const ExpiryBounds b = expiryBounds(p, m_state.Program_Tarikh);
    E_Az_Exp_Tarikh->setText(b.from);
    E_Ta_Exp_Tarikh->setText(b.to);
    E_Az_Exp_Tarikh->setFocus();
}

// The finished message is reached only when the update did not throw. The lines in the grid are
// not read again, so a new balance shows after the next show command.
void TF_Kardex_Kala::updateAllBalances() {
    run([&] {
        m_card.updateAllBalances();
        tell(kardexmsg::UpdateFinished);
    });
}

void TF_Kardex_Kala::copyGroupAndClass() {
    run([&] { tell(kardexmsg::CorrectedCount + QString::number(m_card.copyGroupAndClass())); });
}

// Sets the codes together with their labels, so the names on screen match what filter() passes on.
// 0 stands for no choice and empties the label.
void TF_Kardex_Kala::setGroup(qint64 goroh, qint64 tabagheh) {
    m_goroh = goroh;
    m_tabagheh = tabagheh;
    L_Name_Goroh->setText(goroh > 0 && m_names ? m_names->groups.name(goroh) : QString());
    L_Name_Tabagheh->setText(tabagheh > 0 && m_names ? m_names->classes.name(tabagheh) : QString());
}

void TF_Kardex_Kala::pickGoods() {
    // Cleared first, so that a picker closed without a choice reads as 0 and not as an earlier
    // selection. The result is read right after the call, which therefore has to last until the
    // picker is done.
    m_state.warehouse.Code_Kala_Entekhabi = 0;
    modules::openNamedWindow("TF_Kala", m_state, this);
    const qint64 code = m_state.warehouse.Code_Kala_Entekhabi;
    // Writing the code also updates the goods name through textChanged, but the card itself waits
    // for Enter or the show button.
    if (code > 0) E_Code_Kala->setText(QString::number(code));
}

void TF_Kardex_Kala::pickParty() {
    m_state.accounts.Code_Tafzil_Entekhabi = QString();
    modules::openNamedWindow("TF_Moshtari_Kholase", m_state, this);
    const QString code = m_state.accounts.Code_Tafzil_Entekhabi.trimmed();
    // Party codes are text, so both an empty string and "0" count as no choice, and the box keeps
    // what it had.
    if (!code.isEmpty() && code != "0") E_Code_Tafzil->setText(code);
}

// Takes over whatever the picker leaves: if both codes are still 0, the present group and class
// filter is cleared.
void TF_Kardex_Kala::pickGroup() {
    m_state.warehouse.Code_Goroh_Kala_Entekhabi = 0;
    m_state.warehouse.Code_Tabagheh_Kala_Entekhabi = 0;
    modules::openNamedWindow("TF_goroh_kala", m_state, this);
    // A new object replaces the old one instead of changing it, because the grid shares the old
    // one and goes on naming its lines from it until the next setPages.
    m_names = std::make_shared<WarehouseNames>(*m_state.db);   // the picker may have added groups
    setGroup(m_state.warehouse.Code_Goroh_Kala_Entekhabi, m_state.warehouse.Code_Tabagheh_Kala_Entekhabi);
}

namespace {
QString centreTitle(AppState& state) {
    // Only a database error is absorbed, so a report can still be printed with an empty title.
    // Other exceptions pass on to run().
    try {
        return Return_Field(*state.db, state, "setting", "onvan");
    } catch (const DbError&) {
        return {};   // no centre title on this installation
    }
}
}  // namespace

// allLines reads the pages not yet scrolled to, so the print covers the whole card, in the order
// the last title click gave it. The window title serves as the heading and tells one item's card
// from the list of all goods.
void TF_Kardex_Kala::print(const QString& relativeTemplate) {
    report::showReport(relativeTemplate, cardPrintData(m_model->allLines(), *m_names,
                                                       {windowTitle(), centreTitle(m_state), E_Az_Tarikh->date(),
                                                        E_Ta_Tarikh->date(), m_goodsName}));
}

// Works from the filter boxes and not from the grid, so no card need be shown first, and the date
// bounds are checked here. Heading and goods name stay empty, as the sums are not one item's card.
void TF_Kardex_Kala::printSumByGoods() {
    if (!boundsAcceptable()) return;
    const Rows sums = m_card.sumByGoods(filter());
    report::showReport(kardexprints::SumByGoods,
                       cardPrintData(sums, *m_names,
                                     {QString(), centreTitle(m_state), E_Az_Tarikh->date(), E_Ta_Tarikh->date(), {}}));
}

// Takes the same lines and heading as print() but leaves the centre title empty. design opens the
// template for editing instead of previewing it.
void TF_Kardex_Kala::editable(int n, bool design) {
    const report::ReportData d =
        cardPrintData(m_model->allLines(), *m_names, {windowTitle(), {}, E_Az_Tarikh->date(), E_Ta_Tarikh->date(), m_goodsName});
    report::FR_All_Report_Show_Design_Folder(paths::programPath(), QStringLiteral("FR"), kardexprints::EditableFolder,
                                             kardexprints::editable(n),
                                             design ? report::FolderMode::Design : report::FolderMode::Preview, d);
}

void TF_Kardex_Kala::exportWorkbook() {
    // Told before the work starts, because the next statement may first have to read all the
    // remaining pages.
    tell(QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "));
    Export_Query_To_Xlsx_Open(DataTable::fromRows(m_model->allLines(), cardColumns()), paths::programPath(),
                              QStringLiteral("Export"), QStringLiteral("Kala"), QStringLiteral("_Kala_"));
}

void TF_Kardex_Kala::exportDesktop() {
    QVariantList lines;
    const QVariantMap levels = reorderLevels(*m_state.db);
    // Hook arguments travel as QVariants, so each row becomes a map from field name to value. If a
    // field name occurred twice in a row, the later value would win.
    for (const Row& r : m_model->allLines()) {
        QVariantMap m;
        for (int i = 0; i < r.count(); ++i) m.insert(r.name(i), r.at(i));
        lines << m;
    }
    // The hook receives its arguments by position: this window, the lines, then the reorder
    // levels.
    modules::callHook("Export_Access_Kardex_Kala", m_state, {QVariant::fromValue<QObject*>(this), lines, levels});
}

bool TF_Kardex_Kala::eventFilter(QObject* watched, QEvent* event) {
    // Each label clears only its own code and hands the other back unchanged, so dropping the
    // group keeps the class and the reverse.
    if (watched == L_Goroh && event->type() == QEvent::MouseButtonRelease) setGroup(0, m_tabagheh);
    if (watched == L_Tabagheh && event->type() == QEvent::MouseButtonDblClick) setGroup(m_goroh, 0);
    // Entering an empty issue-date box offers the working date.
    if ((watched == E_Az_Tarikh || watched == E_Ta_Tarikh) && event->type() == QEvent::FocusIn) {
        auto* e = static_cast<QLineEdit*>(watched);
        // Text already in the box is kept, even a half-typed date; only a blank box is filled.
        if (e->text().trimmed().isEmpty()) e->setText(m_state.Program_Tarikh);
    }
    // The event is passed on and not consumed, so the box still takes the focus and the label
    // still gets its mouse event.
    return QDialog::eventFilter(watched, event);
}

void TF_Kardex_Kala::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show event comes again when a hidden window is shown once more. Without the flag that
    // would replace the card the user had chosen.
    if (m_shownOnce) return;
    m_shownOnce = true;
    // An item already selected in the shared state opens with its card, while 0 leaves the window
    // empty. The box is filled before the card is shown because filter() reads the goods code from
    // it.
    const qint64 code = m_state.warehouse.Code_Kala_Entekhabi;
    if (code >= 1) {
        E_Code_Kala->setText(QString::number(code));
        Namayesh_Kardex_Kala(code);
    }
}

}  // namespace clinic::warehouse
