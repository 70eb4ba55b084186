/*
 * Runs the modal window in which insurer, department, service, doctor and assistant are chosen,
 * and writes the choice to AppState when it closes. The constructor places the cursors from what
 * AppState hands in; after that a change of department, insurer, category or search text leads to
 * Search_Darman(), which refills the service model and ends in currentServiceChanged() for colour,
 * strip, doctors and title. The department, doctor, assistant and basket lists are each backed by
 * a vector whose index is the row number, so vector and rows must be replaced together.
 * eventFilter() moves the focus from box to box on Enter, and done() collects the current rows for
 * applyClose().
 */
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "core/text/TypedNumber.h"
#include "core/prompts/Prompts.h"
#include "reception/goods_issue/GoodsWindows.h"
#include "core/display/GridLayoutFile.h"
#include "core/text/NumberInput.h"
#include "reception/admission/DeskPickers.h"
#include "reception/catalogue_ui/ServiceTableModel.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::reception::picker {

namespace {
const QStringList serviceColumns = {"name_darman", "r_bed", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
                                    "r_mokammel", "r_yaraneh", "r_pezeshk", "radif", "code_ertebat", "zarib_k",
                                    "meghdar", "barcode", "post_time"};
// Sky blue marks a text box without the focus but a list with it; money green marks a list without
// the focus and is the normal base colour of the service list.
const QColor skyBlue(0x87, 0xCE, 0xEB);
const QColor moneyGreen(0xC0, 0xDC, 0xC0);

// Builds a read-only list in which one whole row is selected at a time. The parent owns it;
// buildUi() turns editing back on for the basket alone.
QTableWidget* list(QWidget* parent, const char* name, const QStringList& headers) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setColumnCount(int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Makes the row current (and so selected). selectRow finds its cell by the header's position,
// which a right-to-left list not yet shown does not have: the row would stay unselected and
// the close would hand back the first row instead.
void makeCurrentRow(QAbstractItemView* v, int row) { v->setCurrentIndex(v->model()->index(row, 0)); }

// The event type is tested before the cast, since other events are not QKeyEvent objects. Return
// and the keypad's Enter count alike.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

// exec() blocks until the window closes, and done() has written the hand-backs by then, so the
// caller reads the result from the state as soon as this returns.
void TF_Select_Darman::pick(AppState& state, QWidget* parent) {
    TF_Select_Darman w(state, parent);
    w.exec();
}

// The order of the steps matters: the widgets first, then insurer, department and name text,
// because the first search reads all of them, and the doctors last, because their list may depend
// on the service that search put under the cursor.
TF_Select_Darman::TF_Select_Darman(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_settings(PickerSettings::read(*state.db)) {
    setObjectName("TF_Select_Darman");
    setLayoutDirection(Qt::RightToLeft);
    // Read once at opening. It decides whether the doctor panel shows, whether Enter on a service
    // goes on to the doctors or closes, and whether done() hands back a doctor.
    m_receptionMode = m_state.Select_Darman_Ba_Pezeshk;
    tell = [this](const QString& t) { prompting::tell(this, t); };
    buildUi();
    m_leftPanel->setVisible(m_receptionMode);

    // Insurer: the one handed in, or the first active insurer; category: the configured one.
    loadInsurers();
    const qint64 insurer = initialInsurer(m_db, m_state.Code_Bimeh_Entekhabi);
    // findData gives -1 for an insurer that is not in the list; max turns that into 0, the blank
    // entry with code 0, which means no insurer filter. Setting the index from code does not emit
    // activated, so no search starts here.
    m_insurer->setCurrentIndex(std::max(0, m_insurer->findData(insurer)));
    m_insurerSearch->setText(insurer > 0 ? QString::number(insurer) : QString());

    // Must be known before loadDepartments(), which ignores the search text when the box is
    // read-only.
    m_departmentSearchReadOnly = departmentScope(m_state).restricted;
    keepRestrictedDepartmentStatement(m_db, m_state);
    m_deptSearch->setReadOnly(m_departmentSearchReadOnly);
    loadDepartments();
    const qint64 dept = m_state.reception.Code_Bakhsh_Entekhabi;
    for (size_t i = 0; i < m_departments.size(); ++i)
        if (dept > 0 && m_departments[i].code == dept) {
            // Blocked so that moving the cursor does not load categories and services already;
            // departmentChanged() below does it once.
            const QSignalBlocker b(m_deptList);
            makeCurrentRow(m_deptList, int(i));
        }
    {
        // Whether or not the cursor moved, the categories are those of the department shown
        // and the category is the configured one.
        const QSignalBlocker b(m_name);
        // Without the blocker textChanged would start a search before the category list of this
        // department is filled.
        m_name->setText(m_state.service.Name_Darman_Jostejo);
    }
    departmentChanged();

    if (m_settings.show_multi_Select_darman) {
        clearBasket(m_db, m_state);   // every opening starts with an empty basket for this user here
        loadBasket();
        loadAssistants();
        // The assistant already in use is looked up by code and made current; a code of 0 matches
        // nobody, and currentAssistant() then falls back to the first row.
        const qint64 jari = m_state.reception.Code_Dastyar_Jari;
        for (size_t i = 0; i < m_assistants.size(); ++i)
            if (jari > 0 && m_assistants[i].code == jari) makeCurrentRow(m_assistantList, int(i));
    }
    m_basketGrid->setVisible(m_settings.show_multi_Select_darman);
    m_assistantList->setVisible(m_settings.show_multi_Select_darman);
    m_assistantSearch->setVisible(m_settings.show_multi_Select_darman);

    loadDoctors();
    // Placed after loadDoctors(), so the row exists. Later reloads keep the cursor on this doctor
    // by his code as long as he is in the list.
    const qint64 doctorJari = m_state.reception.Code_Pezeshk_Jari;
    for (size_t i = 0; i < m_doctors.size(); ++i)
        if (doctorJari > 0 && m_doctors[i].code == doctorJari) makeCurrentRow(m_doctorList, int(i));

    // The header has its columns since buildUi() set the model, so the saved layout can be
    // applied. Path and layout name are the ones Save_List() writes.
    display::restoreGridLayout(*m_services->horizontalHeader(), m_state.Program_Path, ServiceListLayout);
    buildPopup();
    // When a name was handed in, the first name box is already filled, so typing goes on in the
    // second one to narrow the result.
    if (!m_name->text().isEmpty()) m_name1->setFocus();
    else if (m_departmentSearchReadOnly) m_name->setFocus();
    else m_deptSearch->setFocus();
}

// Creates the widgets first and connects them at the end, so no slot can run while a widget it
// reads is still missing.
void TF_Select_Darman::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto edit = [&](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(width);
        // Each box made here reports to eventFilter(), which handles its colour and the Enter key;
        // a box made without this would drop out of the Enter path.
        e->installEventFilter(this);
        return e;
    };
    m_insurer = new QComboBox(this);
    m_insurer->setObjectName("DBLCB_name_bimeh");
    m_insurer->installEventFilter(this);
    m_insurerSearch = edit("E_Search_Code_Bimeh", 70);
    m_name = edit("E_Name_Darman", 160);
    m_name1 = edit("E_Name_Darman_1", 110);
    m_name2 = edit("E_Name_Darman_2", 110);
    m_category = new QComboBox(this);
    m_category->setObjectName("DBLCB_Name_Tabagheh_Darman");
    m_category->installEventFilter(this);
    m_ertebat = edit("E_code_ertebat", 80);
    m_radif = edit("E_Radif_Darman", 60);
    m_motakhases = new QCheckBox(QStringLiteral("متخصص"), this);
    m_motakhases->setObjectName("ChB_motakhases");
    auto* tariff = new QPushButton(QStringLiteral("درمانها"), this);
    tariff->setObjectName("BB_Tarif_Darman");
    auto* goods = new QPushButton("M", this);
    goods->setObjectName("BB_Set_Masraf_Darman");
    top->addWidget(m_insurer);
    top->addWidget(m_insurerSearch);
    top->addWidget(new QLabel(QStringLiteral("نام:"), this));
    top->addWidget(m_name);
    top->addWidget(m_name1);
    top->addWidget(m_name2);
    top->addWidget(m_category);
    top->addWidget(new QLabel(QStringLiteral("كد ارتباط:"), this));
    top->addWidget(m_ertebat);
    top->addWidget(new QLabel(QStringLiteral("رديف:"), this));
    top->addWidget(m_radif);
    top->addWidget(m_motakhases);
    top->addWidget(tariff);
    top->addWidget(goods);
    root->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    // In the right-to-left layout the splitter's first child stands on the right and its last on
    // the left, which is why the departments are created first and Panel_Left last.
    auto* right = new QWidget(split);
    auto* rl = new QVBoxLayout(right);
    m_deptSearch = edit("E_Name_Bakhsh", 1000);
    m_deptList = list(right, "DBG_Q_bakhshha", {QStringLiteral("بخش"), reception::catalogue::ServiceTableModel::caption("orderw")});
    m_deptList->installEventFilter(this);
    rl->addWidget(m_deptSearch);
    rl->addWidget(m_deptList);

    auto* middle = new QWidget(split);
    auto* ml = new QVBoxLayout(middle);
    m_model = new reception::catalogue::ServiceTableModel(serviceColumns, {{"r_bed", QStringLiteral("قابل پرداخت")}}, this);
    m_services = new QTableView(middle);
    m_services->setObjectName("DBG_Q_darmanha");
    m_services->setModel(m_model);
    m_services->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_services->setSelectionMode(QAbstractItemView::SingleSelection);
    m_services->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_services->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    m_services->installEventFilter(this);
    m_basketGrid = list(middle, "DBG_darmanha_select",
                        {QStringLiteral("درمان"), QStringLiteral("تعداد"), "UL", "UR", "LL", "LR", QStringLiteral("شرح")});
    // Cells of the basket can be edited in place; loadBasket() takes the edit flag off the service
    // name again.
    m_basketGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_basketGrid->installEventFilter(this);
    ml->addWidget(m_services, 3);
    ml->addWidget(m_basketGrid, 1);

    m_leftPanel = new QWidget(split);
    m_leftPanel->setObjectName("Panel_Left");
    auto* ll = new QVBoxLayout(m_leftPanel);
    auto* doctorSearch = new QHBoxLayout;
    m_doctorName = edit("E_Name_Pezeshk", 1000);
    m_doctorCode = edit("E_Code_Pezeshk", 60);
    auto* addDoctor = new QPushButton("...", m_leftPanel);
    addDoctor->setObjectName("BB_Select_Insert_Pezeshk");
    doctorSearch->addWidget(m_doctorName);
    doctorSearch->addWidget(m_doctorCode);
    doctorSearch->addWidget(addDoctor);
    ll->addLayout(doctorSearch);
    m_doctorList = list(m_leftPanel, "DBG_Q_Pezeshkan", {QStringLiteral("پزشك")});
    m_doctorList->installEventFilter(this);
    ll->addWidget(m_doctorList, 2);
    m_assistantSearch = edit("E_Search_Dastyar", 1000);
    m_assistantList = list(m_leftPanel, "DBG_dastyaran", {QStringLiteral("دستيار")});
    m_assistantList->installEventFilter(this);
    ll->addWidget(m_assistantSearch);
    ll->addWidget(m_assistantList, 1);
    split->setStretchFactor(1, 3);
    root->addWidget(split, 1);
    m_strip = new QLabel(this);
    root->addWidget(m_strip);

    // Searches.
    for (QLineEdit* e : {m_name, m_name1, m_name2, m_ertebat, m_radif})
        connect(e, &QLineEdit::textChanged, this, &TF_Select_Darman::Search_Darman);
    connect(m_motakhases, &QCheckBox::toggled, this, &TF_Select_Darman::Search_Darman);
    // activated is emitted for the user's choice only, so the places that set the index from code
    // must run the search themselves.
    connect(m_insurer, &QComboBox::activated, this, [this] {
        m_insurerSearch->setText(QString::number(m_insurer->currentData().toLongLong()));
        setInsurerHint();
        Search_Darman();
    });
    connect(m_category, &QComboBox::activated, this, [this] {
        Search_Darman();
        const qint64 code = m_category->currentData().toLongLong();
        m_category->setToolTip(code > 0 ? m_category->currentText() + " = " + QString::number(code) : QString());
    });
    // A narrowed department list puts its first department under the cursor: its services and
    // categories follow, or the picker would hand back that department with another one's service.
    connect(m_deptSearch, &QLineEdit::textChanged, this, [this] {
        // loadDepartments() fills the list with its signals blocked, so the new department has to
        // be passed on by the explicit call after it.
        loadDepartments();
        departmentChanged();
    });
    connect(m_deptList, &QTableWidget::currentCellChanged, this, [this] {
        // Once done() has begun, a cursor move must not reload the services, or the rows being
        // handed back would change.
        if (m_closing) return;
        departmentChanged();
    });
    connect(m_deptList, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        // Only the second column is the pin; a double-click on the department name does nothing.
        if (col != 1 || row < 0 || row >= int(m_departments.size())) return;
        toggleDepartmentPin(m_db, m_departments[size_t(row)].code);
        // Repeats the rule of toggleDepartmentPin() on the copy in memory, so the list need not be
        // reloaded: 3 becomes 0, and the next double-click makes it 1. The row keeps its place
        // until the departments are loaded again.
        m_departments[size_t(row)].orderw = m_departments[size_t(row)].orderw > 0 ? 0 : 1;
        m_deptList->item(row, 1)->setText(QString::number(m_departments[size_t(row)].orderw));
    });
    // The selection model is created by setModel(), so this connection has to come after it;
    // setting another model later would leave it tied to the old selection model.
    connect(m_services->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_Select_Darman::currentServiceChanged);
    connect(m_services, &QTableView::doubleClicked, this, &TF_Select_Darman::onServiceDoubleClick);
    connect(m_services->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { m_model->sortByColumn(c); });
    // A typed doctor name lifts the department rule, so doctors of other departments can be found;
    // emptying the box brings the rule back. The code box leaves the rule as it is.
    connect(m_doctorName, &QLineEdit::textChanged, this, [this] { m_doctorsFollowService = m_doctorName->text().isEmpty(); loadDoctors(); });
    connect(m_doctorCode, &QLineEdit::textChanged, this, [this] { loadDoctors(); });
    connect(m_doctorList, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(m_assistantSearch, &QLineEdit::textChanged, this, [this] { loadAssistants(); });
    connect(m_assistantList, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    // Writes an edited basket row back at once. cellChanged is also emitted when code changes a
    // cell, so code that fills or corrects the grid has to block its signals.
    connect(m_basketGrid, &QTableWidget::cellChanged, this, [this](int row, int) {
        if (row < 0 || row >= int(m_basket.size())) return;
        BasketRow& b = m_basket[size_t(row)];
        auto cell = [&](int c) { return m_basketGrid->item(row, c) ? m_basketGrid->item(row, c)->text() : QString(); };
        try {
            // The stored count never falls below 1: an entry read as 0 is kept as 1. An InputError
            // leaves b.tedad untouched, because the assignment does not take place.
            b.tedad = std::max<qint64>(1, text::readInteger(cell(1), m_basketGrid->horizontalHeaderItem(1) ? m_basketGrid->horizontalHeaderItem(1)->text() : QStringLiteral("تعداد"), 1, {}));
        } catch (const InputError& e) {
            // Letters in the count: the count stays as it was, and the user is told why.
            const QSignalBlocker block(m_basketGrid);
            // Puts the old count back in the cell; unblocked, this would call the same slot again.
            if (QTableWidgetItem* it = m_basketGrid->item(row, 1)) it->setText(QString::number(b.tedad));
            // Queued so that the message box opens only after the cell edit has finished. The text
            // is copied into the lambda because the exception is gone by then.
            QMetaObject::invokeMethod(this, [this, m = e.message()] { prompting::tell(this, m); },
                                      Qt::QueuedConnection);
            // Leaves before the other cells are read, so nothing of the row is written after a bad
            // count.
            return;
        }
        b.UL = cell(2); b.UR = cell(3); b.LL = cell(4); b.LR = cell(5); b.sharh_darman = cell(6);
        updateBasketRow(m_db, m_state, b);
    });
    connect(m_basketGrid, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(tariff, &QPushButton::clicked, this, [this] {
        // The tariff window is given only the state, so the current choice is stored there first,
        // with 0 for the service when the list is empty. The search after it picks up changed
        // services and puts the cursor back on the stored service if it is still found.
        m_state.Code_Bimeh_Entekhabi = m_insurer->currentData().toLongLong();
        m_state.reception.Code_Bakhsh_Entekhabi = currentDepartment();
        m_state.service.Tabagheh_Darman_Entekhabi = m_category->currentData().toLongLong();
        m_state.Code_Darman_Entekhabi = currentService() ? currentService()->code_darman : 0;
        reception::catalogue::TF_Tarif_Darman::open(m_state, this);
        Search_Darman();
    });
    connect(goods, &QPushButton::clicked, this, [this] {
        if (const ServiceRow* s = currentService())
            reception::goodsissue::openConsumablesWindow(m_state, this, s->code_darman, s->name_darman, s->code_ertebat);
    });
    connect(addDoctor, &QPushButton::clicked, this, [this] {
        // The doctor picker is a function that may not be set, so it is tested before the call.
        // The list is reloaded in either case.
        if (reception::admission::pickers().doctor) reception::admission::pickers().doctor(m_state, this);
        loadDoctors();
    });
    resize(1200, 700);
}

// Gives 0 when no department is under the cursor; eventFilter() takes that as the sign to ask for
// one.
qint64 TF_Select_Darman::currentDepartment() const {
    const int r = m_deptList->currentRow();
    return r >= 0 && r < int(m_departments.size()) ? m_departments[size_t(r)].code : 0;
}

// Without a current index the row is -1, so callers test the pointer before using it.
const ServiceRow* TF_Select_Darman::currentService() const { return m_model->rowAt(m_services->currentIndex().row()); }

// Empty only when the list is empty. With doctors listed but none under the cursor the first one
// counts as chosen: five doctors and row -1 give index 0. currentAssistant() follows the same
// rule.
std::optional<Doctor> TF_Select_Darman::currentDoctor() const {
    const int r = m_doctorList->currentRow();
    if (m_doctors.empty()) return std::nullopt;
    return m_doctors[size_t(r >= 0 && r < int(m_doctors.size()) ? r : 0)];
}

std::optional<Assistant> TF_Select_Darman::currentAssistant() const {
    const int r = m_assistantList->currentRow();
    if (m_assistants.empty()) return std::nullopt;
    return m_assistants[size_t(r >= 0 && r < int(m_assistants.size()) ? r : 0)];
}

void TF_Select_Darman::loadDepartments() {
    // A read-only search box must not narrow the list, so its text is left out and the user sees
    // all departments open to him.
    m_departments = departments(m_db, m_state, m_departmentSearchReadOnly ? QString() : m_deptSearch->text());
    // Blocked while rows and vector are exchanged, so no slot reads a half-filled list. Callers
    // therefore follow up with departmentChanged().
    QSignalBlocker b(m_deptList);
    m_deptList->setRowCount(int(m_departments.size()));
    for (size_t i = 0; i < m_departments.size(); ++i) {
        m_deptList->setItem(int(i), 0, new QTableWidgetItem(m_departments[i].name));
        m_deptList->setItem(int(i), 1, new QTableWidgetItem(QString::number(m_departments[i].orderw)));
    }
    if (!m_departments.empty()) m_deptList->setCurrentCell(0, 0);
}

// Refills the categories for the department under the cursor and goes back to the configured one,
// so a category picked by hand does not survive a change of department.
void TF_Select_Darman::departmentChanged() {
    {
        const QSignalBlocker b(m_category);
        m_category->clear();
        m_category->addItem(QString(), 0);
        for (const Category& c : categories(m_db, currentDepartment())) m_category->addItem(c.name, c.code);
        // Entry 0 is the blank one with code 0, meaning all categories. A configured category 7
        // that this department lacks gives -1 from findData and so ends on the blank entry, not on
        // an empty box.
        m_category->setCurrentIndex(std::max(0, m_category->findData(m_settings.code_tabagheh_darman)));
    }
    Search_Darman();
}

// Refills the insurer box, narrowed by a name if given. The chosen insurer is kept by code; if the
// narrowed list lacks it, the blank entry becomes current.
void TF_Select_Darman::loadInsurers(const QString& nameText) {
    const qint64 keep = m_insurer->currentData().toLongLong();
    const QSignalBlocker b(m_insurer);
    m_insurer->clear();
    m_insurer->addItem(QString(), 0);
    for (const Insurer& i : activeInsurers(m_db, nameText)) m_insurer->addItem(i.name, i.code);
    m_insurer->setCurrentIndex(std::max(0, m_insurer->findData(keep)));
}

void TF_Select_Darman::setInsurerHint() {
    const qint64 code = m_insurer->currentData().toLongLong();
    m_insurer->setToolTip(code > 0 ? m_insurer->currentText() + " = " + QString::number(code) : QString());
}

// Reads every search box afresh, so any change to a box or list can simply call it.
void TF_Select_Darman::Search_Darman() {
    ServiceSearch s;
    s.code_bakhsh = currentDepartment();
    s.code_bimeh = m_insurer->currentData().toLongLong();
    s.code_tabagheh = m_category->currentData().toLongLong();
    s.name = m_name->text();
    s.name1 = m_name1->text();
    s.name2 = m_name2->text();
    s.code_ertebat = m_ertebat->text();
    s.radif = m_radif->text();
    s.motakhases = m_motakhases->isChecked();
    m_model->setRows(searchServices(m_db, s));
    // The service held in the state gets the cursor back after each search that finds it, not just
    // at opening.
    if (m_state.Code_Darman_Entekhabi > 0) {
        const int r = m_model->indexOfCode(m_state.Code_Darman_Entekhabi);
        if (r >= 0) makeCurrentRow(m_services, r);
    }
    // Otherwise the first row becomes current, so that Enter and the title have a service whenever
    // the list has one.
    if (!m_services->currentIndex().isValid() && m_model->rowCount() > 0) makeCurrentRow(m_services, 0);
    // An empty result sets no cursor above, so this call is what makes sure the strip and title
    // drop the service shown before.
    currentServiceChanged();
}

void TF_Select_Darman::loadDoctors() {
    DoctorSearch d;
    d.nameText = m_doctorName->text();
    d.codeText = m_doctorCode->text();
    // The department rule needs both the setting and an empty doctor name box. Without a current
    // service, department 0 is asked for instead of dropping the rule.
    if (m_settings.dastebandi_pezeshk_bar_asas_bakhsh && m_doctorsFollowService)
        d.departmentOfService = currentService() ? currentService()->code_bakhsh : 0;
    // Taken before m_doctors is replaced, because currentDoctor() indexes the old vector. Rows may
    // shift in the new list, so the doctor is found again by code.
    const qint64 keep = currentDoctor() ? currentDoctor()->code : 0;
    m_doctors = doctors(m_db, d);
    m_doctorList->setRowCount(int(m_doctors.size()));
    for (size_t i = 0; i < m_doctors.size(); ++i) {
        m_doctorList->setItem(int(i), 0, new QTableWidgetItem(m_doctors[i].name));
        if (m_doctors[i].code == keep) makeCurrentRow(m_doctorList, int(i));
    }
}

void TF_Select_Darman::loadAssistants() {
    m_assistants = assistants(m_db, m_assistantSearch->text());
    m_assistantList->setRowCount(int(m_assistants.size()));
    for (size_t i = 0; i < m_assistants.size(); ++i) m_assistantList->setItem(int(i), 0, new QTableWidgetItem(m_assistants[i].name));
}

void TF_Select_Darman::loadBasket() {
    m_basket = basket(m_db, m_state);
    // Filling the cells emits cellChanged, whose slot would write every row straight back to the
    // database.
    QSignalBlocker b(m_basketGrid);
    m_basketGrid->setRowCount(int(m_basket.size()));
    for (size_t i = 0; i < m_basket.size(); ++i) {
        const BasketRow& r = m_basket[i];
        // The order must match the columns the cellChanged slot reads: 1 the count, 2 to 5 UL, UR,
        // LL and LR, 6 the description.
        const QStringList cells = {r.name_darman, QString::number(r.tedad), r.UL, r.UR, r.LL, r.LR, r.sharh_darman};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_basketGrid->setItem(int(i), c, item);
        }
    }
}

void TF_Select_Darman::currentServiceChanged() {
    const ServiceRow* s = currentService();
    QPalette p = m_services->palette();
    // Yellow tells the user that the service has sub codes, judged by the first one alone; other
    // services, and an empty list, get the green base.
    p.setColor(QPalette::Base, s && s->sub_code_1 > 0 ? QColor(Qt::yellow) : moneyGreen);
    m_services->setPalette(p);
    // With the department rule on, another service can mean another department, so the doctors are
    // loaded again at each move.
    if (m_settings.dastebandi_pezeshk_bar_asas_bakhsh && m_doctorsFollowService) loadDoctors();
    m_strip->setText(s ? QStringList{s->name_darman, s->r_azad.toDisplayText(), s->r_bimar.toDisplayText(),
                                     s->r_bimeh.toDisplayText(), s->r_mabeh.toDisplayText(),
                                     s->r_takhfif.toDisplayText(), s->r_pezeshk.toDisplayText(), s->code_ertebat,
                                     QString::number(s->zarib_k), QString::number(s->meghdar),
                                     QString::number(s->radif), QString::number(s->code_noa_khedmat)}
                                 .join("   ")
                       : QString());
    refreshCaption();
}

void TF_Select_Darman::refreshCaption() {
    const int d = m_deptList->currentRow();
    setWindowTitle(m_insurer->currentText() + " - " +
                   (d >= 0 && d < int(m_departments.size()) ? m_departments[size_t(d)].name : QString()) + " - " +
                   (currentService() ? currentService()->name_darman : QString()));
}

// Enter on a service: with the basket on, a service with sub codes is added together with them.
// Outside reception the window then closes; in reception the focus goes on to the doctors.
void TF_Select_Darman::onServiceEnter() {
    if (m_settings.show_multi_Select_darman) {
        if (const ServiceRow* s = currentService(); s && addWithSubCodes(m_db, m_state, *s) > 0) loadBasket();
    }
    if (!m_receptionMode) { accept(); return; }
    // Up to 10 doctors can be picked straight from the list; from 11 on the name box comes first,
    // to narrow them.
    if (m_doctors.size() < 11) m_doctorList->setFocus();
    else m_doctorName->setFocus();
}

// With the basket on, a double-click adds the service and the window stays open for more; without
// it the double-click is the choice and closes the window.
void TF_Select_Darman::onServiceDoubleClick() {
    if (!m_settings.show_multi_Select_darman) { accept(); return; }
    if (const ServiceRow* s = currentService()) {
        addToBasket(m_db, m_state, *s);
        loadBasket();
    }
}

// Applies what was typed in the insurer box once the focus leaves it. A whole number is taken as
// the insurer's code, anything else as part of a name; an empty box changes nothing.
void TF_Select_Darman::insurerSearchLeft() {
    const QString t = m_insurerSearch->text().trimmed();
    if (t.isEmpty()) return;
    bool number = false;
    const qint64 code = clinic::text::wholeNumber(t, &number);
    if (number) {
        // After a name had narrowed the list, code 12 may be missing although the insurer exists,
        // so the full list is loaded before the second look-up. If it is still missing, the chosen
        // insurer stays.
        if (m_insurer->findData(code) < 0) loadInsurers();   // the list a name had narrowed
        const int i = m_insurer->findData(code);
        if (i >= 0) {
            m_insurer->setCurrentIndex(i);
            m_deptSearch->setFocus();
        }
    } else {
        // A name narrows the insurer list to the matching insurers; none found: the box is
        // emptied and the whole list comes back.
        loadInsurers(t);
        // The blank entry is always there, so one match gives a count of 2 and no match a count of
        // 1.
        if (m_insurer->count() > 1) {
            // When the earlier insurer is not among the matches the blank entry is current; the
            // first match is taken instead.
            if (m_insurer->currentData().toLongLong() <= 0) m_insurer->setCurrentIndex(1);
            m_insurer->setFocus();
            m_insurer->showPopup();
        } else {
            m_insurerSearch->clear();
            loadInsurers();
        }
    }
    // Setting the index from code starts no search, so it is run here for every path that got past
    // the empty test.
    Search_Darman();
}

// Handles colours and leave actions on focus events, which then go on to the widget as usual, and
// the Enter path, where the key is swallowed.
bool TF_Select_Darman::eventFilter(QObject* o, QEvent* e) {
    // Asks for a department when the category box is entered without one. Focus that returns from
    // a pop-up or with the window becoming active is left out: closing the message itself gives
    // such a focus event and would bring the message up again.
    if (o == m_category && e->type() == QEvent::FocusIn && currentDepartment() <= 0 &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
        QMetaObject::invokeMethod(this, [this] { prompting::tell(this, msg::ChooseDepartment); },
                                  Qt::QueuedConnection);
    if (e->type() == QEvent::FocusIn) {
        // The service list is left out of the colouring, because its base colour shows whether the
        // service has sub codes and a style sheet would cover it.
        if (auto* w = qobject_cast<QLineEdit*>(o)) w->setStyleSheet("background: white");
        else if (auto* v = qobject_cast<QAbstractItemView*>(o); v && v != m_services)
            v->setStyleSheet(QStringLiteral("background: %1").arg(skyBlue.name()));
    } else if (e->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QLineEdit*>(o)) w->setStyleSheet(QStringLiteral("background: %1").arg(skyBlue.name()));
        else if (auto* v = qobject_cast<QAbstractItemView*>(o); v && v != m_services)
            v->setStyleSheet(QStringLiteral("background: %1").arg(moneyGreen.name()));
        if (o == m_insurerSearch) insurerSearchLeft();
        // Opening the drop-down also takes the focus but is not leaving the box. On a real leave
        // the code box is brought in line with the chosen insurer, and emptied for the blank
        // entry.
        if (o == m_insurer && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            const qint64 code = m_insurer->currentData().toLongLong();
            m_insurerSearch->setText(code > 0 ? QString::number(code) : QString());
            setInsurerHint();
        }
    }
    if (!isEnter(e)) return QDialog::eventFilter(o, e);
    if (o == m_insurer) {
        Search_Darman();
        (m_departmentSearchReadOnly ? static_cast<QWidget*>(m_name) : m_deptSearch)->setFocus();
    } else if (o == m_insurerSearch) {
        // Taking the focus off the search box sends it FocusOut, and that is what applies the
        // typed code or name.
        m_insurer->setFocus();
    } else if (o == m_deptSearch) {
        m_deptList->setFocus();
    } else if (o == m_deptList) {
        (m_settings.search_darman_first_code_ertebat ? m_ertebat : m_name)->setFocus();
    } else if (o == m_name || o == m_name1 || o == m_name2 || o == m_ertebat || o == m_radif) {
        // With no service found there is nothing to pick, so the focus goes back to the start of
        // the path, the insurer.
        if (m_model->rowCount() == 0) m_insurer->setFocus();
        else m_services->setFocus();
    } else if (o == m_category) {
        Search_Darman();
        m_services->setFocus();
    } else if (o == m_services) {
        onServiceEnter();
    } else if (o == m_doctorName || o == m_doctorCode) {
        m_doctorList->setFocus();
    } else if (o == m_doctorList) {
        // The assistants are shown only together with the basket; without them the doctor is the
        // last choice and Enter closes the window.
        if (m_assistantList->isVisible()) m_assistantSearch->setFocus();
        else accept();
    } else if (o == m_assistantSearch) {
        m_assistantList->setFocus();
    } else if (o == m_assistantList) {
        accept();
    } else if (o == m_basketGrid) {
        if (m_receptionMode) m_doctorList->setFocus();
        else accept();
    } else {
        return QDialog::eventFilter(o, e);
    }
    // The key counts as handled. Passed on, Enter would reach the dialog, which presses its
    // default button.
    return true;
}

void TF_Select_Darman::done(int r) {
    // However the window closes (Enter, double-click, Esc, the close box), the rows under the
    // cursors are handed back.
    m_closing = true;
    CloseInput in;
    // The blank entry has code 0 and is not handed back as an insurer.
    if (m_insurer->currentData().toLongLong() > 0) in.insurer = Insurer{m_insurer->currentData().toLongLong(), m_insurer->currentText()};
    const int d = m_deptList->currentRow();
    if (d >= 0 && d < int(m_departments.size())) in.department = m_departments[size_t(d)];
    if (const ServiceRow* s = currentService()) in.service = *s;
    else if (m_model->rowCount() > 0) in.service = m_model->rows().front();
    // Outside reception the doctor stays empty even if the list has rows; doctorListEmpty below
    // still reports the list itself.
    if (m_receptionMode) in.doctor = currentDoctor();
    // Has to be read before QDialog::done() hides the window, since isVisible() is false from then
    // on. It is also false when the left panel is hidden.
    in.assistantListShown = m_assistantList->isVisible();
    in.assistant = currentAssistant();
    in.admissionLineBeingEdited = m_state.isOpen("Open_F_Paziresh") && m_state.reception.Paziresh_Line_Editing;
    in.doctorListEmpty = m_doctors.empty();
    // The hand-backs are written before any message shows, and the messages do not stop the
    // closing. QDialog::done() comes last, as it ends the exec() in pick().
    m_closeMessages = applyClose(m_db, m_state, in);
    for (const QString& m : m_closeMessages) prompting::tell(this, m);
    QDialog::done(r);
}

}  // namespace clinic::reception::picker
