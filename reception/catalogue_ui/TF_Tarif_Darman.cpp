/*
 * Runs the tariff window: it lists the services that match the filter boxes and lets the user add,
 * edit, delete, copy, print and export them. The boxes become a filter in Refresh_Darmanha,
 * readList fills the model from it, landOn picks the row, and showCurrent fills the form. The
 * current service is held as a code in m_list, not as a grid row, so it survives sorting and
 * reading again. An edit works on m_buffer and the boxes until save hands the row to saveService.
 * m_reading mutes the grid's selection handler while the list is rebuilt, and m_posted makes
 * done() report written changes on closing.
 */
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "core/text/TypedNumber.h"
#include "core/display/DigitBox.h"
#include "core/display/StatusLine.h"
#include "core/outside/OutsideProgram.h"
#include "core/display/GridLayoutFile.h"
#include "core/prompts/Prompts.h"
#include "reception/tariff_bulk_ui/BulkControls.h"
#include "reception/tariff_import_ui/TFrmImportExcell.h"
#include "reception/catalogue_ui/ServiceTableModel.h"
#include "reception/scripts_ui/TariffScriptPage.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "reception/goods_issue/DrugsToGoods.h"
#include "reception/goods_issue/GoodsWindows.h"
#include "core/display/SelectGridRow.h"
#include "core/display/ShownListRow.h"
#include "core/export/XlsxExport.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <numeric>
#include <climits>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic::reception::catalogue {

namespace {
// The grid's columns, in order.
const QStringList gridColumns = {
    "name_bimeh", "name_bakhsh", "Name_Tabagheh_Darman", "code_darman", "radif", "barcode", "code_ertebat",
    "name_darman", "r_bed", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_pezeshk", "zarib_k",
    "zarib_k_masraf", "zarib_k_labratvar", "code_noa_khedmat", "code_daro", "meghdar", "r_yaraneh", "r_mokammel",
    "code_alarm", "not_finished", "motakhases", "active", "not_bimeh", "adam_mohasebe_dar_karkerd", "nazarsanji",
    "code_user", "name_user", "post_time", "sub_code_1", "sub_code_2", "sub_code_3", "code_kol", "code_goroh",
    "code_moein", "code_tafzil"};
// Captions of the insurer condition's boxes; the row's own columns take the catalogue's.
const QHash<QString, QString> conditionCaptions = {
    {"saghfe_r", QStringLiteral("سقف مبلغ")}, {"sen", QStringLiteral("سن")}, {"sal", QStringLiteral("سال")},
    {"sabegheh", QStringLiteral("سابقه")}, {"tekrar", QStringLiteral("تكرار")}, {"sharh", QStringLiteral("شرح")}};
QString captionOf(const QString& column) {
    return conditionCaptions.contains(column) ? conditionCaptions.value(column) : ServiceTableModel::caption(column);
}
// Entry order of page 1 (Enter moves along it; Enter in meghdar saves).
const QStringList entryChain = {"code_darman", "name_darman", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
                                "r_yaraneh", "r_mokammel", "r_bed", "radif", "code_noa_khedmat", "r_pezeshk",
                                "code_ertebat", "zarib_k", "code_daro", "meghdar"};
// These are the inputs of ServiceRow::payable(). r_bimar is absent because the payable does not
// use it, so leaving that box recalculates nothing.
const QStringList payableInputs = {"r_azad", "r_bimeh", "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel"};
// These boxes go into m_fields along with those of entryChain, so filling, reading and locking the
// form treat both pages alike. They are not in the chain, so Enter does not step through them.
const QStringList otherFields = {"barcode", "sub_code_1", "sub_code_2", "sub_code_3", "code_kol", "code_goroh",
                                 "code_moein", "code_tafzil", "zarib_k_masraf", "zarib_k_labratvar", "code_alarm"};
const QStringList flagNames = {"motakhases", "not_finished", "active", "not_bimeh", "adam_mohasebe_dar_karkerd",
                               "nazarsanji"};
// The condition's boxes live in their own map, m_condition, and have their own edit state;
// setEditing does not touch them.
const QStringList conditionNames = {"saghfe_r", "sen", "sal", "sabegheh", "tekrar", "sharh"};
// Moving in the list from the keyboard, wherever the focus is.
const QKeySequence firstKey(Qt::CTRL | Qt::Key_Home), nextKey(Qt::CTRL | Qt::Key_Down),
    priorKey(Qt::CTRL | Qt::Key_Up), lastKey(Qt::CTRL | Qt::Key_End);
// Only the lower-case prefix counts, so callers that may meet R_D or R_A lower the name first or
// test for them separately.
bool isMoney(const QString& k) { return k.startsWith("r_"); }
}  // namespace

// The order matters: the combos are filled before a code is set in them, the department is set
// before its categories are loaded, and the caller's service becomes the key before the first
// Refresh_Darmanha, which lands on it. setEditing(false) at the end locks the boxes until an edit
// starts.
TF_Tarif_Darman::TF_Tarif_Darman(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarif_Darman");
    setLayoutDirection(Qt::RightToLeft);
    buildUi();
    fillCombos();
    // Insurer 10 unless the caller names another; department and category from the caller,
    // else those stored in the settings.
    setComboCode(m_insurer, m_state.Code_Bimeh_Entekhabi > 0 ? m_state.Code_Bimeh_Entekhabi : DefaultInsurer);
    const qint64 dept = m_state.reception.Code_Bakhsh_Entekhabi;
    const SettingsChoice setting = settingsChoice(m_db);
    setComboCode(m_dept, dept > 0 ? dept : setting.code_bakhsh);
    // Loaded before the category is set: setComboCode would otherwise not find the code and would
    // add it as a bare number.
    reloadCategories(m_category, comboCode(m_dept));
    const qint64 cat = m_state.service.Tabagheh_Darman_Entekhabi;
    setComboCode(m_category, cat > 0 ? cat : setting.code_tabagheh_darman);
    // The caller's service is current when the list holds it.
    if (m_state.Code_Darman_Entekhabi > 0) m_list.setKey(m_state.Code_Darman_Entekhabi);
    Refresh_Darmanha();
    display::restoreGridLayout(*m_grid->horizontalHeader(), m_state.Program_Path, QStringLiteral("Darmanha"));
    setEditing(false);
    m_name->setFocus();
}

// The right is tested before the window is built, so a user without it causes no reading of the
// list. The window is modal, and the call returns when it closes.
void TF_Tarif_Darman::open(AppState& state, QWidget* parent) {
    if (!state.right("AB_Tarif_Darman")) {
        prompting::tell(parent, msg::NoRight);
        return;
    }
    TF_Tarif_Darman w(state, parent);
    w.exec();
}

bool TF_Tarif_Darman::ask(const QString& text) {
    return prompting::ask(this, text);
}
void TF_Tarif_Darman::info(const QString& text) { prompting::tell(this, text); }

void TF_Tarif_Darman::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    auto combo = [&](const char* name) { auto* c = new QComboBox(this); c->setObjectName(name); c->setMinimumWidth(140); return c; };
    auto lineEdit = [&](const char* name, int width = 90) { auto* e = new QLineEdit(this); e->setObjectName(name); e->setMaximumWidth(width); return e; };
    m_insurer = combo("DBLCB_name_bimeh");
    m_dept = combo("DBLCB_name_bakhsh");
    m_category = combo("DBLCB_Name_Tabagheh_Darman");
    m_category->installEventFilter(this);
    auto* lDept = new QPushButton(QStringLiteral("بخش:"), this);
    auto* lCat = new QPushButton(QStringLiteral("طبقه:"), this);
    lDept->setFlat(true);
    lCat->setFlat(true);
    m_name = lineEdit("E_Name_Darman", 180);
    m_ertebat = lineEdit("E_code_ertebat");
    m_radif = lineEdit("E_Radif_Darman", 60);
    m_barcode = lineEdit("E_BarCode");
    m_motakhases = new QCheckBox(QStringLiteral("متخصص"), this);
    m_motakhases->setObjectName("ChB_motakhases");
    m_notMotakhases = new QCheckBox(QStringLiteral("غير متخصص"), this);
    m_notMotakhases->setObjectName("ChB_Not_motakhases");
    filter->addWidget(new QLabel(QStringLiteral("بيمه:"), this));
    filter->addWidget(m_insurer);
    filter->addWidget(lDept);
    filter->addWidget(m_dept);
    filter->addWidget(lCat);
    filter->addWidget(m_category);
    filter->addWidget(new QLabel(QStringLiteral("نام:"), this));
    filter->addWidget(m_name);
    filter->addWidget(new QLabel(QStringLiteral("كد ارتباط:"), this));
    filter->addWidget(m_ertebat);
    filter->addWidget(new QLabel(QStringLiteral("رديف:"), this));
    filter->addWidget(m_radif);
    filter->addWidget(new QLabel(QStringLiteral("باركد:"), this));
    filter->addWidget(m_barcode);
    filter->addWidget(m_motakhases);
    filter->addWidget(m_notMotakhases);
    root->addLayout(filter);

    auto* top = new QHBoxLayout;
    m_currentName = new QLabel(this);
    m_currentPayable = new QLabel(this);
    QFont bold = m_currentPayable->font();
    bold.setBold(true);
    m_currentPayable->setFont(bold);
    top->addWidget(m_currentName);
    top->addStretch();
    top->addWidget(m_currentPayable);
    root->addLayout(top);

    // No captions are passed, so the titles come from ServiceTableModel::caption. The lookups are
    // read straight after, before there are rows to show.
    m_model = new ServiceTableModel(gridColumns, {}, this);
    m_model->setLookups(m_db);
    m_grid = new QTableView(this);
    m_grid->setObjectName("DBG_Q_darmanha");
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    m_grid->installEventFilter(this);
    root->addWidget(m_grid, 3);
    // The list's navigator: first, prior, next, last (right to left, so the arrows point that way).
    auto* navigator = new QWidget(this);
    navigator->setObjectName("DBN_darmanha");
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    for (const auto& [name, glyph, to] : std::initializer_list<std::tuple<const char*, const char*, Step>>{
             {"nbFirst", ">|", Step::First}, {"nbPrior", ">", Step::Prior}, {"nbNext", "<", Step::Next},
             {"nbLast", "|<", Step::Last}}) {
        auto* b = new QToolButton(navigator);
        b->setObjectName(name);
        b->setText(QString::fromLatin1(glyph));
        // to is a structured binding, which a lambda cannot capture before C++20; step is an
        // ordinary copy for it.
        const Step step = to;
        connect(b, &QToolButton::clicked, this, [this, step] { stepList(step); });
        nav->addWidget(b);
    }
    nav->addStretch();
    root->addWidget(navigator);

    m_pages = new QTabWidget(this);
    // Page 1: the row's fields and flags.
    auto* p1 = new QWidget;
    auto* g1 = new QGridLayout(p1);
    int i = 0;
    // Six pairs of label and box fill a grid row. r_yaraneh has index 7, so it goes to row 1 with
    // its label in column 2 and its box in column 3.
    for (const QString& c : entryChain) {
        auto* e = new QLineEdit(p1);
        e->setObjectName("DBE_" + c);
        e->installEventFilter(this);
        if (c == "r_bed") e->setReadOnly(true);
        m_fields.insert(c, e);
        g1->addWidget(new QLabel(captionOf(c), p1), i / 6, (i % 6) * 2);
        g1->addWidget(e, i / 6, (i % 6) * 2 + 1);
        ++i;
    }
    auto* flags = new QHBoxLayout;
    for (const QString& f : flagNames) {
        auto* b = new QCheckBox(captionOf(f), p1);
        b->setObjectName("DBChB_" + f);
        m_flags.insert(f, b);
        flags->addWidget(b);
    }
    // i is 17 here, the fields take rows 0 to 2, and 17 / 6 + 1 puts the flags on row 3 across all
    // twelve columns.
    g1->addLayout(flags, i / 6 + 1, 0, 1, 12);
    m_pages->addTab(p1, QStringLiteral("[ اضافه و ويرايش ]"));

    // Page 2: other fields, sub codes and the insurer conditions.
    auto* p2 = new QWidget;
    auto* g2 = new QGridLayout(p2);
    i = 0;
    for (const QString& c : otherFields) {
        auto* e = new QLineEdit(p2);
        e->setObjectName("DBE_" + c);
        e->installEventFilter(this);
        m_fields.insert(c, e);
        g2->addWidget(new QLabel(captionOf(c), p2), i / 4, (i % 4) * 2);
        g2->addWidget(e, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    auto* editAll = new QHBoxLayout;
    const char* editAllNames[] = {"BB_Edit_All_Record_Sub_Code_1", "BitBtn3", "BitBtn4"};
    // w runs from 1 to 3 because setAllSubCode takes the number of the sub code; the array of
    // names counts from 0. w is captured by value, so each button keeps its own number.
    for (int w = 1; w <= 3; ++w) {
        auto* b = new QPushButton(QStringLiteral("Edit all %1").arg(w), p2);
        b->setObjectName(editAllNames[w - 1]);
        connect(b, &QPushButton::clicked, this, [this, w] { setAllSubCode(w); });
        editAll->addWidget(b);
    }
    // Eleven boxes, four to a row, end on row 2, so the buttons take row 11 / 4 + 1 = 3 and the
    // conditions row 4.
    g2->addLayout(editAll, i / 4 + 1, 0, 1, 8);
    auto* cond = new QGroupBox(QStringLiteral("شرايط بيمه"), p2);
    auto* cf = new QHBoxLayout(cond);
    for (const QString& c : conditionNames) {
        auto* e = new QLineEdit(cond);
        e->setObjectName("DBE_" + c);
        // Read-only until editCondition opens the boxes; up to then they show the stored condition
        // of the current service.
        e->setReadOnly(true);
        m_condition.insert(c, e);
        cf->addWidget(new QLabel(captionOf(c), cond));
        cf->addWidget(e, c == "sharh" ? 3 : 1);
    }
    m_condition["sharh"]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_condition["sharh"], &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("ويرايش (F7)"), this, &TF_Tarif_Darman::editCondition);
        menu.addAction(QStringLiteral("ذخيره (F8)"), this, &TF_Tarif_Darman::saveCondition);
        menu.addAction(QStringLiteral("لغو (F9)"), this, [this] { m_editingCondition.reset(); showCurrent(); });
        menu.exec(m_condition["sharh"]->mapToGlobal(p));
    });
    g2->addWidget(cond, i / 4 + 2, 0, 1, 8);
    m_pages->addTab(p2, QStringLiteral("[ ساير و شرايط بيمه]"));

    // Page 3: the row's insurer, department and category.
    auto* p3 = new QWidget;
    auto* f3 = new QHBoxLayout(p3);
    m_rowInsurer = new QComboBox(p3);
    m_rowDept = new QComboBox(p3);
    m_rowCategory = new QComboBox(p3);
    m_rowCategory->installEventFilter(this);
    f3->addWidget(new QLabel(QStringLiteral("بيمه:"), p3));
    f3->addWidget(m_rowInsurer);
    f3->addWidget(new QLabel(QStringLiteral("بخش:"), p3));
    f3->addWidget(m_rowDept);
    f3->addWidget(new QLabel(QStringLiteral("طبقه:"), p3));
    f3->addWidget(m_rowCategory);
    auto* setAll = new QPushButton(QStringLiteral("اصلاح همه"), p3);
    setAll->setObjectName("BitBtn1");
    f3->addWidget(setAll);
    f3->addStretch();
    m_pages->addTab(p3, QStringLiteral("[ ويرايش بخش و طبقه ]"));
    // Script files: the page of their boxes here, their three commands in the menu below.
    auto* scriptPage = new reception::scripts::TariffScriptPage(m_db, {[this] { return listedCodes(); }, [this] {
        reception::scripts::TariffScriptInputs n;
        auto name = [this](QComboBox* box) { return comboCode(box) > 0 ? box->currentText() : QString(); };
        n.insurerName = name(m_insurer);
        n.departmentName = name(m_dept);
        n.categoryName = name(m_category);
        return n;
    }}, m_pages);
    // The same page holds the goods group and class that the drug copy gives its goods.
    auto* goodsRow = new QWidget(scriptPage);
    auto* goodsLayout = new QHBoxLayout(goodsRow);
    goodsLayout->setContentsMargins(0, 0, 0, 0);
    m_goodsGroup = new QLineEdit("0", goodsRow);
    m_goodsGroup->setObjectName("E_Code_Goroh_Kala");
    m_goodsClass = new QLineEdit("0", goodsRow);
    m_goodsClass->setObjectName("E_Code_Tabagheh_Kala");
    for (QLineEdit* e : {m_goodsGroup, m_goodsClass}) {
        e->setMaximumWidth(90);
        display::takeDigitsOnly(e, 9);
    }
    auto* pickGoods = new QPushButton("...", goodsRow);
    pickGoods->setObjectName("BB_Select_Tabagheh_and_Goroh");
    connect(pickGoods, &QPushButton::clicked, this, &TF_Tarif_Darman::selectGoodsClass);
    goodsLayout->addWidget(m_goodsGroup);
    goodsLayout->addWidget(new QLabel(QStringLiteral("طبقه كالا :"), goodsRow));
    goodsLayout->addWidget(m_goodsClass);
    goodsLayout->addWidget(pickGoods);
    goodsLayout->addStretch();
    if (auto* form = qobject_cast<QFormLayout*>(scriptPage->layout()))
        form->addRow(QStringLiteral("گروه كالا :"), goodsRow);
    m_pages->addTab(scriptPage, reception::scripts::TariffScriptPage::title());
    root->addWidget(m_pages, 2);

    // The window's pop-up: the commands with their keys (live in the whole window) and the
    // moves in the list. Exit's Esc stays the window's own key (it cancels an edit first).
    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu_Darmanha");
    // The action is added to the window as well as the pop-up: the window makes its key work while
    // the menu is closed, the pop-up shows it. slot may be a member function or a lambda.
    auto command = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        popup->addAction(a);
        return a;
    };
    command("N_Add", QStringLiteral("اضافه"), Qt::Key_F5, &TF_Tarif_Darman::add);
    command("N_del", QStringLiteral("حذف"), Qt::Key_F6, &TF_Tarif_Darman::del);
    command("N_Edit", QStringLiteral("ويرايش"), Qt::Key_F7, &TF_Tarif_Darman::edit);
    command("N_Save", QStringLiteral("ذخيره"), Qt::Key_F8, &TF_Tarif_Darman::save);
    command("N_Cancel", QStringLiteral("لغو"), Qt::Key_F9, &TF_Tarif_Darman::cancel);
    popup->addSeparator();
    command("N_First", QStringLiteral("اولين"), firstKey, [this] { stepList(Step::First); });
    command("N_Next", QStringLiteral("بعدي"), nextKey, [this] { stepList(Step::Next); });
    command("N_Prior", QStringLiteral("قبلي"), priorKey, [this] { stepList(Step::Prior); });
    command("N_Last", QStringLiteral("آخرين"), lastKey, [this] { stepList(Step::Last); });
    popup->addSeparator();
    command("N_Print_List", QStringLiteral("چاپ ليست"), QKeySequence(Qt::ALT | Qt::Key_P), &TF_Tarif_Darman::printList);
    // Unlike the commands above, this action is added to the pop-up alone. The Esc key is handled
    // in keyPressEvent, while choosing the item runs escape(); both cancel an open edit before
    // anything closes.
    QAction* exit = popup->addAction(QStringLiteral("خروج"), this, &TF_Tarif_Darman::escape);
    exit->setObjectName("N2");
    exit->setShortcut(Qt::Key_Escape);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_grid)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, popup,
                [w, popup](const QPoint& p) { popup->popup(w->mapToGlobal(p)); });
    }

    // Buttons: the same commands (their keys belong to the pop-up's items).
    auto* buttons = new QHBoxLayout;
    // The buttons pass an empty key: a shortcut owned by both a button and a pop-up action would
    // be ambiguous to Qt, and neither command would run.
    auto button = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        if (!key.isEmpty()) b->setShortcut(key);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("BB_Add", QStringLiteral("اضافه (F5)"), {}, &TF_Tarif_Darman::add);
    button("BB_Del", QStringLiteral("حذف (F6)"), {}, &TF_Tarif_Darman::del);
    button("BB_Edit", QStringLiteral("ويرايش (F7)"), {}, &TF_Tarif_Darman::edit);
    button("BB_Save", QStringLiteral("ذخيره (F8)"), {}, &TF_Tarif_Darman::save);
    button("BB_Cancel", QStringLiteral("لغو (F9)"), {}, &TF_Tarif_Darman::cancel);
    button("BB_Print", QStringLiteral("چاپ"), {}, &TF_Tarif_Darman::printList);
    m_copyPast = button("BB_Copy_Past_Darmanha", QStringLiteral("Copy"), {}, &TF_Tarif_Darman::copyPast);
    button("BB_All_Darmanha", QStringLiteral("Del All"), {}, &TF_Tarif_Darman::delAll);
    button("BB_kalay_Masraf_Darman", "M", {}, [this] {
        if (const ServiceRow* s = current())
            reception::goodsissue::openConsumablesWindow(m_state, this, s->code_darman, s->name_darman, s->code_ertebat);
    });
    m_maxCode = button("BB_Max_Code_Darman", QStringLiteral("آخرين كد درمان"), {}, [this] {
        m_maxCode->setText(QString::number(maxCodeDarman(m_db)));
    });
    auto* more = new QPushButton(QStringLiteral(" چاپ"), this);
    auto* menu = new QMenu(more);
    for (int n = 1; n <= 4; ++n) {
        QMenu* sub = menu->addMenu(QString::number(n));
        const QString rel = QStringLiteral("reception/darmanha/darmanha_%1_.html").arg(n);
        for (int mode : {report::ShowMode::Preview, report::ShowMode::Design}) {
            sub->addAction(mode == report::ShowMode::Preview ? "Show" : "Design", this, [this, rel, mode] {
                if (m_model->rowCount() == 0) { info(msg::NoRows); return; }
                report::ReportData data;
                // Every column of the catalogue under its own name, with its stored value.
                DataTable t(ServiceRow::columnNames());
                for (const QString& c : ServiceRow::columnNames())
                    if (isMoney(c.toLower()) || c.compare("R_D", Qt::CaseInsensitive) == 0 ||
                        c.compare("R_A", Qt::CaseInsensitive) == 0)
                        t.setMoneyField(c);
                // values() follows the order of columnNames(), from which the table's fields were
                // made, so each value falls under its own name.
                for (const ServiceRow& s : m_model->rows()) t.addRow(s.values());
                data.setList("darmanha", t);
                report::FR_All_Report_Show_Design(report::templatePath(rel), mode, data);
            });
        }
        sub->addAction("Target");   // does nothing
    }
    menu->addAction(QStringLiteral("خروج به اگسل"), this, &TF_Tarif_Darman::exportExcel)->setObjectName("N3");
    menu->addAction(QStringLiteral("ذخيره ترتيب گريد"), this, [this] {
        const QString failed =
            display::saveGridLayout(*m_grid->horizontalHeader(), m_state.Program_Path, QStringLiteral("Darmanha"));
        // saveGridLayout gives back an empty text on success; otherwise its text is the message to
        // show.
        info(failed.isEmpty() ? msg::GridSaved : failed);
    })->setObjectName("N_Save_Grid");
    menu->addActions(scriptPage->actions(menu));
    menu->addAction(QStringLiteral("كپي داروها به انبار"), this, &TF_Tarif_Darman::Copy_Daro_To_Anbar)
        ->setObjectName("N_Copy_Daro_To_Anbar");
    menu->addAction(QStringLiteral("دریافت تعرفه از اگسل"), this, [this] {
        if (!m_state.right("AB_Tarif_Darman")) { info(reception::tariffimport::msg::NoPermission); return; }
        const CatalogueFilter f = listedFilter();
        // Imported rows take the filter's insurer, department and category: all three must be chosen.
        if (f.code_bimeh < 1 || f.code_bakhsh < 1 || f.code_tabagheh_darman < 1) { info(msg::ChooseAll); return; }
        reception::tariffimport::TFrmImportExcell w(m_db, m_state, {f.code_bimeh, f.code_bakhsh, f.code_tabagheh_darman}, this);
        w.exec();
        // The list is read again only when the import window reports that rows came in; closing it
        // without an import leaves the list alone.
        if (w.imported()) Refresh_Darmanha();
    })->setObjectName("N_Daryaft_tarefeh_Az_Excel");
    more->setMenu(menu);
    buttons->addWidget(more);
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("درصد بيمار:"), this));
    m_defaultPercent = new QLineEdit("100", this);
    m_defaultPercent->setObjectName("E_Default_Darsad");
    m_defaultPercent->setMaximumWidth(50);
    buttons->addWidget(m_defaultPercent);
    m_alarm = new QCheckBox(QStringLiteral("آلارم ويرايش"), this);
    m_alarm->setObjectName("ChB_Alarm");
    m_alarm->setChecked(true);
    buttons->addWidget(m_alarm);
    // The bulk price changes: their numbers on a row of their own, their commands in the menu.
    auto* bulkPanel = new QHBoxLayout;
    menu->addSeparator();
    // The bulk controls get the filter, the reread and the two message functions as callbacks, so
    // each call sees the window's state at that moment. They share the window's percentage box.
    new reception::tariffbulk::BulkControls(this, m_state, bulkPanel, menu, m_pages, m_defaultPercent,
                                  {[this] { return listedFilter(); },
                                   [this] {
                                       // Called once a change has written the listed rows.
                                       m_posted = true;
                                       reshowFromFirst();
                                   },
                                   [this](const QString& t) { return ask(t); }, [this](const QString& t) { info(t); }});
    bulkPanel->addStretch();
    root->addLayout(buttons);
    root->addLayout(bulkPanel);

    // Filters rebuild the list.
    for (QLineEdit* e : {m_name, m_ertebat, m_radif})
        connect(e, &QLineEdit::textChanged, this, &TF_Tarif_Darman::Refresh_Darmanha);
    // The name, link code and row number boxes filter at each change, but the bar code waits for
    // Enter. Enter in an empty box does nothing, so a cleared bar code takes effect at the next
    // rebuild from another box.
    connect(m_barcode, &QLineEdit::returnPressed, this, [this] {
        if (!m_barcode->text().trimmed().isEmpty()) Refresh_Darmanha();
    });
    // A pick from the list rebuilds it and leaves the focus where it is; Enter moves on.
    connect(m_insurer, &QComboBox::activated, this, [this] { hintPick(m_insurer); Refresh_Darmanha(); });
    // activated is sent for a user's pick and not when code sets the index, so setComboCode
    // rebuilds nothing by itself and its callers refresh the list. The categories are reloaded
    // first, because Refresh_Darmanha reads the category box too.
    connect(m_dept, &QComboBox::activated, this, [this] {
        hintPick(m_dept);
        reloadCategories(m_category, comboCode(m_dept));
        Refresh_Darmanha();
    });
    connect(m_category, &QComboBox::activated, this, [this] {
        hintPick(m_category);
        Refresh_Darmanha();
    });
    for (QComboBox* box : {m_insurer, m_dept}) box->installEventFilter(this);
    connect(lDept, &QPushButton::clicked, this, [this] { setComboCode(m_dept, 0); Refresh_Darmanha(); });
    connect(lCat, &QPushButton::clicked, this, [this] { setComboCode(m_category, 0); Refresh_Darmanha(); });
    // The two boxes exclude each other, though both may be off. The blocker keeps the other box
    // from sending its own toggled signal, so one click rebuilds the list once.
    connect(m_motakhases, &QCheckBox::toggled, this, [this](bool on) {
        if (on) { QSignalBlocker b(m_notMotakhases); m_notMotakhases->setChecked(false); }
        Refresh_Darmanha();
    });
    connect(m_notMotakhases, &QCheckBox::toggled, this, [this](bool on) {
        if (on) { QSignalBlocker b(m_motakhases); m_motakhases->setChecked(false); }
        Refresh_Darmanha();
    });
    // Takes the user's own moves in the grid. While m_reading is set the row changes because the
    // list is being rebuilt, and taking its key then would lose the service to return to. An
    // invalid index becomes row -1, which has no key, so no service is current.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (m_reading) return;
        m_list.setKey(listRows().keyAt(i.isValid() ? i.row() : -1));
        showCurrent();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { edit(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        {
            // Muted while the rows change places, so that the handler above does not take a
            // passing row for the user's choice. The block ends before landOn, which does its own
            // muting.
            const QScopedValueRollback reading(m_reading, true);
            m_model->sortByColumn(c);
        }
        // The sort stays over the list read again after a write; the current service stays current.
        m_list.setTitleSort(m_model->columnKeys().value(c), !m_model->sortedAscending());
        landOn(m_list.land(listRows()));
    });
    // Changing the row's department offers that department's categories; nothing is stored until
    // the row is saved.
    connect(m_rowDept, &QComboBox::activated, this, [this] { reloadCategories(m_rowCategory, comboCode(m_rowDept)); });
    connect(setAll, &QPushButton::clicked, this, &TF_Tarif_Darman::setAllDeptCategory);
    // A text box keeps Ctrl+Home and Ctrl+End for itself; here they move in the list.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    resize(1200, 760);
}

// The first entry of each box is blank with code 0, which the rest of the window reads as nothing
// chosen. Only active insurers and departments are listed; setComboCode adds an inactive one when
// a row refers to it.
void TF_Tarif_Darman::fillCombos() {
    for (QComboBox* box : {m_insurer, m_rowInsurer}) {
        box->clear();
        box->addItem(QString(), 0);
        for (const CodeName& c : codeNames(m_db, "bimeha", "code_bimeh", "name_bimeh", Conditions().add("active <> 0")))
            box->addItem(c.name, c.code);
    }
    for (QComboBox* box : {m_dept, m_rowDept}) {
        box->clear();
        box->addItem(QString(), 0);
        for (const CodeName& c :
             codeNames(m_db, "bakhshha", "code_bakhsh", "name_bakhsh", Conditions().add("active <> 0")))
            box->addItem(c.name, c.code);
    }
}

// The chosen code is read before clear() empties the box and set again once the list is filled, so
// a reload on focus does not lose the user's category.
void TF_Tarif_Darman::reloadCategories(QComboBox* box, qint64 dept) {
    const qint64 keep = comboCode(box);
    box->clear();
    box->addItem(QString(), 0);
    for (const CodeName& c : codeNames(m_db, "tabagheh_darman", "Code_Tabagheh_Darman", "Name_Tabagheh_Darman",
                                       Conditions().equal("Code_bakhsh", dept)))
        box->addItem(c.name, c.code);
    setComboCode(box, keep);
}

// A box without a current item has no data, which converts to 0, the same as the blank first
// entry.
qint64 TF_Tarif_Darman::comboCode(QComboBox* box) const { return box->currentData().toLongLong(); }

// Code 0 selects the blank entry. Code 12, when not in the list, is added as an item "12" and
// selected, so saving the form does not turn an inactive code into 0.
void TF_Tarif_Darman::setComboCode(QComboBox* box, qint64 code) {
    int i = box->findData(code);
    if (i < 0 && code > 0) {   // a code the list does not hold (inactive): keep it visible
        box->addItem(QString::number(code), code);
        i = box->count() - 1;
    }
    box->setCurrentIndex(std::max(i, 0));
    box->setToolTip(box->currentText() + " =  " + QString::number(code));
}

void TF_Tarif_Darman::hintPick(QComboBox* box) {
    box->setToolTip(box->currentText() + (box == m_category ? "  =  " : " =  ") + QString::number(comboCode(box)));
}

// Only collects what the boxes say. The link code and bar code lose their outer blanks here; the
// name and row number are passed on as typed.
CatalogueFilter TF_Tarif_Darman::boxesFilter() const {
    CatalogueFilter f;
    f.code_bimeh = comboCode(m_insurer);
    f.code_bakhsh = comboCode(m_dept);
    f.code_tabagheh_darman = comboCode(m_category);
    f.name = m_name->text();
    f.code_ertebat = m_ertebat->text().trimmed();
    f.radif = m_radif->text();
    f.barcode = m_barcode->text().trimmed();
    f.onlyMotakhases = m_motakhases->isChecked();
    f.onlyNotMotakhases = m_notMotakhases->isChecked();
    return f;
}

// Runs after almost any touch of the filter boxes, so it first compares the conditions with those
// already shown. If they are equal, the list is merely read again through reshow; if not, a new
// list is started. m_listedOnce makes the first call take the second path.
void TF_Tarif_Darman::Refresh_Darmanha() {
    const CatalogueFilter f = boxesFilter();
    const Conditions where = buildCatalogueFilter(f);
    // The boxes as listed: the same list read again, with its sort and on its row.
    if (m_listedOnce && m_list.isShowing(where, ListOrder)) return reshow();
    m_listedOnce = true;
    m_list.show(where, ListOrder);
    // Set before readList, which queries by m_listed and not by the boxes. exportTable uses it as
    // well, so an export matches the list shown even if a box has changed since.
    m_listed = f;
    readList();
    // A new list keeps the current service when it holds it, else starts on its first row.
    int row = m_list.land(listRows());
    // land gives a negative row when the new list does not hold the current service. An empty list
    // keeps that row, and landOn then clears the current service.
    if (row < 0 && m_model->rowCount() > 0) row = 0;
    landOn(row);
}

// Reads the rows of m_listed into the model. setRows drops the sort, so the title sort remembered
// in m_list is applied again; a column the grid does not have is passed over. The row is left to
// the caller, which has to call landOn afterwards.
void TF_Tarif_Darman::readList() {
    const QScopedValueRollback reading(m_reading, true);
    m_model->setRows(listServices(m_db, m_listed));
    const int sorted = int(m_model->columnKeys().indexOf(m_list.titleColumn()));
    if (!m_list.titleColumn().isEmpty() && sorted >= 0) m_model->sortBy(sorted, !m_list.titleDescending());
    setWindowTitle(msg::caption(m_model->rowCount()));
}

// Reads the list again after a write and goes back to a service by its code, since its row number
// may have changed. save passes the code it stored; the other callers pass none.
void TF_Tarif_Darman::reshow(std::optional<qint64> written) {
    // A service stored outside the list: the list stays on the service the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [this] { readList(); });
    landOn(row);
}

void TF_Tarif_Darman::reshowFromFirst() {
    // A change that walked the whole list leaves the user at its top, where a second look at
    // the new prices starts, not on whichever row he happened to be before it.
    landOn(m_list.reloadOnFirst(listRows(), [this] { readList(); }));
}

// Ends each path that rebuilds or sorts the list. Moving the grid is muted, then the key is set
// and the form filled here, so the form is filled once and not also by the selection handler. Row
// -1 has no key and leaves no current service.
void TF_Tarif_Darman::landOn(int row) {
    {
        const QScopedValueRollback reading(m_reading, true);
        ui::showListRow(m_grid, row);
    }
    m_list.setKey(listRows().keyAt(row));
    // The landed service in the boxes; with none they are empty.
    showCurrent();
}

// Gives m_list the two ways between a service code and its row. Both functions ask the model when
// called, so they stay right after readList has replaced the rows.
ShownList::Rows TF_Tarif_Darman::listRows() {
    return {[this](qint64 code) { return m_model->indexOfCode(code); },
            [this](int row) -> std::optional<qint64> {
                if (const ServiceRow* s = m_model->rowAt(row)) return s->code_darman;
                return std::nullopt;
            }};
}

// Null when there is no key or the list does not hold it. The pointer goes into the model's own
// rows, so it is valid only until the next read or sort; take a copy, as edit does, to keep the
// row longer.
const ServiceRow* TF_Tarif_Darman::current() const {
    // The shown list's current service: commands act on it, and on nothing without one.
    const std::optional<qint64> key = m_list.key();
    return m_model && key ? m_model->rowAt(m_model->indexOfCode(*key)) : nullptr;
}

// A copy of the codes, so a caller can write or delete row by row while the model stays as it is.
// It covers the whole list shown, not a selection.
std::vector<qint64> TF_Tarif_Darman::listedCodes() const {
    std::vector<qint64> out;
    for (const ServiceRow& s : m_model->rows()) out.push_back(s.code_darman);
    return out;
}

// Does nothing while a row is being edited, since it would overwrite the typed texts. That is why
// save and cancel call setEditing(false) before the form is shown again. The condition is queried
// afresh for each service shown, and its boxes are empty when it has none.
void TF_Tarif_Darman::showCurrent() {
    if (m_editing) return;
    const ServiceRow* s = current();
    m_currentName->setText(s ? s->name_darman : QString());
    m_currentPayable->setText(s ? s->r_bed.toDisplayText() : QString());
    rowToForm(s ? *s : ServiceRow{});
    const auto c = s ? findCondition(m_db, s->code_darman) : std::nullopt;
    m_condition["saghfe_r"]->setText(c ? c->saghfe_r.toDisplayText() : QString());
    m_condition["sen"]->setText(c ? QString::number(c->sen) : QString());
    m_condition["sal"]->setText(c ? QString::number(c->sal) : QString());
    m_condition["sabegheh"]->setText(c ? QString::number(c->sabegheh) : QString());
    m_condition["tekrar"]->setText(c ? QString::number(c->tekrar) : QString());
    m_condition["sharh"]->setText(c ? c->sharh : QString());
}

// The keys of m_fields and m_flags are column names, so one loop serves every box. Amounts are
// written with toPlainText, not with the grouped text of the grid, as formToRow reads them back
// from here.
void TF_Tarif_Darman::rowToForm(const ServiceRow& s) {
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        const QVariant v = ServiceTableModel::rawValue(s, it.key());
        it.value()->setText(isMoney(it.key()) ? Money::fromVariant(v).toPlainText() : v.toString());
    }
    for (auto it = m_flags.begin(); it != m_flags.end(); ++it)
        it.value()->setChecked(ServiceTableModel::rawValue(s, it.key()).toInt() != 0);
    setComboCode(m_rowInsurer, s.code_bimeh);
    setComboCode(m_rowDept, s.code_bakhsh);
    // The categories of the row's department are loaded before the category is set, so that it
    // shows by name.
    reloadCategories(m_rowCategory, s.code_bakhsh);
    setComboCode(m_rowCategory, s.code_tabagheh_darman);
}

// Overwrites s with the boxes but leaves r_bed, R_D, R_A, code_user, post_time and row_version as
// they were. Callers therefore start from a copy of m_buffer, which also matters because the first
// bad number throws and leaves s half filled.
void TF_Tarif_Darman::formToRow(ServiceRow& s) const {
    // Number boxes refuse letters with the box's caption (InputError, field() = the column).
    auto txt = [&](const char* c) { return m_fields.value(c)->text().trimmed(); };
    auto caption = [](const char* c) { return captionOf(QString::fromLatin1(c)); };
    // The last argument is the column's name; it comes back as field() of the InputError, and save
    // uses it to put the focus on the box.
    auto num = [&](const char* c) { return text::readInteger(txt(c), caption(c), 0, c); };
    auto money = [&](const char* c) { return text::readMoney(txt(c), caption(c), Money(), c); };
    // readDecimal can return no value, which counts as 0 here.
    auto decimal = [&](const char* c) { return text::readDecimal(txt(c), caption(c), c).value_or(0.0); };
    s.code_darman = num("code_darman");
    s.name_darman = m_fields.value("name_darman")->text();
    s.r_azad = money("r_azad"); s.r_bimar = money("r_bimar"); s.r_bimeh = money("r_bimeh");
    s.r_mabeh = money("r_mabeh"); s.r_takhfif = money("r_takhfif"); s.r_yaraneh = money("r_yaraneh");
    s.r_mokammel = money("r_mokammel"); s.r_pezeshk = money("r_pezeshk");
    s.radif = num("radif");
    s.code_noa_khedmat = num("code_noa_khedmat");
    s.code_ertebat = txt("code_ertebat");
    s.zarib_k = decimal("zarib_k");
    s.code_daro = int(num("code_daro"));
    s.meghdar = num("meghdar");
    s.barcode = txt("barcode");
    s.sub_code_1 = num("sub_code_1"); s.sub_code_2 = num("sub_code_2"); s.sub_code_3 = num("sub_code_3");
    s.code_kol = txt("code_kol"); s.code_goroh = txt("code_goroh");
    s.code_moein = txt("code_moein"); s.code_tafzil = txt("code_tafzil");
    s.zarib_k_masraf = decimal("zarib_k_masraf");
    s.zarib_k_labratvar = decimal("zarib_k_labratvar");
    s.code_alarm = num("code_alarm");
    s.motakhases = m_flags["motakhases"]->isChecked();
    s.not_finished = m_flags["not_finished"]->isChecked();
    s.active = m_flags["active"]->isChecked();
    s.not_bimeh = m_flags["not_bimeh"]->isChecked();
    s.adam_mohasebe_dar_karkerd = m_flags["adam_mohasebe_dar_karkerd"]->isChecked();
    s.nazarsanji = m_flags["nazarsanji"]->isChecked();
    s.code_bimeh = comboCode(m_rowInsurer);
    s.code_bakhsh = comboCode(m_rowDept);
    s.code_tabagheh_darman = comboCode(m_rowCategory);
}

// Switches the whole form between viewing and editing. r_bed stays read-only because it is
// calculated, and code_darman opens only for a new row, as it is the key of the table. m_adding
// must be set before this call. The grid is disabled during an edit so that the current service
// cannot change under m_buffer.
void TF_Tarif_Darman::setEditing(bool on) {
    m_editing = on;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) it.value()->setReadOnly(!on || it.key() == "r_bed");
    m_fields["code_darman"]->setReadOnly(!(on && m_adding));
    for (QCheckBox* b : m_flags) b->setEnabled(on);
    for (QComboBox* b : {m_rowInsurer, m_rowDept, m_rowCategory}) b->setEnabled(on);
    m_grid->setEnabled(!on);
}

// Works on a local copy and writes back r_bed alone, so the other boxes keep what was typed. With
// a price of 1000, an insurer share of 700 and no other amounts, the box shows 300.
void TF_Tarif_Darman::Calc_Ghabel_Pardakht() {
    // The payable as the row will be stored (whole amounts), not of the texts as typed.
    ServiceRow s = m_buffer;
    try {
        formToRow(s);
    } catch (const InputError&) {
        return;   // the save names the box; a message on every move of the focus would only nag
    }
    s.recomputePayable();
    m_fields["r_bed"]->setText(s.r_bed.toPlainText());
}

// Runs when the focus enters r_bimar during an edit and replaces both shares. An empty percentage
// box turns this off, so shares entered by hand are kept.
void TF_Tarif_Darman::splitByDefaultPercent() {
    // The free price split by the patient percentage: patient p %, the insurer the rest.
    const QString p = m_defaultPercent->text().trimmed();
    if (p.isEmpty()) return;
    Money pct;
    if (!Money::tryParse(p, pct)) return;   // the save names the box
    ServiceRow s = m_buffer;
    try {
        formToRow(s);
    } catch (const InputError&) {
        return;
    }
    // With a price of 1000 and 30 percent, the boxes get 300 for the patient and 700 for the
    // insurer, and r_bed gets 300 if the other amounts are 0. At the preset 100 percent the
    // patient carries the whole price.
    s.splitByPercent(pct);
    m_fields["r_bimar"]->setText(s.r_bimar.toPlainText());
    m_fields["r_bimeh"]->setText(s.r_bimeh.toPlainText());
    m_fields["r_bed"]->setText(s.r_bed.toPlainText());
    // The proposed share is selected, so typing replaces it at once.
    m_fields["r_bimar"]->selectAll();
}

// One filter serves the filter boxes, the form, the condition boxes and the grid. A block returns
// true only for a key it has dealt with; everything else goes on to QDialog. The condition box
// comes first because its F7 to F9 mean something else than the window's.
bool TF_Tarif_Darman::eventFilter(QObject* o, QEvent* e) {
    // The insurer conditions' box takes F7, F8 and F9 for the condition, not the row.
    if (o == m_condition.value("sharh") && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F7 || k == Qt::Key_F8 || k == Qt::Key_F9) {
            // Accepting the override tells Qt that the box wants the key itself. It then arrives
            // as a KeyPress, handled below, and does not trigger the window's shortcut for the
            // same key.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return false;
            }
            if (k == Qt::Key_F7) editCondition();
            else if (k == Qt::Key_F8) saveCondition();
            else {
                // Drops the edited copy, locks the boxes and shows the stored condition again;
                // nothing had been written.
                m_editingCondition.reset();
                for (QLineEdit* c : m_condition) c->setReadOnly(true);
                showCurrent();
            }
            return true;
        }
    }
    // Enter in a filter list or the name box rebuilds the list and moves on: insurer to
    // department to name, category to name, name to the list.
    if (e->type() == QEvent::KeyPress && (o == m_insurer || o == m_dept || o == m_category || o == m_name)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The department may have been changed with the keyboard, so its categories are loaded
            // before Refresh_Darmanha reads the category box.
            if (o == m_dept) reloadCategories(m_category, comboCode(m_dept));
            Refresh_Darmanha();
            (o == m_insurer ? static_cast<QWidget*>(m_dept) : o == m_name ? static_cast<QWidget*>(m_grid) : m_name)->setFocus();
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(o)) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(e)->keyCombination());
        if (pressed == firstKey || pressed == lastKey || pressed == nextKey || pressed == priorKey) {
            e->ignore();   // not the box's: the window's move in the list takes the key
            return true;
        }
    }
    if ((o == m_category || o == m_rowCategory) && e->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Categories belong to a department: the list is that department's. Not when the
        // drop-down closes: the focus comes back before the picked item is taken, and
        // rebuilding the list then would drop the pick.
        const qint64 dept = comboCode(o == m_category ? m_dept : m_rowDept);
        if (dept <= 0) {
            // Coming back to the window, for example when the message itself closes, also gives
            // this box the focus. Asking then would show the message over and over.
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
                // Queued, so that the message opens after the focus change is finished and not in
                // the middle of the event.
                QMetaObject::invokeMethod(this, [this] { info(msg::ChooseDepartment); }, Qt::QueuedConnection);
            }
        } else {
            reloadCategories(o == m_category ? m_category : m_rowCategory, dept);
        }
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    // key() gives an empty text for a box that is not in m_fields, such as a filter or condition
    // box, so the block below is for the row's own boxes.
    if (box && m_fields.key(box).size()) {
        const QString key = m_fields.key(box);
        if (e->type() == QEvent::FocusIn) {
            box->setStyleSheet("background: white");
            if (key == "r_bimar" && m_editing) splitByDefaultPercent();
        } else if (e->type() == QEvent::FocusOut) {
            box->setStyleSheet(QString());
            // The payable is recalculated when the focus leaves one of its inputs, not at each
            // character, so a half-typed amount is not used.
            if (m_editing && payableInputs.contains(key)) Calc_Ghabel_Pardakht();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Enter in a sub code box opens the service picker during an edit; otherwise the
                // key is passed on.
                if (m_editing && key.startsWith("sub_code_")) { pickSubCode(box); return true; }
                // meghdar ends the entry chain, so Enter there saves. Without an open edit save()
                // returns at once, and the key is still used up.
                if (key == "meghdar" || (key == "barcode" && m_editing)) { save(); return true; }
                // Boxes outside the chain give -1, and their Enter goes on to the default
                // handling.
                const int i = entryChain.indexOf(key);
                if (i >= 0 && i + 1 < entryChain.size()) { m_fields[entryChain[i + 1]]->setFocus(); return true; }
            }
        }
    }
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) { edit(); return true; }
    }
    return QDialog::eventFilter(o, e);
}

// QDialog would close the window on Esc and the typed row would be lost, so during an edit the key
// cancels the edit instead.
void TF_Tarif_Darman::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && m_editing) { cancel(); return; }
    QDialog::keyPressEvent(e);
}

// Closing, accepting and rejecting a QDialog end here, so this is the one place to report written
// changes, with the present number of services. The mark is cleared first, so a second call does
// not report again.
void TF_Tarif_Darman::done(int r) {
    if (m_posted) {
        m_posted = false;
        display::tableReread(m_state, QStringLiteral("darmanha"), reception::catalogue::serviceCount(m_db));
    }
    QDialog::done(r);
}

void TF_Tarif_Darman::escape() {
    if (m_editing) cancel();
    else reject();
}

void TF_Tarif_Darman::stepList(Step step) {
    // A row being added or edited is saved or cancelled first; the list stays where it is.
    const int rows = m_model->rowCount();
    if (m_editing || rows == 0) return;
    // Without a current row the step counts from row 0, so Next goes to row 1.
    const int at = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    int to = at;
    switch (step) {
    case Step::First: to = 0; break;
    case Step::Prior: to = std::max(at - 1, 0); break;
    // The ends hold: in a list of 10 rows, Next on row 9 stays on row 9, and Prior on row 0 stays
    // on row 0.
    case Step::Next: to = std::min(at + 1, rows - 1); break;
    case Step::Last: to = rows - 1; break;
    }
    // Done without m_reading, so the selection handler runs as for a click: it sets the key and
    // fills the form.
    ui::selectGridRow(m_grid, to);
    m_grid->scrollTo(m_model->index(to, 0));
}

// All three codes are required because the new row is made from them. The row exists only in
// m_buffer and the boxes until save stores it, so cancelling leaves nothing behind.
void TF_Tarif_Darman::add() {
    if (comboCode(m_insurer) <= 0 || comboCode(m_dept) <= 0 || comboCode(m_category) <= 0) { info(msg::ChooseAll); return; }
    if (!ask(msg::AskAdd)) return;
    m_buffer = newServiceRow(m_db, m_state, comboCode(m_insurer), comboCode(m_dept), comboCode(m_category));
    // Set before setEditing, which opens the code_darman box only when a row is being added.
    m_adding = true;
    setEditing(true);
    rowToForm(m_buffer);
    m_pages->setCurrentIndex(0);
    m_fields["code_darman"]->setFocus();
    m_fields["code_darman"]->selectAll();
}

// Asks before opening the row, and asks a second time if the service already has visits, unless
// the alarm box is unchecked. Refusing either question leaves the form as it was.
void TF_Tarif_Darman::edit() {
    const ServiceRow* s = current();
    if (!s) { info(msg::NoRowToEdit); return; }
    if (!ask(msg::AskEdit)) return;
    if (countVisits(m_db, s->code_darman) > 0 && m_alarm->isChecked()) {
        info(msg::HasVisitsWarn);
        if (!ask(msg::HasVisitsAsk)) return;
    }
    // This copy has two uses: it is the base that formToRow fills from the boxes, and save passes
    // it to saveService as the row as it was read.
    m_buffer = *s;
    m_adding = false;
    setEditing(true);
    // The focus goes to a box on the page that is open, so the user is not moved away from it;
    // index 2 is the department and category page.
    if (m_pages->currentIndex() == 2) m_rowDept->setFocus();
    else if (m_pages->currentIndex() == 0) m_fields["r_azad"]->setFocus();
    else m_fields["barcode"]->setFocus();
}

// F8 and Enter in meghdar reach this at any time, hence the first test. A bad number or a refusal
// by saveService leaves the edit open with the typed texts; only a stored row or a stale one ends
// it.
void TF_Tarif_Darman::save() {
    if (!m_editing) return;
    if (!ask(msg::AskSave)) return;
    // Filled as a copy, so m_buffer still holds the row as read when the input is refused and the
    // user tries again.
    ServiceRow s = m_buffer;
    try {
        formToRow(s);
    } catch (const InputError& e) {
        info(e.message());
        if (QLineEdit* box = m_fields.value(e.field())) box->setFocus();
        return;
    }
    // True when a new row still has the code that newServiceRow put in m_buffer. If that was 501,
    // leaving 501 gives true and typing 900 gives false, so saveService can tell a proposed code
    // from one the user chose.
    const bool proposed = m_adding && s.code_darman == m_buffer.code_darman;
    SaveOutcome o;
    try {
        // An edit passes the row as read, against which a change made elsewhere shows up; a new
        // row has none, so null is passed.
        o = saveService(m_db, m_state, s, m_adding, proposed, m_adding ? nullptr : &m_buffer);
    } catch (const StaleRowError& e) {
        // Another workstation changed or deleted the row: it is shown as it is now.
        info(e.message());
        // The typed values are given up here. The edit is closed before reshow, because
        // showCurrent leaves the boxes alone while m_editing is set.
        m_adding = false;
        setEditing(false);
        reshow();
        return;
    }
    if (!o.saved) { info(o.message); return; }
    m_posted = true;
    m_adding = false;
    setEditing(false);
    reshow(s.code_darman);
}

// Nothing has been written during the edit, so going back means unlocking the grid and filling the
// boxes from the stored row; showCurrent has to come after setEditing(false).
void TF_Tarif_Darman::cancel() {
    m_adding = false;
    setEditing(false);
    showCurrent();
}

void TF_Tarif_Darman::del() {
    const ServiceRow* s = current();
    if (!s) { info(msg::NoRowToDelete); return; }
    if (!ask(msg::AskDelete)) return;
    try {
        // row_version is the version this list read, so a row changed meanwhile raises
        // StaleRowError and is not deleted unseen. After that message the list is read again; a
        // service with visits is refused and the list stays as it is.
        if (deleteService(m_db, s->code_darman, s->row_version) == DeleteResult::HasVisits) {
            info(msg::DeleteRefused);
            return;
        }
    } catch (const StaleRowError& e) {
        info(e.message());
    }
    // Gone, the service leaves its place to its neighbour.
    reshow();
}

// Deletes the services of the list shown, so the filter decides how far it reaches. The codes are
// collected before the first delete. A service with visits stays and brings up its own message,
// and the loop goes on with the next.
void TF_Tarif_Darman::delAll() {
    info(msg::DeleteAllInfo);
    if (!ask(msg::DeleteAllAsk)) return;
    for (qint64 code : listedCodes()) {
        if (deleteService(m_db, code) == DeleteResult::HasVisits) info(msg::DeleteRefused);
    }
    reshow();
}

// One button with two states, kept in m_pasteState. The first press copies rows to the user's
// clipboard and clears the filters for a new target; the second pastes into the insurer,
// department and category chosen by then and turns the button back to Copy.
void TF_Tarif_Darman::copyPast() {
    if (!m_pasteState) {
        if (comboCode(m_insurer) <= 0) { info(msg::CopyNeedsInsurer); return; }
        // Copying starts at the current row and runs to the end of the list: with 10 rows and row
        // 3 current, rows 3 to 9 are copied, 7 in all. Without a current row the index is -1,
        // which becomes 0.
        const int from = std::max(m_grid->currentIndex().row(), 0);
        const std::vector<ServiceRow> rows(m_model->rows().begin() + std::min<size_t>(from, m_model->rows().size()),
                                           m_model->rows().end());
        const int n = copyToClipboard(m_db, m_state, rows);
        info(msg::copyDone(n));
        info(msg::ChooseNewInsurer);
        setComboCode(m_insurer, 0);
        setComboCode(m_dept, 0);
        setComboCode(m_category, 0);
        Refresh_Darmanha();
        m_pasteState = true;
        m_copyPast->setText("Past");
        return;
    }
    // An empty clipboard or no insurer ends the press without a message, and the button stays on
    // Past for another try. Department and category are not required here; they are passed as 0
    // when none is chosen.
    if (clipboardCount(m_db, m_state) == 0 || comboCode(m_insurer) <= 0) return;
    pasteClipboard(m_db, m_state, comboCode(m_insurer), comboCode(m_dept), comboCode(m_category));
    m_posted = true;
    info(msg::PastDone);
    reshow();
    m_pasteState = false;
    m_copyPast->setText("Copy");
}

void TF_Tarif_Darman::printList() {
    if (!ask(msg::AskPrint)) return;
    report::ReportData data;
    data.set("onvan", settingText(m_db, "setting", "onvan"));
    data.set("address", settingText(m_db, "setting", "address"));
    data.set("tarikh", m_state.Program_Tarikh);
    data.set("saat", Clock::now().toString("HH:mm"));
    std::vector<report::ReportData> lines;
    // The model sorts its rows in place, so the print follows the order of the grid. Names are
    // looked up through the model, as the rows hold only codes.
    for (const ServiceRow& s : m_model->rows()) {
        report::ReportData l;
        // lines does not yet hold this row, so its size plus 1 numbers the rows from 1.
        l.set("_row", qint64(lines.size() + 1));
        l.set("code_darman", s.code_darman);
        l.set("radif", s.radif);
        l.set("code_ertebat", s.code_ertebat);
        l.set("name_darman", s.name_darman);
        l.set("name_bimeh", m_model->displayText(s, "name_bimeh"));
        l.set("r_azad", s.r_azad);
        l.set("r_bimar", s.r_bimar);
        l.set("r_bimeh", s.r_bimeh);
        l.set("r_mabeh", s.r_mabeh);
        l.set("r_takhfif", s.r_takhfif);
        l.set("r_pezeshk", s.r_pezeshk);
        l.set("r_bed", s.r_bed);
        lines.push_back(l);
    }
    data.setList("darmanha", lines);
    report::FR_All_Report_Show_Design(report::templatePath("reception/darmanha_list.html"), report::ShowMode::Preview, data);
}

DataTable TF_Tarif_Darman::exportTable() const {
    // The rows of the list shown, in the order the grid shows them (its title sort included);
    // a row the grid does not hold follows in code order.
    const DataTable read = exportServices(m_db, m_listed);
    QHash<qint64, int> shownAt;
    for (int r = 0; r < int(m_model->rows().size()); ++r) shownAt.insert(m_model->rows()[size_t(r)].code_darman, r);
    const int codeColumn = read.fieldIndex(QStringLiteral("code_darman"));
    // The sort key is the row's place in the grid, and INT_MAX for a code the grid does not hold.
    // With 7, 3, 5 in the grid and 3, 5, 7, 9 read, the places are 1, 2, 0 and INT_MAX, so the
    // table comes out as 7, 3, 5, 9.
    auto place = [&](int r) {
        return codeColumn < 0 ? INT_MAX : shownAt.value(read.row(r).value(codeColumn).toLongLong(), INT_MAX);
    };
    std::vector<int> order(size_t(read.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    // Row numbers are sorted, not the rows. Being stable, the sort leaves rows with the same place
    // in the order they were read; without a code column that means all of them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    DataTable table(read.fields());
    for (int r : order) table.addRow(read.row(r));
    for (const QString& f : table.fields())
        if (isMoney(f.toLower()) || f.compare("R_D", Qt::CaseInsensitive) == 0 || f.compare("R_A", Qt::CaseInsensitive) == 0)
            table.setMoneyField(f);
    return table;
}

// Only for the program's administrator. The folder is appended to Program_Path without a
// separator, so that path has to end with one. On success the folder is opened, not the workbook.
void TF_Tarif_Darman::exportExcel() {
    if (!m_state.Program_admin) { info(msg::NoRightShort); return; }
    if (!ask(msg::AskExport)) return;
    const QString folder = m_state.Program_Path + "Export/Darmanha";
    // Creates missing parent folders too, and does no harm when the folder is already there.
    QDir().mkpath(folder);
    const DataTable table = exportTable();
    info(msg::ExportWait);
    const QString file = folder + "/_Darmanha_" + Stamp_Tarikh_Saat_Miladi() + ".xlsx";
    if (Export_Query_To_Xlsx(table, file)) outside::openLocal(folder);
    else info(msg::ExportFailed);
}

// Having a value in m_editingCondition is the edit state of the condition, separate from m_editing
// of the row. A service without a condition starts from a new one made from its row, which is
// stored only by saveCondition.
void TF_Tarif_Darman::editCondition() {
    const ServiceRow* s = current();
    if (!s) return;
    m_editingCondition = findCondition(m_db, s->code_darman).value_or(newCondition(*s));
    for (QLineEdit* e : m_condition) e->setReadOnly(false);
    m_condition["sharh"]->setFocus();
}

// Does nothing unless editCondition has begun an edit. A bad number names its box and leaves the
// edit open; the numbers already taken into the copy are read again at the next try.
void TF_Tarif_Darman::saveCondition() {
    if (!m_editingCondition) return;
    Condition& c = *m_editingCondition;
    try {
        auto num = [this](const char* n) { return text::readInteger(m_condition[n]->text(), n, 0, n); };
        c.saghfe_r = text::readMoney(m_condition["saghfe_r"]->text(), "saghfe_r", Money(), "saghfe_r");
        c.sen = num("sen");
        c.sal = num("sal");
        c.sabegheh = num("sabegheh");
        c.tekrar = num("tekrar");
    } catch (const InputError& e) {
        info(e.message());
        if (QLineEdit* box = m_condition.value(e.field())) box->setFocus();
        return;
    }
    c.sharh = m_condition["sharh"]->text();
    // The full name is needed because this member function hides the catalogue function of the
    // same name, which does the writing.
    reception::catalogue::saveCondition(m_db, m_state, c);
    m_editingCondition.reset();
    for (QLineEdit* e : m_condition) e->setReadOnly(true);
    info(msg::ConditionSaved);
    showCurrent();
}

// Gives every listed service the department and category of the current one. They are taken from
// its row as listed, not from the combos of the page, so a change made there has to be saved
// first. A refusal shows its message and the list is not read again.
void TF_Tarif_Darman::setAllDeptCategory() {
    if (!ask(msg::AskSetAllDept)) return;
    const ServiceRow* s = current();
    if (!s) return;
    const SaveOutcome o = setDepartmentAndCategoryOfAll(m_db, m_state, listedCodes(), s->code_bakhsh, s->code_tabagheh_darman);
    if (!o.saved) { info(o.message); return; }
    m_posted = true;
    reshow();
}

void TF_Tarif_Darman::setAllSubCode(int which) {
    const ServiceRow* s = current();
    if (!s) return;
    // The stored sub code of the current service, not the text of the box. which runs from 1 to 3,
    // and the question shows both the number and the value before the list is written.
    const qint64 value = which == 1 ? s->sub_code_1 : which == 2 ? s->sub_code_2 : s->sub_code_3;
    if (!ask(msg::askSetAllSubCode(which, value))) return;
    const SaveOutcome o = setSubCodeOfAll(m_db, m_state, listedCodes(), which, value);
    if (!o.saved) { info(o.message); return; }
    m_posted = true;
    reshow();
}

// The picker's result is read from the shared state, in Code_Darman_Entekhabi. It is set to 0
// beforehand, so an earlier choice cannot be mistaken for a new one. The box gets the code as
// text; the row changes only when it is saved.
void TF_Tarif_Darman::pickSubCode(QLineEdit* box) {
    m_state.Code_Darman_Entekhabi = 0;
    reception::picker::TF_Select_Darman::pick(m_state, this);
    box->setText(QString::number(m_state.Code_Darman_Entekhabi));
}

void TF_Tarif_Darman::selectGoodsClass() {
    reception::goodsissue::GoodsClass chosen;
    // A false result means no class was picked, and both boxes keep their numbers.
    if (!reception::goodsissue::pickGoodsClass(m_state, this, chosen)) return;
    m_goodsGroup->setText(QString::number(chosen.group));
    m_goodsClass->setText(QString::number(chosen.klass));
}

void TF_Tarif_Darman::Copy_Daro_To_Anbar() {
    if (!m_state.Program_admin) { info(msg::NoRightShort); return; }
    reception::goodsissue::DrugRows rows;
    // Every listed row is passed with its code_daro, which tells services from drugs; no choice
    // between them is made here.
    for (const ServiceRow& s : m_model->rows())
        rows.push_back({s.code_daro, s.name_darman, s.code_ertebat, s.barcode, s.r_azad});
    // A box that does not hold a whole number counts as 0 for the group or the class.
    reception::goodsissue::copyDrugsToGoods(m_db, m_state, this, rows,
                                            {clinic::text::wholeNumber(m_goodsGroup->text()).value_or(0), clinic::text::wholeNumber(m_goodsClass->text()).value_or(0)});
}

}  // namespace clinic::reception::catalogue
