/*
 * Lets the user pick a permitted operation, fill in the shared filter, run it and send the rows to
 * a grid, template, workbook or chart. The constructor builds the widgets, loads m_state.filter
 * into the boxes and then lists the operations. A run goes the other way: postFilter writes the
 * boxes back into the filter, a worker runs the operation on copies of the state, and deliver
 * hands m_result to the checked output. A lookup box that is disabled stands for a several-choice
 * list kept in the filter, and the code that loads, posts and picks depends on that convention.
 */
#include "core/report_launcher_ui/TReport_F.h"
#include "core/db/CodeNames.h"
#include <QSqlField>
#include <QSqlRecord>
#include "core/app_ui/MainForm.h"
#include "core/concurrent/OffWindow.h"
#include "core/date/DateText.h"
#include "core/date/StoredDate.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/report_launcher_ui/LauncherWidgets.h"
#include "core/report_launcher/VisitFilter.h"
#include "core/report_launcher/ReportGrants.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/report_launcher_ui/ResultWindows.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic::reportlauncher {

namespace {

// The window that exists now, set by the constructor and cleared by the destructor, so that a
// second request can raise it instead of opening another.
TReport_F* g_open = nullptr;

// One drop-down of the filter: the filter field it fills, its caption, and the table with the code
// and name columns its choices are read from.
struct LookupBox {
    const char* field;
    const char* caption;
    const char* table;
    const char* code;
    const char* name;
};
// The order matters: pickSeveral reaches the insurers, departments and doctors by their positions
// 4, 5 and 6, so a row inserted before them shifts its picks.
const LookupBox kLookups[] = {
    {"code_user", "کاربر", "users", "code_user", "name_user"},
    {"code_shift", "شیفت", "shiftha", "code_shift", "name_shift"},
    {"code_shobeh", "شعبه", "shobeh", "code_shobeh", "name_shobeh"},
    {"code_pay", "نوع پرداخت", "pay", "Code_Pay", "Name_Pay"},
    {"code_bimeh", "بیمه", "bimeha", "code_bimeh", "name_bimeh"},
    {"code_bakhsh", "بخش", "bakhshha", "code_bakhsh", "name_bakhsh"},
    {"code_pezeshk", "پزشک", "pezeshkan", "code_pezeshk", "name_pezeshk"},
    {"code_dastyar", "دستیار", "dastyaran", "code_dastyar", "name_dastyar"},
};
// Boxes typed as numbers (0 / empty: not chosen) and as text.
const std::pair<const char*, const char*> kNumbers[] = {
    {"code_darman", "کد درمان"},     {"code_bimar", "کد بیمار"},  {"code_ranandeh", "کد راننده"},
    {"code_yaraneh", "کد یارانه"}, {"code_mokammel", "بیمه تکمیلی"},
};
// Each name here must also be known to textField, which finds the filter member behind the box.
// The captions serve the form and the message about a bad date.
const std::pair<const char*, const char*> kTexts[] = {
    {"fday", "از تاریخ"},      {"tday", "تا تاریخ"},          {"ftime", "از زمان"},
    {"ttime", "تا زمان"},      {"sh_kargozini", "شماره کارگزینی"}, {"code_ertebat", "کد ارتباط"},
};

// Finds the code member behind a box name, or null for another name. The lookup loops use the
// answer without a null check, so each field in kLookups needs an entry in this map.
qint64* codeField(ReportFilter& f, const QString& name) {
    static const std::pair<const char*, qint64 ReportFilter::*> map[] = {
        {"code_user", &ReportFilter::code_user},         {"code_shift", &ReportFilter::code_shift},
        {"code_shobeh", &ReportFilter::code_shobeh},     {"code_pay", &ReportFilter::code_pay},
        {"code_bimeh", &ReportFilter::code_bimeh},       {"code_bakhsh", &ReportFilter::code_bakhsh},
        {"code_pezeshk", &ReportFilter::code_pezeshk},   {"code_dastyar", &ReportFilter::code_dastyar},
        {"code_darman", &ReportFilter::code_darman},     {"code_bimar", &ReportFilter::code_bimar},
        {"code_ranandeh", &ReportFilter::code_ranandeh}, {"code_yaraneh", &ReportFilter::code_yaraneh},
        {"code_mokammel", &ReportFilter::code_mokammel},
    };
    for (const auto& [n, member] : map)
        if (name == QLatin1String(n)) return &(f.*member);
    return nullptr;
}

QString* textField(ReportFilter& f, const QString& name) {
    if (name == "fday") return &f.fday;
    if (name == "tday") return &f.tday;
    if (name == "ftime") return &f.ftime;
    if (name == "ttime") return &f.ttime;
    if (name == "sh_kargozini") return &f.sh_kargozini;
    if (name == "code_ertebat") return &f.code_ertebat;
    return nullptr;
}

void say(const QString& text) { report::host().message(text); }

}  // namespace

void TReport_F::Show_Report_F(AppState& state, QWidget* mainWindow) {
    // The right is checked before anything is built, so a refused user gets the message and no
    // window.
    if (!hasMenuRight(state, kRight)) {
        say(kRefusal);
        return;
    }
    if (auto* mf = qobject_cast<MainForm*>(mainWindow)) {
        // Inside a MainForm the form opens the window as its child and is handed the open flag;
        // the code below serves other parents.
        mf->openChild(kOpenFlag, [&state] { return new TReport_F(state); });
        return;
    }
    // The flag decides whether a window may be created, and g_open only tells which one to bring
    // forward. With the flag set and no window known here, nothing opens.
    if (state.isOpen(kOpenFlag)) {
        if (g_open) {
            g_open->raise();
            g_open->activateWindow();
        }
        return;
    }
    auto* w = new TReport_F(state, mainWindow);
    w->setWindowFlag(Qt::Window);
    // Closing must destroy the window, because it is the destructor that clears g_open and the
    // open flag.
    w->setAttribute(Qt::WA_DeleteOnClose);
    state.setOpen(kOpenFlag, true);
    w->show();
    w->raise();
}

TReport_F::TReport_F(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    g_open = this;
    setObjectName("TReport_F");
    setWindowTitle(QStringLiteral("گزارشات"));
    setLayoutDirection(Qt::RightToLeft);
    // The export question and the modal dialogs go through these two callables, so assigning
    // others changes how they are asked and shown without touching deliver or pickSeveral.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    showModal = [](QDialog& d) { d.exec(); };
    buildUi();
    resize(1000, 650);
    restorePlace(this, "Report_F");
    m_tabs->setCurrentIndex(0);

    Add_Debug_Log(m_state, "check midas.dll ");
    Add_Debug_Log(m_state, "Begin 2 MainForm.CDS_Filter.Active ");
    // A filter already in use keeps its single values when the window opens again; otherwise it
    // starts afresh from the program's date. Either way this must precede loadFilterBoxes, which
    // copies the filter into the boxes.
    if (m_state.filter.open) m_state.filter.clearLists();
    else m_state.filter.reset(m_state.Program_Tarikh);
    loadFilterBoxes();
    Add_Debug_Log(m_state, "End 2 MainForm.CDS_Filter.Active ");
    Add_Debug_Log(m_state, "Fill_SP(ADOSP_users_permission,_Exec_Pro,2225,sp_input_parameter,IntToStr(Program_Code_User))");
    Add_Debug_Log(m_state, "_2225_users_permission_select_report_operation");
    // Last, since it needs the model and the prepared filter, and since selecting the first row
    // fills the labels that buildUi made.
    loadOperations();
}

TReport_F::~TReport_F() {
    // Cleared only when it still names this window, so that a later window's entry survives the
    // end of an older one.
    if (g_open == this) g_open = nullptr;
    if (!qobject_cast<MainForm*>(window()->parentWidget())) m_state.setOpen(kOpenFlag, false);
}

void TReport_F::buildUi() {
    auto* menu = new QMenuBar(this);
    QAction* exitAction = menu->addAction(QStringLiteral("Exit"));
    exitAction->setShortcut(Qt::Key_Escape);
    exitAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action also belongs to the window itself, which together with the shortcut context lets
    // Escape close it while the focus is anywhere inside, and not from elsewhere in the
    // application.
    addAction(exitAction);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    QAction* target = menu->addAction(QStringLiteral("FR  Target"));
    connect(target, &QAction::triggered, this, [] {
        // The parts are joined without a separator, so programPath() has to end in one.
        const QString folder = paths::programPath() + "FR/DR";
        paths::makePrivateFolder(folder);
        report::host().openFolder(folder);
    });

    m_tabs = new QTabWidget(this);
    // The operations page.
    auto* page = new QWidget;
    m_search = new QLineEdit;
    m_search->setObjectName("Search");
    m_search->setPlaceholderText("Search");
    connect(m_search, &QLineEdit::textChanged, this, &TReport_F::setSearch);
    m_model = new DataTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Search looks in column 2, the one loadOperations widens while it hides columns 0 and 1.
    m_proxy->setFilterKeyColumn(2);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list = new QTableView;
    m_list->setObjectName("DBGrid_users_permission");
    m_list->setModel(m_proxy);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Brings the table's key presses to eventFilter, where Enter starts a run.
    m_list->installEventFilter(this);
    connect(m_list, &QTableView::doubleClicked, this, [this] { runSelected(); });
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would stay silent.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentChanged(); });

    auto* outputs = new QGroupBox(QStringLiteral("   [ Export ]      "));
    auto* outLay = new QHBoxLayout(outputs);
    m_output = new QButtonGroup(this);
    const std::pair<const char*, Output> choices[] = {{"Form", Output::Form}, {"Print", Output::Print},
                                                      {"Excel", Output::Excel}, {"Chart", Output::Chart},
                                                      {"Desgin", Output::Design}};
    for (const auto& [caption, o] : choices) {
        auto* b = new QRadioButton(QString::fromLatin1(caption));
        // The button's id is the Output value itself, so runSelected can cast checkedId() straight
        // back.
        m_output->addButton(b, int(o));
        outLay->addWidget(b);
    }
    // Checking a button from code does not emit idClicked, so building the window starts no run.
    m_output->button(int(Output::Form))->setChecked(true);
    // Every click on a choice runs the chosen operation again with that output.
    connect(m_output, &QButtonGroup::idClicked, this, [this](int) { runSelected(); });
    auto* ok = new QPushButton(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &TReport_F::runSelected);

    auto* left = new QVBoxLayout;
    left->addWidget(m_search);
    left->addWidget(m_list, 1);
    left->addWidget(outputs);
    left->addWidget(ok);
    auto* pageLay = new QHBoxLayout(page);
    pageLay->addLayout(left, 3);
    pageLay->addWidget(buildFilterPanel(), 2);
    m_tabs->addTab(page, QStringLiteral("     گزارشات و عملیات      "));

    // The details page: the current operation and, for administrators, who may run it.
    auto* details = new QWidget;
    auto* form = new QFormLayout(details);
    m_cPermission = new QLabel;
    m_nPermission = new QLabel;
    m_reportOperation = new QLabel;
    form->addRow("c_permission", m_cPermission);
    form->addRow("n_permission", m_nPermission);
    form->addRow("report_operation", m_reportOperation);
    m_grants = new QListWidget;
    m_grants->setObjectName("users_grants");
    m_grants->setVisible(m_state.Program_admin);
    form->addRow(m_grants);
    connect(m_grants, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged also fires while currentChanged fills the list; without this test, loading
        // the ticks would write each of them back as a grant.
        if (m_loadingGrants) return;
        try {
            // A tick is saved at once, for the operation that is current at that moment.
            setGrant(*m_state.db, m_state, item->data(Qt::UserRole).toLongLong(), current().c_permission,
                     item->checkState() == Qt::Checked);
        } catch (const InputError& e) {
            say(e.message());
        }
    });
    m_tabs->addTab(details, QStringLiteral("جزئیات"));

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(m_tabs);
}

// Builds a box for each filter field and files it under the field's name: drop-downs in m_lookups,
// typed texts and numbers together in m_texts. loadFilterBoxes and postFilter find the matching
// filter member through these names alone.
QWidget* TReport_F::buildFilterPanel() {
    auto* panel = new QGroupBox;
    auto* form = new QFormLayout(panel);
    for (const auto& [field, caption] : kTexts) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(field));
        m_texts.insert(QString::fromLatin1(field), e);
        form->addRow(QString::fromUtf8(caption), e);
    }
    // Only the two time boxes are watched, for the filling on focus in eventFilter.
    m_texts.value("ftime")->installEventFilter(this);
    m_texts.value("ttime")->installEventFilter(this);
    Database& db = *m_state.db;
    for (const LookupBox& l : kLookups) {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(l.field));
        // Entry 0 is blank with code 0, meaning not chosen. The other methods fall back on index
        // 0, so it has to stay first.
        box->addItem(QString(), 0);
        // When the table does not exist in the database the box remains, with the blank entry
        // alone.
        if (db.tableExists(QString::fromLatin1(l.table)))
            for (const CodeName& c : codeNames(db, QString::fromLatin1(l.table), QString::fromLatin1(l.code),
                                               QString::fromLatin1(l.name)))
                box->addItem(c.name, c.code);
        m_lookups.insert(QString::fromLatin1(l.field), box);
        // This number is both the argument of pickSeveral and the index into hints: 0 departments,
        // 1 insurers, 2 doctors. -1 gives a plain box without the extra button.
        const int several = QString::fromLatin1(l.field) == "code_bakhsh"    ? 0
                            : QString::fromLatin1(l.field) == "code_bimeh"   ? 1
                            : QString::fromLatin1(l.field) == "code_pezeshk" ? 2
                                                                             : -1;
        if (several < 0) {
            form->addRow(QString::fromUtf8(l.caption), box);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        auto* more = new QToolButton;
        more->setText("...");
        more->setObjectName(QStringLiteral("several_%1").arg(l.field));
        const char* hints[] = {"انتخاب چند بخش", "انتخاب چند  بیمه", "انتخاب چند پزشک"};
        more->setToolTip(QString::fromUtf8(hints[several]));
        connect(more, &QToolButton::clicked, this, [this, several] { pickSeveral(several); });
        row->addWidget(more);
        form->addRow(QString::fromUtf8(l.caption), row);
    }
    for (const auto& [field, caption] : kNumbers) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(field));
        m_texts.insert(QString::fromLatin1(field), e);
        form->addRow(QString::fromUtf8(caption), e);
    }
    return panel;
}

void TReport_F::loadFilterBoxes() {
    ReportFilter& f = m_state.filter;
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        // m_texts mixes both kinds, so a name is tried as a text first and then as a code. A code
        // of 0 is shown as an empty box.
        if (QString* t = textField(f, it.key())) it.value()->setText(*t);
        else if (qint64* c = codeField(f, it.key())) it.value()->setText(*c ? QString::number(*c) : QString());
    }
    for (auto it = m_lookups.begin(); it != m_lookups.end(); ++it) {
        // A code with no entry in the box gives -1 and shows the blank entry, so the next
        // postFilter stores 0 for it.
        const int i = it.value()->findData(*codeField(f, it.key()));
        it.value()->setCurrentIndex(i < 0 ? 0 : i);
        // Undoes the colour and the disabling that pickSeveral may have left, so the box counts
        // again in postFilter.
        it.value()->setEnabled(true);
        it.value()->setStyleSheet({});
    }
}

// Copies the boxes into the shared filter and throws InputError at the first value it cannot
// accept. Fields visited before the bad one are stored by then and the drop-downs are not yet
// read, so a caller must not run anything after a throw.
void TReport_F::postFilter() {
    ReportFilter& f = m_state.filter;
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        if (QString* t = textField(f, it.key())) {
            // Dates, times and numbers typed in Persian or Arabic-Indic digits run the same
            // report as Latin ones: the operations compare them with the stored texts.
            const bool day = it.key() == QLatin1String("fday") || it.key() == QLatin1String("tday");
            // The text as typed is kept apart from the converted value, for the message. An empty
            // date passes as it is, meaning no bound.
            const QString typed = it.value()->text().trimmed();
            *t = day ? date::stored(typed) : toLatinDigits(typed);
            // A bound that names no day would compare as text and run the report over other
            // days than the user meant ("1/9/27" reaches back to the first line): refused.
            if (day && !typed.isEmpty() && !date::isValid(*t)) {
                QString caption;
                for (const auto& [field, text] : kTexts)
                    if (it.key() == QLatin1String(field)) caption = QString::fromUtf8(text);
                // The field name travels with the error, so runSelected can put the cursor back in
                // the right box.
                throw InputError(date::badDateText(caption, typed), it.key());
            }
        }
        else if (qint64* c = codeField(f, it.key())) *c = text::readCode(it.value()->text(), codeCaption(it.key()), 0, it.key());
    }
    // A disabled box is skipped because its choice lives in the several-choice list; its single
    // code is already 0 from pickSeveral.
    for (auto it = m_lookups.begin(); it != m_lookups.end(); ++it)
        if (it.value()->isEnabled()) *codeField(f, it.key()) = it.value()->currentData().toLongLong();
}

void TReport_F::loadOperations() {
    Add_Debug_Log(m_state, "sp_input_parameter='" + QString::number(m_state.Program_Code_User) + "'");
    // The list comes through Exec_Proc like an operation, but under the number it answers itself,
    // and on the window's own connection.
    m_model->setTable(Exec_Proc(*m_state.db, m_state, kPermissionList, m_state.filter));
    if (m_model->rowCount() == 0) {
        say(kNoOperations);
        return;
    }
    for (int c = 0; c < m_model->columnCount(); ++c) m_list->setColumnWidth(c, 100);
    // Comes after the loop, which would otherwise set this column back to 100.
    m_list->setColumnWidth(2, 500);
    m_list->hideColumn(0);
    m_list->hideColumn(1);
    // Selecting a row triggers currentChanged, so the details page is filled from the start.
    selectOperation(0);
}

// Counts what the search lets through, not the whole list.
int TReport_F::listedOperations() const { return m_proxy->rowCount(); }

// The row is a position in the list as filtered by the search. One out of range leaves the
// selection as it was.
void TReport_F::selectOperation(int row) {
    if (row < 0 || row >= m_proxy->rowCount()) return;
    m_list->setCurrentIndex(m_proxy->index(row, 2));
}

void TReport_F::setSearch(const QString& text) {
    if (m_search->text() != text) m_search->setText(text);   // comes back here through textChanged
    // Matched as plain text, so characters such as "." or "(" have no special meaning, and blanks
    // around the word do not matter.
    m_proxy->setFilterFixedString(text.trimmed());
}

Chosen TReport_F::current() const {
    // The view's index belongs to the filtered list and must be mapped before the table is read:
    // if a search leaves only the third operation, view row 0 becomes table row 2. With nothing
    // selected the answer has c_permission 0, which callers take as no operation.
    const QModelIndex i = m_proxy->mapToSource(m_list->currentIndex());
    if (!i.isValid()) return {};
    const DataTable& t = m_model->table();
    return {t.value(i.row(), "c_permission").toLongLong(), t.value(i.row(), "n_permission").toString(),
            t.value(i.row(), "report_operation").toString()};
}

void TReport_F::currentChanged() {
    const Chosen op = current();
    m_cPermission->setText(op.c_permission ? QString::number(op.c_permission) : QString());
    m_nPermission->setText(op.n_permission);
    m_reportOperation->setText(op.report_operation);
    // The labels are for everyone; the users are queried only for an administrator and a real
    // operation.
    if (!m_state.Program_admin || op.c_permission <= 0) return;
    // Raised for the whole fill, because the items are already in the list when their data and
    // ticks are set, and each change is signalled.
    m_loadingGrants = true;
    m_grants->clear();
    for (const Row& r : usersForGrant(*m_state.db, op.c_permission)) {
        auto* item = new QListWidgetItem(r.text("name_user"), m_grants);
        item->setData(Qt::UserRole, r.integer("code_user"));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.integer("granted") ? Qt::Checked : Qt::Unchecked);
    }
    m_loadingGrants = false;
}

void TReport_F::pickSeveral(int which) {
    // Maps the button's number to its row in kLookups: 0 to row 5, 1 to row 4, 2 to row 6.
    const LookupBox& l = kLookups[which == 0 ? 5 : which == 1 ? 4 : 6];
    const QString table = QString::fromLatin1(l.table);
    if (!m_state.db->tableExists(table)) return;
    // The dialog takes Rows, so the code and name pairs are wrapped in rows with two columns made
    // up here; the names "code" and "name" must match those passed to the dialog.
    QSqlRecord shape;
    shape.append(QSqlField("code", QMetaType(QMetaType::LongLong)));
    shape.append(QSqlField("name", QMetaType(QMetaType::QString)));
    const auto columns = std::make_shared<const ResultColumns>(shape);
    Rows rows;
    for (const CodeName& c : codeNames(*m_state.db, table, QString::fromLatin1(l.code), QString::fromLatin1(l.name)))
        rows.push_back(Row(columns, {c.code, c.name}));
    const char* hints[] = {"انتخاب چند بخش", "انتخاب چند  بیمه", "انتخاب چند پزشک"};
    MultiPickDialog dlg(QString::fromUtf8(hints[which]), rows, "code", "name", this);
    showModal(dlg);
    // The answer is read from the dialog, as showModal returns nothing. Cancel leaves the filter
    // and the box untouched.
    if (dlg.result() != QDialog::Accepted) return;
    ReportFilter& f = m_state.filter;
    QList<qint64>& codes = which == 0 ? f.code_bakhsh_list : which == 1 ? f.code_bimeh_list : f.code_pezeshk_list;
    QStringList& names = which == 0 ? f.name_bakhsh_list : which == 1 ? f.name_bimeh_list : f.name_pezeshk_list;
    qint64& single = *codeField(f, QString::fromLatin1(l.field));
    QComboBox* box = m_lookups.value(QString::fromLatin1(l.field));
    const QList<qint64> picked = dlg.codes();
    // Two or more ticks make a list: ticking 3 and 7 stores {3, 7}, sets the single code to 0 and
    // disables the box, so that postFilter cannot put a single code beside the list.
    if (picked.size() >= 2) {
        single = 0;
        codes = picked;
        names = dlg.names();
        box->setCurrentIndex(0);
        box->setStyleSheet("background-color: red;");
        box->setEnabled(false);
        return;
    }
    // With fewer than two ticks there is no list, so any earlier one is dropped and the box takes
    // part in postFilter again.
    codes.clear();
    names.clear();
    box->setStyleSheet("background-color: #90EE90;");
    box->setEnabled(true);
    // A single ticked doctor becomes the box's own choice; a code the box does not hold selects
    // the blank entry.
    if (which == 2 && picked.size() == 1) {
        single = picked.front();
        box->setCurrentIndex(std::max(0, box->findData(single)));
        box->setFocus();
    }
}

// Only marks the choice. Unlike a click by the user it starts no run, since idClicked is not
// emitted.
void TReport_F::setOutput(Output o) {
    if (QAbstractButton* b = m_output->button(int(o))) b->setChecked(true);
}

void TReport_F::runSelected() {
    try {
        // Must come before the state is traced and copied below, as both use the filter stored
        // here. A refused value ends the run before anything is read.
        postFilter();
    } catch (const InputError& e) {
        say(e.message());
        if (QLineEdit* box = m_texts.value(e.field())) box->setFocus();
        return;
    }
    const Chosen op = current();
    if (op.c_permission <= 0) return;
    traceRun(m_state, op);
    // The operation only reads: it runs off the window on a connection of its own, so the
    // window keeps painting through a long run, the box counts the rows as they are read, and
    // Cancel simply stops waiting (the rows are dropped when they come).
    auto run = std::make_shared<LaunchOutcome>();
    // The worker holds copies of the parameters, state and operation, and shares ownership of the
    // outcome. A run still going after the user stopped waiting therefore writes to memory that
    // exists, and later changes in the boxes do not reach it.
    const ConnectionParams params = m_state.db->params();
    AppState reader = m_state;
    reader.db = nullptr;   // the window's connection stays on the window's thread
    const bool finished = offwindow::readWithProgress(
        this, {QStringLiteral(" در حال اجراي گزارش ... "), QStringLiteral("Report_Run_Wait"), QStringLiteral("انصراف")},
        [run, params, reader, op](progress::Progress& p) {
            Database own;
            own.open(params);
            *run = runOperation(own, reader, op, p);
        });
    // Given up: the outcome may still be written by the worker, so it is not looked at and
    // m_result keeps the previous rows.
    if (!finished) return;
    const LaunchOutcome out = *run;
    m_result = out.result;
    if (out.kind != LaunchOutcome::Kind::Ready) {
        say(out.message);
        return;
    }
    currentChanged();
    // The output is read now, after the run, while the operation is the one captured before it.
    deliver(Output(m_output->checkedId()), op);
}

// Sends m_result to the chosen output. Print, design and workbook use the short name as a file
// name, so it is checked for these three first; the grid and the chart work with any name.
void TReport_F::deliver(Output o, const Chosen& op) {
    const bool namesFile = o == Output::Print || o == Output::Design || o == Output::Excel;
    if (namesFile && !isSafeFileName(op.n_permission)) {
        say(unsafeNameMessage(op.n_permission));
        return;
    }
    switch (o) {
    case Output::Form: {
        // The dialog lives on the stack and ends with this block, so showModal has to return only
        // when the user is done with it.
        TReport_Show_F grid(m_result,
                            op.n_permission + "     " + QString::number(op.c_permission) + "      " + op.report_operation,
                            this);
        showModal(grid);
        break;
    }
    case Output::Print:
    case Output::Design:
        // Print and design share one call; the last argument tells them apart.
        showTemplate(m_result, m_state, op.n_permission, o == Output::Design);
        break;
    case Output::Excel:
        if (ask(QStringLiteral(" Export To Excel ?"))) exportWorkbook(m_result, op.n_permission);
        break;
    case Output::Chart: {
        TChart_Show_F chart(m_result, this);
        showModal(chart);
        break;
    }
    }
}

bool TReport_F::eventFilter(QObject* o, QEvent* e) {
    if (o == m_list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runSelected();
            // Consumed here, so the table does not act on the same key as well.
            return true;
        }
    }
    // Entering an empty time box fills in the present moment in the locale's short format; a box
    // that already holds text is left alone.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box->text().isEmpty() &&
                                                     (box == m_texts.value("ftime") || box == m_texts.value("ttime")))
            box->setText(QLocale().toString(Clock::now(), QLocale::ShortFormat));
    return QWidget::eventFilter(o, e);
}

void TReport_F::closeEvent(QCloseEvent* e) {
    // Saved under the same name the constructor restores from, while the window still has its
    // geometry.
    savePlace(this, "Report_F");
    QWidget::closeEvent(e);
}

}  // namespace clinic::reportlauncher
