/*
 * Builds the registry window: filter boxes, a sheet list above the current sheet's lines, totals
 * and context menus. A search turns the boxes into a filter kept in m_filter, and showList gives
 * the model a loader that reads pages on demand. A new current row or a model reset ends in
 * sheetMoved, which reads the lines and tells the entry page. Commands take the search from
 * lastSearch, and reload afterwards finds the sheet again by its code. Menus and the entry tab are
 * fixed during construction, so start-up must have registered them before.
 */
#include "insurance/registry_ui/TF_Disk_Bimeh_Khadamt.h"
#include "core/db/CodeNames.h"
#include "core/display/DateBox.h"
#include "core/text/NumberInput.h"
#include "core/text/Digits.h"
#include "insurance/registry/GridRows.h"
#include "core/errors/ShowRefusals.h"
#include "core/db/RowVersion.h"

#include "core/app/Calculator.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/display/FlowRow.h"
#include "core/grid/ColumnLayout.h"
#include "core/grid/ShownList.h"
#include "core/grid/NumberCell.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "insurance/claims/ClaimExport.h"
#include "core/concurrent/OffWindow.h"
#include "insurance/registry_ui/PagedRowsModel.h"
#include "insurance/registry/RegistryActions.h"
#include "insurance/sheets/Sheets.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/pickers_ui/MultiPickers.h"
#include "staff/DoctorPicker.h"
#include "staff/pickers_ui/StaffPickers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::insurance::registry {

namespace clinical = patients::clinical;

namespace {

// One key for both sides: saveLayout writes the sheet grid's columns under it and showEvent loads
// them, so a changed text would leave stored layouts unread.
const QString kLayoutName = QStringLiteral("Noskhehha");
const QString kFlag = QStringLiteral("Open_F_Disk_Bimeh_Khadamt");
// Looked up by object name in registryCommands(): buildMenus enables BB_Print only when a command
// of this name was added, and the button's click runs that command.
const QString kPrintCommand = QStringLiteral("N_Chap_List_Nosakh_Kamel");

// Captions pair with sheetColumns() by position, and the cell editor picks the caption for
// saveSheetCell by the same index. A column added to one list alone would shift the captions after
// it.
QStringList sheetCaptions() {
    return {"رديف ", "كد نسخه", "كد بيمار", "فاميل بيمار", "نام بيمار", "كد ملي", "سن", "كد جنس", "ش ص",
            "شماره بيمه", "تاريخ نسخه", "جمع نسخه", "سهم بيمه", "سهم بيمار", "تاريخ اعتبار", "تاريخ پذيرش",
            "كد نظام پزشكي", "نام پزشك", "كد بيمه", "نام بيمه", "كد بخش", "نام بخش", "كد گروه پزشك  PG",
            "كد نوع بيمه PT", "كد نوع دفترچه يا نسخه CK", "كد نوع خدمات SG", "كد نوع مركز", "كد تخصص", "نام تخصص",
            "شرح", "اولين جلسه", "آخرين جلسه", "تشخيص بيماري", "insert_time", "code_user_insert", "edit_time",
            "code_user_edit", "سرپرست", "هولوگرام", "سریال", "ارسال", "شرح ارسال"};
}

// Held in the order of lineColumns(); the line editor picks the caption for saveLineCell by the
// column's index there.
QStringList lineCaptions() {
    return {"كد مراجعه", "كد درمان", "نام درمان", "ت", "شرح", "هزينه آزاد", "سهم بيمه", "سهم بيمار",
            "كد خدمت يا ارتباط", "آزاد", "كد عضو", "تعداد جلسه", "تعداد ناحيه", "کد پزشک"};
}

// The list's columns as the sheet query names them, for a title sort.
QLineEdit* box(QWidget* parent, const char* name, int width = 90) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Its own width, also as its least: a wrapping row gives each box the width it asks for.
    e->setFixedWidth(width);
    return e;
}

QString dateText(const QString& workingDate) { return workingDate; }

// The one date box: 14050925 becomes 1405/09/25 on leaving, a day the calendar lacks is refused.
display::DateBox* dateBox(QWidget* parent, const char* name, const QString& caption) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    e->setMaximumWidth(90);
    return e;
}

// A bound as its box will hold it once left (a search by key with the focus still in it);
// the searches check the boxes first, so a text that is no day never reaches here as one.
QString dayIn(const display::DateBox* box) { return box->date(); }

// A caption and its boxes as one piece, so a wrapping row never parts them.
QWidget* labelled(QWidget* panel, std::initializer_list<QWidget*> parts) {
    // The parts were made as children of the panel. They move under this piece, which is then the
    // single item the wrapping row places.
    auto* piece = new QWidget(panel);
    auto* h = new QHBoxLayout(piece);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : parts) {
        w->setParent(piece);
        h->addWidget(w);
    }
    return piece;
}

// Red marks a box whose multi-selection is in force, green one that counts by its own value again;
// E_Need_Code is red from the start. The call replaces the widget's whole style sheet, so another
// style set on it would be lost.
void colour(QWidget* w, bool red) {
    w->setStyleSheet(red ? QStringLiteral("background: #ff8080;") : QStringLiteral("background: #c0dcc0;"));
}

}  // namespace

// The build order matters: buildMenus hangs its actions on the grids from buildGrids, and
// loadLookups fills the combo boxes and shift menu from buildFilterPanel. The initialiser list
// dereferences state.db, so the database must be there before the window is created.
TF_Disk_Bimeh_Khadamt::TF_Disk_Bimeh_Khadamt(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Disk_Bimeh_Khadamt");
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    buildFilterPanel();
    buildHeaderBoxes();
    buildGrids();
    buildMenus();
    loadLookups();

    // Read once and kept: the opening list, the search and the summaries get this same limit, so a
    // change to the user's departments counts when the window is next created.
    m_limit = departmentLimit(state);
    const qint64 doctor = state.restriction("restricted_code_pezeshk");
    // A user bound to one doctor gets the code in a disabled box. pickDoctor and cancelSearch both
    // test that disabled state, so neither the picker nor clearing the filter takes the code out.
    if (doctor > 0) {
        ME_code_pezeshk->setText(QString::number(doctor));
        ME_code_pezeshk->setEnabled(false);
    }
    // pickDoctor reads this name list to decide whether several doctors are in force; names left
    // by an earlier window must not count in this one.
    state.Name_Pezeshkan_Entekhabi.clear();
    ME_Tarikh_From->setText(dateText(state.Program_Tarikh));
    ME_Tarikh_To->setText(dateText(state.Program_Tarikh));

    // The newest thousand sheets of the user's departments until he searches.
    showList(openingFilter(m_limit), 1000);
    setWindowTitle(QStringLiteral(" تهيه ديسكت خدمات   آخرين 1000 مورد نسخه وارد شده"));
    E_Ted_Nosakh->setText(QString::number(m_sheets->count()));

    // The panels are found by the object names set in buildFilterPanel and buildHeaderBoxes; a
    // name changed there alone would give null here.
    root->addWidget(findChild<QWidget*>("P_Top"));
    root->addWidget(findChild<QWidget*>("P_Header"));
    root->addWidget(PageControl, 1);
    desks::addCalculatorShortcut(state, this);
}

TF_Disk_Bimeh_Khadamt::~TF_Disk_Bimeh_Khadamt() = default;

// ---- building ------------------------------------------------------------------------

void TF_Disk_Bimeh_Khadamt::buildFilterPanel() {
    // The boxes are made first and grouped afterwards, because labelled() moves them out of the
    // panel into their caption pieces. Connections and the event filter come last, when the boxes
    // they name exist.
    auto* panel = new QWidget(this);
    panel->setObjectName("P_Top");
    auto label = [panel](const char* text) { return new QLabel(QString::fromUtf8(text), panel); };

    ME_Tarikh_From = dateBox(panel, "ME_Tarikh_From", QStringLiteral("از تاريخ نسخه"));
    ME_Tarikh_To = dateBox(panel, "ME_Tarikh_To", QStringLiteral("تا تاريخ نسخه"));
    E_Tarikh_P_From = dateBox(panel, "E_Tarikh_P_From", QStringLiteral("از تاريخ پذيرش"));
    E_Tarikh_P_To = dateBox(panel, "E_Tarikh_P_To", QStringLiteral("تا تاريخ پذيرش"));
    ME_code_pezeshk = box(panel, "ME_code_pezeshk", 70);
    DBLCB_name_bimeh = new QComboBox(panel);
    DBLCB_name_bimeh->setObjectName("DBLCB_name_bimeh");
    BB_Bimeha = new QToolButton(panel);
    BB_Bimeha->setObjectName("BB_Bimeha");
    BB_Bimeha->setText("...");
    DBLCB_name_bakhsh = new QComboBox(panel);
    DBLCB_name_bakhsh->setObjectName("DBLCB_name_bakhsh");
    BB_Bakhshha = new QToolButton(panel);
    BB_Bakhshha->setObjectName("BB_Bakhshha");
    BB_Bakhshha->setText("...");
    DBLCB_name_takhasos = new QComboBox(panel);
    DBLCB_name_takhasos->setObjectName("DBLCB_name_takhasos");
    DBLCB_name_user = new QComboBox(panel);
    DBLCB_name_user->setObjectName("DBLCB_name_user");
    E_Code_Noskheh_From = box(panel, "E_Code_Noskheh_From", 80);
    E_Code_Noskheh_To = box(panel, "E_Code_Noskheh_To", 80);
    E_code_noa_khadamat = box(panel, "E_code_noa_khadamat", 50);
    E_Multi_Shift = new QToolButton(panel);
    E_Multi_Shift->setObjectName("E_Multi_Shift");
    E_Multi_Shift->setPopupMode(QToolButton::InstantPopup);
    m_shiftMenu = new QMenu(E_Multi_Shift);
    E_Multi_Shift->setMenu(m_shiftMenu);
    ComboBox_Order = new QComboBox(panel);
    ComboBox_Order->setObjectName("ComboBox_Order");
    ComboBox_Order->addItems(orderCaptions());
    // No chosen order is index -1, which boxes() passes on as it stands.
    ComboBox_Order->setCurrentIndex(-1);
    BB_Search = new QPushButton(QStringLiteral("جستجو"), panel);
    BB_Search->setObjectName("BB_Search");
    BB_Cancel_Search = new QPushButton(QStringLiteral("لغو شرایط جستجو"), panel);
    BB_Cancel_Search->setObjectName("BB_Cancel_Search");
    E_Sh_Bimeh_Search = box(panel, "E_Sh_Bimeh_Search", 110);
    // The prompt is real text in the box: eventFilter clears it on entering and puts it back on
    // leaving. boxes() reads neither this box nor E_Code_Bimar_Search, so a prompt cannot get into
    // the filter of an ordinary search.
    E_Sh_Bimeh_Search->setText(QStringLiteral("شماره بيمه ؟"));
    E_Code_Bimar_Search = box(panel, "E_Code_Bimar_Search", 90);
    E_Code_Bimar_Search->setText(QStringLiteral("كد بيمار ؟"));

    // The boxes wrap onto further lines in a window narrower than all of them side by side
    // (a 1366-point screen beside the main window's panels), each with its caption.
    auto* row = new display::FlowRow(panel);
    const auto group = [&](std::initializer_list<QWidget*> parts) { row->addWidget(labelled(panel, parts)); };
    group({label("از تاريخ نسخه"), ME_Tarikh_From, label("تا"), ME_Tarikh_To});
    group({label("از تاريخ پذيرش"), E_Tarikh_P_From, label("تا"), E_Tarikh_P_To});
    group({label("كد پزشك"), ME_code_pezeshk});
    group({label("بيمه"), DBLCB_name_bimeh, BB_Bimeha});
    group({label("بخش"), DBLCB_name_bakhsh, BB_Bakhshha});
    group({label("تخصص"), DBLCB_name_takhasos});
    group({label("كاربر"), DBLCB_name_user});
    group({label("از كد نسخه"), E_Code_Noskheh_From, label("تا"), E_Code_Noskheh_To});
    group({label("نوع خدمات"), E_code_noa_khadamat});
    group({label("شيفت"), E_Multi_Shift});
    group({label("ترتيب"), ComboBox_Order});
    group({BB_Search, BB_Cancel_Search});
    group({E_Sh_Bimeh_Search, E_Code_Bimar_Search});

    connect(BB_Search, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(BB_Cancel_Search, &QPushButton::clicked, this, [this] { cancelSearch(false); });
    connect(BB_Bimeha, &QToolButton::clicked, this, [this] { pickInsurers(); });
    connect(BB_Bakhshha, &QToolButton::clicked, this, [this] { pickDepartments(); });
    // These boxes send their events through eventFilter. The two sheet code boxes and the service
    // kind box stay out: eventFilter fills an empty box it does not know otherwise with the
    // working date.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{ME_Tarikh_From, ME_Tarikh_To, E_Tarikh_P_From, E_Tarikh_P_To, ME_code_pezeshk,
                         E_Sh_Bimeh_Search, E_Code_Bimar_Search})
        e->installEventFilter(this);
}

void TF_Disk_Bimeh_Khadamt::buildHeaderBoxes() {
    auto* panel = new QWidget(this);
    panel->setObjectName("P_Header");
    auto label = [panel](const char* text) { return new QLabel(QString::fromUtf8(text), panel); };
    DBE_Code_Markaz = box(panel, "DBE_Code_Markaz", 90);
    DBE_Name_Markaz = box(panel, "DBE_Name_Markaz", 200);
    E_Serail_Pakat = box(panel, "E_Serail_Pakat", 40);
    E_Serail_Pakat->setText("00");
    E_Ted_Nosakh = box(panel, "E_Ted_Nosakh", 70);
    E_Need_Code = box(panel, "E_Need_Code", 70);
    colour(E_Need_Code, true);
    E_Need_Code->setContextMenuPolicy(Qt::CustomContextMenu);
    Edit_Automatic_Number = box(panel, "Edit_Automatic_Number", 60);
    E_Darsad = box(panel, "E_Darsad", 40);
    CB_Sarjam = new QCheckBox(QStringLiteral("محاسبه سرجمع نسخه"), panel);
    CB_Sarjam->setObjectName("CB_Sarjam");
    BB_Sarjam_Sari = new QPushButton(QStringLiteral(" محاسبه سرجمع سریع"), panel);
    BB_Sarjam_Sari->setObjectName("BB_Sarjam_Sari");
    BB_Print = new QPushButton(QStringLiteral("چاپ"), panel);
    BB_Print->setObjectName("BB_Print");
    L_S_R_Noskheh = new QLabel(panel);
    L_S_R_Noskheh->setObjectName("L_S_R_Noskheh");
    L_S_R_Bimeh = new QLabel(panel);
    L_S_R_Bimeh->setObjectName("L_S_R_Bimeh");
    L_S_R_Bimar = new QLabel(panel);
    L_S_R_Bimar->setObjectName("L_S_R_Bimar");
    auto* row = new display::FlowRow(panel);
    for (QWidget* w : {labelled(panel, {label("كد مركز"), DBE_Code_Markaz}), labelled(panel, {label("نام مركز"), DBE_Name_Markaz}),
                       labelled(panel, {label("سريال"), E_Serail_Pakat}), labelled(panel, {label("تعداد نسخ"), E_Ted_Nosakh}),
                       labelled(panel, {label("كد"), E_Need_Code}),
                       labelled(panel, {label("از شماره"), Edit_Automatic_Number}),
                       labelled(panel, {label("درصد"), E_Darsad}), labelled(panel, {CB_Sarjam, BB_Sarjam_Sari}),
                       labelled(panel, {label("جمع نسخه"), L_S_R_Noskheh}), labelled(panel, {label("سهم بيمه"), L_S_R_Bimeh}),
                       labelled(panel, {label("سهم بيمار"), L_S_R_Bimar}), static_cast<QWidget*>(BB_Print)})
        row->addWidget(w);

    const Centre s = centre(m_db);
    DBE_Code_Markaz->setText(s.code);
    DBE_Name_Markaz->setText(s.name);
    // Only the centre's code and name are the settings row's; leaving either stores both.
    connect(DBE_Code_Markaz, &QLineEdit::editingFinished, this, [this] { storeCentre(); });
    connect(DBE_Name_Markaz, &QLineEdit::editingFinished, this, [this] { storeCentre(); });
    // Only ticking starts the calculation; computeTotals takes the tick out itself when it has
    // finished.
    connect(CB_Sarjam, &QCheckBox::toggled, this, [this](bool on) {
        if (on) guarded([this] { computeTotals(); });
    });
    connect(BB_Sarjam_Sari, &QPushButton::clicked, this, [this] { guarded([this] { computeQuickTotals(); }); });
    connect(BB_Print, &QPushButton::clicked, this, [this] {
        for (const RegistryCommand& c : registryCommands())
            if (c.objectName == kPrintCommand) return c.run(*this);
    });
}

// Both grids' cell editors write through here. These two exceptions end as a message; another one
// passes on to the caller.
void TF_Disk_Bimeh_Khadamt::saveCell(const std::function<void()>& save) {
    // A refused value or a row changed elsewhere is told; the grid then shows what is stored.
    try {
        save();
    } catch (const InputError& e) {
        tell(e.message());
    } catch (const StaleRowError&) {
        tell(rowversion::staleMessage());
    }
}

void TF_Disk_Bimeh_Khadamt::buildGrids() {
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto* listTab = new QSplitter(Qt::Vertical);
    listTab->setObjectName("TS_List");
    m_sheets = new PagedRowsModel(sheetColumns(), sheetCaptions(), this);
    m_sheets->setMoneyColumns({"r_noskheh", "r_bimeh", "r_bimar"});
    m_sheets->setEditor(&sheetColumnEditable, [this](const Row& r, const QString& col, const QVariant& v) {
        saveCell([&] {
            // The version read with the row goes along with the new value, so the save can tell
            // that the row was written elsewhere since. A null version is passed as nullopt, not
            // as 0, to keep a missing version apart from a number.
            const QVariant version = r.value("row_version");
            saveSheetCell(m_db, r.integer("code_noskheh"), col, v,
                          version.isNull() ? std::nullopt : std::optional<qint64>(version.toLongLong()),
                          sheetCaptions().value(sheetColumns().indexOf(col)));
        });
    });
    m_lines = new PagedRowsModel(lineColumns(), lineCaptions(), this);
    m_lines->setMoneyColumns({"azad_r", "bimeh_r", "bimar_r"});
    m_lines->setFlagColumns({"not_bimeh"});
    m_lines->setEditor(&lineColumnEditable, [this](const Row& r, const QString& col, const QVariant& v) {
        saveCell([&] {
            // The same rule as for sheets, with the line's own code and version.
            const QVariant version = r.value("row_version");
            saveLineCell(m_db, r.integer("code_morajeh"), col, v,
                         version.isNull() ? std::nullopt : std::optional<qint64>(version.toLongLong()),
                         lineCaptions().value(lineColumns().indexOf(col)));
        });
    });
    auto grid = [listTab](const char* name, PagedRowsModel* model) {
        auto* v = new QTableView(listTab);
        v->setObjectName(name);
        v->setModel(model);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        // Editing starts switched off; toggleEdit opens the triggers together with the model's own
        // editing flag.
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->horizontalHeader()->setSectionsMovable(true);
        v->horizontalHeader()->setSectionsClickable(true);
        v->horizontalHeader()->setCursor(Qt::PointingHandCursor);
        v->verticalHeader()->setDefaultSectionSize(22);
        // Holds only until buildMenus, which gives both grids the custom policy and their popup
        // menus.
        v->setContextMenuPolicy(Qt::ActionsContextMenu);
        return v;
    };
    DBGrid_Noskhehha = grid("DBGrid_Noskhehha", m_sheets);
    DBGrid_Morajeat = grid("DBGrid_Morajeat", m_lines);
    // The number cells a clerk corrects are typed in any digits; «1/5» or «1.5» in a count is
    // refused naming the column, not cut to 15 by a spin box.
    auto numbers = [this](QTableView* v, const QStringList& columns, bool (*editable)(const QString&)) {
        // Only editable number columns get a number editor: Amount kinds as amounts, the other
        // number kinds as whole numbers. The index c is used as the view's column, so the name
        // list must be the one the model was built with.
        for (int c = 0; c < columns.size(); ++c) {
            if (!editable(columns[c])) continue;
            const CellKind kind = cellKind(columns[c]);
            if (kind == CellKind::Other) continue;
            grid::editNumbers(v, c, kind == CellKind::Amount ? grid::CellNumber::Amount : grid::CellNumber::Whole,
                              [this](const QString& t) { tell(t); });
        }
    };
    numbers(DBGrid_Noskhehha, sheetColumns(), &sheetColumnEditable);
    numbers(DBGrid_Morajeat, lineColumns(), &lineColumnEditable);
    listTab->addWidget(DBGrid_Noskhehha);
    listTab->addWidget(DBGrid_Morajeat);
    PageControl->addTab(listTab, QStringLiteral("[ ليست ]"));
    // The factory is read once, here, so one set later adds no tab to this window. The page is
    // built before the lookups and the first showList: its constructor finds no search yet, and it
    // learns of the current sheet through sheetChanged.
    if (const RegistryPageFactory& f = entryPage()) {
        m_entry = f(*this, PageControl);
        PageControl->addTab(m_entry, QStringLiteral("[ اضافه و ويرايش ]"));
    }
    DBGrid_Noskhehha->installEventFilter(this);
    DBGrid_Morajeat->installEventFilter(this);
    // The connection belongs to the selection model that setModel made in grid(). Giving the view
    // another model later would leave it behind.
    connect(DBGrid_Noskhehha->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { sheetMoved(); });
    // A reset leaves the grid without a current row, so the first sheet becomes current.
    // sheetMoved is called as well because an empty list brings no row change, and the old sheet's
    // lines would stay below it. A caller that wants another row calls goToRow after showList
    // returns.
    connect(m_sheets, &QAbstractItemModel::modelReset, this, [this] {
        if (m_sheets->count() > 0) goToRow(0);
        sheetMoved();
    });
    connect(DBGrid_Noskhehha->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortSheets(c); });
    connect(DBGrid_Morajeat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortLines(c); });
    // While the sheets are being edited a double click opens the cell, so it must not open another
    // window too.
    connect(DBGrid_Noskhehha, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!m_sheets->editing()) sheetDoubleClicked(i.column());
    });
}

// Fills the menus from three sources in turn: the window's own actions, the claim files and the
// registered commands. They share action(), which runs them under guarded, so a refusal thrown by
// a command ends as a message.
void TF_Disk_Bimeh_Khadamt::buildMenus() {
    auto action = [this](QWidget* owner, const QString& caption, const QString& name, const QKeySequence& key,
                         std::function<void()> run) {
        auto* a = new QAction(caption, owner);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // F6 deletes a sheet in one grid and a line in the other. This context limits a key to
            // its owner and the owner's children, so the grid with the focus decides.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { guarded(run); });
        // The owner needs the action besides the menu entry: the shortcut's context is judged by
        // the widgets the action was added to.
        owner->addAction(a);
        return a;
    };
    m_sheetMenu = new QMenu(DBGrid_Noskhehha);
    m_lineMenu = new QMenu(DBGrid_Morajeat);
    m_codeMenu = new QMenu(E_Need_Code);

    // The window's own keys work from anywhere in it.
    action(this, QStringLiteral("جستجو"), "N_Jostejo", QKeySequence(Qt::ALT | Qt::Key_Return), [this] { runSearch(); });
    action(this, QStringLiteral("حذف شرايط جستجو"), "N_Hazf_Sharayet", QKeySequence(Qt::SHIFT | Qt::Key_Return),
           [this] { cancelSearch(true); });
    m_sheetMenu->addAction(action(DBGrid_Noskhehha, QStringLiteral("حذف نسخه"), "N_Hazf_Noskheh", Qt::Key_F6,
                                  [this] { deleteSheet(); }));
    m_sheetMenu->addAction(action(DBGrid_Noskhehha, QStringLiteral("محاسبه سرجمع نسخ"), "N_Mohasebe_Sarjam", {},
                                  [this] { computeTotals(); }));
    m_sheetMenu->addAction(action(DBGrid_Noskhehha, QStringLiteral("ذخیره ترتیب نمایش فیلد های لیست "),
                                  "N_Save_DBGrid_Noskhehha", {}, [this] { saveLayout(); }));
    m_lineMenu->addAction(action(DBGrid_Morajeat, QStringLiteral("حذف پذیرش"), "N_Hazf_Paziresh", Qt::Key_F6,
                                 [this] { deleteLine(); }));
    m_lineMenu->addAction(action(DBGrid_Morajeat, QStringLiteral("ابطال نسخه"), "N_Ebtal_Noskheh", {},
                                 [this] { cancelLine(); }));

    // A submenu by its caption path, made on first use.
    auto submenu = [](QMenu* top, const QStringList& path) {
        // Goes down one level for each caption, entering a submenu of that title or adding it. The
        // path {A, B} makes both on first use, a later {A, C} adds only C under A, and an empty
        // path gives the top menu itself.
        QMenu* m = top;
        for (const QString& caption : path) {
            QMenu* found = nullptr;
            for (QAction* a : m->actions())
                if (a->menu() && a->menu()->title() == caption) found = a->menu();
            if (!found) found = m->addMenu(caption);
            m = found;
        }
        return m;
    };
    // The claim files: the main submenu, then the new one with its armed-forces entry.
    std::vector<const insurance::claims::ClaimVariant*> variants;
    // The export actions keep these pointers as long as the window lives, so claimVariants() must
    // leave its entries in place.
    for (const auto& v : insurance::claims::claimVariants()) variants.push_back(&v);
    // Entries of the main submenu come first, then the others, both parts by order; ties keep the
    // sequence of claimVariants(). Main entries with order 1 and 5 and another one with order 2
    // come out as 1, 5, 2.
    std::stable_sort(variants.begin(), variants.end(), [](auto* a, auto* b) {
        const bool am = a->submenu == insurance::claims::mainSubmenu(), bm = b->submenu == insurance::claims::mainSubmenu();
        return am != bm ? am : a->order < b->order;
    });
    for (const insurance::claims::ClaimVariant* v : variants) {
        const QStringList path = v->submenu == insurance::claims::mainSubmenu()
                                     ? QStringList{insurance::claims::mainSubmenu()}
                                     : QStringList{insurance::claims::newSubmenu(), v->submenu};
        submenu(m_sheetMenu, path)->addAction(
            action(DBGrid_Noskhehha, v->caption, v->itemName, {}, [this, v] { exportClaim(*v); }));
    }
    // The commands other parts of the desk added at start-up, in their order.
    for (const RegistryCommand& c : registryCommands()) {
        // The menu also decides the owner, and with it where the key works: a ClaimCode command's
        // key answers in E_Need_Code, a Sheets command's in the sheet grid.
        QMenu* top = c.menu == RegistryMenu::ClaimCode ? m_codeMenu : m_sheetMenu;
        QWidget* owner = c.menu == RegistryMenu::ClaimCode ? static_cast<QWidget*>(E_Need_Code) : DBGrid_Noskhehha;
        // Copied, so the action does not depend on the list entry, which a second registration
        // under the same name replaces.
        auto run = c.run;
        submenu(top, c.submenu)->addAction(action(owner, c.caption, c.objectName, c.key, [this, run] { run(*this); }));
    }
    BB_Print->setEnabled(std::any_of(registryCommands().begin(), registryCommands().end(),
                                     [](const RegistryCommand& c) { return c.objectName == kPrintCommand; }));
    for (auto [view, menu] : {std::pair<QWidget*, QMenu*>{DBGrid_Noskhehha, m_sheetMenu}, {DBGrid_Morajeat, m_lineMenu},
                              {E_Need_Code, m_codeMenu}}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, menu,
                [view, menu](const QPoint& p) { menu->popup(view->mapToGlobal(p)); });
    }
}

void TF_Disk_Bimeh_Khadamt::loadLookups() {
    // An empty entry with code 0 comes first and is selected. cancelSearch and the pickers go back
    // to it with index 0, and boxes() then reads 0 for no choice.
    auto fill = [](QComboBox* c, const CodeNames& rows) {
        c->addItem(QString(), 0);
        for (const CodeName& r : rows) c->addItem(r.name, r.code);
        c->setCurrentIndex(0);
    };
    fill(DBLCB_name_bimeh, codeNames(m_db, "bimeha", "code_bimeh", "name_bimeh", Conditions().add("active <> 0")));
    // A restricted user is offered only his departments.
    const DepartmentLimit limit = departmentLimit(m_state);
    CodeNames departments = codeNames(m_db, "bakhshha", "code_bakhsh", "name_bakhsh");
    if (limit.any())
        departments.removeIf([&](const CodeName& r) {
            // A code must pass both tests. With department 3 set, code 5 goes; with the list {3,
            // 4}, codes 3 and 4 stay and 5 goes. A department of 0 or an empty list tests nothing.
            return (limit.department > 0 && r.code != limit.department) ||
                   (!limit.departments.isEmpty() && !limit.departments.contains(r.code));
        });
    fill(DBLCB_name_bakhsh, departments);
    fill(DBLCB_name_takhasos, specialities(m_db));
    fill(DBLCB_name_user, codeNames(m_db, "users", "code_user", "name_user"));
    for (const CodeName& r : codeNames(m_db, "shiftha", "code_shift", "name_shift")) {
        QAction* a = m_shiftMenu->addAction(r.name);
        a->setCheckable(true);
        // boxes() collects these codes from the ticked entries.
        a->setData(r.code);
        connect(a, &QAction::toggled, this, [this] { updateShiftCaption(); });
    }
    // The list starts on every shift; opening the shift choice with none ticked offers the
    // afternoon and night shifts, as entering the empty box always has.
    connect(m_shiftMenu, &QMenu::aboutToShow, this, [this] {
        // One ticked shift is enough to leave the choice alone. Unticking the last one means every
        // shift again, until the next opening ticks the defaults.
        for (QAction* a : m_shiftMenu->actions())
            if (a->isChecked()) return;
        for (QAction* a : m_shiftMenu->actions()) a->setChecked(defaultShifts().contains(a->data().toLongLong()));
    });
    updateShiftCaption();
}

// ---- the search ----------------------------------------------------------------------

RegistryBoxes TF_Disk_Bimeh_Khadamt::boxes() const {
    // Collects the boxes without judging them; sheetFilter does that and may throw InputError.
    // Multi-selected codes travel beside the single choice, which the pickers have emptied when a
    // multi-selection is in force.
    RegistryBoxes b;
    b.sheetFrom = dayIn(ME_Tarikh_From);
    b.sheetTo = dayIn(ME_Tarikh_To);
    b.admittedFrom = dayIn(E_Tarikh_P_From);
    b.admittedTo = dayIn(E_Tarikh_P_To);
    b.doctor = ME_code_pezeshk->text();
    b.doctors = m_doctorCodes;
    b.insurer = DBLCB_name_bimeh->currentData().toLongLong();
    b.insurers = m_insurerCodes;
    b.department = DBLCB_name_bakhsh->currentData().toLongLong();
    b.departments = m_departmentCodes;
    b.speciality = DBLCB_name_takhasos->currentData().toLongLong();
    b.user = DBLCB_name_user->currentData().toLongLong();
    for (QAction* a : m_shiftMenu->actions())
        if (a->isChecked()) b.shifts << a->data().toLongLong();
    b.serviceKind = E_code_noa_khadamat->text();
    b.codeFrom = E_Code_Noskheh_From->text();
    b.codeTo = E_Code_Noskheh_To->text();
    b.order = ComboBox_Order->currentIndex();
    return b;
}

void TF_Disk_Bimeh_Khadamt::runSearch() {
    // A refused date stops the search before the filter row is stored or the list is touched.
    if (!display::datesAcceptable({ME_Tarikh_From, ME_Tarikh_To, E_Tarikh_P_From, E_Tarikh_P_To},
                                  [this](const QString& m) { tell(m); }))
        return;
    storeFilterRow(m_db, m_state, dayIn(ME_Tarikh_From), dayIn(ME_Tarikh_To), ME_code_pezeshk->text());
    if (!m_state.right("AB_Report_darman")) return;
    insurance::claims::SheetFilter f;
    try {
        // Built apart from m_filter: if a box is refused, the list, the totals, the title and the
        // commands all stay with the previous search.
        f = sheetFilter(boxes(), m_limit);
    } catch (const InputError& e) {
        tell(e.message());
        return;
    }
    // A new search starts without a title sort, and the header's mark goes too. Left in place,
    // m_sort would order the new list by the old column.
    m_sort = {};
    m_sheets->setSortedColumn(-1);
    m_filter = f;
    // Has to come before showList: it sums the filter just stored, and its sheet count is handed
    // on so that showList needs no count query of its own.
    showTotals();
    showList(f, -1, m_totals.sheets);
    const QString from = dayIn(ME_Tarikh_From), to = dayIn(ME_Tarikh_To);
    QString caption = QStringLiteral(" تعداد  :") + QString::number(m_sheets->count()) + QStringLiteral(" برگه نسخه  ") +
                      QStringLiteral("از تاريخ :") + from + QStringLiteral(" تا :") + to;
    if (!ME_code_pezeshk->text().trimmed().isEmpty())
        caption += QStringLiteral(" مربوط به كد پزشك  : ") + ME_code_pezeshk->text().trimmed();
    if (!m_insurerNames.isEmpty()) caption += QStringLiteral(" بيمه هاي : ") + m_insurerNames;
    setWindowTitle(caption);
    // The claim files write as many sheets as the search found; the box shows that number.
    E_Ted_Nosakh->setText(QString::number(m_sheets->count()));
}

// Makes the filter the last search and fills the list from it. A negative limit means no cap; a
// negative known means the sheets must be counted here. Filter and limit are kept so that a title
// sort or a reload shows the same selection again.
void TF_Disk_Bimeh_Khadamt::showList(const insurance::claims::SheetFilter& filter, qint64 limit, qint64 known) {
    m_filter = filter;
    m_limitRows = limit;
    insurance::claims::SheetFilter listed = filter;
    listed.titleSort = m_sort;
    qint64 count = known >= 0 ? known : sheetCount(m_db, filter);
    if (limit >= 0) count = std::min(count, limit);
    // The loader runs later, as pages are asked for, so it holds its own copies of the filter and
    // the count. The page is cut at the cap: in a list of 1000, a call for 100 rows at offset 950
    // asks for 50, or rows beyond the limit would be read.
    m_sheets->reset(count, [this, listed, count](qint64 offset, int n) {
        return sheetPage(m_db, listed, offset, int(std::min<qint64>(n, count - offset)));
    });
}

// Reads the sums per doctor for m_filter and adds them up, so the labels cover what the filter
// matches and not just the pages read so far.
void TF_Disk_Bimeh_Khadamt::showTotals() {
    m_doctors = perDoctor(m_db, m_filter);
    m_totals = sumOf(m_doctors);
    L_S_R_Noskheh->setText(m_totals.noskheh.toDisplayText());
    L_S_R_Bimeh->setText(m_totals.bimeh.toDisplayText());
    L_S_R_Bimar->setText(m_totals.bimar.toDisplayText());
}

// showList puts m_sort into its own copy of the filter, not into m_filter. A command that took
// m_filter directly would miss the title sort.
insurance::claims::SheetFilter TF_Disk_Bimeh_Khadamt::lastSearch() const {
    insurance::claims::SheetFilter f = m_filter;
    // A title sort on the sheet's own column orders the commands' walk as the grid shows it.
    f.titleSort = m_sort;
    return f;
}

// Taken from the boxes as they stand now, so it can differ from the last search. The free function
// needs its namespace, because the plain name would find this method.
insurance::claims::SheetFilter TF_Disk_Bimeh_Khadamt::summaryFilter() {
    storeFilterRow(m_db, m_state, dayIn(ME_Tarikh_From), dayIn(ME_Tarikh_To), ME_code_pezeshk->text());
    return insurance::registry::summaryFilter(boxes(), m_limit);
}

// Sheet code 0 stands for no current row; insertLineRow and sortLines stop on it, and showLines
// turns it into an empty list.
qint64 TF_Disk_Bimeh_Khadamt::currentSheet() const {
    const QModelIndex i = DBGrid_Noskhehha->currentIndex();
    return i.isValid() ? m_sheets->row(i.row()).integer("code_noskheh") : 0;
}

insurance::sheetdeletes::ShownSheet TF_Disk_Bimeh_Khadamt::shownSheet() const {
    insurance::sheetdeletes::ShownSheet s;
    const QModelIndex i = DBGrid_Noskhehha->currentIndex();
    if (!i.isValid()) return s;
    // The versions come from the rows the grids hold, not from a new read. Only the shown version,
    // compared with the stored one, can reveal a change made elsewhere in between.
    s.version = m_sheets->row(i.row()).integer("row_version");
    for (int r = 0; r < m_lines->rowCount(); ++r)
        s.lines.emplace(m_lines->row(r).integer("code_morajeh"), m_lines->row(r).integer("row_version"));
    return s;
}

RegistryInputs TF_Disk_Bimeh_Khadamt::inputs() const {
    RegistryInputs in;
    in.sheetDateFrom = dayIn(ME_Tarikh_From);
    in.sheetDateTo = dayIn(ME_Tarikh_To);
    in.doctorCode = ME_code_pezeshk->text().trimmed();
    in.doctorName = m_state.Name_Pezeshk_Entekhabi;
    // Several picked insurers come before the box, which pickInsurers has set to its empty entry
    // by then.
    in.insurerName = m_insurerNames.isEmpty() ? DBLCB_name_bimeh->currentText() : m_insurerNames;
    in.claimCode = E_Need_Code->text().trimmed();
    in.numberingStart = Edit_Automatic_Number->text().trimmed();
    in.percentage = E_Darsad->text().trimmed();
    in.envelopeSerial = E_Serail_Pakat->text();
    in.sheetCount = E_Ted_Nosakh->text();
    in.centreCode = DBE_Code_Markaz->text();
    in.centreName = DBE_Name_Markaz->text();
    return in;
}

void TF_Disk_Bimeh_Khadamt::setProgress(const QString& text) {
    CB_Sarjam->setText(text.isEmpty() ? insurance::sheets::msg::TotalsCaption : text);
    // Painted at once: computeTotals runs on the window's own thread, and an ordinary update would
    // wait until the event loop runs again.
    CB_Sarjam->repaint();
}

// Names no written sheet, so only the sheet current before the reload is there as the key to look
// for.
void TF_Disk_Bimeh_Khadamt::reload() { reshow(std::nullopt); }

// Reads the list again after a write and puts the cursor on a sheet by its code. written names a
// sheet just added, if there is one. The two lookups below translate code to row and row to code
// for reloadAfterWrite.
void TF_Disk_Bimeh_Khadamt::reshow(std::optional<qint64> written) {
    // A write may move the sheet anywhere in the list (a new row number, a new total under a
    // title sort): it is found by its code, not near the row it stood on.
    bool read = false;
    const ShownList::Rows rows{
        [&](qint64 code) {
            // Until the list is read again it is the one shown: the sheet stands on the grid's row.
            if (!read) return code == currentSheet() ? DBGrid_Noskhehha->currentIndex().row() : -1;
            const qint64 at = sheetPosition(m_db, lastSearch(), code);
            // The position counts in the whole search, which can go past a capped list: with 1000
            // rows, position 1000 is one beyond the last row, 999, and counts as not found.
            return at >= 0 && at < m_sheets->count() ? int(at) : -1;
        },
        [this](int row) -> std::optional<qint64> {
            if (row < 0 || row >= m_sheets->count()) return std::nullopt;
            return m_sheets->row(row).integer("code_noskheh");
        }};
    ShownList shown;
    // Code 0 sets no key, since there was no current sheet to come back to.
    if (const qint64 code = currentSheet()) shown.setKey(code);
    const int row = shown.reloadAfterWrite(written, rows, [&] {
        showList(m_filter, m_limitRows);
        // Only from here on does the lookup ask the database for the position. The reset has just
        // made row 0 current, so the grid's own row no longer tells where the old sheet stands.
        read = true;
    });
    if (row >= 0) goToRow(row);
    else sheetMoved();   // no sheet current: no lines under the list
    if (m_sheets->count() > 0 && m_lines) showTotals();
}

void TF_Disk_Bimeh_Khadamt::move(Move how) {
    const qint64 n = m_sheets->count();
    if (n == 0) return;
    // Without a current row r is -1, and both Previous and Next come out at row 0. At the ends the
    // cursor stays: with 5 sheets, Next on row 4 gives min(4, 5) = 4.
    int r = DBGrid_Noskhehha->currentIndex().row();
    switch (how) {
    case Move::First: r = 0; break;
    case Move::Previous: r = std::max(0, r - 1); break;
    case Move::Next: r = int(std::min<qint64>(n - 1, r + 1)); break;
    case Move::Last: r = int(n - 1); break;
    }
    goToRow(r);
}

// A sheet has a few lines: they are read at once and handed to the grid as they are. The
// title sort belongs to the line list, not to one sheet: it stays from sheet to sheet, so
// the lines shown are in the order the commands that walk every sheet's lines take them.
void TF_Disk_Bimeh_Khadamt::showLines(qint64 sheet) {
    const Rows rows = sheet != 0 ? sheetLines(m_db, sheet, m_lineSort) : Rows{};
    // The rows are captured by value, so the loader still has them after this method returns. The
    // end is cut at the list: of 7 lines, a call for 10 from offset 5 gives the two at 5 and 6.
    m_lines->reset(qint64(rows.size()), [rows](qint64 offset, int n) {
        return Rows(rows.begin() + offset, rows.begin() + std::min<qint64>(qint64(rows.size()), offset + n));
    });
    // An empty sort column takes the header's mark away. sortLines reads the mark back to see
    // whether the same title was clicked again.
    m_lines->setSortedColumn(m_lineSort.column.isEmpty() ? -1 : m_lines->columnOf(m_lineSort.column));
}

// Keeps the column the user stands in, or takes 0 when there is none. A change of row reaches
// sheetMoved through currentRowChanged; setting the row that is already current does not.
void TF_Disk_Bimeh_Khadamt::goToRow(int row) {
    DBGrid_Noskhehha->selectionModel()->setCurrentIndex(
        m_sheets->index(row, std::max(0, DBGrid_Noskhehha->currentIndex().column())),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Ends sheet editing with both switches, the model's flag and the view's triggers, so that keys
// typed after a move cannot change the next sheet. Then it reads the lines and tells the entry
// page, which gets 0 when no sheet is current.
void TF_Disk_Bimeh_Khadamt::sheetMoved() {
    m_sheets->setEditing(false);
    DBGrid_Noskhehha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const qint64 code = currentSheet();
    showLines(code);
    if (m_entry) m_entry->sheetChanged(code);
}

// Puts boxes back without searching, so the list stays as it is until the next search. The button
// passes false and keeps the dates; Shift+Enter passes true and clears them as well.
void TF_Disk_Bimeh_Khadamt::cancelSearch(bool clearDates) {
    DBLCB_name_bimeh->setCurrentIndex(0);
    DBLCB_name_bakhsh->setCurrentIndex(0);
    DBLCB_name_takhasos->setCurrentIndex(0);
    DBLCB_name_user->setCurrentIndex(0);
    // Only the boxes' own choices go back: the insurer, department and doctor multi-selections
    // stay in force (and their boxes red) until the pickers change them.
    if (!clearDates) return;
    ME_Tarikh_From->clear();
    ME_Tarikh_To->clear();
    E_Tarikh_P_From->clear();
    E_Tarikh_P_To->clear();
    if (ME_code_pezeshk->isEnabled()) ME_code_pezeshk->clear();
}

// Searches by the number alone, without the filter boxes, and lists the matches uncapped. The
// result becomes the last search for the commands too. The cursor goes to the last match: of 12,
// row 11.
void TF_Disk_Bimeh_Khadamt::searchByInsuranceNumber() {
    const QString number = E_Sh_Bimeh_Search->text();
    if (number.trimmed().isEmpty()) return;
    m_sort = {};
    showList(byInsuranceNumber(number), -1);
    if (m_sheets->count() > 0) goToRow(int(m_sheets->count() - 1));
    setWindowTitle(QStringLiteral(" تعداد موارد : ") + QString::number(m_sheets->count()));
}

// Enter in an empty box opens the patient picker and does not search yet. A typed code that cannot
// be read as a number ends in a message and leaves the list alone; a good one is listed like an
// insurance number, with the cursor on the last match.
void TF_Disk_Bimeh_Khadamt::searchByPatient() {
    const QString typed = E_Code_Bimar_Search->text().trimmed();
    if (typed.isEmpty()) {
        m_state.Code_Bimar_Entekhabi = 0;
        const qint64 chosen = patients::pickPatient(m_state, this);
        // The picked code goes into the box; the next Enter searches it.
        if (chosen > 0) E_Code_Bimar_Search->setText(QString::number(chosen));
        return;
    }
    qint64 code = 0;
    try {
        code = *clinic::text::readCode(typed, {});
    } catch (const InputError&) {
        return tell(QStringLiteral("عدد صحيح وارد كنيد : ") + typed);
    }
    m_sort = {};
    showList(byPatient(code), -1);
    if (m_sheets->count() > 0) goToRow(int(m_sheets->count() - 1));
    setWindowTitle(QStringLiteral(" تعداد موارد : ") + QString::number(m_sheets->count()));
}

// ---- pickers -------------------------------------------------------------------------

void TF_Disk_Bimeh_Khadamt::pickDoctor() {
    if (!ME_code_pezeshk->isEnabled()) return;
    m_state.Code_Pezeshk_Entekhabi = 0;
    const qint64 chosen = clinic::staff::pickDoctor(m_state, this);
    if (chosen > 0) ME_code_pezeshk->setText(QString::number(chosen));
    // The picker can end with one code or with several ticked ones. The ticked codes count only if
    // the state also holds names for them; otherwise the list is emptied and the code in the box
    // applies.
    const staff::doctors::TickedFilter ticked = staff::doctors::tickedFilter(m_db, m_state);
    m_doctorCodes = QList<qint64>(ticked.codes.begin(), ticked.codes.end());
    const bool many = !m_state.Name_Pezeshkan_Entekhabi.isEmpty() && !m_doctorCodes.isEmpty();
    if (!many) m_doctorCodes.clear();
    colour(ME_code_pezeshk, many);
    // Read-only, not disabled: the box must still receive the Enter and the double click that open
    // the picker again, and the test at the top turns a disabled box away.
    ME_code_pezeshk->setReadOnly(many);
    if (many) ME_code_pezeshk->clear();
}

// A choice in force takes the place of the single box, which turns red, is disabled and goes to
// its empty entry, so the two cannot contradict each other. The button beside it stays usable for
// changing the choice.
void TF_Disk_Bimeh_Khadamt::pickInsurers() {
    const reception::pickers::CodeChoice c = reception::pickers::pickInsurers(m_state, this);
    m_insurerCodes = c.codes;
    m_insurerNames = c.inForce() ? c.names.join(" - ") : QString();
    colour(DBLCB_name_bimeh, c.inForce());
    DBLCB_name_bimeh->setEnabled(!c.inForce());
    if (c.inForce()) DBLCB_name_bimeh->setCurrentIndex(0);
}

// Handled as in pickInsurers, but without keeping names: the title and inputs() name insurers, not
// departments.
void TF_Disk_Bimeh_Khadamt::pickDepartments() {
    const reception::pickers::DepartmentPick p = reception::pickers::pickDepartments(m_state, this);
    m_departmentCodes = p.choice.codes;
    colour(DBLCB_name_bakhsh, p.choice.inForce());
    DBLCB_name_bakhsh->setEnabled(!p.choice.inForce());
    if (p.choice.inForce()) DBLCB_name_bakhsh->setCurrentIndex(0);
}

// No tick means every shift, and the caption says so. Runs on each toggle, and once after the menu
// is filled because no toggle has come by then.
void TF_Disk_Bimeh_Khadamt::updateShiftCaption() {
    QStringList names;
    for (QAction* a : m_shiftMenu->actions())
        if (a->isChecked()) names << a->text();
    E_Multi_Shift->setText(names.isEmpty() ? QStringLiteral("همه شيفت ها") : names.join(", "));
}

// Stores both values together, whichever box was left. The free function needs its namespace,
// since this method has the same name.
void TF_Disk_Bimeh_Khadamt::storeCentre() {
    insurance::registry::storeCentre(m_db, {DBE_Code_Markaz->text(), DBE_Name_Markaz->text()});
}

// ---- commands ------------------------------------------------------------------------

void TF_Disk_Bimeh_Khadamt::guarded(const std::function<void()>& run) {
    // Menu commands and the totals run through here, so that a refusal they throw is shown with
    // tell and need not be caught in each of them.
    errors::runShowingRefusals(run, {[this](const QString& m) { tell(m); }, {}, {}});
}

void TF_Disk_Bimeh_Khadamt::tell(const QString& text) { clinical::tell(this, text); }
bool TF_Disk_Bimeh_Khadamt::ask(const QString& text) { return clinical::ask(this, text); }

void TF_Disk_Bimeh_Khadamt::deleteSheet() {
    // The sheet as the grid shows it: another workstation's change since refuses the delete.
    try {
        // A false result leaves the list as it is. After a stale version the reload below still
        // runs, so the user sees the sheet as it is stored now before trying again.
        if (!insurance::registry::deleteSheet(m_db, m_state, currentSheet(), shownSheet().version,
                                   [this](const QString& q) { return ask(q); }, [this](const QString& t) { tell(t); }))
            return;
    } catch (const StaleRowError&) {
        tell(rowversion::staleMessage());
    }
    reload();
}

void TF_Disk_Bimeh_Khadamt::deleteLine() {
    const QModelIndex i = DBGrid_Morajeat->currentIndex();
    if (!i.isValid()) return;
    // Taken before the delete: sheetMoved reads the lines anew, and the payments conditions below
    // still need this line's patient, date and code.
    const Row line = m_lines->row(i.row());
    try {
        if (!insurance::registry::deleteLine(m_db, m_state, currentSheet(), line.integer("code_morajeh"),
                                  line.integer("row_version"), [this](const QString& q) { return ask(q); },
                                  [this](const QString& t) { tell(t); }))
            return;
    } catch (const StaleRowError&) {
        // Changed or deleted at another workstation since it was shown: shown again as stored.
        tell(rowversion::staleMessage());
        sheetMoved();
        return;
    }
    // Reads the lines of the current sheet again; the sheet list itself keeps its rows and its
    // place.
    sheetMoved();
    if (m_state.right("show_paziresh_after_del_noskheh")) {
        // The patient's cash-desk payments from that visit on, at reception.
        Conditions f;
        f.add("m.code_bimar = ?", {line.integer("code_bimar")});
        f.add("m.tarikh >= ?", {line.text("tarikh")});
        f.add("m.code_morajeh >= ?", {line.integer("code_morajeh")});
        f.add("m.code_darman = ?", {settingText(m_db, "settinga", "code_darman_daryaft_sandogh").toLongLong()});
        reception::admission::TF_Paziresh::showLines(m_state, QWidget::window(), f);
    }
}

void TF_Disk_Bimeh_Khadamt::cancelLine() {
    const QModelIndex i = DBGrid_Morajeat->currentIndex();
    if (!i.isValid()) return;
    if (insurance::registry::cancelLine(m_db, m_state, m_lines->row(i.row()).integer("code_morajeh"),
                             [this](const QString& t) { tell(t); }))
        sheetMoved();
}

// Enter in a grid: posts and ends an edit, or starts one with the edit right.
void TF_Disk_Bimeh_Khadamt::toggleEdit(QTableView* grid, PagedRowsModel* model) {
    // The model's flag and the view's triggers change together in both directions, or the grid
    // would open cells out of step with the model. The edit right is asked only on the way in.
    if (model->editing()) {
        model->setEditing(false);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    if (!mayEdit(m_state, [this](const QString& t) { tell(t); })) return;
    model->setEditing(true);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

void TF_Disk_Bimeh_Khadamt::insertSheetRow() {
    // The new sheet is looked for by its code after the reload. If the search does not take it in,
    // another sheet or none is current and no edit starts, so typing cannot land in the wrong row.
    const qint64 code = insurance::registry::addSheetRow(m_db, m_state);
    reshow(code);
    // Moving ended the edit: the new row is typed into at once.
    if (currentSheet() == code) toggleSheetEdit();
}

void TF_Disk_Bimeh_Khadamt::insertLineRow() {
    const qint64 sheet = currentSheet();
    if (sheet == 0) return;
    const qint64 code = insurance::registry::addLineRow(m_db, m_state, sheet);
    // Only the lines are read again, so the sheet stays current. The new line is then found by its
    // code, because the line sort may put it anywhere.
    showLines(sheet);
    for (qint64 r = 0; r < m_lines->count(); ++r)
        if (m_lines->row(int(r)).integer("code_morajeh") == code)
            DBGrid_Morajeat->setCurrentIndex(m_lines->index(int(r), 0));
}

void TF_Disk_Bimeh_Khadamt::toggleSheetEdit() { toggleEdit(DBGrid_Noskhehha, m_sheets); }
void TF_Disk_Bimeh_Khadamt::toggleLineEdit() { toggleEdit(DBGrid_Morajeat, m_lines); }

void TF_Disk_Bimeh_Khadamt::saveLayout() {
    tell(grid::saveColumnLayout(m_state, *DBGrid_Noskhehha->horizontalHeader(), kLayoutName).message);
}

void TF_Disk_Bimeh_Khadamt::computeTotals() {
    // Every sheet of the last search, not only the rows the grid has read.
    setProgress(insurance::sheets::msg::TotalsRunning);
    try {
        // Works through the search on the window's thread and counts in the check box's caption,
        // for example 20 / 300 after the running text.
        insurance::sheets::Mohasebe_SarJame_Nosakh(m_db, lastSearch(), [this](int done, int of) {
            setProgress(insurance::sheets::msg::TotalsRunning + QString::number(done) + " / " + QString::number(of));
        });
    } catch (...) {
        // Puts the caption back before the exception goes on to guarded; otherwise it would stand
        // at the last count.
        setProgress({});
        throw;
    }
    setProgress({});
    // The tick comes out without a signal, ready for the next run, since this change is not the
    // user's.
    CB_Sarjam->blockSignals(true);
    CB_Sarjam->setChecked(false);
    CB_Sarjam->blockSignals(false);
    reload();
}

void TF_Disk_Bimeh_Khadamt::computeQuickTotals() {
    // Takes the same search as computeTotals, but as one call without a progress count.
    insurance::sheets::quickTotals(m_db, lastSearch());
    reload();
}

// Goes in stages: check the boxes, ask, write the file off the window, then tell the outcome. Each
// return leaves the later stages undone, so nothing is written before the user has agreed.
void TF_Disk_Bimeh_Khadamt::exportClaim(const insurance::claims::ClaimVariant& variant) {
    if (!display::datesAcceptable({ME_Tarikh_From, ME_Tarikh_To, E_Tarikh_P_From, E_Tarikh_P_To},
                                  [this](const QString& m) { tell(m); }))
        return;
    insurance::claims::ClaimHeader h;
    h.centreCode = DBE_Code_Markaz->text();
    h.centreName = DBE_Name_Markaz->text();
    h.packetSerial = E_Serail_Pakat->text();
    h.fromDate = ME_Tarikh_From->date();
    h.toDate = ME_Tarikh_To->date();
    // The admission dates may change the header's sheet dates. The boxes then take the header's
    // values, so the user sees the dates the export is given.
    insurance::claims::applyAdmissionDates(h, E_Tarikh_P_From->date(), E_Tarikh_P_To->date());
    ME_Tarikh_From->setText(h.fromDate);
    ME_Tarikh_To->setText(h.toDate);
    // One blank value among these ends the export before the question is asked. The sheet count is
    // tested too, although the header does not carry it.
    for (const QString& v : {h.fromDate, h.toDate, E_Ted_Nosakh->text(), h.packetSerial, h.centreCode, h.centreName})
        if (v.trimmed().isEmpty()) return tell(insurance::claims::incompleteHeaderMessage());
    if (!ask(variant.question)) return;
    // A month's sheets take a while: read and written off the window on a connection of its own.
    insurance::claims::ClaimExport out;
    const ConnectionParams params = m_db.params();
    // Filter, header and insurer are fixed before the work starts, because code running off the
    // window must not read its boxes. The result comes back through out, which is read only after
    // runWithProgress has returned.
    const insurance::claims::SheetFilter filter = lastSearch();
    // The stamped file name names the insurer of the box; several picked insurers name none.
    const QString insurer = m_insurerNames.isEmpty() ? DBLCB_name_bimeh->currentText() : QString();
    offwindow::runWithProgress(this, {QStringLiteral(" در حال ساخت فايل ديسكت "), QStringLiteral("Claim_Progress"),
                                      QStringLiteral("توقف")},
                               [&](progress::Progress& p) {
                                   Database own;
                                   own.open(params);
                                   out = insurance::claims::exportClaimFile(own, variant, h, filter, insurer, p);
                               });
    // A stopped or refused export is told first, because the sheet count, the warning and the file
    // below belong to one that ran to its end.
    if (out.stopped) return tell(progress::stoppedText());
    if (out.refusal) return tell(out.refusal->message);
    E_Ted_Nosakh->setText(QString::number(out.sheets));
    if (!out.warning.isEmpty()) tell(out.warning);
    tell(out.saved.error.isEmpty() ? out.message : out.saved.error);
    // The folder the file went to opens, for the clerk to copy it to the insurer's medium.
    if (out.saved.error.isEmpty() && !out.saved.secondPlain.isEmpty())
        report::host().openFolder(QFileInfo(out.saved.secondPlain).absolutePath());
}

void TF_Disk_Bimeh_Khadamt::sortSheets(int column) {
    if (column < 0 || column >= m_sheets->columns().size()) return;
    // The header reports a column's logical index, which stays the same when the user drags
    // columns about, so it can index columns() directly. showList then resets the model, which
    // puts the cursor on the first sheet of the new order.
    m_sort = insurance::claims::nextTitleSort(m_sort, m_sheets->columns()[column]);
    showList(m_filter, m_limitRows);
    m_sheets->setSortedColumn(column);
}

void TF_Disk_Bimeh_Khadamt::sortLines(int column) {
    const qint64 code = currentSheet();
    if (column < 0 || column >= m_lines->columns().size() || code == 0) return;
    const QString name = m_lines->columns()[column];
    // A click on the title already marked steps its sort on; another title starts afresh with the
    // flag at false.
    m_lineSort = m_lines->sortedColumn() == column ? insurance::claims::nextTitleSort(m_lineSort, name)
                                                   : insurance::claims::TitleSort{name, false};
    showLines(code);
}

void TF_Disk_Bimeh_Khadamt::sheetDoubleClicked(int column) {
    const QModelIndex i = DBGrid_Noskhehha->currentIndex();
    if (!i.isValid() || column < 0) return;
    const Row sheet = m_sheets->row(i.row());
    const QString name = m_sheets->columns().value(column);
    // The clicked column decides: the sheet's code opens the sheet at reception, while the
    // patient's code, names or insurance number open the patient registry. A code of 0 opens
    // nothing.
    if (name == "code_noskheh" && sheet.integer("code_noskheh") > 0) {
        const QModelIndex l = DBGrid_Morajeat->currentIndex();
        // The current line is taken, else the first one, else 0 for a sheet without lines.
        const qint64 line = l.isValid() ? m_lines->row(l.row()).integer("code_morajeh")
                                        : (m_lines->count() > 0 ? m_lines->row(0).integer("code_morajeh") : 0);
        reception::admission::TF_Paziresh::showSheet(m_state, QWidget::window(), sheet.integer("code_noskheh"), line);
    } else if (QStringList{"code_bimar", "famil_bimar", "name_bimar", "sh_bimeh"}.contains(name) &&
               sheet.integer("code_bimar") > 0) {
        m_state.Code_Bimar_Entekhabi = sheet.integer("code_bimar");
        patients::openPatientRegistry(m_state, this, sheet.integer("code_bimar"));
    }
}

// ---- events --------------------------------------------------------------------------

void TF_Disk_Bimeh_Khadamt::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window is shown more than once in its life, but the stored layout, the first focus and the
    // notice belong to the first time. The notice is queued, so this event is finished before the
    // message opens.
    if (m_noticeShown) return;
    m_noticeShown = true;
    grid::loadColumnLayout(*DBGrid_Noskhehha->horizontalHeader(), kLayoutName);
    ME_Tarikh_From->setFocus();
    QTimer::singleShot(0, this, [this] { tell(openingNotice()); });
}

// Returning true keeps an event from its widget. Focus events are acted on and then passed on, so
// the boxes still get them; a key or double click handled here stops here.
bool TF_Disk_Bimeh_Khadamt::eventFilter(QObject* o, QEvent* e) {
    // Focus that leaves for a picker or a message and comes back with the window is not the user
    // entering or leaving a box: the code a picker put into the box must survive its return.
    const auto windowSwitch = [e] {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
    };
    if (e->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QLineEdit*>(o);
        if (edit == E_Sh_Bimeh_Search || edit == E_Code_Bimar_Search) {
            if (!windowSwitch()) edit->clear();
        } else if (edit && edit != ME_code_pezeshk && edit->text().trimmed().isEmpty())
            edit->setText(dateText(m_state.Program_Tarikh));   // an empty date box takes the working date
    } else if (e->type() == QEvent::FocusOut && !windowSwitch()) {
        if (o == E_Sh_Bimeh_Search) E_Sh_Bimeh_Search->setText(QStringLiteral("شماره بيمه ؟"));
        if (o == E_Code_Bimar_Search) E_Code_Bimar_Search->setText(QStringLiteral("كد بيمار ؟"));
    } else if (e->type() == QEvent::MouseButtonDblClick && o == ME_code_pezeshk) {
        pickDoctor();
        return true;
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Only Enter without modifiers counts: Alt+Enter and Shift+Enter are the shortcuts for
        // searching and for clearing the filter.
        const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                           static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier;
        // Insert adds a row only while its own grid is being edited; otherwise the key goes on to
        // the grid as usual.
        if (key == Qt::Key_Insert && o == DBGrid_Noskhehha && m_sheets->editing()) {
            insertSheetRow();
            return true;
        }
        if (key == Qt::Key_Insert && o == DBGrid_Morajeat && m_lines->editing()) {
            insertLineRow();
            return true;
        }
        if (!enter) return false;
        // Enter leads from the first sheet date to the second and on to the doctor box, where it
        // opens the picker. In the two quick search boxes it runs their search, and in a grid it
        // switches editing. The admission date boxes keep the key for themselves.
        if (o == DBGrid_Noskhehha) toggleSheetEdit();
        else if (o == DBGrid_Morajeat) toggleLineEdit();
        else if (o == ME_Tarikh_From) ME_Tarikh_To->setFocus();
        else if (o == ME_Tarikh_To) ME_code_pezeshk->setFocus();
        else if (o == ME_code_pezeshk) pickDoctor();
        else if (o == E_Sh_Bimeh_Search) searchByInsuranceNumber();
        else if (o == E_Code_Bimar_Search) searchByPatient();
        else return false;
        return true;
    }
    return false;
}

// Makes the window known under its name with a function that builds it. Nothing is built at this
// point, so the commands and the entry page may still be added until the window is first opened.
void registerRegistryWindow() {
    modules::addWindow("TF_Disk_Bimeh_Khadamt",
                       [](AppState& s, QWidget* parent) -> QWidget* { return new TF_Disk_Bimeh_Khadamt(s, parent); });
}

}  // namespace clinic::insurance::registry
