/*
 * Runs the hospital bill window: a list of bills, the chosen bill on eight detail pages, and a
 * search page. The build functions register each bill box in m_fields under its lower-case column
 * name; showBill() fills the boxes from m_bill and collect() reads them back before a save.
 * m_mode, m_before and m_row hold whether the bill is browsed, inserted or edited, what it held
 * before, and its line in m_list. Side tables and the claim header are posted apart from the bill,
 * when their page is left. Searches and saves end in showList(), which selects a bill again.
 */
#include "insurance/hospital_bill_ui/TF_sorat_hesabe_bimarestan.h"
#include "core/lookup/Lookups.h"
#include "core/db/CodeNames.h"
#include "core/app/OpenDesk.h"

#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/shift/ClockText.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/settings/SettingsReaders.h"
#include "insurance/hospital_bill/BillCommands.h"
#include "insurance/hospital_bill/BillPatients.h"
#include "insurance/hospital_bill/CostGrid.h"
#include "insurance/hospital_bill/HospitalBills.h"
#include "insurance/hospital_bill/SideRows.h"
#include "core/db/RowVersion.h"
#include "insurance/hospital_bill_ui/BillClaimCommand.h"
#include "insurance/hospital_bill_ui/SideGrid.h"
#include "insurance/hospital_search/BillPrints.h"
#include "patients/clinical_ui/Prompts.h"
#include "staff/pickers_ui/StaffPickers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::insurance::hospital {

namespace {

// Raised in the constructor and lowered in the destructor, so it is set for as long as the window
// exists.
const QString kFlag = QStringLiteral("Open_F_sorat_hesabe_bimarestan");
const QString kWhite = QStringLiteral("background: white;");
// Green marks a quick-search box that shows its prompt text, white one that is being typed in.
const QString kGreen = QStringLiteral("background: #ccffcc;");

struct ListColumn {
    const char* field;
    const char* title;
};
// The position here is the grid column, used alike for the titles, the cells and the sort. A field
// named "id" or beginning with "F_" is sorted as a number, others as text.
const ListColumn kListColumns[] = {
    {"id", "رديف"},           {"tarikh_paziresh", "تاريخ پذيرش"}, {"tarikh_tarkhis", "تاريخ ترخيص"},
    {"code_meli", "كد ملي"},   {"shomare_parvandeh", "شماره پرونده"}, {"shomare_morefi", "معرفي نامه"},
    {"famil", "نام خانوادگي"}, {"name", "نام"},                      {"pedar", "نام پدر"},
    {"F_35_5", "جمع كل"}};

// The identity boxes of page [1], in the Enter chain's order up to the treating doctor.
struct Box {
    // The column serves as the box's object name and, in lower case, as its key in m_fields.
    const char* column;
    const char* caption;
};
const Box kIdentity[] = {{"code_meli", "کد ملی :"},
                         {"shomare_parvandeh", "شماره پرونده :"},
                         {"shomare_morefi", "شماره معرفي نامه :"},
                         {"famil", "نام خانوادگي :"},
                         {"name", "نام :"},
                         {"pedar", "نام پدر :"},
                         {"tarikh_tavalod", "تاريخ تولد :"},
                         {"tarikh_paziresh", "تاريخ پذيرش :"},
                         {"saat_paziresh", "ساعت پذيرش :"},
                         {"tarikh_tarkhis", "تاريخ ترخيص :"},
                         {"saat_tarkhis", "ساعت ترخيص :"}};
// These follow the treating doctor's button in the Enter chain. The first one holds that doctor's
// code, and the label beside the button shows the name for it.
const Box kInsurance[] = {{"code_pezeshk_0_0", "شماره نظام پزشكي :"},
                          {"takhasos", "تخصص :"},
                          {"shomareh_bimeh", "شماره بيمه :"},
                          {"shomareh_serial_bimeh", "شماره سريال :"},
                          {"mahale_sodor_daftarche", "محل صدور :"},
                          {"akharin_shobeh_tamdid_konandeh", "آخرين شعبه تمديد كننده :"}};
const Box kAfterInsurer[] = {{"nesbat", "نسبت :"},
                             {"tarikh_etebar_bimeh", "تاريخ اعتبار :"},
                             {"tarikh_sodor_moarefi", "تاريخ معرفي نامه :"},
                             {"tashkhis_avalie", "تشخيص اوليه :"},
                             {"tashkhis_nahaei", "تشخيص نهائي :"}};
// While a bill is edited or inserted, leaving() wants exactly ten characters in these, as in
// 1392/01/15. The constructor uses each box without a check, so a name listed here must have been
// built.
const char* kDateBoxes[] = {"tarikh_tavalod", "tarikh_paziresh", "tarikh_tarkhis", "tarikh_etebar_bimeh"};

// Null becomes an empty text; money goes through Money so that it is shown in plain form, and
// other values are shown as they are.
QString displayText(const QVariant& v, const QString& column) {
    if (v.isNull()) return {};
    const QString lower = column.toLower();
    // For a cost column the part after the second underscore is the kind of amount: "F_35_5" is
    // lowered to "f_35_5" and costKind() is asked about 5.
    const bool money = (lower.startsWith("f_") && costKind(lower.section('_', 2, 2).toInt()) == CostKind::Money) ||
                       lower.startsWith("r_") || lower == "takhfif";
    return money ? Money::fromVariant(v).toPlainText() : v.toString();
}

// An empty first item (no choice), then the lookup's rows by name; nothing more when the
// lookup table is missing.
// The insurers, months and kinds of operation a bill's boxes choose from, with an empty first choice.
struct Lookup {
    // The code becomes the item's data, the name its text, and the last field orders the rows.
    const char* table;
    const char* code;
    const char* name;
    const char* order;
};
const Lookup kInsurers{"bimeha", "code_bimeh", "name_bimeh", "name_bimeh"};
const Lookup kMonths{"mah", "code_mah", "name_mah", "code_mah"};
const Lookup kOperations{"Noa_Amal", "code_noa_amal", "name_noa_amal", "code_noa_amal"};

void fillLookup(QComboBox* c, Database& db, const Lookup& l) {
    // The empty choice carries 0, which collect() turns into NULL for the bill.
    c->addItem(QString(), 0);
    for (const CodeName& r : codeNames(db, l.table, l.code, l.name, {}, l.order)) c->addItem(r.name, r.code);
}

}  // namespace

// The order counts here. The pages must exist before labels are connected, filters are installed
// and the first list is shown, because each of these looks up boxes that the build functions
// registered.
TF_sorat_hesabe_bimarestan::TF_sorat_hesabe_bimarestan(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_sorat_hesabe_bimarestan");
    setWindowTitle(QStringLiteral("صورت حساب بيمارستان"));
    setLayoutDirection(Qt::RightToLeft);
    loadDoctorNames();
    auto* root = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    m_pages->addTab(buildListPage(), QStringLiteral("[ ليست ]"));
    m_details = new QTabWidget(this);
    m_details->setObjectName("PageControl2");
    // The order of these pages matters twice: the Enter chain grows as they are built, and
    // postSidePage() knows pages [6], [7] and [8] by their indexes 5, 6 and 7.
    m_details->addTab(buildIdentityPage(), "[1]");
    m_details->addTab(buildCostPage(1, 16, false), "[2]");
    m_details->addTab(buildCostPage(17, 31, false), "[3]");
    m_details->addTab(buildCostPage(32, kCostRows, true), "[4]");
    m_details->addTab(buildGroupsPage(), "[5]");
    m_details->addTab(buildFormPage(), "[6]");
    m_details->addTab(buildHeadsPage(), "[7]");
    m_details->addTab(buildClaimHeaderPage(), "[8]");
    // The signal gives just the new page, so the one being left is remembered. Going from [6] to
    // [2] posts index 5 and then keeps 1.
    connect(m_details, &QTabWidget::currentChanged, this, [this](int index) {
        postSidePage(m_lastDetail);
        m_lastDetail = index;
    });
    m_pages->addTab(m_details, QStringLiteral("[ جزئيات ]"));
    // Changing the outer tab does not make the inner one signal, so the detail page left open is
    // posted here.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_pages->widget(index) != m_details) postSidePage(m_details->currentIndex());
    });
    m_pages->addTab(buildSearchPage(), QStringLiteral("[ جستجو ]"));
    root->addWidget(m_pages, 1);
    root->addWidget(buildBottomPanel());

    for (auto it = m_doctorLabels.constBegin(); it != m_doctorLabels.constEnd(); ++it) {
        auto* box = qobject_cast<QLineEdit*>(field(it.key()));
        QLabel* label = it.value();
        if (!box) continue;
        // textChanged also fires when showBill() sets the box, so the name follows both typing and
        // a change of bill. A code without a known name gives an empty label.
        connect(box, &QLineEdit::textChanged, label, [this, label](const QString& code) {
            label->setText(m_doctorNames.value(code.trimmed().toLongLong()));
        });
    }
    for (QWidget* w : m_enterChain) w->installEventFilter(this);
    // The date and time boxes are in the Enter chain as well; installing the same filter again
    // does not make it run twice.
    for (const char* c : kDateBoxes) field(c)->installEventFilter(this);
    for (const char* c : {"saat_paziresh", "saat_tarkhis"}) field(c)->installEventFilter(this);

    m_state.setOpen(kFlag, true);
    loadClaimHeader();
    // Fills the grid and selects its first bill, which also loads the boxes and the side grids.
    showList(listBills(m_db, m_lastFilter = lastHundredFilter()), captionLastHundred());
    m_pages->setCurrentIndex(0);
    m_details->setCurrentIndex(0);
    // The window starts in browse mode, so the bill's boxes are locked until a bill is added or
    // edited.
    setEditable(false);
}

TF_sorat_hesabe_bimarestan::~TF_sorat_hesabe_bimarestan() { m_state.setOpen(kFlag, false); }

bool TF_sorat_hesabe_bimarestan::ask(const QString& q) { return patients::clinical::ask(this, q); }
void TF_sorat_hesabe_bimarestan::tell(const QString& t) { patients::clinical::tell(this, t); }

// ---- building -------------------------------------------------------------------------

QLineEdit* TF_sorat_hesabe_bimarestan::lineFor(const QString& column, QWidget* parent) {
    // The map key is lower case while the object name keeps its case: "F_36_5" is found as
    // "f_36_5", yet enterIn() compares the name as written. A second box for the same column would
    // take the first one's place in the map.
    auto* e = new QLineEdit(parent);
    e->setObjectName(column);
    m_fields.insert(column.toLower(), e);
    return e;
}

QCheckBox* TF_sorat_hesabe_bimarestan::flagFor(const QString& column, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(column);
    m_fields.insert(column.toLower(), c);
    return c;
}

// Any column other than code_bimeh and code_mah gets the kinds of operation, so a new lookup
// column needs its own case here.
QComboBox* TF_sorat_hesabe_bimarestan::lookupFor(const QString& column, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(column);
    fillLookup(c, m_db, column == "code_bimeh" ? kInsurers : column == "code_mah" ? kMonths : kOperations);
    m_fields.insert(column.toLower(), c);
    return c;
}

// The grid is a read-only picture of m_list, line for line. Sorting therefore reorders m_list
// itself, and the prints and the claim file, which read m_list, follow the same order.
QWidget* TF_sorat_hesabe_bimarestan::buildListPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    m_grid = new QTableWidget(0, int(std::size(kListColumns)), page);
    m_grid->setObjectName("DBGrid1");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList titles;
    for (const ListColumn& c : kListColumns) titles << QString::fromUtf8(c.title);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the same heading turns the order round; a click on another heading
        // starts ascending.
        m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
        m_sortColumn = column;
        const QString field = kListColumns[column].field;
        // Equal rows keep their earlier order, so sorting by name and then by family name leaves
        // the names in order within each family.
        std::stable_sort(m_list.begin(), m_list.end(), [&](const Row& a, const Row& b) {
            const QVariant x = a.value(field), y = b.value(field);
            // As text, "10" would come before "9"; these fields are compared as numbers for that
            // reason.
            const bool numeric = field == QLatin1String("id") || field.startsWith("F_");
            const bool less = numeric ? x.toDouble() < y.toDouble() : x.toString() < y.toString();
            // Descending uses its own strict comparison, not the negation of less: negating would
            // call equal rows smaller than each other, which a sort does not allow.
            const bool more = numeric ? y.toDouble() < x.toDouble() : y.toString() < x.toString();
            return m_sortDescending ? more : less;
        });
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            QTableWidgetItem* h = m_grid->horizontalHeaderItem(c);
            QFont f = h->font();
            f.setBold(c == column);
            h->setFont(f);
        }
        // Draws the grid again in the new order and selects its first line; the title stays.
        showList(m_list, windowTitle());
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // While a bill is being edited or inserted, moving in the grid does not replace it. The
        // test against m_row ignores the signal that selectRow() causes by moving the cursor.
        if (m_mode == Mode::Browse && row >= 0 && row != m_row) selectRow(row);
    });
    v->addWidget(m_grid);
    return page;
}

// Builds page [1] and the first stretch of the Enter chain, in the order the boxes are added.
QWidget* TF_sorat_hesabe_bimarestan::buildIdentityPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    // Places two pairs of label and box on each grid line. The fourth pair, with line at 3, goes
    // to row 1, columns 2 and 3.
    auto add = [&](QWidget* label, QWidget* box) {
        grid->addWidget(label, line / 2, (line % 2) * 2);
        grid->addWidget(box, line / 2, (line % 2) * 2 + 1);
        ++line;
    };
    for (const Box& b : kIdentity) {
        QLineEdit* e = lineFor(b.column, page);
        if (QLatin1String(b.column) == QLatin1String("code_meli")) {
            auto* pick = new QPushButton(QString::fromUtf8(b.caption), page);
            pick->setObjectName("B_Code_Meli");
            connect(pick, &QPushButton::clicked, this, [this] {
                m_state.Code_Bimar_Entekhabi = 0;
                desks::openDesk(m_state, this, "TF_Bimaran", {});
            });
            add(pick, e);
        } else {
            add(new QLabel(QString::fromUtf8(b.caption), page), e);
        }
        m_enterChain << e;
    }
    // The button itself is a stop in the Enter chain: Enter on it moves to the next box, and a
    // click opens the picker.
    auto* treating = new QPushButton(QStringLiteral("نام پزشك معالج :"), page);
    treating->setObjectName("B_Pezeshk_0_0");
    connect(treating, &QPushButton::clicked, this, [this] { pickBillDoctor("code_pezeshk_0_0"); });
    add(treating, doctorNameFor("code_pezeshk_0_0", page));
    m_enterChain << treating;
    for (const Box& b : kInsurance) {
        QLineEdit* e = lineFor(b.column, page);
        add(new QLabel(QString::fromUtf8(b.caption), page), e);
        m_enterChain << e;
    }
    QComboBox* insurer = lookupFor("code_bimeh", page);
    add(new QLabel(QStringLiteral("نوع بيمه :"), page), insurer);
    m_enterChain << insurer;
    for (const Box& b : kAfterInsurer) {
        QLineEdit* e = lineFor(b.column, page);
        add(new QLabel(QString::fromUtf8(b.caption), page), e);
        m_enterChain << e;
    }
    // From here on, the boxes of this page are not in the Enter chain.
    add(new QLabel(QStringLiteral("ماه :"), page),
        lookupFor("code_mah", page));
    add(new QLabel(QStringLiteral("نوع عمل :"), page),
        lookupFor("code_noa_amal", page));
    // The consultants, the inpatient doctor and the anaesthetist, with the consultants' fees.
    const QList<QPair<const char*, const char*>> doctors = {{"code_pezeshk_2_1", "پزشك مشاور :"},
                                                            {"code_pezeshk_2_2", "پزشك مشاور2 :"},
                                                            {"code_pezeshk_2_3", "پزشك مشاور3 :"},
                                                            {"code_pezeshk_3_1", "پزشك بستري  :"},
                                                            {"code_pezeshk_4_1", "پزشك بيهوشي :"}};
    for (const auto& d : doctors) {
        auto* b = new QPushButton(QString::fromUtf8(d.second), page);
        b->setObjectName("B_" + QString::fromLatin1(d.first));
        const QString column = d.first;
        connect(b, &QPushButton::clicked, this, [this, column] { pickBillDoctor(column); });
        // Code and name share one cell of the grid, so that the pair still counts as a single box
        // for add().
        auto* codeAndName = new QWidget(page);
        auto* h = new QHBoxLayout(codeAndName);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(lineFor(column, codeAndName));
        h->addWidget(doctorNameFor(column, codeAndName), 1);
        add(b, codeAndName);
        // The fee column takes the last digit of the doctor's column: code_pezeshk_2_1 goes with
        // r_pezeshk_2_1. The other two doctors have no fee box.
        if (column.startsWith("code_pezeshk_2_"))
            add(new QLabel(QStringLiteral("هزينه"), page), lineFor("r_pezeshk_2_" + column.right(1), page));
    }
    add(new QLabel(QStringLiteral("آندوسكوپي / كولونوسكوپي :"), page), lineFor("r_andoskopi", page));
    add(flagFor("zir_6_saat", QStringLiteral("زير 6 ساعت"), page), flagFor("vazifeh", QStringLiteral("وظيفه"), page));
    add(flagFor("printable", QStringLiteral("قابل چاپ در ليست"), page), new QLabel(page));
    auto* admission = new QPushButton(QStringLiteral("پذیرش"), page);
    admission->setObjectName("B_Paziresh");
    connect(admission, &QPushButton::clicked, this,
            [this] { desks::openDesk(m_state, this, "TF_Paziresh", "Open_F_Paziresh"); });
    add(admission, new QLabel(page));
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Lays out cost rows fromRow to toRow, a grid line for each and a box for each column that the row
// has. The totals page also gets the sum buttons, the copy button and the discount.
QWidget* TF_sorat_hesabe_bimarestan::buildCostPage(int fromRow, int toRow, bool totals) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int k = 1; k <= 9; ++k) {
        QString heading = costColumnHeading(k);
        // The page beginning at row 32 has other headings for columns 6 to 8, as its hoteling rows
        // keep dates in 7 and 8.
        if (fromRow >= 32 && k == 6) heading = QStringLiteral("هتلينگ");
        if (fromRow >= 32 && k == 7) heading = QStringLiteral("تا تاريخ");
        if (fromRow >= 32 && k == 8) heading = QStringLiteral("از تاريخ");
        grid->addWidget(new QLabel(heading, page), 0, k);
    }
    for (int n = fromRow; n <= toRow; ++n) {
        const CostRow& r = costRow(n);
        grid->addWidget(new QLabel(r.title, page), n - fromRow + 1, 0);
        for (int k : r.columns) grid->addWidget(lineFor(costColumn(n, k), page), n - fromRow + 1, k);
    }
    if (totals) {
        auto* row = new QHBoxLayout;
        m_billTotalButton = new QPushButton(QStringLiteral(" سرجمع صورتحساب "), page);
        m_billTotalButton->setObjectName("B_Sarjam_Sorat_Hesab");
        m_correctionsTotalButton = new QPushButton(QStringLiteral("  سرجمع اصلاحات  "), page);
        m_correctionsTotalButton->setObjectName("B_Sarjam_Eslahat");
        auto* copy = new QPushButton(QStringLiteral("كپي صورتحساب به اصلاحات"), page);
        copy->setObjectName("B_Copy_Eslahat");
        connect(m_billTotalButton, &QPushButton::clicked, this, &TF_sorat_hesabe_bimarestan::billTotalIntoGrandTotal);
        connect(m_correctionsTotalButton, &QPushButton::clicked, this,
                &TF_sorat_hesabe_bimarestan::correctionsTotalIntoGrandTotal);
        connect(copy, &QPushButton::clicked, this, &TF_sorat_hesabe_bimarestan::copyBillToCorrections);
        // The filter puts the caption back when the focus leaves, since the button shows the sum
        // in the meantime.
        m_billTotalButton->installEventFilter(this);
        m_correctionsTotalButton->installEventFilter(this);
        row->addWidget(m_billTotalButton);
        row->addWidget(m_correctionsTotalButton);
        row->addWidget(copy);
        row->addWidget(new QLabel(QStringLiteral("تخفیف"), page));
        row->addWidget(lineFor("takhfif", page));
        // The last cost row is on line toRow - fromRow + 1, so this is the first free line below
        // it.
        grid->addLayout(row, toRow - fromRow + 2, 0, 1, 10);
    }
    // The Enter chain: count then bill amount of each row; on the hoteling rows bed, dates, count, amount.
    for (int n = fromRow; n <= std::min(toRow, 36); ++n) {
        // Rows past 36 are left out of the chain. The bill amount of row 36 is where enterIn()
        // saves instead of moving on.
        const CostRow& r = costRow(n);
        if (n >= 32 && n <= 34)
            for (int k : {9, 8, 7}) m_enterChain << field(costColumn(n, k));
        if (r.columns.contains(6)) m_enterChain << field(costColumn(n, 6));
        if (r.columns.contains(5)) m_enterChain << field(costColumn(n, 5));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

// The group boxes are frames and do not make the ticks exclude each other: each tick is a column
// of its own, saved as 1 or 0.
QWidget* TF_sorat_hesabe_bimarestan::buildGroupsPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto group = [&](const QString& title, const QList<QPair<const char*, const char*>>& flags) {
        auto* g = new QGroupBox(title, page);
        auto* h = new QHBoxLayout(g);
        for (const auto& f : flags) h->addWidget(flagFor(f.first, QString::fromUtf8(f.second), g));
        v->addWidget(g);
    };
    group(QStringLiteral("جنس / وضعيت تاهل"), {{"mozakar", "مذكر"}, {"moanas", "مونث"}, {"motaahel", "متاهل"}, {"mojarad", "مجرد"}});
    group(QStringLiteral("نوع پذيرش"), {{"paziresh_khas", "خاص"}, {"paziresh_adi", "عادي"}, {"paziresh_tasadofi", "تصادفي"},
                                        {"paziresh_shakhse_sales", "شخص ثالث"}, {"paziresh_ghire_sales", "غير شخص ثالث"}});
    group(QStringLiteral("نوع ترخيص"), {{"tarkhis_adi", "عادي"}, {"tarkhis_enteghali", "انتقالي"}, {"tarkhis_foat", "فوت"},
                                        {"tarkhis_ba_rezayat", "با رضايت شخصي"}});
    group(QStringLiteral("گروه بيمه شده"),
          {{"b_karmandi", "كارمندي"}, {"b_khishfarma_iranian", "خويش فرما"}, {"b_sayer_aghshar", "ساير اقشار"},
           {"b_rostaeian", "روستائيان"}, {"b_komite_emdad", "كميته امداد"}, {"b_tamin_ejtemaei", "تامين اجتماعي"},
           {"b_nirohay_mosalah", "نيروهاي مسلح"}, {"b_sayer", "ساير"}});
    v->addStretch();
    return page;
}

// Builds page [6] with three side grids, which save their own lines through postSidePage() and not
// with the bill.
QWidget* TF_sorat_hesabe_bimarestan::buildFormPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // Puts the column's name before its meaning; a column without a meaning gets the name alone,
    // as value(i) is empty past the end.
    auto titled = [](const SideTable& t, const QStringList& meanings) {
        QStringList out;
        for (int i = 0; i < t.columns.size(); ++i) out << t.columns[i] + " " + meanings.value(i);
        return out;
    };
    const SideTable& ads = sideTable("sorat_Form_ADS");
    auto* g1 = new SideGrid(m_db, ads,
                            titled(ads, {"شماره فرم صورتحساب", "كد سازمان", "نوع بيمه", "جنس", "نسبت", "تخصص",
                                         "نوع پذيرش", "نوع ترخيص", "تشخيص اوليه", "تشخيص نهائي", "كد عمل اصلي",
                                         "كد نماينده"}),
                            page);
    const SideTable& global = sideTable("sorat_GLOBAL");
    auto* g2 = new SideGrid(m_db, global, titled(global, {"رديف", "كد گلوبال", "تعداد", "جمع", "سهم سازمان"}), page);
    const SideTable& hoteling = sideTable("sorat_HOTELING");
    auto* g3 = new SideGrid(m_db, hoteling,
                            titled(hoteling, {"تخت عادي", "تخت ويژه", "تخت نمونه", "هيئت امنائي", "خدمات پرستاري",
                                              "جمع", "سهم سازمان"}),
                            page);
    // Sex, relation and the kinds of admission and discharge are chosen by name; their codes are stored.
    for (const auto& [table, code, name, column] :
         {std::tuple{"gens", "code_gens", "name_gens", "BL"}, std::tuple{"nesbat", "code_nesbat", "name_nesbat", "BM"},
          std::tuple{"noa_paziresh_bimarestan", "Code_Noa_Paziresh", "Name_Noa_Paziresh", "BT"},
          std::tuple{"noa_tarkhis_bimarestan", "Code_Noa_Tarkhis", "Name_Noa_Tarkhis", "BV"}}) {
        // The lookups are set while the grid is still empty, so that the later load keeps a code
        // in each of these cells.
        SideGrid::Choices choices;
        for (const CodeName& r : codeNames(m_db, table, code, name)) choices << qMakePair(r.code, r.name);
        g1->setLookup(QString::fromLatin1(column), choices);
    }
    v->addWidget(g1);
    v->addWidget(g2);
    v->addWidget(g3);
    for (SideGrid* g : {g1, g2, g3}) {
        // "grid_sorat_GLOBAL" becomes "sorat_global", the spelling postSidePage() looks the grid
        // up by.
        m_sideGrids.insert(g->objectName().mid(5).toLower(), g);
        connect(g, &SideGrid::refused, this, [this](const QString& m) { tell(m); });
    }
    return page;
}

// Builds page [7] like page [6], but the titles already begin with the column letters. A hidden
// column still has its cells, so post() saves its values with the line.
QWidget* TF_sorat_hesabe_bimarestan::buildHeadsPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    const QList<QPair<const char*, QStringList>> heads = {
        {"sorat_PAR_HEAD", {"PA رديف", "PB", "PC نوع خدمت", "PD تعداد نسخه", "PE جمع", "PF سهم سازمان"}},
        {"sorat_PHA_HEAD", {"JA رديف", "JB نوع سر نسخه", "JC محل تجويز", "JD تعداد نسخه", "JE جمع", "JF سهم سازمان"}},
        {"sorat_SAR_HEAD",
         {"KA رديف", "KB نوع خدمات", "KC مابه التفاوت ترجيعي", "KD مابه التفاوت هيئت علمي", "KE كد خدمت",
          "KF هيئت امنائي", "KG تعداد خدمات", "KH جمع", "KI سهم سازمان"}}};
    for (const auto& h : heads) {
        auto* g = new SideGrid(m_db, sideTable(h.first), h.second, page);
        v->addWidget(g);
        // Lower case again, to match the names in postSidePage().
        m_sideGrids.insert(QString::fromLatin1(h.first).toLower(), g);
        connect(g, &SideGrid::refused, this, [this](const QString& m) { tell(m); });
    }
    // PB is kept but neither shown nor exported.
    m_sideGrids.value("sorat_par_head")->grid()->setColumnHidden(1, true);
    return page;
}

// Builds page [8]. The claim header is a single record that does not change with the bill, so its
// boxes are kept in m_claimHeader, out of reach of showBill(), collect() and setEditable().
QWidget* TF_sorat_hesabe_bimarestan::buildClaimHeaderPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    const QList<QPair<const char*, const char*>> boxes = {
        {"AA", "كد بيمارستان"}, {"AB", "سال و ماه فعاليت"}, {"AC", "تعداد فرم صورتحساب بستري"},
        {"AD", "جمع صورتحسابها"}, {"AE", "جمع درخواستي"}, {"AF", "توضيحات"}};
    for (const auto& b : boxes) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("onvan_") + b.first);
        if (QLatin1String(b.first) == QLatin1String("AB")) {
            e->setToolTip(QStringLiteral("YYYYMM : 139201"));
            e->setPlaceholderText(QStringLiteral("شش رقم باشد"));
        }
        // textEdited reports typing and not setText(), so loading the header does not mark it as
        // changed.
        connect(e, &QLineEdit::textEdited, this, [this] { m_claimHeaderDirty = true; });
        // The key is the header's column name, from which postClaimHeader() builds the values to
        // save.
        m_claimHeader.insert(b.first, e);
        form->addRow(QString::fromLatin1(b.first) + " " + QString::fromUtf8(b.second), e);
    }
    v->addLayout(form);
    m_exportList = new QListWidget(page);
    m_exportList->setObjectName("ListBox1");
    m_exportList->setSelectionMode(QAbstractItemView::NoSelection);
    // The claim file's lines are the file's fixed columns, read left to right: in the window's
    // right-to-left layout their numbers and names would be reordered as a Persian sentence.
    m_exportList->setLayoutDirection(Qt::LeftToRight);
    m_exportList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(m_exportList, 1);
    return page;
}

// Ticks, lists and doctors write to m_criteria as they are changed; the name and date texts are
// read when the search runs.
QWidget* TF_sorat_hesabe_bimarestan::buildSearchPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int line = 0;
    auto* nameBegins = new QCheckBox(QStringLiteral("نام :"), page);
    nameBegins->setObjectName("CB_Name");
    m_searchName = new QLineEdit(page);
    m_searchName->setObjectName("E_Name");
    auto* familBegins = new QCheckBox(QStringLiteral("نام خانوادگي :"), page);
    familBegins->setObjectName("CB_Famil");
    m_searchFamil = new QLineEdit(page);
    m_searchFamil->setObjectName("E_Famil");
    grid->addWidget(nameBegins, line, 0);
    grid->addWidget(m_searchName, line++, 1);
    grid->addWidget(familBegins, line, 0);
    grid->addWidget(m_searchFamil, line++, 1);
    connect(nameBegins, &QCheckBox::toggled, this, [this](bool on) { m_criteria.nameBeginsWith = on; });
    connect(familBegins, &QCheckBox::toggled, this, [this](bool on) { m_criteria.familBeginsWith = on; });
    // The flag criteria, each with its enabling box.
    auto flag = [&](const char* name, const QString& caption, bool BillCriteria::*enabled, bool BillCriteria::*ticked) {
        auto* enable = new QCheckBox(page);
        enable->setObjectName(QStringLiteral("CB_Enable_") + name);
        auto* box = new QCheckBox(caption, page);
        box->setObjectName(QStringLiteral("CB_") + name);
        box->setEnabled(false);
        connect(enable, &QCheckBox::toggled, this, [this, box, enabled](bool on) {
            box->setEnabled(on);
            m_criteria.*enabled = on;
        });
        connect(box, &QCheckBox::toggled, this, [this, ticked](bool on) { m_criteria.*ticked = on; });
        grid->addWidget(enable, line, 0);
        grid->addWidget(box, line++, 1);
    };
    flag("Zir_6_Saat", QStringLiteral("زير6ساعت"), &BillCriteria::zir6Enabled, &BillCriteria::zir6);
    flag("Vazifeh", QStringLiteral("وظيفه"), &BillCriteria::vazifehEnabled, &BillCriteria::vazifeh);
    flag("Printable", QStringLiteral("قابل چاپ در ليست"), &BillCriteria::printableEnabled, &BillCriteria::printable);
    for (const auto& d : {std::pair{"admission_from", "تاريخ پذيرش از :"}, std::pair{"admission_to", "تا :"},
                          std::pair{"discharge_from", "تاريخ ترخيص از :"}, std::pair{"discharge_to", "تا :"}}) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("ME_") + d.first);
        e->installEventFilter(this);
        // runCriteriaSearch() and printList() find the dates by these keys, so a renamed key has
        // to change there too.
        m_searchDates.insert(d.first, e);
        grid->addWidget(new QLabel(QString::fromUtf8(d.second), page), line, 0);
        grid->addWidget(e, line++, 1);
    }
    // The criteria record's insurer, month and kind of operation.
    for (const auto& [column, caption, lookup] :
         {std::tuple{"code_bimeh", "نوع بيمه :", kInsurers}, std::tuple{"code_mah", "ماه :", kMonths},
          std::tuple{"code_noa_amal", "نوع عمل :", kOperations}}) {
        auto* c = new QComboBox(page);
        c->setObjectName(QStringLiteral("DBL_") + column);
        fillLookup(c, m_db, lookup);
        const QString col = column;
        // Connected after the list is filled, so filling it does not touch the criteria. The empty
        // choice sets its criterion to 0.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, col] {
            const qint64 v = c->currentData().toLongLong();
            if (col == "code_bimeh") m_criteria.code_bimeh = v;
            else if (col == "code_mah") m_criteria.code_mah = v;
            else m_criteria.code_noa_amal = v;
        });
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), line, 0);
        grid->addWidget(c, line++, 1);
    }
    for (const auto& d : {std::pair{"code_pezeshk_0_0", "پزشك معالج :"}, std::pair{"code_pezeshk_2_1", "پزشك مشاور :"},
                          std::pair{"code_pezeshk_2_2", "پزشك مشاور2 :"}, std::pair{"code_pezeshk_2_3", "پزشك مشاور 3:"},
                          std::pair{"code_pezeshk_3_1", "پزشك بستري :"}, std::pair{"code_pezeshk_4_1", "پزشك بيهوشي:"}}) {
        auto* b = new QPushButton(QString::fromUtf8(d.second), page);
        b->setObjectName(QStringLiteral("BS_") + d.first);
        auto* shown = new QLabel(page);
        shown->setObjectName(QStringLiteral("LS_") + d.first);
        const QString column = d.first;
        connect(b, &QPushButton::clicked, this, [this, column, shown] { pickCriteriaDoctor(column, shown); });
        grid->addWidget(b, line, 0);
        grid->addWidget(shown, line++, 1);
    }
    m_computeTotals = new QCheckBox(QStringLiteral("محاسبه سرجمع"), page);
    m_computeTotals->setObjectName("CB_Sarjam");
    auto* search = new QPushButton(QStringLiteral("جستجو"), page);
    search->setObjectName("B_Jostejo");
    search->setToolTip(QStringLiteral("جستجوي بيمار با شرايط Enter"));
    connect(search, &QPushButton::clicked, this, &TF_sorat_hesabe_bimarestan::runCriteriaSearch);
    grid->addWidget(m_computeTotals, line, 0);
    grid->addWidget(search, line++, 1);
    auto* totals = new QGroupBox(QStringLiteral(" [ سرجمع ] "), page);
    totals->setObjectName("GB_Sarjam");
    totals->setEnabled(false);
    auto* tg = new QGridLayout(totals);
    for (int n = 1; n <= 36; ++n) {
        if (!costRow(n).columns.contains(5)) continue;
        auto* l = new QLabel(totals);
        l->setObjectName(QStringLiteral("L_Sarjam_%1").arg(n));
        l->setToolTip(costRow(n).title);
        m_totalLabels.insert(n, l);
        tg->addWidget(l, (n - 1) / 6, (n - 1) % 6);
    }
    m_totalsBox = totals;
    connect(m_computeTotals, &QCheckBox::toggled, totals, &QWidget::setEnabled);
    grid->addWidget(totals, 0, 2, line, 1);
    return page;
}

// Builds the buttons, the quick searches and the menu. The menu is also the window's context menu.
QWidget* TF_sorat_hesabe_bimarestan::buildBottomPanel() {
    auto* panel = new QWidget;
    auto* h = new QHBoxLayout(panel);
    // Button and shortcut run the same function. The shortcut belongs to the window and not to the
    // panel, so it works whichever page is shown; an empty key makes none.
    auto button = [&](const char* name, const QString& caption, const QKeySequence& key, auto slot) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        if (!key.isEmpty()) {
            auto* s = new QShortcut(key, this);
            connect(s, &QShortcut::activated, this, slot);
        }
        connect(b, &QPushButton::clicked, this, slot);
        h->addWidget(b);
        return b;
    };
    button("B_Add", QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5), [this] { addBill(); });
    button("B_Del", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6), [this] { deleteBill(); });
    button("B_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F7), [this] { editBill(); });
    button("B_Save", QStringLiteral("ذخيره"), QKeySequence(Qt::Key_F8), [this] { saveBill(); });
    button("B_Cancel", QStringLiteral("لغو"), QKeySequence(Qt::Key_F9), [this] { cancelBill(); });
    button("B_Print", QStringLiteral("چاپ "), QKeySequence(Qt::ALT | Qt::Key_P), [this] { printBill(false); })
        ->setToolTip(QStringLiteral("چاپ صورت حساب"));
    // The quick searches, with their light-green placeholders.
    const QList<std::tuple<const char*, QString, QString, QuickField>> quick = {
        {"E_Code_Meli_Search", QStringLiteral("جستجوي كد ملي ؟"), QStringLiteral("جستجوي كد ملي ؟"), QuickField::NationalCode},
        {"E_Parvandeh_Search", QStringLiteral("شماره پرونده ؟"), QStringLiteral(" شماره پرونده ؟ "), QuickField::FileNumber},
        {"E_Morefi_Search", QStringLiteral(" معرفينامه ؟"), QStringLiteral(" معرفينامه ؟ "), QuickField::ReferralNumber}};
    for (const auto& [name, placeholder, restored, which] : quick) {
        auto* e = new QLineEdit(placeholder, panel);
        e->setObjectName(name);
        e->setStyleSheet(kGreen);
        // The prompt is real text in the box, so it has to be cleared on entry and put back on
        // leaving. The "quick" property tells eventFilter() that this is a quick-search box and
        // which field it searches.
        e->setProperty("placeholder", restored);
        e->setProperty("quick", int(which));
        e->installEventFilter(this);
        h->addWidget(e);
    }
    button("B_100_Last", QStringLiteral("100 Last"), {}, [this] { lastHundred(); });
    auto* more = new QToolButton(panel);
    more->setObjectName("B_Menu");
    more->setText(QStringLiteral("..."));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    auto* print = menu->addMenu(QStringLiteral("چاپ "));
    print->addAction(QStringLiteral("چاپ "), this, [this] { printBill(false); });
    print->addAction(QStringLiteral("چاپ با آرم بيمه"), this, [this] { printBill(true); });
    const QStringList lists = {QStringLiteral("چاپ ليست كلي 1"), QStringLiteral("چاپ ليست كلي 2"),
                               QStringLiteral("چاپ ليست بايگاني"), QStringLiteral("چاپ ليست زير 6 ساعت 1"),
                               QStringLiteral("چاپ ليست زير 6 ساعت 2"), QStringLiteral("چاپ حق العمل پزشك")};
    // The position is cast to BillList in printList(), so the order of these names must match the
    // values of that type.
    for (int i = 0; i < lists.size(); ++i) print->addAction(lists[i], this, [this, i] { printList(i); });
    for (int t = 1; t <= 4; ++t) {
        auto* sub = print->addMenu(QString::number(t));
        const QString file = QStringLiteral("Sorat_Hesabe_Bimarestan_%1.html").arg(t);
        // this and the file name are copied into the function because the menu runs it long after
        // the loop ended. m_list is read at that moment, so the report gets the list then shown.
        auto run = [this, file](int mode) {
            report::ReportData data;
            data.setList("SHB", DataTable::fromRows(m_list));
            report::FR_All_Report_Show_Design_Folder(paths::programPath(), "FR", "insurance/hospital", file, mode, data);
        };
        sub->addAction("Show", this, [run] { run(report::FolderMode::Preview); });
        sub->addAction("Desgin", this, [run] { run(report::FolderMode::Design); });
        sub->addAction("Target", this, [run] { run(report::FolderMode::Target); });
    }
    menu->addAction(QStringLiteral("فعال كردن فيلد قابل چاپ "), this, [this] { setPrintableAll(true); });
    menu->addAction(QStringLiteral("غير غعال كردن فيلد قابل چاپ"), this, [this] { setPrintableAll(false); });
    menu->addAction(QStringLiteral("تهيه ديسكت اطلاعات  (XML)"), this, [this] { writeClaimFile(); });
    more->setMenu(menu);
    h->addWidget(more);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    return panel;
}

// ---- list and current bill -------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::showList(const Rows& rows, const QString& caption) {
    // Callers may pass m_list itself, as the sort does. The first line ends up selected, or none
    // when the list is empty; a caller that wants another line calls selectRow() afterwards and
    // has to save m_row beforehand.
    m_list = rows;
    setWindowTitle(caption);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(std::size(kListColumns)); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(displayText(rows[size_t(r)].value(kListColumns[c].field),
                                                                     kListColumns[c].field)));
    m_row = -1;
    selectRow(rows.empty() ? -1 : 0);
}

void TF_sorat_hesabe_bimarestan::selectRow(int row) {
    // Lines typed on the side pages belong to the bill shown so far: post them before it goes.
    for (int page : {5, 6}) postSidePage(page);
    // Set before the grid's cursor is moved below: the cell signal then finds row equal to m_row
    // and does not select a second time.
    m_row = row;
    // The bill is read from the database again and not taken from the list, so its values and
    // version are current. A row outside the list gives an empty record, which clears the boxes.
    m_bill = row >= 0 && row < int(m_list.size()) ? BillRecord::fromRow(readBill(m_db, m_list[size_t(row)].integer("id")))
                                                  : BillRecord();
    if (row >= 0 && m_grid->currentRow() != row) m_grid->setCurrentCell(row, 0);
    showBill();
}

// Copies m_bill into the boxes, so typed text that was not collected first is lost.
void TF_sorat_hesabe_bimarestan::showBill() {
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        const QVariant v = m_bill.value(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(displayText(v, it.key()));
        else if (auto* c = qobject_cast<QCheckBox*>(it.value())) c->setChecked(v.toLongLong() != 0);
        else if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentIndex(std::max(0, b->findData(v.toLongLong())));
    }
    // Loading empties the grids, which is why selectRow() posts their lines before it comes here.
    for (SideGrid* g : m_sideGrids) g->load(m_bill.id());
}

// The reverse of showBill(): overwrites m_bill with what the boxes hold. A caller that still needs
// the bill as it was read has to copy it first.
void TF_sorat_hesabe_bimarestan::collect() {
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            // Saving stores an empty box as NULL and reads amounts exactly.
            m_bill.set(it.key(), e->text().trimmed());
        } else if (auto* c = qobject_cast<QCheckBox*>(it.value())) {
            m_bill.set(it.key(), c->isChecked() ? 1 : 0);
        } else if (auto* b = qobject_cast<QComboBox*>(it.value())) {
            // The empty choice carries 0 and is stored as NULL, so no bill refers to a code 0.
            m_bill.set(it.key(), b->currentData().toLongLong() > 0 ? b->currentData() : QVariant());
        }
    }
}

// Line boxes become read-only and can still be selected and copied; ticks and lists are disabled.
// The side grids and the claim header are not in m_fields and stay open in browse mode.
void TF_sorat_hesabe_bimarestan::setEditable(bool on) {
    for (QWidget* w : m_fields) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!on);
        else w->setEnabled(on);
    }
}

// ---- record commands -------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::addBill() {
    if (!ask(addQuestion())) return;
    if (!mayAdd(m_state)) {
        tell(noAddRightMessage());
        return;
    }
    m_bill = newBill(m_state);
    // With no earlier state, saveBill() passes a null pointer for the bill as it was before. m_row
    // is left alone, so that a cancel returns to the line selected until now.
    m_before.reset();
    m_mode = Mode::Insert;
    showBill();
    setEditable(true);
    m_pages->setCurrentWidget(m_details);
    m_details->setCurrentIndex(0);
    field("code_meli")->setFocus();
}

void TF_sorat_hesabe_bimarestan::deleteBill() {
    if (!mayDelete(m_state)) {
        tell(noRightMessage());
        return;
    }
    // m_row is used as an index further down, so an empty list or a bill that is not stored ends
    // here.
    if (m_list.empty() || m_bill.id() <= 0) return;
    if (!ask(insurance::hospital::deleteQuestion())) return;
    QString refusal;
    try {
        // The bill as shown, side rows included: another workstation's later save refuses the delete.
        ShownSideRows sides;
        for (const SideGrid* g : m_sideGrids) sides[g->table()] = g->shown();
        // The full name is needed: inside the class, a bare deleteBill means the member function.
        refusal = insurance::hospital::deleteBill(m_db, m_state, m_bill.id(), m_bill.integer(rowversion::Column), sides);
    } catch (const StaleRowError& e) {
        tell(e.message());
        if (m_row >= 0 && m_row < int(m_list.size())) {
            // After a stale refusal the bill is read again: if it is gone its line is dropped from
            // the list, otherwise the line shows what is stored now.
            const Row fresh = readBill(m_db, m_bill.id());
            Rows rows = m_list;
            if (fresh.isEmpty()) rows.erase(rows.begin() + m_row);
            else rows[size_t(m_row)] = fresh;
            // Keeps the cursor in place, or moves it up when the last line went: row 4 of five
            // lines becomes 3, and an emptied list gives -1, meaning no bill.
            const int row = std::min(m_row, int(rows.size()) - 1);
            showList(rows, windowTitle());
            selectRow(row);
        }
        return;
    }
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // Lines typed on the side pages went with the bill: nothing is left to post for it.
    for (SideGrid* g : m_sideGrids) g->load(0);
    m_list.erase(m_list.begin() + m_row);
    // Taken before showList(), which selects the first line and so changes m_row.
    const int row = std::min(m_row, int(m_list.size()) - 1);
    showList(m_list, windowTitle());
    selectRow(row);
}

void TF_sorat_hesabe_bimarestan::editBill() {
    if (!mayEdit(m_state)) {
        tell(noRightMessage());
        return;
    }
    if (m_list.empty() || m_bill.id() <= 0) return;
    if (!ask(editQuestion())) return;
    // Keeps the bill as it was read, so that the save gets both states. It must be copied before
    // collect() overwrites m_bill.
    m_before = m_bill;
    m_mode = Mode::Edit;
    setEditable(true);
    m_pages->setCurrentWidget(m_details);
}

void TF_sorat_hesabe_bimarestan::saveBill() {
    if (m_mode == Mode::Browse) return;
    if (!ask(saveQuestion())) return;
    collect();
    try {
        // A new bill has no earlier state and passes a null pointer.
        insurance::hospital::saveBill(m_db, m_state, m_bill, m_before ? &*m_before : nullptr);
    } catch (const std::exception& e) {
        // The mode, m_before and the boxes stay as they are, so the user can correct the bill and
        // save again.
        tell(QString::fromUtf8(e.what()));
        return;
    }
    // Remembered here because the mode is reset on the next line and the list still needs to know.
    const bool inserted = m_mode == Mode::Insert;
    m_mode = Mode::Browse;
    m_before.reset();
    setEditable(false);
    // Taken after the save, since a new bill is read back and looked up in the list by this id.
    const qint64 id = m_bill.id();
    Rows rows = m_list;
    const Row fresh = readBill(m_db, id);
    // A new bill goes to the top, whatever the sort order; an edited one keeps its line and gets
    // the values read back from the database.
    if (inserted) rows.insert(rows.begin(), fresh);
    else if (m_row >= 0) rows[size_t(m_row)] = fresh;
    showList(rows, windowTitle());
    // showList() has selected the first line, so the saved bill is found again by its id.
    for (int r = 0; r < int(m_list.size()); ++r)
        if (m_list[size_t(r)].integer("id") == id) selectRow(r);
}

void TF_sorat_hesabe_bimarestan::cancelBill() {
    if (m_mode == Mode::Browse) return;
    if (!ask(cancelQuestion())) return;
    m_mode = Mode::Browse;
    m_before.reset();
    setEditable(false);
    // Reads the stored bill again, which drops the typed values. After a cancelled insert this is
    // the bill that was selected before it.
    selectRow(m_row);
}

// ---- totals ----------------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::billTotalIntoGrandTotal() {
    // Adds up column 5, the bill amounts; the result goes into row 35 of the same column.
    totalIntoGrandTotal(5, m_billTotalButton, billTotalQuestion());
}

void TF_sorat_hesabe_bimarestan::correctionsTotalIntoGrandTotal() {
    // The same for column 2, the corrections.
    totalIntoGrandTotal(2, m_correctionsTotalButton, correctionsTotalQuestion());
}

// The sum of the cost lines' column shown on its button, then, on yes and with the edit
// right, put into the grand total's box with the bill left in edit (Save posts it).
void TF_sorat_hesabe_bimarestan::totalIntoGrandTotal(int column, QPushButton* button, const QString& question) {
    // Copied before collect() changes m_bill, because it becomes m_before if this call starts the
    // edit.
    const BillRecord read = m_bill;
    collect();
    const Money sum = costLinesTotal(m_bill, column);
    // The sum is on the button while the question is open, so the user can see what is being
    // confirmed. eventFilter() puts the caption back when the focus leaves.
    button->setText(sum.toDisplayText());
    if (!ask(question)) return;
    if (!mayEdit(m_state)) {
        tell(noRightMessage());
        return;
    }
    // A bill already being edited or inserted keeps its mode and its m_before; replacing m_before
    // would lose the state first read.
    if (m_mode == Mode::Browse) {
        m_before = read;
        m_mode = Mode::Edit;
        setEditable(true);
    }
    // Just the box is filled; the save collects it. Plain text is used because the box is read
    // back as an amount.
    static_cast<QLineEdit*>(field(costColumn(35, column)))->setText(sum.toPlainText());
}

void TF_sorat_hesabe_bimarestan::copyBillToCorrections() {
    if (!mayEdit(m_state)) {
        tell(noRightMessage());
        return;
    }
    // A bill being inserted has no id yet but may still be copied; in browse mode there must be a
    // stored bill.
    if (m_bill.id() <= 0 && m_mode != Mode::Insert) return;
    if (!ask(copyQuestion())) return;
    // In browse mode the present bill is the earlier state and is copied before collect(). In edit
    // mode m_before already holds it, and for an insert it is empty, so a null pointer is passed.
    const std::optional<BillRecord> before = m_mode == Mode::Browse ? std::optional<BillRecord>(m_bill) : m_before;
    collect();
    const QString refusal = insurance::hospital::copyBillToCorrections(m_db, m_state, m_bill, before ? &*before : nullptr);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // The bill is read back from the database below, so the edit ends here just as it does after a
    // save.
    const bool inserted = m_mode == Mode::Insert;
    m_mode = Mode::Browse;
    m_before.reset();
    setEditable(false);
    const Row fresh = readBill(m_db, m_bill.id());
    Rows rows = m_list;
    // The comma keeps both steps under the if: the new bill goes to the top, and m_row follows it
    // there.
    if (inserted) rows.insert(rows.begin(), fresh), m_row = 0;
    else if (m_row >= 0) rows[size_t(m_row)] = fresh;
    // Kept aside because showList() resets m_row.
    const int row = m_row;
    showList(rows, windowTitle());
    selectRow(row);
}

// ---- doctors ---------------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::loadDoctorNames() {
    Conditions where;
    // With this setting on, doctors whose active is 0 are not loaded, and a code missing from the
    // map shows an empty name.
    if (settingFlag(m_db, "setting", "show_only_Active_Pezeshk")) where.add("active <> 0");
    m_doctorNames.clear();
    for (const CodeName& r :
         codeNames(m_db, "pezeshkan", "code_pezeshk", "name_pezeshk", where, "tedad_bimar_jadid, name_pezeshk"))
        m_doctorNames.insert(r.code, r.name);
}

// Just notes the label under its column. The constructor connects it to the code box once the
// pages are built.
QLabel* TF_sorat_hesabe_bimarestan::doctorNameFor(const QString& column, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName("L_Name_" + column);
    m_doctorLabels.insert(column, l);
    return l;
}

void TF_sorat_hesabe_bimarestan::pickBillDoctor(const QString& column) {
    m_state.Code_Pezeshk_Entekhabi = 0;
    const qint64 chosen = staff::pickDoctor(m_state, this);
    // A doctor added or renamed in the picker is named at once.
    if (chosen > 0) loadDoctorNames();
    // The names are loaded first because setText() fires textChanged, which looks the name up at
    // once. In browse mode the picker opens but the box is left as it is.
    if (m_mode != Mode::Browse && field(column)) static_cast<QLineEdit*>(field(column))->setText(QString::number(chosen));
    if (field(column)) field(column)->setFocus();
}

void TF_sorat_hesabe_bimarestan::pickCriteriaDoctor(const QString& column, QLabel* shown) {
    m_state.Code_Pezeshk_Entekhabi = 0;
    const qint64 chosen = staff::pickDoctor(m_state, this);
    // Closing the picker without a choice keeps the criterion chosen earlier.
    if (chosen < 1) return;
    // This criterion is kept as text, the other doctors as numbers. printList() also uses it for
    // the heading.
    if (column == "code_pezeshk_0_0") m_criteria.code_pezeshk_0_0 = QString::number(chosen);
    else if (column == "code_pezeshk_2_1") m_criteria.code_pezeshk_2_1 = chosen;
    else if (column == "code_pezeshk_2_2") m_criteria.code_pezeshk_2_2 = chosen;
    else if (column == "code_pezeshk_2_3") m_criteria.code_pezeshk_2_3 = chosen;
    else if (column == "code_pezeshk_3_1") m_criteria.code_pezeshk_3_1 = chosen;
    else m_criteria.code_pezeshk_4_1 = chosen;
    shown->setText(QString::number(chosen) + " " +
                   Name_Pezeshk_With_Code(m_db, chosen));
}

// ---- searches --------------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::quickSearch(QuickField which, const QString& text) {
    // A blank text would ask for nothing in particular, so the list is left as it is.
    if (text.trimmed().isEmpty()) return;
    m_lastFilter = quickFilter(which, text);
    const Rows rows = listBills(m_db, m_lastFilter);
    showList(rows, captionWithCount(int(rows.size())));
}

void TF_sorat_hesabe_bimarestan::lastHundred() {
    m_lastFilter = lastHundredFilter();
    const Rows rows = listBills(m_db, m_lastFilter);
    showList(rows, captionWithCount(int(rows.size())));
}

// Gathers the typed texts into m_criteria, which already holds the ticks, lists and doctors, and
// builds one filter from it.
void TF_sorat_hesabe_bimarestan::runCriteriaSearch() {
    m_criteria.name = m_searchName->text();
    m_criteria.famil = m_searchFamil->text();
    m_criteria.admissionFrom = m_searchDates.value("admission_from")->text();
    m_criteria.admissionTo = m_searchDates.value("admission_to")->text();
    m_criteria.dischargeFrom = m_searchDates.value("discharge_from")->text();
    m_criteria.dischargeTo = m_searchDates.value("discharge_to")->text();
    m_lastFilter = criteriaFilter(m_criteria);
    const Rows rows = listBills(m_db, m_lastFilter);
    showList(rows, captionWithCount(int(rows.size())));
    if (m_computeTotals->isChecked()) {
        // The totals use the same filter as the list, so both speak of the same bills. Each label
        // is keyed by its cost row and shows the sum of column 5.
        const Row totals = billTotals(m_db, m_lastFilter);
        for (auto it = m_totalLabels.constBegin(); it != m_totalLabels.constEnd(); ++it)
            it.value()->setText(Money::fromVariant(totals.value(costColumn(it.key(), 5))).toDisplayText());
    }
}

void TF_sorat_hesabe_bimarestan::setPrintableAll(bool on) {
    if (!mayEdit(m_state)) {
        tell(noRightMessage());
        return;
    }
    if (!ask(on ? printableOnQuestion() : printableOffQuestion())) return;
    // Works on each bill in the list shown, not just on the selected one.
    const QString refusal = setPrintable(m_db, m_state, billIds(m_list), on);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    const int row = m_row;
    Rows rows;
    // The rows are read again so that the list shows the flag as stored; the order and the
    // selected line are kept.
    for (const Row& r : m_list) rows.push_back(readBill(m_db, r.integer("id")));
    showList(rows, windowTitle());
    selectRow(row);
}

// ---- prints ----------------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::printBill(bool withLogo) {
    if (m_bill.id() <= 0) return;
    // Prints the bill as stored: it is read again here, so text typed but not saved is not on the
    // paper.
    report::host().preview(renderBill(m_db, readBill(m_db, m_bill.id()), withLogo));
}

void TF_sorat_hesabe_bimarestan::printList(int which) {
    // The heading takes the doctor and the admission dates from the search page as they stand now,
    // while the lines come from m_list. After a quick search the two need not belong together.
    const ListHeading h = listHeading(m_db, m_criteria.code_pezeshk_0_0, m_state.Program_Tarikh,
                                      m_searchDates.value("admission_from")->text(),
                                      m_searchDates.value("admission_to")->text());
    report::host().preview(renderBillList(m_db, m_list, BillList(which), h));
}

void TF_sorat_hesabe_bimarestan::writeClaimFile() {
    // The ids are taken in the order of the list, and the list box on page [8] is handed over with
    // them.
    runClaimCommand(m_db, m_state, this, billIds(m_list), m_exportList);
}

// ---- side pages ------------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::loadClaimHeader() {
    const Row h = ensureClaimHeader(m_db);
    for (auto it = m_claimHeader.constBegin(); it != m_claimHeader.constEnd(); ++it)
        it.value()->setText(displayText(h.value(it.key()), it.key() == "AD" || it.key() == "AE" ? "r_" : it.key()));
    // The record's id and version travel as properties on the AA box and are read back from there
    // by postClaimHeader().
    m_claimHeader.value("AA")->setProperty("headerId", h.integer("id"));
    m_claimHeader.value("AA")->setProperty("headerVersion", h.integer(rowversion::Column));
    m_claimHeaderDirty = false;
}

void TF_sorat_hesabe_bimarestan::postClaimHeader() {
    // Called whenever page [8] is left and when the window closes, so a header that nobody typed
    // in costs no write.
    if (!m_claimHeaderDirty) return;
    SideValues values;
    for (auto it = m_claimHeader.constBegin(); it != m_claimHeader.constEnd(); ++it)
        values.insert(it.key(), it.value()->text().trimmed());
    // A local that is handed to the save and put back on the box afterwards, so a second save in
    // the same window starts from the version the first one left.
    qint64 version = m_claimHeader.value("AA")->property("headerVersion").toLongLong();
    try {
        saveClaimHeader(m_db, m_claimHeader.value("AA")->property("headerId").toLongLong(), version, values);
    } catch (const StaleRowError& e) {
        // Saved at another workstation since it was shown: shown again as stored.
        tell(e.message());
        loadClaimHeader();
        return;
    }
    m_claimHeader.value("AA")->setProperty("headerVersion", version);
    m_claimHeaderDirty = false;
}

// Indexes 5, 6 and 7 are pages [6], [7] and [8]; for other pages nothing happens. The names are in
// lower case, as the grids are keyed, and must exist there because the result is used without a
// check.
void TF_sorat_hesabe_bimarestan::postSidePage(int detailIndex) {
    QStringList tables;
    if (detailIndex == 5) tables = {"sorat_form_ads", "sorat_global", "sorat_hoteling"};
    else if (detailIndex == 6) tables = {"sorat_par_head", "sorat_pha_head", "sorat_sar_head"};
    else if (detailIndex == 7) postClaimHeader();
    for (const QString& t : tables)
        for (const QString& refusal : m_sideGrids.value(t)->post()) tell(refusal);
}

// ---- keys and focus --------------------------------------------------------------------

void TF_sorat_hesabe_bimarestan::enterIn(QWidget* w) {
    // Decides what Enter does in a box of the chain. Two boxes do extra work on a new bill, one
    // saves, and the rest pass the focus on.
    const QString name = w->objectName();
    const bool inserting = m_mode == Mode::Insert;
    if (name == "code_meli" && inserting) {
        const QString code = static_cast<QLineEdit*>(w)->text();
        if (code.length() == 10) {
            const Row p = patientByNationalCode(m_db, code);
            if (!p.isEmpty() && ask(useListedPatientQuestion(p))) {
                // The boxes are collected first, since showBill() writes m_bill back over them and
                // would wipe what was typed so far.
                collect();
                takePatient(m_bill, p);
                showBill();
            }
        }
        field("shomare_parvandeh")->setFocus();
        return;
    }
    if (name == "tarikh_tavalod" && inserting) {
        const QString birth = static_cast<QLineEdit*>(w)->text();
        // Collected so that m_bill holds the national code just typed, which the patient search
        // below reads.
        collect();
        // The patient is offered for adding when the birth date has ten characters and nobody is
        // listed under the code. On a no, the focus still moves on.
        if (birth.length() == 10 && patientByNationalCode(m_db, m_bill.text("code_meli")).isEmpty() &&
            ask(addPatientQuestion(m_bill, birth))) {
            const NewPatientOutcome out = addPatientFromBill(m_db, m_state, m_bill, birth);
            if (!out.refusal.isEmpty()) tell(out.refusal);
        }
        field("tarikh_paziresh")->setFocus();
        return;
    }
    // The bill amount of row 36 ends the typing, so Enter there saves, with the usual question.
    if (name == "F_36_5") {
        saveBill();
        return;
    }
    const int at = m_enterChain.indexOf(w);
    // A box outside the chain, or the last one in it, has no next box.
    if (at < 0 || at + 1 >= m_enterChain.size()) return;
    QWidget* next = m_enterChain[at + 1];
    // Move to the page that holds the next box.
    for (int p = 0; p < m_details->count(); ++p)
        if (m_details->widget(p)->isAncestorOf(next)) m_details->setCurrentIndex(p);
    next->setFocus();
}

// Checks a box that has just lost the focus while a bill is edited or inserted. False means that a
// message was shown and the focus is on its way back.
bool TF_sorat_hesabe_bimarestan::leaving(QWidget* w) {
    if (m_mode == Mode::Browse) return true;
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return true;
    const QString name = w->objectName();
    const bool date = std::any_of(std::begin(kDateBoxes), std::end(kDateBoxes),
                                  [&](const char* c) { return name == QLatin1String(c); });
    // An empty code has length 0 and is refused like one of nine digits.
    if (name == "code_meli" && e->text().length() != 10) {
        tell(nationalCodeLengthMessage());
        // The focus change is still going on here, so the return waits for the event loop. With
        // the box as the timer's context, nothing runs if the box is destroyed first.
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return false;
    }
    if (date && e->text().length() != 10) {
        tell(dateLengthMessage());
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return false;
    }
    return true;
}

// Handles Enter, focus in and focus out for the boxes it is installed on. Returning true swallows
// the event; false lets the box handle it as usual, which the focus events need.
bool TF_sorat_hesabe_bimarestan::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    const QString name = w->objectName();
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Tested before the chain, because a quick-search box runs its search on Enter and is not
        // a stop in the chain.
        if (w->property("quick").isValid()) {
            quickSearch(QuickField(w->property("quick").toInt()), static_cast<QLineEdit*>(w)->text());
            return true;
        }
        if (m_enterChain.contains(w)) {
            enterIn(w);
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        // The prompt is real text and must go before typing starts, or it would become part of the
        // search.
        if (w->property("quick").isValid()) {
            auto* q = static_cast<QLineEdit*>(w);
            q->clear();
            q->setStyleSheet(kWhite);
        } else if (m_searchDates.values().contains(static_cast<QLineEdit*>(w))) {
            // Entering a search date puts the shift's date into the box.
            static_cast<QLineEdit*>(w)->setText(m_state.Program_Tarikh_Shift);
        } else if (m_mode == Mode::Insert && (name == "tarikh_paziresh" || name == "tarikh_tarkhis")) {
            static_cast<QLineEdit*>(w)->setText(m_state.Program_Tarikh_Shift);
        } else if (m_mode == Mode::Insert && (name == "saat_paziresh" || name == "saat_tarkhis")) {
            static_cast<QLineEdit*>(w)->setText(Return_Saat());
        }
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        // The total's question takes the focus while it is up: the sum stays on its button
        // for the question to be answered against it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        const bool toQuestion = why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
        if ((w == m_billTotalButton || w == m_correctionsTotalButton) && toQuestion) return false;
        if (w->property("quick").isValid()) {
            auto* q = static_cast<QLineEdit*>(w);
            // The prompt replaces whatever was typed, so the search has to be run with Enter
            // before the box is left.
            q->setText(q->property("placeholder").toString());
            q->setStyleSheet(kGreen);
        } else if (w == m_billTotalButton) {
            m_billTotalButton->setText(QStringLiteral(" سرجمع صورتحساب "));
        } else if (w == m_correctionsTotalButton) {
            m_correctionsTotalButton->setText(QStringLiteral("  سرجمع اصلاحات  "));
        } else {
            // Any other filtered box gets the length checks; leaving() itself lets through what
            // needs none.
            leaving(w);
        }
        return false;
    }
    return false;
}

void TF_sorat_hesabe_bimarestan::closeEvent(QCloseEvent* e) {
    // Closing the window does not change the tab, so a header typed on page [8] is posted here.
    postClaimHeader();
    QWidget::closeEvent(e);
}

// Registers the window under its name with a function that creates it, so it can be opened by name
// without the caller knowing this class.
void registerHospitalBillWindow() {
    modules::addWindow("TF_sorat_hesabe_bimarestan",
                       [](AppState& s, QWidget* parent) -> QWidget* { return new TF_sorat_hesabe_bimarestan(s, parent); });
}

}  // namespace clinic::insurance::hospital
