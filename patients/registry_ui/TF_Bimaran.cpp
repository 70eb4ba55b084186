/*
 * Drives a modal window that searches, lists, adds, edits and deletes patients and hands a chosen
 * one back through AppState. The constructor builds the search panel, list, record pages and
 * actions, and then openOn fills the list. From then on m_list holds the code of the current
 * patient, m_model holds the rows, and m_rowState tells whether the form is browsing, adding or
 * editing. New lists, rereads and title sorts end in landOn, which selects the row and fills the
 * form. Closing passes through done, which reads m_closeHow, so that must be set before accept or
 * reject.
 */
#include "patients/registry_ui/TF_Bimaran.h"
#include "core/settings/SettingsRows.h"
#include "core/prompts/Prompts.h"
#include "patients/entry/EntryRules.h"
#include "core/text/NumberInput.h"
#include "core/display/DateBox.h"
#include "core/display/ScreenFit.h"
#include "core/display/TabOrder.h"
#include "patients/PortraitDemand.h"
#include "core/display/ShownListRow.h"
#include "core/display/GridLayoutFile.h"
#include "core/db/Database.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "patients/PatientColumns.h"
#include "patients/PatientListStatus.h"
#include "core/lookup/LookupCombo.h"
#include "patients/registry_ui/PatientHooks.h"
#include "patients/registry_ui/PatientListModel.h"
#include "patients/registry_ui/PatientWindows.h"
#include "patients/portrait_ui/PortraitBox.h"
#include "patients/entry/BalanceBox.h"
#include "patients/entry_ui/EntryAids.h"
#include "patients/entry_ui/SearchAids.h"
#include "patients/pick_lists_ui/TF_ShortList.h"
#include "staff/pickers_ui/StaffPickers.h"
#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"
#include "core/auth/NoRight.h"
#include "core/settings/SettingsCaptions.h"

#include <QAction>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

namespace clinic::patients {

using namespace patients;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// The three hooks are function-local statics, shared by every registry window of the process and
// empty until set. An empty hook is skipped or replaced by a normal prompt, so callers test it
// before calling.
std::function<void()>& refresher() { static std::function<void()> f; return f; }
std::function<void(const QString&)>& informHook() { static std::function<void(const QString&)> f; return f; }
std::function<bool(const QString&)>& askHook() { static std::function<bool(const QString&)> f; return f; }

// Ties a patient column to the table that explains its code. One list serves the record boxes, the
// search choices and the name columns of the grid; a text column missing from it gets a plain line
// box on the record page. where is a fixed SQL condition, empty when the whole table may be chosen
// from.
struct LookupOf { const char* column; const char* table; const char* code; const char* name; const char* where; };
const LookupOf kLookups[] = {
    {"code_gens", "gens", "code_gens", "name_gens", ""},
    {"code_nesbat", "nesbat", "code_nesbat", "name_nesbat", ""},
    {"code_tahol", "tahol", "code_tahol", "name_tahol", ""},
    {"code_tahsilat", "tahsilat", "code_tahsilat", "name_tahsilat", ""},
    {"code_job", "job", "code_job", "name_job", ""},
    {"code_tabagheh", "tabagheh", "code_tabagheh", "name_tabagheh", ""},
    {"code_mahale_khedmat", "mahale_khedmat", "code_mahale_khedmat", "name_mahale_khedmat", ""},
    {"code_bimeh", "bimeha", "code_bimeh", "name_bimeh", "active <> 0"},
    {"code_yaraneh", "yaraneha", "code_yaraneh", "name_yaraneh", ""},
    {"code_mokammel", "mokammelha", "code_mokammel", "name_mokammel", ""},
    {"code_pezeshk", "pezeshkan", "code_pezeshk", "name_pezeshk", ""},
    {"code_moaref", "bimaran_moaref", "code_moaref", "name_moaref", ""},
};
// Only the insurers carry a condition, so their choice lists are limited to rows with active <> 0.
// For the other tables the result is an empty set of conditions.
Conditions whereOf(const LookupOf& l) { return *l.where ? Conditions().add(l.where) : Conditions(); }
// A record box's value as the row stores it, and putting one into it: one place for the
// kinds of box the record pages are made of.
QVariant boxValue(QWidget* w) {
    if (auto* cb = qobject_cast<QCheckBox*>(w)) return cb->isChecked() ? 1 : 0;
    if (auto* lc = dynamic_cast<clinic::LookupCombo*>(w)) return lc->code();
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) return pt->toPlainText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    // A null or unlisted kind of widget falls through to an invalid value. RegistryView::field
    // relies on this when a tool names a column that has no box.
    return {};
}
// Mirrors boxValue, with the same order of tests. An invalid value unchecks a flag, sets a list to
// code 0 and empties a text box, and a null widget matches no branch, so setField on an unknown
// column does nothing.
void setBox(QWidget* w, const QVariant& v) {
    if (auto* cb = qobject_cast<QCheckBox*>(w)) cb->setChecked(v.toLongLong() != 0);
    else if (auto* lc = dynamic_cast<clinic::LookupCombo*>(w)) lc->setCode(v.toLongLong());
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) pt->setPlainText(v.toString());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(v.toString());
}

// A search box is white while typed in and while it holds text; money green when left empty.
// The personnel number is the exception: money green whenever it is left, whatever it holds.
void colourSearchBox(QLineEdit* e) {
    const bool filled = !e->text().isEmpty() && e->objectName() != QLatin1String("E_sh_kargozini");
    // The "filled" property remembers the last colour set, so the style sheet is replaced only
    // when the state flips: typing "a" and then "ab" sets it once. On the first call the property
    // is not valid yet, which makes the box take its starting colour.
    if (e->property("filled").isValid() && e->property("filled").toBool() == filled) return;
    e->setProperty("filled", filled);
    e->setStyleSheet(filled ? QStringLiteral("QLineEdit { background: white }")
                            : QStringLiteral("QLineEdit { background: #C0DCC0 } QLineEdit:focus { background: white }"));
}

// Compares without regard to case and returns null for a column that has no table. The search
// choices and the grid's name columns use the result without testing it, so a column named there
// must have its entry in kLookups.
const LookupOf* lookupOf(const QString& col) {
    for (const LookupOf& l : kLookups)
        if (col.compare(QLatin1String(l.column), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

const char* kGridColumns[] = {"code_bimar", "code_nesbat", "code_bimeh", "name", "famil", "pedar", "tel", "Mobil",
                              "Active", "code_meli", "sh_kargozini", "name_bimeh", "sh_bimeh", "Tel2", "s_r_bed",
                              "s_r_bes", "bedehi", "tedad_morajeat", "tarikh", "last_tarikh", "tavalod", "sen",
                              "bad_ghol", "bad_hesab", "not_finished", "sabeghe_bimari", "name_nesbat"};

// Grid columns that show the name a code stands for.
struct NameColumn { const char* field; const char* codeField; const char* title; };
const NameColumn kNameColumns[] = {{"name_bimeh", "code_bimeh", "نام بيمه"}, {"name_nesbat", "code_nesbat", "نام نسبت"}};
// Titles of grid columns that have no box on the record pages (and so no caption there):
// the receptionist reads Persian titles, not column names.
const std::pair<const char*, const char*> kGridTitles[] = {
    {"s_r_bed", "جمع قابل پرداخت"}, {"s_r_bes", "جمع پرداختي"}, {"tedad_morajeat", "تعداد مراجعه"},
    {"last_tarikh", "آخرين مراجعه"}, {"not_finished", "نا تمام"}};

// The boxes of the search panel, in the panel's order.
const char* kSimpleBoxes[][2] = {
    {"E_name", "نام"}, {"E_famil", "نام خانوادگي"}, {"E_pedar", "نام پدر"}, {"E_code_bimar", "كد"},
    {"E_sh_kargozini", "شماره كارگزيني"}, {"E_sh_bimeh", "شماره بيمه"}, {"E_shsh", "شماره شناسنامه"},
    {"E_code_meli", "كد ملي"}, {"E_Tel", "تلفن"}, {"E_Mobil", "موبايل"}, {"E_BarCode", "باركد"}};
const char* kAdvancedBoxes[][2] = {
    {"E_Tarikh_From", "از تاريخ"}, {"E_Tarikh_To", "تا تاريخ"}, {"E_Tavalod_F", "تولد از (ماه/روز)"},
    {"E_Tavalod_T", "تولد تا"}, {"E_Sen_F", "سن از"}, {"E_Sen_T", "سن تا"}, {"E_bedehi_From", "بدهي از"},
    {"E_bedehi_To", "بدهي تا"}, {"E_Tedad_Morajeat_From", "تعداد مراجعه از"}, {"E_Tedad_Morajeat_To", "تا"},
    {"E_moaref", "معرف"}};
}  // namespace

// done() runs this function right after it has reread the shared patient list, and only when the
// close outcome asks for a refresh. Passing an empty function turns it off again.
void TF_Bimaran::setLookupRefresher(std::function<void()> refresh) { refresher() = std::move(refresh); }
// With both hooks set, inform and ask no longer open a prompt, so a whole command can run
// unattended, its questions answered by the hook. The two are replaced together: setting one and
// leaving the other empty brings back the normal prompt for the empty one.
void TF_Bimaran::setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask) {
    informHook() = std::move(inform);
    askHook() = std::move(ask);
}

void TF_Bimaran::inform(const QString& t) {
    if (informHook()) informHook()(t);
    else prompting::tell(this, t, {.title = windowTitle()});
}

bool TF_Bimaran::ask(const QString& t) {
    if (askHook()) return askHook()(t);
    return prompting::ask(this, t, {.title = windowTitle()});
}

// The order of building matters. Settings come first because the search panel shows one of them.
// The record pages fill m_editors, which buildCommands, the registry buttons and the entry aids
// then use. setEditable finds the pop-up actions by name, so it follows them, and openOn comes
// near the end because it fills the grid and the form together.
TF_Bimaran::TF_Bimaran(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Bimaran");
    setWindowTitle(u("ليست "));
    setLayoutDirection(Qt::RightToLeft);
    Database& db = *m_state.db;
    // The window's settings from one read of each settings row.
    SettingsRows settingsRows(db);
    m_settings = loadRegistrySettings(settingsRows, m_state);
    m_pickerSettings = loadPickerSettings(settingsRows);

    auto* root = new QVBoxLayout(this);
    auto* searchHost = new QWidget;
    searchHost->setObjectName("Panel_Search");
    buildSearchPanel(searchHost);
    root->addWidget(searchHost);

    PageControl = new QTabWidget;
    PageControl->setObjectName("PageControl");
    auto* listPage = new QWidget;
    auto* listLay = new QVBoxLayout(listPage);
    L_Header = new QLabel;
    L_Header->setObjectName("L_Header");
    listLay->addWidget(L_Header);
    std::vector<PatientListModel::Col> cols;
    for (const char* c : kGridColumns) {
        const Column* col = column(c);
        // The title is settled in steps, the later ones winning: the column's own caption, or its
        // raw name when it has none, then the title of a name column, then kGridTitles. So
        // last_tarikh gets its Persian title from kGridTitles whatever the first step found, and
        // code_bimar starts from a short fixed title.
        QString title = QString(c) == "code_bimar" ? u("كد") : (col && *col->caption ? u(col->caption) : QString(c));
        for (const NameColumn& n : kNameColumns)
            if (QString(c) == n.field) title = u(n.title);
        for (const auto& [field, caption] : kGridTitles)
            if (QString(c) == field) title = u(caption);
        cols.push_back({c, title});
    }
    m_model = new PatientListModel(db, cols, this);
    for (const NameColumn& n : kNameColumns) {
        const LookupOf* l = lookupOf(n.codeField);
        // The table's condition is not passed on here, unlike in the choice lists: the grid names
        // the code a patient already has, it does not offer one to choose.
        m_model->addLookup(n.field, n.codeField, l->table, l->code, l->name);
    }
    DBG_Bimar = new QTableView;
    DBG_Bimar->setObjectName("DBG_Bimar");
    DBG_Bimar->setModel(m_model);
    DBG_Bimar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Bimar->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Bimar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enabling sorting makes the view sort at once by the header's current section. Setting that
    // section to -1 beforehand means no title is chosen, so the rows keep the order they were read
    // in.
    DBG_Bimar->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBG_Bimar->setSortingEnabled(true);
    // The sorted title is bold (the model's), without the toolkit's arrow.
    DBG_Bimar->horizontalHeader()->setSortIndicatorShown(false);
    // The table's own highlight would make every title bold while a row is current.
    DBG_Bimar->horizontalHeader()->setHighlightSections(false);
    DBG_Bimar->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBG_Bimar->installEventFilter(this);
    listLay->addWidget(DBG_Bimar);
    // The list must be page 0 and the record page 1: those numbers are used as they are in
    // showPortrait, focusColumn, the search commands and the page handler. Further pages may only
    // be added after these two.
    PageControl->addTab(listPage, u(" [ ليست ] "));
    // The columns as this workstation last saved them (the list commands' layout save).
    if (display::restoreGridLayout(*DBG_Bimar->horizontalHeader(), m_state.Program_Path, QStringLiteral("Bimaran")))
        DBG_Bimar->horizontalHeader()->setSortIndicatorShown(false);

    auto* recordPage = new QTabWidget;
    m_recordPages = recordPage;
    recordPage->addTab(buildRecordPage('A'), u("[ مشخصات و بيمه ]"));
    recordPage->addTab(buildRecordPage('B'), u("[ سوابق ]"));
    PageControl->addTab(recordPage, u(" [ مشخصات ] "));
    // Pages of other tools (the documents page) come from the registry; until the
    // documents page is there its tab stays as a caption.
    bool docsPage = false;
    for (const RegistryPage& p : registryPages()) {
        QWidget* page = p.make(m_state, [this]() -> qint64 {
            // While a row is being added or edited the page is told 0, the same as with no current
            // patient. The code is looked up at each call, so a page that asks again when shown
            // follows the list.
            const PatientRecord* r = m_rowState == RowState::Browsing ? currentRow() : nullptr;
            return r ? r->code() : 0;
        });
        page->setObjectName(p.name);
        // A tool's page scrolls rather than making the window taller than a 1366×768 screen.
        PageControl->addTab(display::scrollable(page), p.caption);
        // The index is kept for the page handler, which takes the record commands' keys away while
        // this page is in front. It is the last page at this moment, hence count() - 1.
        if (p.name == "TabSheet_Tozihat_Bimaran") {
            docsPage = true;
            m_docsTab = PageControl->count() - 1;
        }
    }
    if (!docsPage) PageControl->addTab(new QLabel(u("جستجوی نام فایل؟")), u("[ توضيحات ]"));
    root->addWidget(PageControl, 1);

    auto* commands = new QWidget;
    buildCommands(commands);
    root->addWidget(commands);
    // As large as the list reads well, never past the screen: the command buttons at the
    // bottom stay on a 1366×768 screen.
    display::fitToScreen(this, QSize(1100, 760));

    connect(DBG_Bimar->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // During a reread or a landing the grid moves its current row by itself, and taking that
        // for the user's choice would replace the patient to be kept. An invalid index leaves the
        // kept code alone. showCurrent returns at once under add or edit, so moving in the list
        // then does not touch the typed boxes.
        if (m_reading) return;
        if (i.isValid()) m_list.setKey(m_model->codeAt(i.row()));
        showCurrent();
    });
    // A title sort reads the rows into the grid anew, which leaves no row current: the patient
    // the form shows stays current wherever the sort puts him.
    connect(m_model, &PatientListModel::sorted, this, [this] {
        if (m_reading) return;
        const int c = m_model->sortedColumn();
        // The sort is remembered by field name rather than by column number, and readAgain turns
        // the name back into a column to sort the reread rows the same way.
        m_list.setTitleSort(m_model->field(c), !m_model->sortedAscending());
        landOn(m_list.land(listRows()));
    });
    // m_closeHow has to be set first: accept() leads straight into done(), which reads it to tell
    // a choice from a plain close.
    connect(DBG_Bimar, &QTableView::doubleClicked, this, [this] { m_closeHow = PickerClose::Choose; accept(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        // This is only a reminder. The page change stands, and the row stays under add or edit
        // with its boxes as typed.
        if (i != 1 && m_rowState != RowState::Browsing) {
            inform(u(". لطفا") + '"' + u(" تغييرات را ذخيره نمائيد  "));
        }
        // Coming to the record page puts the focus on the code. A caller that wants another box,
        // such as focusColumn or editPatient, must therefore set its focus after changing the
        // page.
        if (i == 1) m_editors.value("code_bimar")->setFocus();
        showPortrait();
        // The documents page has F5 to F9 of its own: while it is current the record
        // commands keep their items but give up their keys, so no key is claimed twice.
        for (const auto& [a, key] : m_recordKeys) a->setShortcut(i == m_docsTab ? QKeySequence() : key);
    });
    connect(recordPage, &QTabWidget::currentChanged, this, [this] { showPortrait(); });

    // The window's pop-up menu: its own items, then the registered tools by submenu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { showPopup(mapToGlobal(p)); });
    DBG_Bimar->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table view reports the click in the coordinates of its viewport, so the viewport maps it;
    // mapping from the table itself would be off by the size of the header.
    connect(DBG_Bimar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showPopup(DBG_Bimar->viewport()->mapToGlobal(p)); });
    // addAction makes the shortcut work across the window and puts the item into actions(), from
    // which showPopup lists it in the order added here. The object name is needed too: setEditable
    // finds the record commands by it.
    auto action = [this](const char* name, const char* caption, const QKeySequence& key, std::function<void()> f) {
        auto* a = new QAction(u(caption), this);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, std::move(f));
        addAction(a);
    };
    // The record commands in the pop-up, each as its button is (enabled with it).
    action("N_Add_Patient", "اضافه ", QKeySequence(Qt::Key_F5), [this] { addPatient(); });
    action("N_Edit", "ويرايش", QKeySequence(Qt::Key_F7), [this] { editPatient(); });
    action("N_Save", "ذخيره", QKeySequence(Qt::Key_F8), [this] { savePatient(); });
    action("N_Cancel", "لغو", QKeySequence(Qt::Key_F9), [this] { cancelEdit(); });
    action("N_Del", "حذف", QKeySequence(Qt::Key_F6), [this] { deletePatient(); });
    // Runs before the later actions are added, so it gathers the record commands with F5 to F9 and
    // their keys. The page handler blanks these shortcuts on the documents page and puts them back
    // from this list on the others.
    for (QAction* a : actions())
        if (a->shortcut()[0].key() >= Qt::Key_F5 && a->shortcut()[0].key() <= Qt::Key_F9)
            m_recordKeys.push_back({a, a->shortcut()});
    action("N_Exit", "خروج", QKeySequence(Qt::Key_Escape), [this] {
        m_closeHow = PickerClose::Escape;
        reject();
    });
    action("N_List", "ليست", QKeySequence(Qt::ALT | Qt::Key_Return), [this] {
        PageControl->setCurrentIndex(0);
        DBG_Bimar->setFocus();
    });
    action("N_Del_Search", "حذف شرايط", QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { clearSearch(); });
    action("N_List_Bedehkaran", "ليست بدهكاران", {}, [this] { listDebtors(true); });
    action("N_List_BestanKaran", "ليست بستانكاران", {}, [this] { listDebtors(false); });
    // F1 opens the pop-up itself (the item is not listed in it).
    action("N_Help", "راهنما", QKeySequence(Qt::Key_F1), [this] { showPopup(QPoint(400, 400)); });
    // Needs the record boxes and both button rows to exist, and goes before the Tab order is set
    // so that buttons placed beside boxes are already in their cells.
    addRegistryItems(m_searchButtons, m_commandButtons);
    // The aids work through callbacks to the window's own functions, so a save started from a box
    // takes the same path, with the same checks and questions, as one started from the button.
    m_entryAids = new entry::EntryAids(
        {db, m_state, m_editors, [this] { return m_rowState; }, [this] { savePatient(); },
         [this] { balanceEntered(); }, [this](const QString& t) { inform(t); }, [this](const QString& t) { return ask(t); }},
        this);
    new entry::SearchAids(this, [this] { runSearch(); }, this);
    // Tab reads the record pages as they are laid out, also through the boxes the entry aids
    // put into cells of their own beside their buttons.
    for (int i = 0; i < m_recordPages->count(); ++i) display::tabInReadingOrder(m_recordPages->widget(i));

    // The first call also brings the buttons and their pop-up twins into step, which needs the
    // named actions created above.
    setEditable(false);
    if (!m_state.right("ab_report_bimaran")) {
        BB_Search_Bimar->setEnabled(false);
        BB_Search_1->setEnabled(false);
    }
    // openPatientRegistry stored the wanted code in the shared state before building the window; 0
    // asks for the general list.
    openOn(m_state.Code_Bimar_Entekhabi);
    (m_settings.search_bimar_first_code_meli ? m_searchBoxes.value("E_code_meli") : m_searchBoxes.value("E_name"))
        ->setFocus();
}

TF_Bimaran::~TF_Bimaran() = default;

void TF_Bimaran::buildSearchPanel(QWidget* host) {
    // A click on the panel (not on one of its boxes) brings the list page forward.
    m_searchPanel = host;
    host->installEventFilter(this);
    auto* tabs = new QTabWidget(host);
    auto* lay = new QVBoxLayout(host);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(tabs);
    // Lays four caption and box pairs to a row. Box 5, counted from 0, lands in row 1 with its
    // caption in column 2 and its box in column 3. Both lists hold eleven boxes and so fill rows 0
    // to 2, which is why the controls placed by hand start at row 3.
    auto addBoxes = [this](QGridLayout* g, const char* (*boxes)[2], int n) {
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromLatin1(boxes[i][0]);
            // The date range is typed in the program's date box.
            QLineEdit* e = name == "E_Tarikh_From" || name == "E_Tarikh_To" ? new display::DateBox(u(boxes[i][1]), nullptr)
                                                                           : new QLineEdit;
            e->setObjectName(boxes[i][0]);
            if (name == "E_Tarikh_From")   // entered, it offers the working date
                static_cast<display::DateBox*>(e)->setFillOnEntry([this] { return m_state.Program_Tarikh; });
            // White while typed in and while it holds text; money green when left empty.
            colourSearchBox(e);
            connect(e, &QLineEdit::textChanged, e, [e] { colourSearchBox(e); });
            m_searchBoxes.insert(boxes[i][0], e);
            g->addWidget(new QLabel(u(boxes[i][1])), i / 4, (i % 4) * 2);
            g->addWidget(e, i / 4, (i % 4) * 2 + 1);
            e->installEventFilter(this);
        }
    };
    auto* simple = new QWidget;
    auto* g1 = new QGridLayout(simple);
    addBoxes(g1, kSimpleBoxes, int(std::size(kSimpleBoxes)));
    int row = 3;
    for (auto [name, caption] : {std::pair{"ChB_Name", "شروع نام"}, std::pair{"ChB_Famil", "شروع نام خانوادگي"}}) {
        auto* c = new QCheckBox(u(caption));
        c->setObjectName(name);
        m_searchChecks.insert(name, c);
        g1->addWidget(c, row, name == QString("ChB_Name") ? 0 : 2, 1, 2);
    }
    Database& db = *m_state.db;
    auto addChoice = [&](QGridLayout* g, const char* name, const char* caption, const char* column, int r, int c) {
        const LookupOf* l = lookupOf(column);
        auto* box = new clinic::LookupCombo(db, l->table, l->code, l->name, whereOf(*l));
        box->setObjectName(name);
        // Keyed by the patient column and not by the widget's name, so criteria() and pickInto can
        // ask for "code_job" directly. Two choices for the same column would overwrite each other
        // here.
        m_searchChoices.insert(column, box);
        g->addWidget(new QLabel(u(caption)), r, c);
        g->addWidget(box, r, c + 1);
    };
    addChoice(g1, "DBLCB_name_bimeh", "بيمه", "code_bimeh", 4, 0);
    addChoice(g1, "DBLCB_name_nesbat_S", "نسبت", "code_nesbat", 4, 2);
    addChoice(g1, "DBLCB_name_gens_s", "جنسيت", "code_gens", 4, 4);
    {
        // The insurer's code in front of its list: the two name one insurer (SearchAids keeps
        // them together and moves Enter on).
        auto* insurerCode = new QLineEdit;
        insurerCode->setObjectName("DBE_code_bimeh");
        insurerCode->setToolTip(u("جستجوي كد بيمه؟"));
        insurerCode->setMaximumWidth(60);
        insurerCode->setStyleSheet("QLineEdit { background: palette(button) } QLineEdit:focus { background: white }");
        auto* cell = new QWidget;
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        QWidget* insurer = m_searchChoices.value("code_bimeh");
        // addChoice has already put the list into cell 4,1. It is taken out of the grid first and
        // then shares that cell with the code box inside a small host widget.
        g1->removeWidget(insurer);
        h->addWidget(insurerCode);
        h->addWidget(insurer, 1);
        g1->addWidget(cell, 4, 1);
    }
    tabs->addTab(simple, u("[ جستجو ]"));

    auto* adv = new QWidget;
    auto* g2 = new QGridLayout(adv);
    addBoxes(g2, kAdvancedBoxes, int(std::size(kAdvancedBoxes)));
    addChoice(g2, "DBLCB_name_moaref_S", "معرف", "code_moaref", 3, 0);
    addChoice(g2, "DBLCB_name_pezeshk_s", "پزشك", "code_pezeshk", 3, 2);
    {
        // The doctor's list takes its doctor from the doctor picker too.
        auto* pick = new QPushButton(u("پزشك:"));
        pick->setObjectName("BB_Select_Pezeshk_For_Serarch");
        pick->setAutoDefault(false);
        pick->setFocusPolicy(Qt::NoFocus);
        // addChoice put a plain caption here. It is taken out and deleted before the button goes
        // in, otherwise the two would lie on top of each other in the same cell.
        QLayoutItem* caption = g2->itemAtPosition(3, 2);
        if (caption && caption->widget()) {
            QWidget* old = caption->widget();
            g2->removeWidget(old);
            delete old;
        }
        g2->addWidget(pick, 3, 2);
        connect(pick, &QPushButton::clicked, this, [this] { chooseSearchDoctor(); });
    }
    addChoice(g2, "DBLCB_name_job_s", "شغل", "code_job", 3, 4);
    addChoice(g2, "DBLCB_name_tabagheh_s", "طبقه", "code_tabagheh", 3, 6);
    int col = 0;
    for (auto [name, caption] : {std::pair{"ChB_Tarikh", "تاريخ آخرين مراجعه"}, std::pair{"CheckBox_Bedehkar", "بدهکار"},
                                 std::pair{"CB_foreigners", "اتباع خارجی"}, std::pair{"ChB_Not_Finished_Morajeat", " نا تمام"}}) {
        auto* c = new QCheckBox(u(caption));
        c->setObjectName(name);
        m_searchChecks.insert(name, c);
        g2->addWidget(c, 4, col, 1, 2);
        col += 2;
    }
    // The group credit's inputs share the tab and its date boxes; they are no search criteria.
    for (auto [name, hint, text] : {std::tuple{"E_Pardakhti_From", "پرداختی از", ""},
                                    std::tuple{"E_Pardakhti_To", "پرداختی تا", ""},
                                    std::tuple{"E_DarSad_Etebar_Takhfif_Bimar", "درصد تخفیف", "0"}}) {
        auto* e = new QLineEdit(QString::fromLatin1(text));
        e->setObjectName(name);
        e->setPlaceholderText(u(hint));
        e->setToolTip(u(hint));
        e->setStyleSheet("QLineEdit { background: #C0DCC0 } QLineEdit:focus { background: white }");
        // Kept apart from m_searchBoxes, so Enter in these boxes is not taken as a search box's
        // Enter, and criteria() does not read them. Registry tools reach them by object name
        // through boxText.
        m_creditBoxes.insert(name, e);
    }
    m_searchBoxes.value("E_Tarikh_From")->setToolTip(u("تاریخ از"));
    m_searchBoxes.value("E_Tarikh_To")->setToolTip(u("تا تاریخ"));
    g2->addWidget(new QLabel(u("پرداختی از")), 6, 0);
    g2->addWidget(m_creditBoxes.value("E_Pardakhti_From"), 6, 1);
    g2->addWidget(new QLabel(u("پرداختی تا")), 6, 2);
    g2->addWidget(m_creditBoxes.value("E_Pardakhti_To"), 6, 3);
    g2->addWidget(new QLabel(u("درصد")), 6, 4);
    g2->addWidget(m_creditBoxes.value("E_DarSad_Etebar_Takhfif_Bimar"), 6, 5);
    // Which search box has the focus first: the setting as it stands, shown, not changed here.
    DBCB_search_bimar_first_code_meli =
        new QCheckBox(clinic::settingswindow::defaultCaption("search_bimar_first_code_meli"));
    DBCB_search_bimar_first_code_meli->setObjectName("DBCB_search_bimar_first_code_meli");
    DBCB_search_bimar_first_code_meli->setChecked(m_settings.search_bimar_first_code_meli);
    // Closed to mouse and keyboard rather than disabled, so the box shows its state without
    // turning grey.
    DBCB_search_bimar_first_code_meli->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCB_search_bimar_first_code_meli->setFocusPolicy(Qt::NoFocus);
    g2->addWidget(DBCB_search_bimar_first_code_meli, 6, 6, 1, 2);
    tabs->addTab(adv, u("[ جستجوي پيشرفته ]"));
    m_searchTabs = tabs;

    BB_Search_Bimar = new QPushButton(u("جستجو"));
    BB_Search_Bimar->setObjectName("BB_Search_Bimar");
    BB_Search_1 = new QPushButton(u("جستجو"));
    BB_Search_1->setObjectName("BB_Search_1");
    auto* clear = new QPushButton(u("حذف شرايط"));
    clear->setObjectName("BB_cancel_Search");
    g1->addWidget(BB_Search_Bimar, 5, 0);
    g1->addWidget(clear, 5, 1);
    auto* toolRow = new QHBoxLayout;
    g1->addLayout(toolRow, 5, 2, 1, 6);
    // Still empty here; addRegistryItems fills this row later with the tools registered for the
    // search tab.
    m_searchButtons = toolRow;
    g2->addWidget(BB_Search_1, 5, 0);
    // The advanced tab's own clear, and a third search that the report right does not hold back.
    auto* clear2 = new QPushButton(u("حذف شرايط"));
    clear2->setObjectName("BitBtn2");
    g2->addWidget(clear2, 5, 1);
    BitBtn1 = new QPushButton(u("جستجوي بيمار با شرايط Enter"));
    BitBtn1->setObjectName("BitBtn1");
    g2->addWidget(BitBtn1, 5, 2, 1, 2);
    auto* sms = new QPushButton("SMS");
    sms->setObjectName("BB_Send_SMS");
    sms->setToolTip(u("ارسال پيامك به بيمار"));
    g1->addWidget(sms, 4, 6);
    connect(BB_Search_Bimar, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(BB_Search_1, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearSearch(); });
    connect(clear2, &QPushButton::clicked, this, [this] { clearSearch(); });
    connect(sms, &QPushButton::clicked, this, [this] { textMessage("Mobil", false); });

    // Live search while typing.
    const std::pair<const char*, LiveBox> live[] = {
        {"E_name", LiveBox::Name}, {"E_famil", LiveBox::Famil}, {"E_code_bimar", LiveBox::CodeBimar},
        {"E_code_meli", LiveBox::CodeMeli}, {"E_Tel", LiveBox::Tel}, {"E_Mobil", LiveBox::Mobil},
        {"E_pedar", LiveBox::Pedar}, {"E_sh_bimeh", LiveBox::ShBimeh}, {"E_shsh", LiveBox::Shsh}};
    // For these boxes liveSearchRuns decides, from the box and its new text, whether a keystroke
    // starts a search. textChanged also fires when code sets the text, so commands that empty the
    // boxes block their signals first, or one clear could run several searches.
    for (const auto& [name, box] : live) {
        const LiveBox b = box;
        connect(m_searchBoxes.value(name), &QLineEdit::textChanged, this, [this, b](const QString& t) {
            if (liveSearchRuns(b, t)) runSearch();
        });
    }
}

// Builds one record page from the column list and enters its boxes in m_editors, through which the
// form is later filled, read and locked. Page 'A' differs in three ways: four columns are moved to
// the front, some boxes get a lock or a guarding right, and the portrait stands beside the scroll
// area.
QWidget* TF_Bimaran::buildRecordPage(char page) {
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    Database& db = *m_state.db;
    // The form reads code, name, family name, father's name first, as a file is typed; the
    // file date, which the new row fills itself, comes after them (Tab follows this order, and
    // a name typed after one Tab from the code never lands in the date).
    std::vector<const Column*> order;
    const char* kFirst[] = {"code_bimar", "name", "famil", "pedar"};
    if (page == 'A')
        for (const char* n : kFirst) order.push_back(column(QString::fromLatin1(n)));
    // The columns already placed are recognised by address, which works only as long as column()
    // returns pointers into the same list that columns() gives.
    for (const Column& c : columns())
        if (c.page == page && std::find_if(order.begin(), order.end(), [&](const Column* o) { return o == &c; }) == order.end())
            order.push_back(&c);
    int i = 0;
    for (const Column* cp : order) {
        const Column& c = *cp;
        const QString name = QString::fromLatin1(c.name);
        QWidget* w = nullptr;
        // The order of the tests matters: a flag becomes a check box before the lookup table is
        // asked, and a column with a lookup gets its list before its kind is looked at again.
        if (c.kind == Kind::Flag) {
            auto* cb = new QCheckBox(u(c.caption));
            w = cb;
        } else if (const LookupOf* l = lookupOf(name)) {
            w = new clinic::LookupCombo(db, l->table, l->code, l->name, whereOf(*l));
        } else if (c.kind == Kind::Memo) {
            w = new QPlainTextEdit;
            w->setMaximumHeight(60);
        } else {
            auto* e = new QLineEdit;
            // A width of 0 or less sets no limit, and the box keeps the toolkit's default length.
            if (c.width > 0) e->setMaxLength(c.width);
            w = e;
        }
        w->setObjectName("DBE_" + name);
        // Keys are lower case, so code that looks a box up must lower the name first: the column
        // Active is found under "active".
        m_editors.insert(name.toLower(), w);
        // Three pairs to a row: box 7, counted from 0, lands in row 2 with its caption in column 2
        // and the box in column 3.
        const int r = i / 3, col = (i % 3) * 2;
        // A pick button takes the place of the caption. A flag carries its caption in the check
        // box itself, so its caption cell stays empty.
        if (QPushButton* pick = pickButton(name)) grid->addWidget(pick, r, col);
        else if (c.kind != Kind::Flag) grid->addWidget(new QLabel(u(c.caption)), r, col);
        grid->addWidget(w, r, col + 1);
        ++i;
    }
    if (page == 'A') {
        // setEditable reads "guard" as the name of a right the user must hold before the box
        // opens, even under add or edit.
        m_editors.value("bad_ghol")->setProperty("guard", "ab_edit_bad_ghol");
        m_editors.value("bad_hesab")->setProperty("guard", "ab_edit_bad_hesab");
        m_editors.value("active")->setProperty("guard", "ab_edit_active_bimar");
        // The balance is never typed. It is worked out by balanceEntered, and readRecord skips the
        // box for the same reason.
        m_editors.value("bedehi")->setProperty("readOnlyAlways", true);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    if (page != 'A') return scroll;
    // The details page carries the patient's portrait beside the boxes.
    auto* withPortrait = new QWidget;
    auto* row = new QHBoxLayout(withPortrait);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(scroll, 1);
    aks_bimar_person = new portrait::PortraitBox(
        m_state,
        [this]() -> qint64 {
            // While a new patient is being typed, currentRow() still gives the listed patient from
            // before, whose portrait does not belong on the new form. Code 0 stands for no
            // patient.
            if (m_rowState == RowState::Adding) return 0;
            const PatientRecord* r = currentRow();
            return r ? r->code() : 0;
        },
        [this](const QString& t) { inform(t); }, [this](const QString& t) { return ask(t); });
    row->addWidget(aks_bimar_person, 0, Qt::AlignTop);
    return withPortrait;
}

// The boxes filled from a short list carry the list's button in place of their caption.
QPushButton* TF_Bimaran::pickButton(const QString& col) {
    using picklists::ListKind;
    const struct { const char* column; const char* name; const char* caption; ListKind kind; } kPicks[] = {
        {"address", "BB_Select_Address_Manzel", "آدرس منزل:", ListKind::Address},
        {"Address2", "BB_Select_Address_Mahale_kar", "محل كار:", ListKind::Address2},
        {"sharh", "BB_Select_sharh", "شرح:", ListKind::Sharh},
        {"elat_morajeh", "BB_Select_Elat_Morajeh", "علت مراجعه:", ListKind::ElatMorajeh},
        {"code_tabagheh", "BB_Tabagheh", "طبقه:", ListKind::Tabagheh},
        {"code_job", "BB_Job", "شغل:", ListKind::Job},
    };
    for (const auto& p : kPicks) {
        // An exact comparison, case included, unlike lookupOf: the names in kPicks must be spelled
        // as in the column list, as with "Address2". A column without a match gets null and keeps
        // its plain caption.
        if (col != QLatin1String(p.column)) continue;
        auto* b = new QPushButton(u(p.caption));
        b->setObjectName(p.name);
        b->setAutoDefault(false);
        // Without a focus of its own the button stays out of the Tab order, and a click on it
        // leaves the focus in the box being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        const ListKind kind = p.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { pickInto(kind); });
        return b;
    }
    return nullptr;
}

// Serves two kinds of list. A code list is opened for upkeep and the choice boxes that show it are
// read again afterwards; a text list gives back one text, which goes into the patient's box.
void TF_Bimaran::pickInto(picklists::ListKind kind) {
    const picklists::ListDef& d = picklists::listDef(kind);
    const QString col = QString::fromLatin1(d.patientColumn).toLower();
    if (picklists::isCodeList(kind)) {
        // Classes and jobs are kept by administrators only.
        if (!m_state.Program_admin) return;
        picklists::editCodeList(*m_state.db, kind, this);
        if (auto* box = dynamic_cast<clinic::LookupCombo*>(m_editors.value(col))) box->reload();
        // The same column can also be a search choice, as with job and class, so that list is
        // reread too and both offer the same entries.
        if (auto* box = m_searchChoices.value(col)) box->reload();
        return;
    }
    const std::optional<QString> text = picklists::pickText(*m_state.db, kind, this);
    // The list may be opened while browsing, but its text is then dropped, since the form only
    // mirrors the stored row.
    if (m_rowState == RowState::Browsing) return;
    if (text) qobject_cast<QLineEdit*>(m_editors.value(col))->setText(*text);
    focusColumn(col);
}

// Works out the patient's balance in one of two ways. While browsing it is written to the database
// at once and the list is read again; under add or edit it goes into m_edit and the box only, and
// reaches the database with the save.
void TF_Bimaran::balanceEntered() {
    auto* box = qobject_cast<QLineEdit*>(m_editors.value("bedehi"));
    if (m_rowState == RowState::Browsing) {
        const PatientRecord* cur = currentRow();
        if (!cur || cur->code() <= 0) return;
        // The code is copied out because cur points to a row of the list, and reshow reads those
        // rows anew.
        const qint64 code = cur->code();
        const Money b = entry::writeBalance(*m_state.db, code);
        // A patient row written, as by a post: closing rereads the shared patient list.
        m_state.Taghir_Bimaran = true;
        reshow(code);
        // Comes after reshow, which refills the form from the list and would overwrite a figure
        // set earlier.
        box->setText(b.toPlainText());
        return;
    }
    // A row under add or edit keeps the figure in its form; the save writes it.
    if (m_edit.code() <= 0) return;
    const Money b = Bedehi_Bimar(*m_state.db, m_edit.code());
    // The figure must go into m_edit as well as the box: readRecord leaves the balance box out, so
    // the box alone would not reach the save.
    m_edit.set("bedehi", b.toVariant());
    box->setText(b.toPlainText());
}

void TF_Bimaran::showPortrait() {
    if (!aks_bimar_person || !m_recordPages) return;
    // The portrait is asked for only while the details page is in front, so stepping through the
    // list does not fetch a picture for each row. Both tab handlers call this function again when
    // the page may have come forward.
    if (PageControl->currentIndex() != 1 || m_recordPages->currentIndex() != 0) return;
    aks_bimar_person->showCurrent();
}

// Tells the user that a portrait is wanted, opens the adding of one and shows the result. The
// return value says that a portrait was demanded, not that one was added; done() uses it to keep
// the window open, while savePatient ignores it.
bool TF_Bimaran::demandPortrait(bool demanded) {
    if (!demanded || !aks_bimar_person) return false;
    inform(PortraitDemandText);
    aks_bimar_person->addPicture();
    aks_bimar_person->showCurrent();
    return true;
}

void TF_Bimaran::buildCommands(QWidget* host) {
    auto* lay = new QHBoxLayout(host);
    auto make = [&](QPushButton*& b, const char* name, const char* caption, const QKeySequence& key) {
        b = new QPushButton(u(caption));
        b->setObjectName(name);
        if (!key.isEmpty()) b->setShortcut(key);
        lay->addWidget(b);
    };
    // Their keys belong to the pop-up's items, which run the same commands: one key, one run.
    make(BB_Add_Bimar, "BB_Add_Bimar", "اضافه ", {});
    make(BB_Del_Bimar, "BB_Del_Bimar", "حذف", {});
    make(BB_Edit_Bimar, "BB_Edit_Bimar", "ويرايش", {});
    make(BB_Save_Bimar, "BB_Save_Bimar", "ذخيره", {});
    make(BB_Cancel_Bimar, "BB_Cancel_Bimar", "لغو", {});
    make(BB_Movaghat, "BB_Movaghat", "موقت", {});
    BB_Movaghat->setToolTip(u("ايجاد شماره كد موقت براي بيماران بدون پرونده"));
    make(BB_Daem, "BB_Daem", "دائم", {});
    BB_Daem->setToolTip(u("ايجاد كد دائم"));
    QPushButton* doctor = nullptr;
    make(doctor, "BB_Select_Pezeshk", "پزشك:", {});
    QPushButton *bimeh = nullptr, *smsMobil = nullptr, *smsNumber = nullptr, *smsDebt = nullptr;
    make(bimeh, "BB_Bimeh", "بیمه", {});
    make(smsMobil, "BB_SMS_Mobil", "SMS", {});
    make(smsNumber, "BB_SMS_Sms_Number", "SMS", {});
    make(smsDebt, "BB_SMS_Bedehi", "SMS", {});
    connect(bimeh, &QPushButton::clicked, this, [this] { insurancePeriods(); });
    // The insurance periods window belongs to a desk not built yet: its button waits for it.
    bimeh->setEnabled(bool(hooks::insurancePeriods()));
    connect(smsMobil, &QPushButton::clicked, this, [this] { textMessage("Mobil", false); });
    connect(smsNumber, &QPushButton::clicked, this, [this] { textMessage("sms_number", false); });
    connect(smsDebt, &QPushButton::clicked, this, [this] { textMessage("Mobil", true); });
    m_commandButtons = lay;
    CB_Exit_After_Save = new QCheckBox(u("خروج بعد از ذخيره بيمار"));
    CB_Exit_After_Save->setObjectName("CB_Exit_After_Save");
    CB_Exit_After_Save->setChecked(true);
    // Must stay the last widget of the row: addRegistryItems inserts tool buttons at count() - 1,
    // just in front of it.
    lay->addWidget(CB_Exit_After_Save);
    connect(BB_Add_Bimar, &QPushButton::clicked, this, [this] { addPatient(); });
    connect(BB_Edit_Bimar, &QPushButton::clicked, this, [this] { editPatient(); });
    connect(BB_Save_Bimar, &QPushButton::clicked, this, [this] { savePatient(); });
    connect(BB_Cancel_Bimar, &QPushButton::clicked, this, [this] { cancelEdit(); });
    connect(BB_Del_Bimar, &QPushButton::clicked, this, [this] { deletePatient(); });
    connect(BB_Movaghat, &QPushButton::clicked, this, [this] { setCode(CodeSeries::TemporaryDown); });
    connect(BB_Daem, &QPushButton::clicked, this, [this] { setCode(CodeSeries::PermanentUp); });
    connect(doctor, &QPushButton::clicked, this, [this] { chooseDoctor(); });
    // Where doctors are given by turn, a user without this right may not change the doctor. The
    // button is switched off here, and the record box gets the lasting lock that setEditable
    // respects under add and edit.
    if (!m_state.right("ab_Edit_Pezeshk_Be_Nobat") && m_settings.select_pezeshk_Be_Nobat) {
        doctor->setEnabled(false);
        m_editors.value("code_pezeshk")->setProperty("readOnlyAlways", true);
    }
}

// Collects the boxes as typed, without checking or converting the texts; buildFilter gets them as
// they are. The names must match those used in buildSearchPanel: value() gives a null pointer for
// an unknown name, and it is used without a test.
SearchCriteria TF_Bimaran::criteria() const {
    SearchCriteria c;
    auto t = [this](const char* n) { return m_searchBoxes.value(n)->text(); };
    auto ch = [this](const char* n) { return m_searchChecks.value(n)->isChecked(); };
    auto code = [this](const char* n) { return m_searchChoices.value(n)->code(); };
    c.name = t("E_name"); c.nameStarts = ch("ChB_Name");
    c.famil = t("E_famil"); c.familStarts = ch("ChB_Famil");
    c.pedar = t("E_pedar"); c.sh_bimeh = t("E_sh_bimeh"); c.code_bimar = t("E_code_bimar"); c.shsh = t("E_shsh");
    c.barcode = t("E_BarCode"); c.code_meli = t("E_code_meli"); c.tel = t("E_Tel"); c.mobil = t("E_Mobil");
    c.moaref = t("E_moaref"); c.sh_kargozini = t("E_sh_kargozini");
    c.tarikhFrom = t("E_Tarikh_From"); c.tarikhTo = t("E_Tarikh_To"); c.onLastVisit = ch("ChB_Tarikh");
    c.tavalodFrom = t("E_Tavalod_F"); c.tavalodTo = t("E_Tavalod_T");
    c.senFrom = t("E_Sen_F"); c.senTo = t("E_Sen_T");
    c.bedehiFrom = t("E_bedehi_From"); c.bedehiTo = t("E_bedehi_To");
    c.tedadFrom = t("E_Tedad_Morajeat_From"); c.tedadTo = t("E_Tedad_Morajeat_To");
    c.code_moaref = code("code_moaref"); c.code_pezeshk = code("code_pezeshk"); c.code_gens = code("code_gens");
    c.code_tabagheh = code("code_tabagheh"); c.code_job = code("code_job"); c.code_bimeh = code("code_bimeh");
    c.code_nesbat = code("code_nesbat");
    c.bedehkar = ch("CheckBox_Bedehkar"); c.foreigners = ch("CB_foreigners"); c.notFinished = ch("ChB_Not_Finished_Morajeat");
    return c;
}

void TF_Bimaran::openOn(qint64 code) {
    m_model->setRows(openingList(*m_state.db, code));
    showNewList();
    // The record page opens only when a particular patient was asked for and exactly one row came
    // back. With code 0 the list page stays in front even if it holds a single patient.
    if (code != 0 && m_model->rowCount() == 1) PageControl->setCurrentIndex(1);
}

void TF_Bimaran::runSearch() {
    // Under add or edit a search would swap the list beneath the open form, so the button, the
    // live search and the tools' search all do nothing then.
    if (m_rowState != RowState::Browsing) return;
    // The database's wait: the cursor says so until the list and its count are read.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const PatientFilter f = buildFilter(*m_state.db, criteria());
    m_model->setFilter(f);
    const qint64 cap = CountCap;
    const qint64 n = countMatches(*m_state.db, f, cap);
    // When there are more matches than the cap, the caption is given the cap as its number and a
    // true flag that says there are more; otherwise it gets the exact count and false.
    setWindowTitle(foundCaption(std::min(n, cap), n > cap));
    showNewList();
    PageControl->setCurrentIndex(0);
}

void TF_Bimaran::clearSearch() {
    for (const char* n : {"E_name", "E_famil", "E_pedar", "E_sh_bimeh", "E_code_bimar", "E_shsh", "E_code_meli", "E_Tel",
                          "E_Tarikh_From", "E_Tarikh_To", "E_bedehi_From", "E_bedehi_To", "E_moaref", "E_Mobil",
                          "E_sh_kargozini"}) {
        QLineEdit* e = m_searchBoxes.value(n);
        // Blocking keeps the live search from running once for each box being emptied. It also
        // silences the box's own colour handler, so the colour is set by hand afterwards.
        const QSignalBlocker b(e);
        e->clear();
        colourSearchBox(e);
    }
    for (auto* c : m_searchChoices) c->setCode(0);
    // An emptied search closes the list instead of listing everybody, and showNewList then brings
    // the form into line with the closed list.
    m_model->closeList();
    showNewList();
}

// The list comes from one of two fixed filters. The search boxes play no part in it and keep what
// was typed.
void TF_Bimaran::listDebtors(bool debtors) {
    const PatientFilter f = debtors ? debtorsFilter() : creditorsFilter();
    m_model->setFilter(f);
    const qint64 n = countMatches(*m_state.db, f, CountCap);
    setWindowTitle(foundCaption(std::min(n, CountCap), n > CountCap));
    // A new list, like a search's, opens on its first row with the form on it: the form must
    // never go on showing a patient the list no longer holds while the commands act on a row.
    showNewList();
    PageControl->setCurrentIndex(0);
}

const PatientRecord* TF_Bimaran::currentRow() const {
    // No current patient is no patient: the commands then do nothing rather than take the
    // first row.
    const std::optional<qint64> key = m_list.key();
    // The patient is found by code at each call, so the answer stays right after a sort or a
    // reread has moved his row. A code that is not among the rows gives -1 and so null. The
    // pointer leads to the list's own record, so a caller that goes on to reread the list copies
    // the record first.
    const int r = key ? m_model->rowOf(*key) : -1;
    return r >= 0 ? m_model->record(r) : nullptr;
}

// Gives ShownList its two ways into the rows, from code to row and from row to code, so that it
// can look for the patient to keep without knowing the model.
ShownList::Rows TF_Bimaran::listRows() {
    return {[this](qint64 code) { return m_model->reach(code); },
            [this](int row) { return m_model->codeAt(row); }};
}

// Meant for a list with new contents: the patient who was current is given up and the first row
// takes his place. When the same list is only read again, reshow is the one to call, because it
// keeps the patient.
void TF_Bimaran::showNewList() {
    m_list.show(m_model->scope().where, QString());
    m_list.setKey(m_model->codeAt(0));
    landOn(m_list.land(listRows()));
}

// The reread is passed in as a callback, so ShownList runs it at its own moment and answers with
// the row to land on. With neither argument this is a plain reread; after a save written names the
// saved patient, after a delete deleted names the one who is gone.
void TF_Bimaran::reshow(std::optional<qint64> written, std::optional<qint64> deleted) {
    // A patient written outside the list: the list stays on the patient the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [&] { readAgain(written, deleted); });
    landOn(row);
}

void TF_Bimaran::readAgain(std::optional<qint64> written, std::optional<qint64> deleted) {
    // Reading and sorting both raise signals that would otherwise set the kept code or land a
    // second time. The flag silences those handlers and is put back even if the database throws.
    const QScopedValueRollback hold(m_reading, true);
    if (written) m_model->reloadWith(*written);
    else m_model->reload();
    if (deleted) m_model->forget(*deleted);
    // The title sort the user chose stays over the list read again.
    const int c = m_list.titleColumn().isEmpty() ? -1 : m_model->columnOf(m_list.titleColumn());
    // Column -1 means that no title was chosen, and the rows then keep the order they were read
    // in. Sorting comes last so that it covers the rows as reread, without the deleted patient.
    if (c >= 0) m_model->sort(c, m_list.titleDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_Bimaran::landOn(int row) {
    {
        // Selecting the row raises the grid's row change, which would write the kept code again
        // and fill the form twice. The flag holds it off, and showCurrent then runs once for a
        // valid row and for none alike.
        const QScopedValueRollback hold(m_reading, true);
        ui::showListRow(DBG_Bimar, row);
    }
    // The landed patient shows in the form; with none the form is empty.
    showCurrent();
}

void TF_Bimaran::showCurrent() {
    // Under add or edit the boxes hold what the user typed, so a landing or a click in the list
    // must not refill them. Code that ends an edit therefore sets the state to Browsing before it
    // calls this.
    if (m_rowState != RowState::Browsing) return;
    const PatientRecord* r = currentRow();
    showRecord(r ? *r : PatientRecord());
    showPortrait();
    if (r && r->code() != 0) {
        // The header turns red for a patient with the sabeghe_bimari flag or without the Active
        // flag. With sabeghe_bimari 0 and Active 1 it is black; either one differing is enough for
        // red.
        const bool alert = r->flag("sabeghe_bimari") || !r->flag("Active");
        L_Header->setStyleSheet(alert ? "color: red" : "color: black");
        L_Header->setText(QString::number(r->code()) + "  " + r->text("name") + "  " + r->text("famil") + "  " +
                          r->text("tel") + "  " + r->text("Mobil") + "  " + r->text("Tel2") + "  " + r->text("sh_bimeh"));
    } else {
        L_Header->clear();
    }
}

// Fills every box from the record, so an empty record clears the form. It reads m_rowState for the
// hint in the booklet box, so the state must be set before the call.
void TF_Bimaran::showRecord(const PatientRecord& r) {
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        const QVariant v = r.value(it.key());
        const Column* c = column(it.key());
        // Money is shown as plain text, without the dressing of a display text, because readRecord
        // reads the same box back as a number.
        setBox(it.value(), c && c->kind == Kind::Money ? QVariant(Money::fromVariant(v).toPlainText()) : v);
    }
    auto* booklet = qobject_cast<QLineEdit*>(m_editors.value("tarikh_etebar_daftar"));
    booklet->setPlaceholderText(m_rowState == RowState::Adding ? u("اعتباردفترچه") : QString());
    for (auto [col, word] : {std::pair{"tel", "Tel"}, std::pair{"tel2", "Tel2"}, std::pair{"mobil", "Mobil"}})
        qobject_cast<QLineEdit*>(m_editors.value(col))->setPlaceholderText(m_settings.save.tel_bimar_onsave ? QString() : word);
}

// Copies the boxes into r and throws InputError at the first number it cannot read. r may then be
// half filled, which is why savePatient passes a copy and m_edit stays as it was.
void TF_Bimaran::readRecord(PatientRecord& r) const {
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        if (!qobject_cast<QLineEdit*>(it.value())) r.set(it.key(), boxValue(it.value()));
        else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            const Column* c = column(it.key());
            // These two are settled elsewhere: savePatient reads the code itself, to tell a typed
            // one from the offered one, and the balance arrives through balanceEntered.
            if (it.key() == "code_bimar" || it.key() == "bedehi") continue;
            // Letters in a number box are refused with the box's caption (InputError), not kept as 0.
            if (c && c->kind == Kind::Integer) r.set(it.key(), text::readInteger(e->text(), u(c->caption), 0, it.key()));
            else if (c && c->kind == Kind::OptionalInteger) {
                // Empty stays empty ("not given"), which is not the same as a typed 0.
                const std::optional<qint64> n = text::readInteger(e->text(), u(c->caption), it.key());
                r.set(it.key(), n ? QVariant(*n) : QVariant());
            } else if (c && c->kind == Kind::Money)
                r.set(it.key(), text::readMoney(e->text(), u(c->caption), Money(), it.key()).toVariant());
            else r.set(it.key(), e->text());
        }
    }
}

// Opens or locks the form and sets the commands to match. A box opens only if on is true, it has
// no lasting lock, and the user holds the right named in its guard, if it has one.
void TF_Bimaran::setEditable(bool on) {
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        QWidget* w = it.value();
        bool enabled = on && !w->property("readOnlyAlways").toBool();
        const QString guard = w->property("guard").toString();
        if (!guard.isEmpty()) enabled = enabled && m_state.right(guard);
        // Text boxes become read-only rather than disabled, so their text can still be selected
        // and copied. Check boxes and lists have no such state here and are disabled.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!enabled);
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) pt->setReadOnly(!enabled);
        else w->setEnabled(enabled);
    }
    // Reads m_rowState as well as on, so callers change the state before they call. The code
    // series can be picked only for a new patient.
    BB_Movaghat->setEnabled(on && m_rowState == RowState::Adding);
    BB_Daem->setEnabled(on && m_rowState == RowState::Adding);
    BB_Save_Bimar->setEnabled(true);
    BB_Add_Bimar->setEnabled(!on);
    BB_Edit_Bimar->setEnabled(!on);
    BB_Del_Bimar->setEnabled(!on);
    // A disabled action also loses its shortcut, so F5, F6 and F7 stop together with their
    // buttons. Cancel is not switched above; cancelEdit itself returns when nothing is open.
    for (const auto& [item, button] : {std::pair{"N_Add_Patient", BB_Add_Bimar}, std::pair{"N_Edit", BB_Edit_Bimar},
                                       std::pair{"N_Save", BB_Save_Bimar}, std::pair{"N_Cancel", BB_Cancel_Bimar},
                                       std::pair{"N_Del", BB_Del_Bimar}})
        if (QAction* a = findChild<QAction*>(QLatin1String(item))) a->setEnabled(button->isEnabled());
}

void TF_Bimaran::focusColumn(const QString& col) {
    // Takes a column name in any case. For a column without a box nothing happens, not even the
    // change of page.
    if (QWidget* w = m_editors.value(col.toLower())) {
        PageControl->setCurrentIndex(1);
        // The box may sit on the second record page or below the visible part of its page:
        // bring it into view, or the receptionist is told to fix a box they cannot see.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            // The walk upwards passes the box's host and the viewport before it meets the scroll
            // area. On the second record page that area is the tab itself and indexOf finds it; on
            // the details page indexOf gives -1 and its parent is the tab.
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                // The details page holds its scroll area beside the portrait.
                if (auto* pages = qobject_cast<QTabWidget*>(PageControl->widget(1)))
                    pages->setCurrentWidget(pages->indexOf(scroll) >= 0 ? scroll : scroll->parentWidget());
                scroll->ensureWidgetVisible(w);
                break;
            }
        }
        w->setFocus();
    }
}

void TF_Bimaran::setCode(CodeSeries series) {
    if (m_rowState != RowState::Adding) return;
    Database& db = *m_state.db;
    if (series == CodeSeries::PermanentUp && seriesIsEmpty(db, series, m_settings.save.digitLimit))
        inform(firstCodeMessage());
    // The series is kept for the save, which receives it together with the record. The offered
    // code is kept as text so that savePatient can see whether the user changed it.
    m_series = series;
    m_proposedCode = QString::number(proposeCode(db, series, m_settings.save.digitLimit));
    qobject_cast<QLineEdit*>(m_editors.value("code_bimar"))->setText(m_proposedCode);
    focusColumn("code_bimar");
}

void TF_Bimaran::addPatient() {
    if (m_rowState != RowState::Browsing) return;
    if (!m_state.right("ab_insert_bimar")) { inform(u(" شما مجوز اضافه كردن بيمار را نداريد ")); return; }
    if (!ask(addQuestion())) return;
    auto t = [this](const char* n) { return m_searchBoxes.value(n)->text(); };
    // Whatever was typed into these search boxes goes along to start the new record, so a search
    // that found nobody need not be typed twice.
    NewPatient n = newPatient(*m_state.db, m_state, m_settings,
                              {t("E_name"), t("E_famil"), t("E_pedar"), t("E_shsh"), t("E_sh_bimeh"), t("E_code_meli")});
    if (!n.refusal.isEmpty()) { inform(n.refusal); return; }
    // The state changes only after the right, the question and a possible refusal are behind, so
    // an add that is turned down leaves the window browsing. It comes before showRecord and
    // setEditable because both read it.
    m_rowState = RowState::Adding;
    m_edit = n.record;
    m_series = n.series;
    m_proposedCode = QString::number(m_edit.code());
    m_bookletPlaceholder = true;
    PageControl->setCurrentIndex(1);
    showRecord(m_edit);
    setEditable(true);
    qobject_cast<QLineEdit*>(m_editors.value("code_bimar"))->setReadOnly(false);
    if (n.doctorByTurn) inform(doctorByTurnMessage());
    m_editors.value("code_bimar")->setFocus();
}

void TF_Bimaran::editPatient() {
    if (m_rowState != RowState::Browsing) return;
    const PatientRecord* cur = currentRow();
    if (!cur) return;
    // The row is read from the database again, since the one in the list may be older than a
    // change made elsewhere. A result without a code means that the patient is no longer there.
    PatientRecord rec = load(*m_state.db, cur->code());
    if (!rec.has("code_bimar")) return;
    const EditStart e = startEdit(*m_state.db, m_state, rec);
    if (!e.refusal.isEmpty()) { inform(e.refusal); return; }
    if (!ask(editQuestion())) return;
    if (e.hasVisits) inform(visitsMessage());
    // Keeps the stored row apart from m_edit, so that save receives the state before the edit next
    // to the edited one.
    m_before = load(*m_state.db, rec.code());
    m_edit = rec;
    m_rowState = RowState::Editing;
    m_bookletPlaceholder = false;
    PageControl->setCurrentIndex(1);
    showRecord(m_edit);
    setEditable(true);
    // The code changes only through the code-change operation.
    qobject_cast<QLineEdit*>(m_editors.value("code_bimar"))->setReadOnly(true);
    (e.hasVisits ? m_editors.value("tavalod") : m_editors.value("name"))->setFocus();
}

// Runs from reading the boxes through the checks and questions to the write. Until the write
// succeeds, each early return leaves the row under add or edit with its boxes as typed, so the
// user can correct and save again; only a stale row ends the edit.
void TF_Bimaran::savePatient() {
    // A save by key does not move the focus, so the box being typed in is left here first and has
    // its say before the boxes are read.
    if (m_rowState != RowState::Browsing && m_entryAids) m_entryAids->leaveFocusedBox();
    // Works on a copy. While browsing, the copy is the listed row, and checkSave is told that
    // state and decides what to say about it.
    PatientRecord rec = m_rowState == RowState::Browsing ? (currentRow() ? *currentRow() : PatientRecord()) : m_edit;
    auto* codeBox = qobject_cast<QLineEdit*>(m_editors.value("code_bimar"));
    qint64 typedCode = 0;
    try {
        if (m_rowState != RowState::Browsing) readRecord(rec);
        typedCode = text::readInteger(codeBox->text(), u(column("code_bimar")->caption), 0, "code_bimar");
    } catch (const InputError& e) {
        inform(e.message());
        focusColumn(e.field());
        return;
    }
    auto* booklet = qobject_cast<QLineEdit*>(m_editors.value("tarikh_etebar_daftar"));
    const bool placeholder = m_rowState == RowState::Adding && booklet->text().trimmed().isEmpty();
    const SaveCheck check = checkSave(rec, m_rowState, m_settings.save, codeBox->text(), placeholder, m_state.Program_Tarikh);
    // The messages come one after another, and each may move the focus, so the user ends up in the
    // box of the last message that names one.
    for (const SaveMessage& m : check.messages) {
        inform(m.text);
        if (!m.focus.isEmpty()) focusColumn(m.focus);
    }
    if (check.bookletDefaulted) booklet->setText(QString::fromLatin1(BookletNone));
    if (!check.askQuestion) return;
    // A mistyped national code is only a warning: some centres file codes they cannot check.
    if (m_rowState != RowState::Browsing && !entry::nationalCodeCheckOk(rec.text("code_meli")) &&
        !ask(entry::nationalCodeCheckQuestion())) {
        focusColumn("code_meli");
        return;
    }
    if (!ask(saveQuestion())) return;
    // The code counts as typed only when its text differs from the offer. With 1204 offered,
    // leaving 1204 gives false and the record keeps its proposed code; typing 900 gives true, and
    // 900 goes into the record and to save as the user's own choice.
    const bool typed = m_rowState == RowState::Adding && codeBox->text().trimmed() != m_proposedCode;
    if (typed) rec.set("code_bimar", typedCode);
    SaveOutcome out;
    try {
        out = save(*m_state.db, m_state, m_settings, rec, m_rowState, m_series, typed,
                   m_rowState == RowState::Editing ? &m_before : nullptr);
    } catch (const StaleRowError& e) {
        // Shown as it is now: the list is read again (which resets the grid's current row)
        // and the same patient is selected before the form leaves editing.
        inform(e.message());
        reshow(rec.code());
        // During reshow the state is still the old one, so the form was not refilled. cancelEdit
        // goes back to browsing and fills it from the row just read.
        cancelEdit();
        return;
    }
    if (!out.refusal.isEmpty()) { inform(out.refusal); return; }
    // Set before the list is shown again; otherwise showCurrent would return early and the form
    // would keep the typed boxes instead of the stored row.
    m_rowState = RowState::Browsing;
    setEditable(false);
    const bool exitAfterSave = CB_Exit_After_Save->isChecked();
    if (exitAfterSave) {
        // The list is cut down to the saved patient, which makes him the current row and so the
        // one that done() hands back.
        m_model->setRows({load(*m_state.db, out.code)});
        showNewList();
    } else {
        // The list the user had stays, read again, on the patient just saved.
        reshow(out.code);
    }
    // Comes after the list is on the saved patient, because the portrait box takes its patient
    // from the current row, and before the window may close.
    demandPortrait(portraitDemandedOnSave(*m_state.db, m_state, out.code));
    if (exitAfterSave) {
        m_closeHow = PickerClose::Choose;
        accept();
        return;
    }
    PageControl->setCurrentIndex(0);
    for (const char* n : {"E_name", "E_famil", "E_pedar", "E_sh_bimeh", "E_code_bimar", "E_shsh", "E_code_meli", "E_Tel",
                          "E_Tarikh_From", "E_Tarikh_To", "E_bedehi_From", "E_bedehi_To", "E_moaref", "E_Mobil",
                          "E_sh_kargozini"}) {
        // Signals are blocked so that emptying the boxes does not start live searches, which would
        // replace the list just shown. The colour is then set by hand, as in clearSearch.
        const QSignalBlocker b(m_searchBoxes.value(n));
        m_searchBoxes.value(n)->clear();
        colourSearchBox(m_searchBoxes.value(n));
    }
    for (auto* c : m_searchChoices) c->setCode(0);
    m_searchBoxes.value("E_name")->setFocus();
    showCurrent();
}

void TF_Bimaran::cancelEdit() {
    if (m_rowState == RowState::Browsing) return;
    m_rowState = RowState::Browsing;
    setEditable(false);
    // The typed values lived only in the boxes and m_edit, so filling the form from the current
    // row is enough to drop them.
    showCurrent();
}

void TF_Bimaran::deletePatient() {
    if (m_rowState != RowState::Browsing) return;
    const PatientRecord* cur = currentRow();
    if (!cur) return;
    // A copy, because the list's own record is read anew by reshow while its code is still needed.
    PatientRecord rec = *cur;
    const DeleteCheck d = checkDelete(*m_state.db, m_state, rec);
    if (!d.refusal.isEmpty()) { inform(d.refusal); return; }
    if (!ask(deleteQuestion())) return;
    QString refusal;
    try {
        // The namespace is written out because the member function of the same name would hide the
        // free one. A refusal comes back as text, a row changed meanwhile as StaleRowError.
        refusal = patients::deletePatient(*m_state.db, m_state, rec);
    } catch (const StaleRowError& e) {
        // Changed or deleted on another workstation since it was listed: shown as it is now.
        inform(e.message());
        reshow(rec.code());
        return;
    }
    if (!refusal.isEmpty()) { inform(refusal); return; }
    // The list stays, without him, on the row that took the deleted patient's place (or the
    // one above it at the list's end), and the form shows that patient.
    reshow(std::nullopt, rec.code());
}

void TF_Bimaran::insurancePeriods() {
    if (m_rowState != RowState::Browsing) { inform(u(" لطفا ابتدا رکورد ذخیره شود  ")); return; }
    const PatientRecord* cur = currentRow();
    if (!cur || cur->code() == 0) return;
    // The hook is given only the state and the parent window, so the patient, the insurer and the
    // date have to be in the state before it is called.
    m_state.Code_Bimar_Entekhabi = cur->code();
    m_state.Code_Bimeh_Entekhabi = cur->integer("code_bimeh");
    m_state.insurance.Tarikh_Bimeh_Sarjam = cur->text("tarikh");
    if (hooks::insurancePeriods()) hooks::insurancePeriods()(m_state, this);
    else inform(u(" پنجره دوره هاي بيمه در دسترس نيست "));
}

void TF_Bimaran::textMessage(const QString& column, bool debt) {
    const PatientRecord* cur = currentRow();
    if (!cur) return;
    PatientRecord rec = *cur;
    // A debt message uses the balance worked out now, not the figure the list was read with. It is
    // set on the copy only; nothing is written to the patient.
    if (debt && rec.code() > 0) rec.set("bedehi", Bedehi_Bimar(*m_state.db, rec.code()).toVariant());
    if (!m_state.right("ab_send_sms")) { inform(clinic::noRightText()); return; }
    const QString text = debt ? u("لطفا") + '"' + u(" جهت تسويه بدهي بمبلغ ") + rec.money("bedehi").toDisplayText() + " " +
                                    m_state.Program_Vahed_Pool + " " + u("اقدام نمایید") + m_settings.onvan
                              : QString();
    // The number and the text are put into the shared state and also passed as arguments,
    // whichever way the message window is opened. A registered hook goes before the window opened
    // by name.
    m_state.messaging.Ersal_SMS_Mobile = rec.text(column);
    m_state.messaging.Ersal_SMS_MSG = text;
    if (hooks::textMessage()) hooks::textMessage()(m_state, this, rec.text(column), text);
    else modules::openNamedWindow("TF_MainTSMS", m_state, this, {rec.text(column), text});
}

// Puts each registered tool where its place says: pop-up items become actions of the window, the
// others become buttons on the search tab, in the command row or beside a record box. The order is
// that of registryItems().
void TF_Bimaran::addRegistryItems(QLayout* searchButtons, QLayout* commandButtons) {
    for (const RegistryItem& item : registryItems()) {
        const QString name = item.name;
        if (item.place == RegistryPlace::Popup) {
            auto* a = new QAction(item.caption, this);
            a->setObjectName(name);
            if (!item.key.isEmpty()) a->setShortcut(item.key);
            // The name is captured rather than the item, so the registry is asked again at the
            // click and a tool registered later under the same name is the one that runs.
            connect(a, &QAction::triggered, this, [this, name] { runRegistryItem(name); });
            addAction(a);   // the shortcut works while the window has focus
            m_registryActions.push_back(a);
            continue;
        }
        auto* b = new QPushButton(item.caption);
        b->setObjectName(name);
        b->setToolTip(item.hint);
        if (!item.key.isEmpty()) b->setShortcut(item.key);
        connect(b, &QPushButton::clicked, this, [this, name] { runRegistryItem(name); });
        if (item.place == RegistryPlace::RecordPage) {
            // The box and its button share the box's cell of the page.
            QWidget* box = m_editors.value(item.beside.toLower());
            // A tool that names a column without a box on the record pages is dropped, and its
            // button deleted, since there is no cell to put it in.
            if (!box) { delete b; continue; }
            b->setMaximumWidth(40);
            entry::placeBeside(box, b);
            continue;
        }
        QLayout* host = item.place == RegistryPlace::SearchTab ? searchButtons : commandButtons;
        if (auto* box = qobject_cast<QBoxLayout*>(host); box && item.place == RegistryPlace::Commands)
            box->insertWidget(box->count() - 1, b);   // before the exit-after-save box
        else host->addWidget(b);
    }
}

void TF_Bimaran::showPopup(const QPoint& at) {
    // The menu and its submenus are built anew for each opening and vanish with this local. The
    // actions belong to the window and are only shown here, so they and their shortcuts live on.
    QMenu menu(this);
    for (QAction* a : actions())
        if (!m_registryActions.contains(a) && a->objectName() != "N_Help") menu.addAction(a);
    QHash<QString, QMenu*> subMenus;
    for (QAction* a : m_registryActions) {
        const RegistryItem* item = findRegistryItem(a->objectName());
        if (!item) continue;
        QMenu* parent = &menu;
        QString key;
        for (const QString& caption : item->path) {
            // The key grows with the path, so equal captions under different parents stay apart.
            // For Print and then Card the keys are "Print" plus the separator, then that plus
            // "Card" and the separator; the second item with this path finds both submenus already
            // there.
            key += caption + '\x1f';
            QMenu*& sub = subMenus[key];
            if (!sub) sub = parent->addMenu(caption);
            parent = sub;
        }
        parent->addAction(a);
    }
    menu.exec(at);
}

// The current patient, the row state and the list scope are copied as they are now, while the
// functions act on the live window. A tool that calls showList therefore still sees the earlier
// patient in current.
RegistryView TF_Bimaran::registryView() {
    RegistryView v{*m_state.db, m_state};
    v.parent = this;
    if (m_rowState == RowState::Browsing) {
        if (const PatientRecord* r = currentRow()) v.current = *r;
    } else {
        // m_edit holds the record as the add or edit began, plus a balance worked out since. What
        // has been typed meanwhile is only in the boxes, and a tool gets at it through field.
        v.current = m_edit;
    }
    v.rowState = m_rowState;
    v.listScope = m_model->scope();
    v.listedCodes = [this] { return m_model->listedCodes(); };
    v.showList = [this](const PatientFilter& f, const QString& caption) {
        m_model->setFilter(f);
        if (!caption.isEmpty()) setWindowTitle(caption);
        showNewList();
        PageControl->setCurrentIndex(0);
    };
    v.reloadList = [this] { reshow(); };
    v.renameListed = [this](qint64 from, qint64 to) {
        m_model->renameCode(from, to);
        // The current patient is kept by code, so the kept code must follow the rename; with the
        // old one currentRow() would find nobody and the commands would do nothing.
        if (m_list.key() == from) m_list.setKey(to);
    };
    v.showListPage = [this] { PageControl->setCurrentIndex(0); };
    v.firstRow = [this] {
        if (m_model->rowCount() == 0) return;
        m_list.setKey(m_model->codeAt(0));
        landOn(m_list.land(listRows()));
    };
    v.search = [this] {
        // Under add or edit runSearch does nothing, and the tool then gets the scope of the list
        // as it stood.
        runSearch();
        return m_model->scope();
    };
    v.inform = [this](const QString& t) { inform(t); };
    v.ask = [this](const QString& t) { return ask(t); };
    v.boxText = [this](const QString& name) {
        // Looks among the line boxes of the whole window by object name, so the group credit's
        // boxes are found too. An unknown name gives an empty text, the same as an empty box.
        const QLineEdit* e = findChild<QLineEdit*>(name);
        return e ? e->text() : QString();
    };
    v.focusBox = [this](const QString& name) {
        QLineEdit* e = findChild<QLineEdit*>(name);
        if (!e) return;
        // Brings forward the search tab that contains the box; a box outside the search tabs
        // changes no tab and only gets the focus.
        for (int i = 0; i < m_searchTabs->count(); ++i)
            if (m_searchTabs->widget(i)->isAncestorOf(e)) m_searchTabs->setCurrentIndex(i);
        e->setFocus();
    };
    v.listHeader = DBG_Bimar->horizontalHeader();
    v.field = [this](const QString& col) { return boxValue(m_editors.value(col.toLower())); };
    v.setField = [this](const QString& col, const QVariant& value) { setBox(m_editors.value(col.toLower()), value); };
    return v;
}

void TF_Bimaran::runRegistryItem(const QString& name) {
    const RegistryItem* item = findRegistryItem(name);
    if (!item || !item->run) return;
    // A fresh view is made for each run, so a tool starts from the window as it is at that moment.
    RegistryView v = registryView();
    item->run(v);
}

void TF_Bimaran::chooseSearchDoctor() {
    // Cleared first, so that closing the picker without a choice can be told from a doctor left
    // over from an earlier one.
    m_state.Code_Pezeshk_Entekhabi = 0;
    staff::pickDoctor(m_state, this);
    if (m_state.Code_Pezeshk_Entekhabi <= 0) return;
    clinic::LookupCombo* box = m_searchChoices.value("code_pezeshk");
    // The list is read again before the code is set, so that a doctor entered since it was filled
    // is there to be shown.
    box->reload();
    box->setCode(m_state.Code_Pezeshk_Entekhabi);
}

void TF_Bimaran::chooseDoctor() {
    if (m_settings.select_pezeshk_Be_Nobat) {
        // Doctors given by turn: the day's rota is the picker; closed without a choice, the
        // doctor already there (for a new patient, the one given by turn) stays.
        m_state.Code_Pezeshk_Entekhabi = 0;
        staff::pickFromRota(m_state, this);
        // While browsing, the rota only opens to be looked at; the record boxes change only under
        // add or edit.
        if (m_rowState == RowState::Browsing) return;
        if (m_state.Code_Pezeshk_Entekhabi > 0)
            dynamic_cast<clinic::LookupCombo*>(m_editors.value("code_pezeshk"))->setCode(m_state.Code_Pezeshk_Entekhabi);
        focusColumn("code_pezeshk");
        return;
    } else {
        staff::pickDoctor(m_state, this);
    }
    if (m_rowState == RowState::Browsing) return;
    auto* box = dynamic_cast<clinic::LookupCombo*>(m_editors.value("code_pezeshk"));
    if (m_state.Code_Pezeshk_Entekhabi > 0) box->reload();
    box->setCode(m_state.Code_Pezeshk_Entekhabi);
    focusColumn("code_pezeshk");
}

bool TF_Bimaran::eventFilter(QObject* o, QEvent* e) {
    // PageControl is tested because the panel gets this filter before the pages are created.
    if (o == m_searchPanel && e->type() == QEvent::MouseButtonPress && PageControl) PageControl->setCurrentIndex(0);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == DBG_Bimar) { m_closeHow = PickerClose::Choose; accept(); return true; }
        if (k->key() == Qt::Key_Escape && o == DBG_Bimar) { m_closeHow = PickerClose::Escape; reject(); return true; }
        // key() looks the box up backwards and gives an empty name for anything that is not a
        // search box, a null cast included. So Enter in the insurer's code box or a record box
        // passes on to the normal handling.
        if (enter && m_searchBoxes.key(qobject_cast<QLineEdit*>(o)).size() && m_rowState == RowState::Browsing) {
            if (m_model->rowCount() > 0) {
                PageControl->setCurrentIndex(0);
                DBG_Bimar->setFocus();
            } else {
                // Enter with nobody listed starts a new patient, and addPatient takes over the
                // names already typed into the search boxes.
                addPatient();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Bimaran::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        m_closeHow = PickerClose::Escape;
        reject();
        return;
    }
    // Enter is swallowed because QDialog would press the default button, and an Enter that a box
    // did not use would start a command.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

void TF_Bimaran::done(int r) {
    // A new patient not saved yet is nobody: closing over his form hands back no patient (not
    // the list's row, nor his code), so nothing is written under a code that was only offered.
    const bool unsaved = m_rowState != RowState::Browsing;
    const PatientRecord* cur = unsaved ? nullptr : currentRow();
    // closePicker works out what the close means for the caller and returns what is left to do: an
    // alert, a refresh of the shared list, and warnings. With an unsaved row it is told of no
    // patient and of an Escape, however the window was closed.
    const PickerOutcome out = closePicker(*m_state.db, m_state, m_pickerSettings, m_model->isOpen(), cur,
                                          unsaved ? PickerClose::Escape : m_closeHow);
    // The chosen patient's alert, then the shared lookup's reread with its status pair, then
    // the inactive-patient warnings.
    if (!out.alert.isEmpty()) inform(out.alert);
    if (out.refreshLookup) {
        rereadPatientList(*m_state.db, m_state);
        if (refresher()) refresher()();
    }
    for (const QString& w : out.warnings) inform(w);
    // A closed list counts as 0 rows here, whatever the model still reports.
    const int listed = m_model->isOpen() ? m_model->rowCount() : 0;
    // Returning without QDialog::done leaves the dialog running. The next attempt to close passes
    // through this function from the top again, with its messages.
    if (demandPortrait(cur && portraitDemandedOnClose(*m_state.db, m_state, cur->code(), listed,
                                                      m_settings.save.digitLimit)))
        return;   // the registry stays open on the patient
    QDialog::done(r);
}

qint64 openPatientRegistry(AppState& state, QWidget* parent, qint64 code) {
    // One field carries the wanted code in and the result out: the constructor reads it to open
    // the list, and after exec() it holds what the closing left there. The result is read only
    // once the window has finished, since exec() blocks until then.
    state.Code_Bimar_Entekhabi = code;
    TF_Bimaran w(state, parent);
    w.exec();
    return state.Code_Bimar_Entekhabi;
}

}  // namespace clinic::patients
