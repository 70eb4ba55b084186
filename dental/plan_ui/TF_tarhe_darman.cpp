/*
 * Works a patient's treatment-plan lines: a grid lists them, and boxes show the current line or
 * hold the one being added or edited. m_list remembers what is shown and which line is current,
 * the model holds the rows, and m_mode decides whether the boxes follow the grid or the user.
 * Commands such as save, approve and delete check, ask, write to the database, then read the list
 * again and land on a line. m_reading is held while the window itself changes the rows, so that
 * such moves do not count as the user's. Picked services come back through the shared AppState.
 */
#include "dental/plan_ui/TF_tarhe_darman.h"
#include "core/lookup/Lookups.h"
#include "core/app/OpenDesk.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/display/ShownListRow.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/grid/ColumnLayout.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "dental/plan/PlanBasket.h"
#include "dental/plan/PlanMessages.h"
#include "dental/plan/PlanPricing.h"
#include "dental/plan/PlanPrints.h"
#include "dental/plan/PlanTransfer.h"
#include "dental/plan_ui/PlanListModel.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission/Basket.h"
#include "reception/desk_ops/ToothMarks.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::dental {

using namespace plan;

namespace {

// The boxes of a line, in the window's Enter order; the service name only shows.
const QStringList kBoxes{"tarikh", "code_darman", "name_darman", "tedad_darman", "meghdar", "code_pezeshk",
                         "sharh_darman", "UL", "UR", "LL", "LR", "r_azad", "r_bimeh", "darsad_bimar", "r_bimar",
                         "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel", "r_bed"};
// These boxes accept digits only as they are typed, are read leniently by wholeOf() during the
// edit, and are checked strictly by save().
const QStringList kWholeNumbers{"code_darman", "tedad_darman", "meghdar", "code_pezeshk"};
// Leaving one of these recomputes the payable.
const QStringList kPayableInputs{"r_azad", "r_bimeh", "r_bimar", "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel"};

// Maps a box to the one Enter goes to. Boxes go by their lower-case column name, other widgets by
// their object name, which is how moveOnFrom() looks them up. The quantity skips the minutes, and
// the discount goes straight to r_bed, past r_yaraneh and r_mokammel. r_bed has no entry because
// Enter there saves.
const QHash<QString, QString>& enterOrder() {
    static const QHash<QString, QString> next{
        {"tarikh", "BB_Select_Darman"},     {"code_darman", "name_darman"},  {"name_darman", "tedad_darman"},
        {"tedad_darman", "code_pezeshk"},   {"meghdar", "code_pezeshk"},     {"code_pezeshk", "DBL_pezeshk"},
        {"DBL_pezeshk", "sharh_darman"},    {"sharh_darman", "ul"},          {"ul", "ur"},
        {"ur", "ll"},                       {"ll", "lr"},                    {"lr", "r_azad"},
        {"r_azad", "r_bimeh"},              {"r_bimeh", "darsad_bimar"},     {"darsad_bimar", "r_bimar"},
        {"r_bimar", "r_mabeh"},             {"r_mabeh", "r_takhfif"},        {"r_takhfif", "r_bed"}};
    return next;
}

QString moneyText(const Money& m) { return m.toDisplayText(); }

// A box read as the line is worked on (each box left recomputes it): a text that is no number
// reads as none here; the save refuses it, naming the box.
qint64 wholeOf(const QString& t) {
    try {
        return clinic::text::readCode(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
// Blank and unreadable text both give an invalid QVariant rather than 0, so a percentage that was
// not given stays distinct from a typed 0.
QVariant percentOf(const QString& t) {
    try {
        const std::optional<double> p = clinic::text::readDecimal(t, {});
        return p ? QVariant(*p) : QVariant();
    } catch (const InputError&) {
        return {};
    }
}

}  // namespace

// The database pointer in the state is dereferenced here and both references are kept, so state
// and database must outlive the window. The dialogs sit in function members that can be replaced.
// The build order matters: the menu attaches itself to the grid, and setEditing() touches the
// boxes, the doctor list and the edit buttons, so all of them must exist first.
TF_tarhe_darman::TF_tarhe_darman(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_tarhe_darman");
    setWindowTitle(QStringLiteral("طرح درمان"));
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    pickPatient = [this] { return clinic::patients::pickPatient(m_state, this); };
    // Returns nothing: what was picked is read from m_state afterwards, by chooseService(), either
    // as basket rows or as a single hand-back.
    pickService = [this] {
        reception::picker::TF_Select_Darman d(m_state, this);
        d.exec();
    };
    openAdmission = [this] { return desks::openDesk(m_state, this, "TF_Paziresh", "Open_F_Paziresh"); };
    buildControls();
    buildMenu();
    setEditing(Mode::Browse);
}

TF_tarhe_darman::~TF_tarhe_darman() = default;

// Creates the widgets and wires them. The doctor lists are read once here, so a doctor added later
// does not appear in a window that is already built.
void TF_tarhe_darman::buildControls() {
    auto* root = new QVBoxLayout(this);
    const auto button = [this](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };

    auto* top = new QHBoxLayout;
    top->addWidget(button("BB_Select_Bimar", QStringLiteral("بيمار :"), [this] { choosePatient(); }));
    m_patientCode = new QLineEdit(this);
    m_patientCode->setObjectName("E_Code_Bimar");
    display::takeDigitsOnly(m_patientCode, 0, QStringLiteral("-"));   // a temporary patient's code is negative
    m_patientCode->installEventFilter(this);
    top->addWidget(m_patientCode);
    m_patientName = new QLabel(this);
    m_patientName->setObjectName("L_Name_Bimar");
    top->addWidget(m_patientName, 1);
    top->addWidget(button("BB_All", QStringLiteral("همه"), [this] { showAll(); }));
    top->addWidget(button("BB_Selected", QStringLiteral("انتخابی"), [this] { showSelected(); }));
    root->addLayout(top);

    auto* commands = new QHBoxLayout;
    commands->addWidget(button("BB_Add", QStringLiteral("اضافه"), [this] { add(); }));
    commands->addWidget(button("BB_Edit", QStringLiteral("ويرايش"), [this] { edit(); }));
    commands->addWidget(button("BB_Del", QStringLiteral("حذف"), [this] { remove(); }));
    auto* saveB = button("BB_Save", QStringLiteral("ذخيره"), [this] { save(); });
    auto* cancelB = button("BB_Cancel", QStringLiteral("لغو"), [this] { cancel(); });
    commands->addWidget(saveB);
    commands->addWidget(cancelB);
    commands->addWidget(button("BB_taeid_Done", QStringLiteral("تاييد"), [this] { approve(); }));
    commands->addWidget(button("BB_Enteghal_Be_Paziresh", QStringLiteral("->"), [this] { transfer(); }));
    commands->addWidget(button("BB_Print", QStringLiteral("چاپ"), [this] { printPlain(); }));
    commands->addStretch();
    root->addLayout(commands);

    auto* form = new QGridLayout;
    auto* serviceB = button("BB_Select_Darman", QStringLiteral("درمان :"), [this] { chooseService(); });
    // These three work during an edit only, and setEditing() switches them. The other command
    // buttons stay enabled, and their methods test the mode where it matters.
    m_editButtons = {saveB, cancelB, serviceB};
    const QHash<QString, QString> captions{
        {"tarikh", QStringLiteral("تاريخ")},          {"code_darman", QString()},
        {"name_darman", QString()},                   {"tedad_darman", QStringLiteral("تعداد")},
        {"meghdar", QStringLiteral("دقيقه")},          {"code_pezeshk", QStringLiteral("پزشك")},
        {"sharh_darman", QStringLiteral("شرح")},       {"UL", "UL"}, {"UR", "UR"}, {"LL", "LL"}, {"LR", "LR"},
        {"r_azad", QStringLiteral("آزاد")},            {"r_bimeh", QStringLiteral("سهم بيمه")},
        {"darsad_bimar", QStringLiteral("درصد بيمار")}, {"r_bimar", QStringLiteral("سهم بيمار")},
        {"r_mabeh", QStringLiteral("مابه التفاوت")},    {"r_takhfif", QStringLiteral("تخفيف")},
        {"r_yaraneh", QStringLiteral("يارانه")},        {"r_mokammel", QStringLiteral("تكميلي")},
        {"r_bed", QStringLiteral("قابل پرداخت")}};
    int i = 0;
    for (const QString& c : kBoxes) {
        QLineEdit* e = nullptr;
        if (c == "tarikh") e = m_date = new display::DateBox(captions.value(c), this);
        else e = new QLineEdit(this);
        if (kWholeNumbers.contains(c)) display::takeDigitsOnly(e);
        else if (c == "darsad_bimar") display::takeDecimalOnly(e);
        e->setObjectName("DBE_" + c);
        e->installEventFilter(this);
        // Keys are lower case because kBoxes writes UL, UR, LL and LR in capitals while
        // enterOrder() and moveOnFrom() use small letters.
        m_boxes.insert(c.toLower(), e);
        // Five boxes to a row, each taking a caption column and a field column. UL is number 7, so
        // it lands in row 1 with its caption in column 4 and its box in column 5.
        const int row = i / 5, col = (i % 5) * 2;
        // The service button stands where the caption of the service code would be.
        if (c == "code_darman") form->addWidget(serviceB, row, col);
        else form->addWidget(new QLabel(captions.value(c), this), row, col);
        form->addWidget(e, row, col + 1);
        ++i;
    }
    box("name_darman")->setReadOnly(true);
    m_doctor = new QComboBox(this);
    m_doctor->setObjectName("DBL_pezeshk");
    m_doctor->installEventFilter(this);
    // After the twenty boxes i is 20, so the doctor list starts row 4, in the field column 1.
    form->addWidget(m_doctor, i / 5, (i % 5) * 2 + 1);
    // Qt emits activated for a user's choice and not for setCurrentIndex(), so fillBoxes() can set
    // the list without writing back. The choice goes into the code box because editedLine() reads
    // the doctor from there, not from the list.
    connect(m_doctor, &QComboBox::activated, this, [this](int) {
        if (m_mode != Mode::Browse) box("code_pezeshk")->setText(QString::number(m_doctor->currentData().toLongLong()));
    });
    root->addLayout(form);

    // The description's tooth menu: the marks and the tooth picker, while the line is edited.
    QLineEdit* description = box("sharh_darman");
    description->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto toothItem = [this, description](const QString& name, const QString& caption, const QKeySequence& key,
                                               std::function<QString(const QString&)> change) {
        auto* a = new QAction(caption, description);
        a->setObjectName(name);
        a->setShortcut(key);
        // The key works only while the description itself has the focus, so the marks' keys do not
        // fire from the other boxes.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, description, change] {
            if (m_mode != Mode::Browse) description->setText(change(description->text()));
        });
        description->addAction(a);
    };
    for (const reception::deskops::ToothMark& mark : reception::deskops::toothMarks())
        toothItem(QString::fromLatin1(mark.name), mark.caption, mark.key,
                  [mark](const QString& t) { return reception::deskops::markedDescription(t, mark, true); });
    toothItem("Universal1", "Universal", QKeySequence(Qt::CTRL | Qt::Key_U),
              [this](const QString& t) { return reception::deskops::withPickedTeeth(t, true, this); });

    auto* report = new QHBoxLayout;
    m_reportDoctor = new QComboBox(this);
    m_reportDoctor->setObjectName("DBL_Pezeshk_Report");
    m_done = new QCheckBox(QStringLiteral("انجام شده"), this);
    m_done->setObjectName("CB_Done");
    m_notDone = new QCheckBox(QStringLiteral("انجام نشده"), this);
    m_notDone->setObjectName("CB_Not_Done");
    m_from = new display::DateBox(QStringLiteral("از تاريخ"), this);
    // The start date opens on the program's date. The end date stays blank until its box is
    // entered, when eventFilter() fills it.
    m_from->setText(m_state.Program_Tarikh);
    m_from->setObjectName("E_Az_Tarikh");
    m_to = new display::DateBox(QStringLiteral("تا تاريخ"), this);
    m_to->setObjectName("E_Ta_Tarikh");
    m_to->installEventFilter(this);
    report->addWidget(new QLabel(QStringLiteral("پزشك"), this));
    report->addWidget(m_reportDoctor);
    report->addWidget(m_done);
    report->addWidget(m_notDone);
    report->addWidget(new QLabel(QStringLiteral("از تاريخ"), this));
    report->addWidget(m_from);
    report->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this));
    report->addWidget(m_to);
    report->addWidget(button("BB_Report", QStringLiteral("گزارش"), [this] { runReport(); }));
    report->addStretch();
    m_sumAll = new QLabel(this);
    m_sumAll->setObjectName("L_Sum_r_bed");
    m_sumSelected = new QLabel(this);
    m_sumSelected->setObjectName("L_Sum_r_bed_Selected");
    for (QLabel* l : {m_sumAll, m_sumSelected}) l->setMinimumWidth(110);
    report->addWidget(new QLabel(QStringLiteral("جمع"), this));
    report->addWidget(m_sumAll);
    report->addWidget(new QLabel(QStringLiteral("جمع انتخابی"), this));
    report->addWidget(m_sumSelected);
    root->addLayout(report);

    m_model = new PlanListModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("DBG_tarhe_darman");
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // Sorting moves rows under the grid's current index, so m_reading is held to keep the row
    // handler from taking that for the user leaving a line. The model settles field and direction
    // first, and m_list is then told what it chose.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        {
            const QScopedValueRollback hold(m_reading, true);
            m_model->sortByColumn(c);
        }
        m_list.setTitleSort(m_model->sortedField(), m_model->sortedDescending());
        // The line shown stays current wherever the sort puts it.
        landOn(m_list.land(listRows()));
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (m_model->fieldAt(ix.column()) == "selected") toggleSelectedCurrent();
    });
    // Handles a move made by the user. The old line is left first, while its row number still fits
    // the model, then the new line's code becomes the key, and the boxes are filled from that key.
    // Under m_reading nothing is done here, and landOn() fills the boxes itself.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ix, const QModelIndex& previous) {
        if (m_reading) return;
        if (previous.isValid()) leaveLine(previous.row());
        if (ix.isValid()) m_list.setKey(m_model->rowAt(ix.row()).integer("code_tarhe_darman"));
        currentChanged();
    });
    root->addWidget(m_grid, 1);

    for (const Row& d : doctorList(m_db)) {
        m_doctor->addItem(d.text("name_pezeshk"), d.integer("code_pezeshk"));
        m_reportDoctor->addItem(d.text("name_pezeshk"), d.integer("code_pezeshk"));
    }
    m_reportDoctor->insertItem(0, QString(), qint64(0));
    // The first doctor added became the current item by itself, and inserting the blank above it
    // merely shifts that doctor to index 1. Without this line the report would open with a doctor
    // already chosen.
    m_reportDoctor->setCurrentIndex(0);
}

// Builds the grid's context menu and the window's keys. Commands that exist both here and as
// buttons call the same methods, so their checks belong in those methods and not in the menu.
void TF_tarhe_darman::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName("PM_tarhe_darman");
    const auto item = [this](QMenu* in, const char* name, const QString& caption, const QKeySequence& key, auto slot) {
        QAction* a = in->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The action is added to the window as well as to the menu, because the menu is a
            // popup and is not open when the key is pressed. With the children context, the key
            // also works while a box or the grid has the focus.
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(m_menu, "N_Add", QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5), [this] { add(); });
    item(m_menu, "N_Enteghal_Be_Paziresh", QStringLiteral("انتقال به پذیرش"), QKeySequence(Qt::ALT | Qt::Key_F5),
         [this] { transfer(); });
    item(m_menu, "N_bargasht_az_taeid", QStringLiteral("برگشت از تایید"), {}, [this] { unapprove(); });
    item(m_menu, "N_vaght_Dehi_Otomatik", QStringLiteral("وقت دهي"), QKeySequence(Qt::Key_F12), [this] { appointment(); });
    item(m_menu, "N_Mavared_Yek_Bimar", QStringLiteral("موارد یک بیمار"), QKeySequence(Qt::CTRL | Qt::Key_Return),
         [this] { showAll(); });
    item(m_menu, "N_Chap_Sadeh", QStringLiteral("چاپ ساده"), {}, [this] { printPlain(); });
    item(m_menu, "N_Chap_Ba_Hazineh", QStringLiteral("چاپ با هزينه"), {}, [this] { printCosts(); });
    // Makes two lists of three templates with three actions each, eighteen in all. The object
    // names are put together from the numbers: the first action of template 2 is N_List_2_0, or
    // N_ListS_2_0 for the selected lines. The last digit is also the what value that
    // runListTemplate() receives: 0 shows, 1 designs, 2 sets the target.
    for (const bool selected : {false, true}) {
        QMenu* lists = m_menu->addMenu(selected ? QStringLiteral("چاپ لیست  موارد انتخابی") : QStringLiteral("چاپ لیست"));
        lists->menuAction()->setObjectName(selected ? "N_Chap_List_Entekhabi" : "N_Chap_List");
        for (int n = 1; n <= 3; ++n) {
            QMenu* sub = lists->addMenu(QString::number(n));
            const QString base = QStringLiteral("N_List%1_%2_").arg(selected ? "S" : "").arg(n);
            const QStringList captions{"Show", n == 1 ? "Design" : "Desgin", "Target"};
            for (int what = 0; what < 3; ++what) {
                QAction* a = sub->addAction(captions[what]);
                a->setObjectName(base + QString::number(what));
                connect(a, &QAction::triggered, this, [this, n, selected, what] { runListTemplate(n, selected, what); });
            }
        }
    }
    item(m_menu, "N_Save_Layout", QStringLiteral("ذخیره  ترتیب نمایش فیلدها"), {}, [this] { saveColumnLayout(); });
    item(m_menu, "N_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    // The buttons' keys.
    const auto key = [this](const char* name, const QKeySequence& k, auto slot) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(k);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    key("A_Edit", QKeySequence(Qt::Key_F7), [this] { edit(); });
    key("A_Del", QKeySequence(Qt::Key_F6), [this] { remove(); });
    key("A_Save", QKeySequence(Qt::Key_F8), [this] { save(); });
    key("A_Cancel", QKeySequence(Qt::Key_F9), [this] { cancel(); });
    // The position Qt reports for a scroll area is in viewport coordinates, so it is mapped
    // through the viewport. Mapping through the grid would shift the menu by the height of the
    // titles.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
}

// Runs at each show and reads the layout under the same "tarhe_darman" key that saveColumnLayout()
// writes. The two keys must stay equal.
void TF_tarhe_darman::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    grid::loadColumnLayout(*m_grid->horizontalHeader(), "tarhe_darman");
}

// Takes the code from m_list and not from the grid's selection, so the current line is known by
// its code even when a sort or a fresh read gives it another row.
qint64 TF_tarhe_darman::currentCode() const {
    // No current line is none: the commands then do nothing rather than take a row.
    return m_list.key().value_or(0);
}

// A row outside the list is ignored. m_reading is not held here, so a resulting change of row is
// handled like a user's move, with the old line left and the boxes filled.
void TF_tarhe_darman::setCurrentRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    ui::selectGridRow(m_grid, row);
}

// Reads the line from the database again, so that edit, delete, approve and transfer judge it as
// it now stands and not as it was when the list was read. With no current line it returns an empty
// line, whose code the callers test against 0.
PlanLine TF_tarhe_darman::currentStored() const {
    const qint64 code = currentCode();
    return code ? loadLine(m_db, code) : PlanLine();
}

// Shows the current line in the boxes. During an add or edit it does nothing, since it would
// overwrite what the user has typed. Code that ends an edit must therefore go back to Browse
// before calling it.
void TF_tarhe_darman::currentChanged() {
    if (m_mode != Mode::Browse) return;
    const int at = m_list.key() ? m_model->rowOfCode(*m_list.key()) : -1;
    if (at < 0) {
        fillBoxes(PlanLine());
        return;
    }
    const Row& r = m_model->rowAt(at);
    PlanLine l = PlanLine::fromRow(r);
    fillBoxes(l);
    // Replaces the name that fillBoxes() looked up by code with the one that came with the list's
    // row.
    box("name_darman")->setText(r.text("name_darman"));
}

// Called when the user moves to another row and when add() starts a new line. A row outside the
// list is ignored, which covers a current code that the list does not hold.
void TF_tarhe_darman::leaveLine(int row) {
    // Moving off a line makes its doctor the next new line's, whatever another desk offered
    // meanwhile.
    if (row >= 0 && row < m_model->rowCount())
        m_state.reception.Code_Pezeshk_Jari = m_model->rowAt(row).integer("code_pezeshk");
}

void TF_tarhe_darman::fillBoxes(const PlanLine& line) {
    for (const QString& c : kBoxes) {
        if (c == "name_darman") continue;
        QString t;
        // An empty line while browsing means there is nothing to show, so its amounts stay blank.
        // A new line also has no code yet, but outside Browse its amounts are shown. This is why
        // setEditing() has to come before fillBoxes().
        if (amountColumns().contains(c)) t = line.code() || m_mode != Mode::Browse ? moneyText(line.money(c)) : QString();
        else t = line.value(c).toString();
        box(c)->setText(t);
    }
    box("name_darman")->setText(codeName(m_db, "darmanha", "code_darman", "name_darman", line.integer("code_darman")));
    // A doctor who is not in the list gives index -1, which leaves the list without a choice while
    // the code box still shows the stored code.
    const int di = m_doctor->findData(line.integer("code_pezeshk"));
    m_doctor->setCurrentIndex(di);
}

// Builds a line from the boxes on top of a copy of m_line, so that columns without a box, such as
// r_pezeshk and code_bimeh, are carried along. m_line itself is not changed. An amount that cannot
// be read becomes zero here, which is why save() checks the texts before calling this.
PlanLine TF_tarhe_darman::editedLine() {
    PlanLine l = m_line;
    for (const QString& c : kBoxes) {
        if (c == "name_darman") continue;
        const QString t = box(c)->text().trimmed();
        if (amountColumns().contains(c)) {
            Money m;
            l.setMoney(c, Money::tryParse(t, m) ? m : Money());
        } else if (kWholeNumbers.contains(c)) {
            l.set(c, wholeOf(t));
        } else if (c == "darsad_bimar") {
            l.set(c, percentOf(t));
        } else if (c == "tarikh") {
            // Uses the date box's own reading of the date, and keeps the raw text when the box
            // gives none.
            l.set(c, m_date->date().isEmpty() ? t : m_date->date());
        } else {
            l.set(c, t);
        }
    }
    return l;
}

// Switches between browsing and editing. The grid is disabled during an edit, so the user cannot
// move to another line while the boxes hold unsaved text. The service name stays read-only in both
// modes because it follows from the code.
void TF_tarhe_darman::setEditing(Mode m) {
    m_mode = m;
    const bool editing = m != Mode::Browse;
    for (const QString& c : kBoxes)
        if (c != "name_darman") box(c)->setReadOnly(!editing);
    m_doctor->setEnabled(editing);
    for (QPushButton* b : m_editButtons) b->setEnabled(editing);
    m_grid->setEnabled(!editing);
}

// Starts a new list for the patient in m_codeBimar, all lines or the ticked ones. m_list must be
// set first, because readShown() takes its query from there. The first row then becomes the
// current line, and an empty list gives no key, so landOn() empties the boxes.
void TF_tarhe_darman::loadList(bool selectedOnly) {
    m_list.show({}, QStringLiteral("t.tarikh, t.code_tarhe_darman"), ShownList::Kind::OnePerson, m_codeBimar,
                selectedOnly);
    {
        const QScopedValueRollback hold(m_reading, true);
        m_model->setRows(readShown());
    }
    m_list.setKey(listRows().keyAt(0));
    landOn(m_list.land(listRows()));
}

// Chooses the query by what m_list says is shown, not by the window's patient. After a report, or
// after another patient code was typed, a re-read thus repeats the list on the screen.
Rows TF_tarhe_darman::readShown() const {
    if (m_list.kind() == ShownList::Kind::Filter) return reportLines(m_db, m_list.conditions());
    return patientLines(m_db, m_list.person(), m_list.detail().toBool());
}

// Reads the same list again after a write and lands where m_list decides. It uses reloadRows(), so
// a title sort survives, where loadList() begins a new list with setRows().
void TF_tarhe_darman::reshow(std::optional<qint64> written) {
    // A line written outside the list (a patient's new line over the report): the list stays
    // on the line the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [this] {
        const QScopedValueRollback hold(m_reading, true);
        m_model->reloadRows(readShown());
    });
    landOn(row);
}

// Gives m_list two lookups, from code to row and from row to code. They ask the model when called,
// not when created, so the pair passed to reloadAfterWrite() answers for the new rows once the
// callback has loaded them.
ShownList::Rows TF_tarhe_darman::listRows() const {
    return {[this](qint64 code) { return m_model->rowOfCode(code); },
            [this](int row) -> std::optional<qint64> {
                if (row < 0 || row >= m_model->rowCount()) return std::nullopt;
                return m_model->rowAt(row).integer("code_tarhe_darman");
            }};
}

// Shows a row chosen by the window. The row handler is held off, so the move does not change the
// doctor offered for the next new line, and the boxes are filled by the direct call below instead.
void TF_tarhe_darman::landOn(int row) {
    {
        const QScopedValueRollback hold(m_reading, true);
        ui::showListRow(m_grid, row);
    }
    // The landed line shows in the boxes; with none they are emptied.
    currentChanged();
}

// The sums come from the database for the patient in m_codeBimar, not from the rows in the grid.
// While a report is shown they are still that patient's sums.
void TF_tarhe_darman::refreshTotals() {
    m_all = totals(m_db, m_codeBimar, false);
    m_selected = totals(m_db, m_codeBimar, true);
    m_sumAll->setText(m_all.s_r_bed.toDisplayText());
    m_sumSelected->setText(m_selected.s_r_bed.toDisplayText());
}

// The common end of a write. The written line's doctor becomes the one offered for the next new
// line, then the list and the sums are read again. A code of 0 means there is no line to land on
// and is passed to m_list as none.
void TF_tarhe_darman::afterPost(qint64 code) {
    const PlanLine l = loadLine(m_db, code);
    if (l.code()) m_state.reception.Code_Pezeshk_Jari = l.integer("code_pezeshk");
    reshow(code ? std::optional<qint64>(code) : std::nullopt);
    refreshTotals();
}

void TF_tarhe_darman::choosePatient() {
    // Clears the shared choice before the picker opens, so that an earlier patient's code is not
    // still there.
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = pickPatient ? pickPatient() : 0;
    // A temporary patient (a negative code) is a patient too; 0 is none.
    if (code == 0) return;
    // Remembers the patient chosen through the picker, apart from m_codeBimar, which a typed code
    // also changes. The two list buttons work from this one.
    m_lastPicked = code;
    m_codeBimar = code;
    m_nameBimar = PrintHeader::read(m_db, code).nameBimar;
    m_patientCode->setText(QString::number(code));
    m_patientName->setText(m_nameBimar);
    loadList(false);
    m_patientCode->setFocus();
    if (m_model->rowCount() > 0) refreshTotals();
}

void TF_tarhe_darman::patientCodeEntered() {
    const QString t = m_patientCode->text().trimmed();
    if (t.isEmpty()) return;
    // The typed code becomes the filter's patient (the list stays); a code that names no
    // patient leaves no name, and Add then asks for a patient first.
    try {
        // If the code cannot be read, the exception comes before the assignment, so the patient
        // stays as it was.
        m_codeBimar = *clinic::text::readCode(t, QStringLiteral("بيمار"));
    } catch (const InputError& e) {
        return tell(e.message());
    }
    m_nameBimar = PrintHeader::read(m_db, m_codeBimar).nameBimar;
    m_patientName->setText(m_nameBimar);
    add();
}

// Before any patient has been picked the code is 0 and the command does nothing. This applies to
// showSelected() as well.
void TF_tarhe_darman::showAll() {
    if (m_lastPicked == 0) return;
    m_codeBimar = m_lastPicked;
    loadList(false);
}

void TF_tarhe_darman::showSelected() {
    if (m_lastPicked == 0) return;
    m_codeBimar = m_lastPicked;
    loadList(true);
}

// Starts a new line in the boxes; nothing is stored until save(), unless the service picker
// returns a basket. The patient's name is what tells addRefusal() whether there is a patient.
void TF_tarhe_darman::add() {
    if (m_mode != Mode::Browse) return;
    if (!m_state.right("ab_insert_tarhe_darman_s")) return tell(texts::NoPermission);
    if (!ask(texts::AskAdd)) return;
    if (const QString r = addRefusal(m_state, !m_nameBimar.trimmed().isEmpty()); !r.isEmpty()) return tell(r);
    // The new line moves off the line shown.
    if (const qint64 code = currentCode()) leaveLine(m_model->rowOfCode(code));
    // Comes after leaveLine(), which puts the doctor of the line just left into the state that
    // newLine() is given.
    m_line = newLine(m_state, m_codeBimar);
    setEditing(Mode::Adding);
    fillBoxes(m_line);
    chooseService();
}

// Takes the service for the line being added or edited. The picker's result arrives in one of two
// ways: a filled basket, used when the setting allows several services, or a single set of codes
// in the state.
void TF_tarhe_darman::chooseService() {
    if (m_mode == Mode::Browse) return;
    if (pickService) pickService();
    if (settingFlag(m_db, "setting", "show_multi_Select_darman") && !reception::admission::basketRows(m_db, m_state).empty()) {
        const std::vector<qint64> codes = writeBasket(m_db, m_state, m_codeBimar);
        // The basket's first row is the line being added: the add ends with the basket.
        const qint64 keep = m_mode == Mode::Adding ? (codes.empty() ? 0 : codes.front()) : m_line.code();
        // A line being edited stays in its boxes while the list shows the new lines.
        if (m_mode == Mode::Adding) setEditing(Mode::Browse);
        afterPost(keep);
        return;
    }
    // Takes in what the user has already typed, since fillBoxes() below rewrites the boxes from
    // m_line. The picker's six codes then replace the line's own. Four of them have no box and
    // live on in m_line alone.
    m_line = editedLine();
    const reception::admission::PickerHandBack p = reception::admission::PickerHandBack::fromState(m_state);
    m_line.set("code_bimeh", p.codeBimeh);
    m_line.set("code_bakhsh", p.codeBakhsh);
    m_line.set("code_darman", p.codeDarman);
    m_line.set("code_pezeshk", p.codePezeshk);
    m_line.set("code_dastyar", p.codeDastyar);
    m_line.set("code_takhasos", p.codeTakhasos);
    fillBoxes(m_line);
    // Leaving the quantity box is what prices the service from the catalogue, so the focus is put
    // there.
    box("tedad_darman")->setFocus();
}

// Edits a copy of the line as it is stored now, not the row in the list, and refuses on the same
// fresh copy.
void TF_tarhe_darman::edit() {
    if (m_mode != Mode::Browse || currentCode() == 0) return;
    const PlanLine stored = currentStored();
    if (const QString r = editRefusal(m_state, stored); !r.isEmpty()) return tell(r);
    m_line = stored;
    setEditing(Mode::Editing);
    fillBoxes(m_line);
}

void TF_tarhe_darman::remove() {
    if (m_mode != Mode::Browse || currentCode() == 0) return;
    const PlanLine stored = currentStored();
    if (const QString r = deleteRefusal(m_state, stored); !r.isEmpty()) return tell(r);
    if (!ask(texts::AskDelete)) return;
    // A refusal is told but does not end the method, so the list is read again whether or not the
    // line was deleted.
    if (const QString r = deleteLine(m_db, m_state, stored); !r.isEmpty()) tell(r);
    // The list stays, on the row that took the line's place.
    reshow(stored.code());
    if (m_model->rowCount() > 0) refreshTotals();
}

// Checks the date, then the texts, then the values, and asks before writing. A failed check or a
// "no" leaves the window in edit mode with the typed text in place.
void TF_tarhe_darman::save() {
    if (m_mode == Mode::Browse) return;
    // A date still being typed when the save comes is checked as leaving its box would.
    if (!display::datesAcceptable({m_date}, [this](const QString& m) { tell(m); })) return;
    // Letters in a number or amount box would be stored as 0: the box is shown instead.
    for (const QString& c : kBoxes) {
        const QString t = box(c)->text().trimmed();
        // Blank boxes pass this check, as editedLine() reads them as zero or as no value.
        if (t.isEmpty()) continue;
        Money m;
        bool bad = false;
        // Unreadable text shows itself in two ways: Money::tryParse() returns false, while
        // readCode() and readDecimal() throw. Both end in the same flag.
        try {
            if (amountColumns().contains(c)) bad = !Money::tryParse(t, m);
            else if (kWholeNumbers.contains(c)) clinic::text::readCode(t, {});
            else if (c == "darsad_bimar") clinic::text::readDecimal(t, {});
        } catch (const InputError&) {
            bad = true;
        }
        if (bad) {
            box(c)->setFocus();
            return tell(QStringLiteral(" عدد وارد نماييد "));
        }
    }
    PlanLine l = editedLine();
    if (const QString r = valueRefusal(l); !r.isEmpty()) {
        // The refusal carries only a message, so the box is worked out here. A quantity of -1 puts
        // the focus on the quantity, and with a quantity of 0 or more it goes to the minutes.
        box(l.integer("tedad_darman") < 0 ? "tedad_darman" : "meghdar")->setFocus();
        return tell(r);
    }
    if (!ask(texts::AskSave)) return;
    if (m_mode == Mode::Adding) {
        insertLine(m_db, l);
    } else if (const QString r = updateLine(m_db, m_state, l); !r.isEmpty()) {
        // The line changed or was approved meanwhile: shown again as it now stands.
        tell(r);
        setEditing(Mode::Browse);
        afterPost(l.code());
        return;
    }
    // Browse must come first, because afterPost() ends in currentChanged(), which leaves the boxes
    // alone during an edit.
    setEditing(Mode::Browse);
    afterPost(l.code());
}

// Drops the typed text without asking. Back in Browse, currentChanged() fills the boxes again from
// the list's row.
void TF_tarhe_darman::cancel() {
    if (m_mode == Mode::Browse) return;
    setEditing(Mode::Browse);
    m_line = PlanLine();
    currentChanged();
}

// Does nothing for a line that is already done. The done flag is taken from the freshly read line,
// so an approval made elsewhere since the list was read is noticed.
void TF_tarhe_darman::approve() {
    if (!m_state.right("ab_taeid_tarhe_darman_s")) return tell(texts::NoPermission);
    const PlanLine stored = currentStored();
    if (m_mode != Mode::Browse || stored.code() == 0 || stored.flag("done")) return;
    if (!ask(texts::AskApprove)) return;
    // The plan:: prefix is needed, since the member function of the same name would otherwise be
    // found first.
    if (const QString r = plan::approve(m_db, m_state, stored.code()); !r.isEmpty()) return tell(r);
    afterPost(stored.code());
}

// The reverse of approve(), under its own right, and only for a line that is done.
void TF_tarhe_darman::unapprove() {
    if (!m_state.right("ab_b_taeid_tarhe_darman_s")) return tell(texts::NoPermission);
    const PlanLine stored = currentStored();
    if (m_mode != Mode::Browse || stored.code() == 0 || !stored.flag("done")) return;
    if (!ask(texts::AskUnapprove)) return;
    if (const QString r = plan::unapprove(m_db, m_state, stored.code()); !r.isEmpty()) return tell(r);
    afterPost(stored.code());
}

void TF_tarhe_darman::transfer() {
    const PlanLine stored = currentStored();
    if (m_mode != Mode::Browse || stored.code() == 0) return;
    if (const QString r = transferRefusal(stored, m_state); !r.isEmpty()) return tell(r);
    if (!ask(texts::AskTransfer)) return;
    // Admission has to be open before the line is transferred. If it does not open, the method
    // ends here and the plan line is left as it was.
    if (!openAdmission || !openAdmission()) return;
    try {
        transferLine(m_db, m_state, stored.code());
    } catch (const reception::admission::AdmissionRefused& e) {
        tell(e.message());
    }
    // Reached after a refusal by admission too, so the list shows the line as it now stands in
    // either case.
    afterPost(stored.code());
}

// A patient code of 0 stops this, but a negative one passes, since temporary patients have such
// codes. Doctor and service must be at least 1.
void TF_tarhe_darman::appointment() {
    const PlanLine l = currentStored();
    if (m_mode != Mode::Browse || l.integer("code_bimar") == 0 || l.integer("code_pezeshk") < 1 ||
        l.integer("code_darman") < 1)
        return;
    if (!ask(texts::AskAppointment)) return;
    bool found = false;
    // The hook is found by its name and takes its values by position: patient, service, doctor,
    // quantity, minutes. The order must match what the hook expects. If no such hook is
    // registered, found stays false and the user is told.
    modules::callHook("Vaght_Dehi_Az_Tarhe_Darman", m_state,
                      {l.integer("code_bimar"), l.integer("code_darman"), l.integer("code_pezeshk"),
                       l.integer("tedad_darman"), l.integer("meghdar")},
                      &found);
    if (!found) tell(modules::windowNotAvailableText("TF_Vaght_Dehi"));
}

// Replaces the list with the lines that meet the report's criteria. Without a criterion the list
// on the screen stays. m_codeBimar is not touched, so a patient's list can be called up again
// afterwards.
void TF_tarhe_darman::runReport() {
    ReportFilter f;
    f.codePezeshk = m_reportDoctor->currentData().toLongLong();
    f.done = m_done->isChecked();
    f.notDone = m_notDone->isChecked();
    if (!display::datesAcceptable({m_from, m_to}, [this](const QString& m) { tell(m); })) return;
    f.from = m_from->date();
    f.to = m_to->date();
    if (reportCondition(f).isEmpty()) return tell(texts::NoCriterion);
    // Must come before readShown(), which takes the condition back from m_list. Later re-reads
    // after a write use it in the same way.
    m_list.show(reportCondition(f), QStringLiteral("t.tarikh, t.code_tarhe_darman"));
    {
        const QScopedValueRollback hold(m_reading, true);
        m_model->setRows(readShown());
    }
    m_list.setKey(listRows().keyAt(0));
    landOn(m_list.land(listRows()));
}

// Prints the rows held by the model, in the order the title sort gave them, without a new query.
void TF_tarhe_darman::printPlain() {
    report::host().preview(plainLayout(PrintHeader::read(m_db, m_codeBimar), m_model->rows()));
}

void TF_tarhe_darman::printCosts() {
    report::host().preview(costLayout(PrintHeader::read(m_db, m_codeBimar), m_model->rows()));
}

void TF_tarhe_darman::runListTemplate(int n, bool selectedLines, int what) {
    const QString rel = listTemplate(n, selectedLines);
    // Setting the target needs nothing but the template's path, so it returns before the list on
    // the screen is changed.
    if (what == 2) {
        report::targetReport(rel);
        return;
    }
    // The selected lines' templates print the last chosen patient's ticked lines, then the
    // list shows all that patient's lines again.
    if (selectedLines) showSelected();
    // Read after showSelected(), which may set m_codeBimar back to the last picked patient, so
    // that the header and the lines belong together.
    const report::ReportData data = templateData(PrintHeader::read(m_db, m_codeBimar), m_model->rows());
    if (what == 0) report::showReport(rel, data);
    else report::designReport(rel, data);
    if (selectedLines) showAll();
}

void TF_tarhe_darman::toggleSelectedCurrent() {
    const qint64 code = currentCode();
    if (code == 0) return;
    toggleSelected(m_db, code);
    const Rows rows = m_model->rows();
    // Re-read the shown list as it was (a patient's, the ticked or the report's) keeping its order.
    Rows fresh;
    // No query is made here: the rows on hand are copied and the flag is flipped in the one with
    // this code. A line unticked in a list of ticked lines therefore stays visible until the list
    // is next read.
    for (const Row& r : rows) {
        if (r.integer("code_tarhe_darman") != code) {
            fresh.push_back(r);
            continue;
        }
        Row changed = r;
        changed.set("selected", r.flag("selected") ? 0 : 1);
        fresh.push_back(changed);
    }
    {
        const QScopedValueRollback hold(m_reading, true);
        m_model->reloadRows(fresh);
    }
    landOn(m_list.land(listRows()));
    refreshTotals();
}

void TF_tarhe_darman::saveColumnLayout() {
    tell(grid::saveColumnLayout(m_state, *m_grid->horizontalHeader(), "tarhe_darman").message);
}

// Turns the widget's object name into a key of enterOrder(): DBE_UL becomes ul and leads to ur,
// while DBL_pezeshk is looked up as it is. Enter in the last box, r_bed, saves.
void TF_tarhe_darman::moveOnFrom(QObject* w) {
    QString from = w->objectName();
    if (from.startsWith("DBE_")) from = from.mid(4).toLower();
    if (from == "r_bed") {
        save();
        return;
    }
    const QString next = enterOrder().value(from);
    if (next.isEmpty()) return;
    // The next stop is looked for among the boxes first. The service button and the doctor list
    // are not boxes, so they are found as children by object name.
    if (QLineEdit* e = box(next)) e->setFocus();
    else if (auto* n = findChild<QWidget*>(next)) n->setFocus();
}

// Colours the box that has the focus. The prefix test leaves out the other filtered widgets, such
// as the patient code and the doctor list.
void TF_tarhe_darman::enteredBox(QObject* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || !e->objectName().startsWith("DBE_")) return;
    e->setStyleSheet("background: yellow");
    if (m_mode == Mode::Browse || e->objectName() != "DBE_r_bimar") return;
    // Entering the patient's share fills in both shares from the percentage. The split is made on
    // a copy of the line, and the boxes are left alone when splitByPercent() returns false.
    PlanLine l = editedLine();
    if (!splitByPercent(l)) return;
    box("r_bimar")->setText(moneyText(l.money("r_bimar")));
    box("r_bimeh")->setText(moneyText(l.money("r_bimeh")));
}

// Recomputes what depends on the box just left. Qt also sends FocusOut when a dialog or another
// window takes the focus, so this can run without the user having moved to another box.
void TF_tarhe_darman::leftBox(QObject* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || !e->objectName().startsWith("DBE_")) return;
    e->setStyleSheet("background: skyblue");
    if (m_mode == Mode::Browse) return;
    const QString c = e->objectName().mid(4).toLower();
    PlanLine l = editedLine();
    if (c == "tedad_darman") {
        if (!priceFromCatalogue(m_db, l)) return;   // a service the catalogue lacks keeps its amounts
        // A new pricing replaces all the amounts, including any typed by hand, so the quantity has
        // to be settled before single amounts are changed.
        for (const char* a : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel", "r_bed"})
            box(a)->setText(moneyText(l.money(a)));
        box("meghdar")->setText(QString::number(l.integer("meghdar")));
        // r_pezeshk has no box, so it is kept in m_line, from where editedLine() carries it into
        // the saved line.
        m_line.setMoney("r_pezeshk", l.money("r_pezeshk"));
    } else if (kPayableInputs.contains(c)) {
        // Works on the copy, and r_bed alone is written back, so the amounts the user typed are
        // not changed.
        recomputePayable(l);
        box("r_bed")->setText(moneyText(l.money("r_bed")));
    }
}

// Watches the line's boxes, the doctor list, the patient code and the report's end date. Focus
// events are noted and passed on, so the widgets still handle them themselves.
bool TF_tarhe_darman::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) enteredBox(watched);
    else if (event->type() == QEvent::FocusOut) leftBox(watched);
    else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Return with Ctrl is let through, as it is the menu's key for the patient's whole list.
        // In the end date box Enter is left to the box itself.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (watched == m_patientCode) patientCodeEntered();
            else if (watched == m_to) return false;
            else moveOnFrom(watched);
            return true;   // Enter moves on and is swallowed
        }
    }
    // Fills the end date when its blank box is entered; a date already there is kept.
    if (watched == m_to && event->type() == QEvent::FocusIn && m_to->text().trimmed().isEmpty())
        m_to->setText(m_state.Program_Tarikh);
    return QWidget::eventFilter(watched, event);
}

}  // namespace clinic::dental
