/*
 * Builds the pharmacy desk's dialog: the header boxes above a list tab and a detail tab, with a
 * command bar below whose actions also form the context menu. The constructor runs the builders
 * first and only then lists the newest sheets, because the list needs its table. Line edits report
 * Enter through returnPressed and the two combos through eventFilter, and both end in
 * enterPressed. The event filter also drives the saving: entering the bar code box or the lines
 * table during a change posts the header, so that a line has a stored sheet to belong to.
 */
#include "warehouse/pharmacy_ui/TF_Darokhaneh.h"
#include "warehouse/line_entry_ui/GoodsNameButton.h"
#include "warehouse/pharmacy/PharmacySearch.h"
#include "warehouse/pharmacy/PharmacyTexts.h"
#include "warehouse/pharmacy_ui/DeskPrompts.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/state/AppState.h"
#include "core/lookup/LookupCombo.h"

#include "core/display/ScreenFit.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace clinic::warehouse {

namespace t = warehouse::pharmacy::texts;

namespace {
// Column name and caption of each list column. The eight pairs must agree with the column count
// given to the table in buildListTab.
const char* const kSheetColumns[][2] = {{"code_noskheh", "كد"},     {"tarikh", "تاريخ"},
                                        {"code_bimar", "كد بيمار"}, {"name_bimar", "نام بيمار"},
                                        {"r_noskheh", "سرجمع كل"},  {"r_bimar", "بيمار"},
                                        {"r_bimeh", "بيمه"},        {"r_azad_kol", "هزينه كل"}};
// Runs parallel to kTotalCaptions: the same index gives a box its name and its caption.
// buildDetailTab counts to ten, so a change here touches both arrays and that loop.
const char* const kTotals[] = {"r_noskheh", "r_azad_kol", "r_bimeh", "r_bimar", "r_bimar_kol",
                               "r_mabeh",   "r_takhfif",  "r_bed",   "r_bes",   "r_mandeh"};
const char* const kTotalCaptions[] = {"سرجمع كل", "هزينه كل", "سهم بيمه", "سهم بيمار", "سهم بيمار كل",
                                      "اضافه", "تخفيف", "قابل پرداخت", "پرداختي", "مانده"};
}  // namespace

// Needs a state with an open database, as the pointer is dereferenced at once. The state must also
// outlive the dialog, whose destructor still writes to it.
TF_Darokhaneh::TF_Darokhaneh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Darokhaneh");
    setWindowTitle(t::Caption);
    setLayoutDirection(Qt::RightToLeft);
    // Read before the first listing, which filters by this department.
    m_settings = warehouse::pharmacy::loadSettings(m_db);
    // Cleared here and again in the destructor, so a drug name searched in one opening does not
    // reach the next.
    m_state.service.Name_Darman_Jostejo.clear();

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    buildHeader(header);
    root->addWidget(header);
    m_tabs = new QTabWidget(this);
    m_listPage = new QWidget;
    m_detailPage = new QWidget;
    buildListTab(m_listPage);
    buildDetailTab(m_detailPage);
    m_tabs->addTab(m_listPage, QStringLiteral("[ ليست ]"));
    m_tabs->addTab(m_detailPage, QStringLiteral("[ جزئيات ]"));
    root->addWidget(m_tabs, 1);
    buildCommands();
    // Enter walks the boxes; no button may take it as its own click as well (the patient
    // picker would open over every box the user leaves with Enter).
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // Push buttons inside a QDialog are auto-default from the start. The loop finds only
        // buttons that exist by now, so it has to stay after all the builders.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Leaving for the list tab closes the lines for editing; coming back to the detail tab does
    // not open them by itself.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_tabs->widget(i) == m_listPage) setLinesEditable(false);
    });

    // The list tab was added first and is therefore current, so the detail tab is chosen
    // explicitly.
    m_tabs->setCurrentWidget(m_detailPage);
    listSheets([this] { return warehouse::pharmacy::newestSheets(m_db, m_settings.department); });
    setLinesEditable(false);
}

TF_Darokhaneh::~TF_Darokhaneh() { m_state.service.Name_Darman_Jostejo.clear(); }

// A watched box gets the focus colour and the other focus handling of eventFilter. The sheet code
// is made unwatched, as it is read-only.
QLineEdit* TF_Darokhaneh::box(const QString& name, QWidget* parent, bool watched) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (watched) e->installEventFilter(this);
    return e;
}

// A date box: what is typed replaces what it holds and is checked when the user leaves it.
display::DateBox* TF_Darokhaneh::dateBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    e->installEventFilter(this);
    return e;
}

// Creates the boxes first and places them afterwards from a table of rows, so the order on screen
// can change without touching how a box is made.
void TF_Darokhaneh::buildHeader(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    m_code = box("DBE_Code_Noskheh", panel, false);
    m_code->setReadOnly(true);
    m_fileNumber = box("DBE_Sh_Parvandeh", panel);
    m_insurerCode = box("DBE_Code_Bimeh", panel);
    display::takeDigitsOnly(m_insurerCode);
    m_insurer = new LookupCombo(m_db, "bimeha", "code_bimeh", "name_bimeh", {}, panel);
    m_insurer->setObjectName("DBLCB_Name_Bimeh");
    // A combo has no returnPressed signal, so its Enter key has to be caught by the event filter.
    m_insurer->installEventFilter(this);
    // Not limited to digits, and neither is the file number, unlike the code, age and page boxes.
    m_insuranceNumber = box("DBE_Sh_Bimeh", panel);
    m_name = box("Edit_Name", panel);
    m_name->setPlaceholderText(t::NewName);
    m_famil = box("Edit_Famil", panel);
    m_famil->setPlaceholderText(t::NewFamily);
    // The two name boxes for a new patient start hidden but still get their grid cells below, so
    // showing them needs no new layout.
    m_name->hide();
    m_famil->hide();
    m_age = box("DBE_Sen", panel);
    display::takeDigitsOnly(m_age);
    m_sex = new LookupCombo(m_db, "gens", "code_gens", "name_gens", {}, panel);
    m_sex->setObjectName("DBLCB_Gens");
    m_sex->installEventFilter(this);
    m_page = box("DBE_Shomare_Safeh_Noskheh", panel);
    display::takeDigitsOnly(m_page);
    m_sheetDate = dateBox("DBE_Tarikh_Noskheh", QStringLiteral("تاريخ نسخه"), panel);
    m_validity = dateBox("DBE_Tarikh_Etebar_Daftar", QStringLiteral("تاريخ اعتبار"), panel);
    m_doctorCode = box("DBE_Code_Pezeshk", panel);
    display::takeDigitsOnly(m_doctorCode);
    m_patientName = new QLabel(panel);
    m_doctorName = new QLabel(panel);
    auto* pickPatientButton = new QPushButton(QStringLiteral("نام :"), panel);
    pickPatientButton->setObjectName("BB_Select_Bimar");
    auto* pickDoctorButton = new QPushButton(QStringLiteral("پزشك :"), panel);
    pickDoctorButton->setObjectName("BB_Select_Pezeshk");
    connect(pickPatientButton, &QPushButton::clicked, this, [this] { pickPatient(); });
    connect(pickDoctorButton, &QPushButton::clicked, this, [this] { pickDoctor(); });

    // The header in the order Enter walks it: a caption before each box that has one.
    auto label = [&](const char* text) -> QWidget* { return new QLabel(QString::fromUtf8(text), panel); };
    // The outer index is the grid row and the inner one the column.
    const std::vector<std::vector<QWidget*>> rows{
        {label("كد"), m_code, label("شماره پرونده"), m_fileNumber, label("بيمه"), m_insurerCode, m_insurer,
         label("شماره بيمه"), m_insuranceNumber},
        {pickPatientButton, m_patientName, m_name, m_famil, label("سن"), m_age, label("جنس"), m_sex},
        {label("صفحه"), m_page, label("تاريخ نسخه"), m_sheetDate, label("تاريخ اعتبار"), m_validity,
         pickDoctorButton, m_doctorCode, m_doctorName},
    };
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) grid->addWidget(rows[r][c], r, c);

    m_barCode = box("E_BarCode_Seach", panel);
    m_barCode->setToolTip(t::BarCodeHint);
    m_barCode->setPlaceholderText(t::BarCodeHint);
    m_drugName = box("E_Name_Darman_Search", panel);
    m_count = box("E_Tedad", panel);   // a count with letters is refused with its message, not kept out
    // Row 3 is the first one free below the three header rows, so a fourth header row would
    // collide with it. The spans 3 + 4 + 1 fill columns 0 to 7.
    grid->addWidget(m_barCode, 3, 0, 1, 3);
    grid->addWidget(m_drugName, 3, 3, 1, 4);
    grid->addWidget(m_count, 3, 7);

    // activated comes only from a user's choice, not from code setting the combo. A choice without
    // a code empties the box instead of showing 0.
    connect(m_insurer, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (!m_filling) m_insurerCode->setText(m_insurer->code() ? QString::number(m_insurer->code()) : QString());
    });
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_fileNumber, m_insurerCode, m_insuranceNumber, m_name,
                                                           m_famil, m_age, m_page, m_sheetDate, m_validity,
                                                           m_doctorCode, m_barCode, m_drugName, m_count})
        connect(e, &QLineEdit::returnPressed, this, [this, e] { enterPressed(e); });
}

// Builds the search boxes in one row above the sheet table. The button runs the report over the
// filters, while Enter in any of the boxes goes to enterPressed.
void TF_Darokhaneh::buildListTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    m_searchPatient = box("E_Code_Bimar", page);
    display::takeDigitsOnly(m_searchPatient);
    m_searchInsurance = box("E_Sh_Bimeh", page);
    m_searchInsurance->setPlaceholderText(t::InsuranceNumberPrompt);
    m_searchSheet = box("E_Code_Noskheh", page);
    display::takeDigitsOnly(m_searchSheet);
    m_searchSheet->setPlaceholderText(t::SheetNumberPrompt);
    m_fromDate = dateBox("E_Az_Tarikh", QStringLiteral("از تاريخ"), page);
    m_toDate = dateBox("E_Ta_Tarikh", QStringLiteral("تا تاريخ"), page);
    // The date is given as a function, so the box asks for the working date when it is entered,
    // not when the window is built.
    for (display::DateBox* d : {m_fromDate, m_toDate})
        d->setFillOnEntry([this] { return m_state.Program_Tarikh; });
    m_searchFile = box("E_Sh_Parvandeh", page);
    auto* report = new QPushButton(QStringLiteral("جستجو"), page);
    report->setObjectName("BB_Report");
    report->setToolTip(t::ReportHint);
    connect(report, &QPushButton::clicked, this, [this] { runReport(); });
    for (auto [label, e] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
             {"كد بيمار", m_searchPatient}, {"شماره بيمه", m_searchInsurance}, {"شماره نسخه", m_searchSheet},
             {"از تاريخ", m_fromDate}, {"تا تاريخ", m_toDate}, {"شماره پرونده", m_searchFile}}) {
        row->addWidget(new QLabel(QString::fromUtf8(label), page));
        row->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { enterPressed(e); });
    }
    row->addWidget(report);
    v->addLayout(row);
    m_sheets = new QTableWidget(0, 8, page);
    m_sheets->setObjectName("DBG_Noskhehha");
    m_sheets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheets->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sheets->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList captions;
    for (const auto& c : kSheetColumns) captions << QString::fromUtf8(c[1]);
    m_sheets->setHorizontalHeaderLabels(captions);
    // This signal follows the arrow keys as well as the mouse, so walking through the list shows
    // each sheet in turn.
    connect(m_sheets, &QTableWidget::currentCellChanged, this, [this] { sheetChosen(); });
    v->addWidget(m_sheets, 1);
}

void TF_Darokhaneh::buildDetailTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    // The column positions matter: the name is column 3, which the picker button and the double
    // click below count on, and lineCellChanged is told only row and column numbers.
    m_lines = new QTableWidget(0, 8, page);
    m_lines->setObjectName("DBG_Morajeat");
    m_lines->setHorizontalHeaderLabels({QStringLiteral("آزاد"), QStringLiteral("رديف"), QStringLiteral("كد"),
                                        QStringLiteral("نام"), QStringLiteral("تعداد"), QStringLiteral("هزينه آزاد"),
                                        QStringLiteral("سهم بيمار"), QStringLiteral("سهم بيمه")});
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Watched for its focus alone, which posts the header; eventFilter leaves the table out of the
    // colour change.
    m_lines->installEventFilter(this);
    // cellChanged is also emitted when code fills a cell, not only when the user types.
    connect(m_lines, &QTableWidget::cellChanged, this, [this](int r, int c) { lineCellChanged(r, c); });
    // The name cell's ellipsis opens the service picker; a double click there does the same.
    m_lines->setItemDelegateForColumn(3, new GoodsNameButton([this] { return m_linesEditable; },
                                                             [this] { addFromPicker(); }, this));
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        if (c == 3) addFromPicker();
    });
    v->addWidget(m_lines, 1);
    display::showAtLeastRows(m_lines, 6);   // a sheet's lines readable without maximising
    auto* totals = new QGridLayout;
    // Ten boxes in two blocks of five, each caption above its box. For i = 7 the division gives 7
    // / 5 * 2 = 2, so the caption goes to row 2 and the box to row 3, both in column 2.
    for (int i = 0; i < 10; ++i) {
        const QString name = QString::fromLatin1(kTotals[i]);
        QLineEdit* e = box("DBE_" + name, page);
        e->setAlignment(Qt::AlignLeft);
        // Only the addition, the discount and the paid amount can be typed; the other seven are
        // results.
        const bool typed = name == "r_mabeh" || name == "r_takhfif" || name == "r_bes";
        e->setReadOnly(!typed);
        // editingFinished comes on Enter and on leaving the box, so amountLeft can run without the
        // text having changed.
        if (typed) connect(e, &QLineEdit::editingFinished, this, [this, e] { amountLeft(e); });
        m_totals.insert(name, e);
        totals->addWidget(new QLabel(QString::fromUtf8(kTotalCaptions[i]), page), i / 5 * 2, i % 5);
        totals->addWidget(e, i / 5 * 2 + 1, i % 5);
    }
    v->addLayout(totals);
}

// Makes one action per command and, where a button name is given, a button running the same
// function. A null button name leaves the command to the menu and its shortcut.
void TF_Darokhaneh::buildCommands() {
    m_menu = new QMenu(this);
    auto* bar = new QHBoxLayout;
    struct Command {
        const char* name;
        const char* caption;
        QKeySequence key;
        const char* button;
        std::function<void()> run;
    };
    const std::vector<Command> commands{
        {"N_Add", "اضافه", Qt::Key_F5, "BB_Add_Bimar", [this] { addSheet(); }},
        {"N_add_daro", "اضافه قلم دار", QKeySequence(Qt::ALT | Qt::Key_F5), nullptr, [this] { addFromPicker(); }},
        {"N_Del", "حذف", Qt::Key_F6, "BB_Del", [this] { deleteSheet(); }},
        {"N_edit", "ويرايش", Qt::Key_F7, "BB_Edit", [this] { editSheet(); }},
        {"N_Save", "ذخيره", Qt::Key_F8, "BB_Save", [this] { saveSheet(); }},
        {"N_Cancel", "لغو", Qt::Key_F9, "BB_Cancel", [this] { cancelSheet(); }},
        {"N_Print_Ghabz", "چاپ قبض", QKeySequence(Qt::ALT | Qt::Key_P), "BB_Print", [this] { printReceipt(); }},
        {"N_Print_Mabalegh_On_Noskheh_1", "چاپ مبلغ برروي نسخ 1", QKeySequence(Qt::ALT | Qt::Key_G), nullptr,
         [this] { printAmounts(); }},
        // Kept in the menu as the users know it; it prints nothing.
        {"N_Print_Mabalegh_On_Noskheh__2", "چاپ مبالغ بر روي نسخ 2", {}, nullptr, [] {}},
    };
    for (const Command& c : commands) {
        QAction* a = m_menu->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(c.name);
        a->setShortcut(c.key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the dialog as well as to the menu, so that the shortcut works while the menu is
        // closed.
        addAction(a);
        // The table of commands dies with this method, so the connections keep their own copy of
        // the function.
        const std::function<void()> run = c.run;
        connect(a, &QAction::triggered, this, [run] { run(); });
        if (c.button) {
            auto* b = new QPushButton(QString::fromUtf8(c.caption), this);
            b->setObjectName(c.button);
            connect(b, &QPushButton::clicked, this, [run] { run(); });
            bar->addWidget(b);
        }
    }
    // These two have buttons only: no menu entry and no shortcut.
    auto* select = new QPushButton(QStringLiteral("انتخاب"), this);
    select->setObjectName("B_Select");
    connect(select, &QPushButton::clicked, this, [this] { openPicker(); });
    auto* list = new QPushButton(QStringLiteral("لیست"), this);
    list->setObjectName("B_List");
    connect(list, &QPushButton::clicked, this, [this] { openCatalogue(); });
    bar->addWidget(select);
    bar->addWidget(list);
    // The cast holds because the constructor made the root layout a QVBoxLayout before calling
    // this. The bar lands below the tabs because they were added earlier.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the dialog's coordinates, while a popup menu is placed in screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { m_menu->popup(mapToGlobal(p)); });
}

// Handles focus colour, clearing, posting of the header and the combos' Enter, in that order. Only
// that Enter is swallowed; every other event goes on to QDialog.
bool TF_Darokhaneh::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w != m_lines && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A box turns white while it has the focus and takes back its own colour after.
        if (event->type() == QEvent::FocusIn) {
            QPalette p = w->palette();
            // The colour is kept on the widget itself, so each box gets back its own. Without a
            // saved colour, losing the focus changes nothing.
            w->setProperty("ownBase", p.color(QPalette::Base));
            p.setColor(QPalette::Base, Qt::white);
            w->setPalette(p);
        } else if (w->property("ownBase").isValid()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, w->property("ownBase").value<QColor>());
            w->setPalette(p);
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // These boxes start empty at every entry. Focus that returns with the window counts as an
        // entry too, so a half-typed text is cleared then as well.
        if (watched == m_barCode || watched == m_drugName || watched == m_count) qobject_cast<QLineEdit*>(watched)->clear();
        if (watched == m_searchInsurance || watched == m_searchSheet) qobject_cast<QLineEdit*>(watched)->clear();
        // Outside an add or an edit, entering these widgets only looks at the sheet and must write
        // nothing.
        if ((watched == m_barCode || watched == m_lines) && changing()) {
            // The header is stored before its first line.
            postHeader();
            // Drugs are looked up in the insurer's own catalogue, so the insurer is fixed once
            // drug entry starts. Entering the lines table alone leaves it open.
            if (watched == m_barCode) setInsurerEditable(false);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the keypad's key. Returning true keeps the key press from the combo itself.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == m_sex || watched == m_insurer)) {
            enterPressed(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::warehouse
