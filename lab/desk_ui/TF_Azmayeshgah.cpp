/*
 * Runs the lab's order desk window: a page listing orders, a page with one order's header and
 * lines, a search bar and the commands. Rows enter through setList or relist, which fill the grid
 * and pass a row to showListRow; that takes the order's code from the grid and has showOrder load
 * the order into m_hdr, m_lines and the boxes. m_listing and m_found hold the query behind the
 * list so it can be read again after a write. m_mode decides whether the boxes take typing, and
 * m_filling marks the times when code, not the user, changes the grids.
 */
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "core/date/DateText.h"
#include "core/display/DateBox.h"
#include "core/display/ShownListRow.h"
#include "core/text/NumberInput.h"
#include "core/date/TypedDate.h"
#include "core/display/ScreenFit.h"
#include <algorithm>
#include <QScrollArea>
#include "lab/results/ResultHandOver.h"
#include "core/app/Calculator.h"
#include "core/app/OpenDesk.h"
#include "core/module/Registry.h"
#include "core/money/Money.h"
#include "core/report/ReportHost.h"
#include "core/errors/InputError.h"
#include "core/db/CodeNames.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "lab/desk/OrderPrints.h"
#include "lab/prompts_ui/Prompts.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "records/lookup/RecordLookups.h"
#include "staff/pickers_ui/StaffPickers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::desk;
using lab::orders::ListTotals;

namespace {

// A list cell that sorts by its value, not by the text it shows.
class SortItem : public QTableWidgetItem {
public:
    // The sort key sits in Qt::UserRole beside the shown text, so an amount can be displayed with
    // its formatting and still be compared as a number.
    SortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    // Numbers are compared as numbers only when both keys are numeric. If either key is text, both
    // are compared as text, so an empty key comes before any filled one, but "10" would also come
    // before "9".
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() < b.toString();
        return a.toDouble() < b.toDouble();
    }
};

// Ties a column of the grid to the field of the row it shows. The caption is UTF-8 and has to be
// read with fromUtf8.
struct ListColumn {
    const char* field;
    const char* caption;
    // True makes fillList show the value as a money amount and sort it by that amount as a number.
    bool money;
};
// The list page's columns.
const QList<ListColumn>& listColumns() {
    // The position in this list is the column number in the grid: headings, cells and sorting all
    // go by it. Whatever stands first also carries the order's code, so column 0 must stay present
    // in each filled row.
    static const QList<ListColumn> c = {
        {"code_noskheh", "شماره پذيرش", false}, {"shomare_nobat", "شماره پذیرش", false},
        {"tarikh", "تاريخ پذيرش", false}, {"tarikh_noskheh", "تاريخ نسخه", false},
        {"tarikh_javab", "تاريخ جواب", false}, {"tarikh_sabt_javab", " ثبت جواب", false},
        {"name_bimar", "نام و نام خانوادگي", false}, {"code_bimar", "كد بيمار", false},
        {"sh_bimeh", "شماره بيمه", false}, {"sh_parvandeh", "شماره پرونده", false}, {"sen", "سن", false},
        {"name_gens", "جنس", false}, {"r_mandeh", "مانده", true}, {"r_bes", "پرداختي", true},
        {"r_bed", "قابل پرداخت", true}, {"r_noskheh", "هزينه آزاد", true}, {"r_bimar", "سهم بيمار", true},
        {"r_bimeh", "سهم بيمه", true}, {"r_mabeh", "اضافه", true}, {"r_takhfif", "تخفيف", true},
    };
    return c;
}

// fillTotals pairs these names by position with the fields of ListTotals, so a change of order
// here needs the same change there.
const QStringList kTotalColumns = {"r_noskheh", "r_bimeh", "r_bimar", "r_mabeh", "r_takhfif", "r_bed", "r_bes", "r_mandeh"};

QString moneyText(const QVariant& v) { return Money::fromVariant(v).toDisplayText(); }

// The object name is more than a label: readHeader finds a refused box by it, and clearHeader
// empties the boxes whose name starts with "DBE_".
QLineEdit* box(const char* name, QWidget* parent, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// The one date box of the program: 14051003 reads as 1405/10/03 once the box is left.
QLineEdit* dateBox(const char* name, const QString& caption, QWidget* parent) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    return e;
}

// The day a date box holds, in any digits, as "yyyy/mm/dd" (empty for an empty box).
QString dayIn(QLineEdit* box) {
    // The cast gives null for a plain line edit, and its text is then read as a typed date
    // instead.
    if (auto* d = qobject_cast<display::DateBox*>(box)) return d->date();
    return date::fromTyped(box->text());
}

QComboBox* combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog Enter would otherwise press an auto-default button, while here Enter has to move
    // from one entry box to the next.
    b->setAutoDefault(false);
    // A click leaves the focus in the box being typed in, so a command can run while that box has
    // not been left yet. Code that reads the boxes has to allow for this.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// The steps build on one another: buildUi makes the widgets, loadLookups fills the combos that the
// list needs, and only then is the first list set. state.db is dereferenced at once, so it must be
// set before the window is made.
TF_Azmayeshgah::TF_Azmayeshgah(AppState& state, QWidget* parent, Openers openers)
    : QDialog(parent), m_state(state), m_db(*state.db), m_open(std::move(openers)) {
    // Each opener the caller left empty gets the real window, so a caller can replace a single one
    // and keep the others.
    if (!m_open.pickPatient) m_open.pickPatient = [](AppState& s, QWidget* p) { return patients::pickPatient(s, p); };
    if (!m_open.pickDoctor) m_open.pickDoctor = [](AppState& s, QWidget* p) { return staff::pickDoctor(s, p); };
    if (!m_open.pickService) m_open.pickService = [](AppState& s, QWidget* p) { reception::picker::TF_Select_Darman::pick(s, p); };
    if (!m_open.openTariff) m_open.openTariff = [](AppState& s, QWidget* p) { reception::catalogue::TF_Tarif_Darman::open(s, p); };
    if (!m_open.openDesk)
        m_open.openDesk = [](AppState& s, QWidget* p, const QString& c) { desks::openDesk(s, p, c, QString()); };
    setObjectName("TF_Azmayeshgah");
    setWindowTitle(QStringLiteral("    پذيرش سريع"));
    setLayoutDirection(Qt::RightToLeft);
    // Read once here, then handed to the service picker and the tariff catalogue as the selected
    // department.
    m_labDepartment = lab::orders::labDepartment(m_db);
    buildUi();
    // The two name boxes show only while a new patient is being typed.
    showNameBoxes(false);
    buildCommands();
    // This has to come before setList: fillList turns the sex code into a name through DBLCB_Gens,
    // and with an empty combo that column would be blank.
    loadLookups();
    setMode(Mode::Browse);
    m_listing = [this] { return lab::orders::newestOrders(m_db); };
    // No m_found means the list has no totals of its own, and relist then reads it again through
    // m_listing.
    m_found = nullptr;
    setList(m_listing(), nullptr);
    PageControl1->setCurrentWidget(TS_Detail);
}

TF_Azmayeshgah::~TF_Azmayeshgah() = default;

void TF_Azmayeshgah::buildUi() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TS_List = buildList();
    TS_Detail = buildDetail();
    PageControl1->addTab(TS_List, QStringLiteral("[ ليست ]"));
    PageControl1->addTab(TS_Detail, QStringLiteral("[ جزئيات ]"));

    auto* buttons = new QHBoxLayout;
    const QList<std::pair<const char*, QString>> named = {
        {"BitBtn_Add", QStringLiteral("اضافه")}, {"BitBtn_Del", QStringLiteral("حذف")},
        {"BitBtn_Edit", QStringLiteral("ويرايش")}, {"BitBtn_Save", QStringLiteral("ذخيره")},
        {"BitBtn_Cancel", QStringLiteral("لغو")}, {"BitBtn_Print", QStringLiteral("چاپ")},
        {"BitBtn_Natije", QStringLiteral("نتيجه آزمايش")}, {"BitBtn_List_Entekhab", QStringLiteral("ليست انتخاب")},
        {"BitBtn_List_Azmayeshat", QStringLiteral("لیست آزمایشات")}, {"BitBtn_Normal", QStringLiteral("نرمال آزمایشات")},
        {"BitBtn_Test", QStringLiteral("تست آزمایشات")}, {"BitBtn_List_Kar", QStringLiteral("لیست کار")},
    };
    // The buttons are looked up below by object name. A name missing from the list above would
    // give a null button here, and its connection would fail with no more than a runtime warning.
    QHash<QString, QPushButton*> b;
    for (const auto& [name, caption] : named) {
        b[name] = button(name, caption, this);
        buttons->addWidget(b[name]);
    }
    connect(b["BitBtn_Add"], &QPushButton::clicked, this, [this] { run(Command::Add); });
    connect(b["BitBtn_Del"], &QPushButton::clicked, this, [this] { run(Command::Delete); });
    connect(b["BitBtn_Edit"], &QPushButton::clicked, this, [this] { run(Command::Edit); });
    connect(b["BitBtn_Save"], &QPushButton::clicked, this, [this] { run(Command::Save); });
    connect(b["BitBtn_Cancel"], &QPushButton::clicked, this, [this] { run(Command::Cancel); });
    // The button prints the A5 receipt; the other receipt and sheet prints are reached through the
    // menu and its keys.
    connect(b["BitBtn_Print"], &QPushButton::clicked, this, [this] { run(Command::ReceiptA5); });
    connect(b["BitBtn_Natije"], &QPushButton::clicked, this, [this] { openResults(); });
    connect(b["BitBtn_List_Entekhab"], &QPushButton::clicked, this, [this] { openTestBrowser(); });
    connect(b["BitBtn_List_Azmayeshat"], &QPushButton::clicked, this, [this] { openTariffCatalogue(); });
    connect(b["BitBtn_Normal"], &QPushButton::clicked, this, [this] { openDefinitions("TF_Tarif_Natayej_Azmayesh"); });
    connect(b["BitBtn_Test"], &QPushButton::clicked, this, [this] { openDefinitions("TF_Tarif_Test_Azmayeshat"); });
    connect(b["BitBtn_List_Kar"], &QPushButton::clicked, this, [this] { openWorklist(); });

    auto* v = new QVBoxLayout(this);
    // The pages scroll when the screen is too short for the entry page; the search bar and
    // the buttons below them stay on the screen.
    v->addWidget(display::scrollable(PageControl1), 1);
    v->addWidget(buildSearchBar());
    v->addLayout(buttons);
}

// Builds the list page: a read-only grid with whole-row selection, and under it the record count
// with one sum box for each entry of kTotalColumns.
QWidget* TF_Azmayeshgah::buildList() {
    auto* page = new QWidget;
    page->setObjectName("TS_List");
    DBG_List = new QTableWidget(0, int(listColumns().size()), page);
    DBG_List->setObjectName("DBG_List");
    QStringList heads;
    for (const ListColumn& c : listColumns()) heads << QString::fromUtf8(c.caption);
    DBG_List->setHorizontalHeaderLabels(heads);
    DBG_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_List->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_List->verticalHeader()->hide();
    DBG_List->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBG_List->horizontalHeader()->setSectionsClickable(true);
    // Title clicks go to sortList instead of Qt's own sorting, so that the chosen column and
    // direction are remembered in m_shown and survive a refill.
    connect(DBG_List->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_Azmayeshgah::sortList);
    connect(DBG_List, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        showListRow(r);
        PageControl1->setCurrentWidget(TS_Detail);
    });
    // Follows the cursor through the list. Moving sideways within a row loads nothing, changes
    // made by code are skipped through m_filling, and outside Browse the order being typed is not
    // replaced by another one.
    connect(DBG_List, &QTableWidget::currentCellChanged, this, [this](int r, int, int old, int) {
        if (!m_filling && r != old && r >= 0 && m_mode == Mode::Browse) showListRow(r);
    });

    auto* totals = new QHBoxLayout;
    L_Tedad_Record = new QLabel(page);
    L_Tedad_Record->setObjectName("L_Tedad_Record");
    totals->addWidget(new QLabel(QStringLiteral("تعداد"), page));
    totals->addWidget(L_Tedad_Record);
    for (const QString& c : kTotalColumns) {
        // The caption is taken from the matching list column, so a sum and its column carry the
        // same words.
        for (const ListColumn& lc : listColumns())
            if (c == QLatin1String(lc.field)) totals->addWidget(new QLabel(QString::fromUtf8(lc.caption), page));
        auto* e = new QLineEdit(page);
        e->setObjectName("E_Sum_" + c);
        e->setReadOnly(true);
        E_Sum[c] = e;
        totals->addWidget(e);
    }
    auto* l = new QVBoxLayout(page);
    l->addWidget(DBG_List, 1);
    l->addLayout(totals);
    return page;
}

// Builds the entry page from top to bottom: the header boxes in a grid, the lines table, the line
// count and the amounts. The row and col counters act as a cursor that add moves along.
QWidget* TF_Azmayeshgah::buildDetail() {
    auto* page = new QWidget;
    page->setObjectName("TS_Detail");
    auto* g = new QGridLayout;
    int row = 0, col = 0;
    // A caption takes one grid column and its widget takes span columns, and the row ends at
    // column 8. With span 1, four pairs fill a row; with span 3, a pair uses four columns.
    auto add = [&](const QString& caption, QWidget* w, int span = 1) {
        auto* l = new QLabel(caption, page);
        // The buddy is also how showNameBoxes finds the captions of the two name boxes, since no
        // pointer to the labels is kept.
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1, 1, span);
        col += 1 + span;
        if (col >= 8) { col = 0; ++row; }
    };
    DBE_Code_Noskheh = box("DBE_Code_Noskheh", page, true);
    DBE_Tarikh = dateBox("DBE_Tarikh", QStringLiteral("تاريخ پذيرش"), page);
    DBE_Insert_Time = box("DBE_Insert_Time", page, true);
    DBE_Name_User_Insert = box("DBE_Name_User_Insert", page, true);
    DBE_Edit_Time = box("DBE_Edit_Time", page, true);
    DBE_Name_User_Edit = box("DBE_Name_User_Edit", page, true);
    DBE_Code_Bimar = box("DBE_Code_Bimar", page, true);
    DBE_Name_Bimar = box("DBE_Name_Bimar", page, true);
    DBE_Sh_Parvandeh = box("DBE_Sh_Parvandeh", page);
    DBE_Sh_Parvandeh->setMaxLength(15);
    DBE_Code_Bimeh = box("DBE_Code_Bimeh", page);
    DBLCB_Name_Bimeh = combo("DBLCB_Name_Bimeh", page);
    DBE_Sh_Bimeh = box("DBE_Sh_Bimeh", page);
    DBE_Shomare_Safeh_Noskheh = box("DBE_Shomare_Safeh_Noskheh", page);
    DBE_Tarikh_Noskheh = dateBox("DBE_Tarikh_Noskheh", QStringLiteral("تاريخ نسخه"), page);
    DBE_Tarikh_Etebar_Daftar = dateBox("DBE_Tarikh_Etebar_Daftar", QStringLiteral("تاريخ اعتبار دفترچه"), page);
    DBE_Code_Pezeshk = box("DBE_Code_Pezeshk", page);
    DBLCB_Name_Pezeshk = combo("DBLCB_Name_Pezeshk", page);
    DBE_Sen = box("DBE_Sen", page);
    DBLCB_Gens = combo("DBLCB_Gens", page);
    DBE_Tarikh_Javab = dateBox("DBE_Tarikh_Javab", QStringLiteral("تاريخ جواب"), page);
    DBE_Tarikh_Sabt_Javab = dateBox("DBE_Tarikh_Sabt_Javab", QStringLiteral("ثبت جواب"), page);
    DBE_Sabegheh_Bimari = box("DBE_Sabegheh_Bimari", page);
    DBE_Sabegheh_Bimari->setMaxLength(50);
    DBCB_Bardar = new QCheckBox(QStringLiteral("باردار"), page);
    DBCB_Bardar->setObjectName("DBCB_Bardar");
    DBCB_Orzhansi = new QCheckBox(QStringLiteral("اوراژانس"), page);
    DBCB_Orzhansi->setObjectName("DBCB_Orzhansi");
    DBE_Shomare_Nobat = box("DBE_Shomare_Nobat", page, true);
    E_Name_Jadid = box("E_Name_Jadid", page);
    E_Name_Jadid->setPlaceholderText(QStringLiteral("نام جديد ؟"));
    E_Famil_Jadid = box("E_Famil_Jadid", page);
    E_Famil_Jadid->setPlaceholderText(QStringLiteral("نام خانوادگي ؟"));

    auto* nameButton = button("BitBtn_Name", QStringLiteral("نام :"), page);
    auto* doctorButton = button("BitBtn_Pezeshk", QStringLiteral("پزشك :"), page);
    connect(nameButton, &QPushButton::clicked, this, [this] { pickPatientButton(); });
    connect(doctorButton, &QPushButton::clicked, this, [this] { pickDoctorButton(); });

    add(QStringLiteral("شماره"), DBE_Code_Noskheh);
    add(QStringLiteral("تاريخ پذيرش"), DBE_Tarikh);
    add(QStringLiteral("شماره پذيرش"), DBE_Shomare_Nobat);
    add(QStringLiteral("شماره پرونده"), DBE_Sh_Parvandeh);
    add(QStringLiteral("كد بيمار"), DBE_Code_Bimar);
    g->addWidget(nameButton, row, col++);
    g->addWidget(DBE_Name_Bimar, row, col++, 1, 3);
    // The name box covers three columns but col++ counted one of them. Here the button stands in
    // column 2 and the box in 3 to 5, so col goes from 4 to 6 and the next caption starts in a
    // free column.
    col += 2;
    if (col >= 8) { col = 0; ++row; }
    add(QStringLiteral("كد بيمه"), DBE_Code_Bimeh);
    add(QStringLiteral("بيمه"), DBLCB_Name_Bimeh);
    add(QStringLiteral("شماره بيمه"), DBE_Sh_Bimeh);
    add(QStringLiteral("نام جديد ؟"), E_Name_Jadid);
    add(QStringLiteral("نام خانوادگي ؟"), E_Famil_Jadid);
    add(QStringLiteral("سن"), DBE_Sen);
    add(QStringLiteral("جنس"), DBLCB_Gens);
    add(QStringLiteral("شماره صفحه"), DBE_Shomare_Safeh_Noskheh);
    add(QStringLiteral("تاريخ نسخه"), DBE_Tarikh_Noskheh);
    add(QStringLiteral("تاريخ اعتبار دفترچه"), DBE_Tarikh_Etebar_Daftar);
    add(QStringLiteral("تاريخ جواب"), DBE_Tarikh_Javab);
    add(QStringLiteral(" ثبت جواب"), DBE_Tarikh_Sabt_Javab);
    add(QStringLiteral("كد پزشك"), DBE_Code_Pezeshk);
    g->addWidget(doctorButton, row, col++);
    g->addWidget(DBLCB_Name_Pezeshk, row, col++);
    if (col >= 8) { col = 0; ++row; }
    add(QStringLiteral("سابقه بيماري"), DBE_Sabegheh_Bimari, 3);
    g->addWidget(DBCB_Bardar, row, col++);
    g->addWidget(DBCB_Orzhansi, row, col++);
    // The two check boxes fill columns 6 and 7 without going through add, so the row has to be
    // ended by hand.
    ++row;
    col = 0;
    add(QStringLiteral("ايجاد"), DBE_Insert_Time);
    add(QStringLiteral("كاربر"), DBE_Name_User_Insert);
    add(QStringLiteral("ويرايش"), DBE_Edit_Time);
    add(QStringLiteral("كاربر"), DBE_Name_User_Edit);
    // loadLines fills the eight columns by number, so the headings below must keep the same order
    // as its cells.
    DBG_Lines = new QTableWidget(0, 8, page);
    DBG_Lines->setObjectName("DBG_Lines");
    DBG_Lines->setHorizontalHeaderLabels({QStringLiteral("آزاد"), QStringLiteral("رديف"), QStringLiteral("نام"),
                                          QStringLiteral("سهم بيمار"), QStringLiteral("سهم بيمه"),
                                          QStringLiteral("هزينه آزاد"), QStringLiteral("مابه التفاوت"),
                                          QStringLiteral("تخفيف")});
    DBG_Lines->verticalHeader()->hide();
    // Room for a usual order's tests without scrolling.
    DBG_Lines->setMinimumHeight(180);
    DBG_Lines->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Lines->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    // itemChanged also fires for cells set by code. loadLines keeps m_filling raised while it
    // fills, so the slot can tell such changes from the user's.
    connect(DBG_Lines, &QTableWidget::itemChanged, this, &TF_Azmayeshgah::lineItemChanged);
    L_Tedad_Satr = new QLabel(page);
    L_Tedad_Satr->setObjectName("L_Tedad_Satr");

    auto* amounts = new QGridLayout;
    const QList<std::pair<const char*, const char*>> boxes = {
        {"r_noskheh", "جمع نسخه:"}, {"r_bimeh", "سهم بيمه"}, {"r_bimar", "سهم بيمار"},
        {"r_mabeh", "اضافه"}, {"r_takhfif", "تخفيف"}, {"r_bes", "پرداختي"}, {"r_mandeh", "مانده"},
        {"r_azad_kol", "جمع هزينه:"}, {"r_bimar_kol", "جمع بيمار :"}, {"r_bed", "قابل پرداخت"},
    };
    int i = 0;
    for (const auto& [column, caption] : boxes) {
        const QString c = QString::fromLatin1(column);
        // Only r_mabeh, r_takhfif and r_bes can be typed; the other figures are display boxes. The
        // "DBE_" in front of the column name lets clearHeader empty these boxes with the rest.
        auto* e = box(QString("DBE_" + c).toLatin1().constData(), page,
                      !(c == "r_mabeh" || c == "r_takhfif" || c == "r_bes"));
        DBE_Amount[c] = e;
        // Five amounts stand side by side, each caption in the row above its box. The eighth (i =
        // 7) gets its caption in row 2 and its box in row 3, both in column 2.
        amounts->addWidget(new QLabel(QString::fromUtf8(caption), page), i / 5 * 2, i % 5);
        amounts->addWidget(e, i / 5 * 2 + 1, i % 5);
        ++i;
    }

    auto* v = new QVBoxLayout(page);
    v->addLayout(g);
    v->addWidget(DBG_Lines, 1);
    v->addWidget(L_Tedad_Satr);
    v->addLayout(amounts);

    // Boxes of the entry chain: Enter moves on, the box is white while it has the focus.
    const QList<QWidget*> chain = {DBE_Tarikh, DBE_Sh_Parvandeh, DBE_Code_Bimeh, DBLCB_Name_Bimeh, DBE_Sh_Bimeh,
                                   E_Name_Jadid, E_Famil_Jadid, DBE_Sen, DBLCB_Gens, DBE_Shomare_Safeh_Noskheh,
                                   DBE_Tarikh_Noskheh, DBE_Tarikh_Etebar_Daftar, DBE_Tarikh_Javab,
                                   DBE_Tarikh_Sabt_Javab, DBE_Code_Pezeshk, DBLCB_Name_Pezeshk, DBE_Sabegheh_Bimari,
                                   DBG_Lines};
    for (QWidget* w : chain) w->installEventFilter(this);
    // The amount boxes are not in the chain above, but their events go through the same filter of
    // this window.
    for (QLineEdit* e : DBE_Amount) e->installEventFilter(this);
    // activated fires for a choice made by the user, not for setCurrentIndex, so syncInsurerName
    // and syncDoctorName can set the combos without starting these handlers.
    connect(DBLCB_Name_Bimeh, &QComboBox::activated, this, [this] { insurerPicked(); });
    connect(DBLCB_Name_Pezeshk, &QComboBox::activated, this, [this] {
        // The code box is what readHeader reads, so a doctor chosen by name must be written back
        // there as a code.
        if (headerOpen()) DBE_Code_Pezeshk->setText(DBLCB_Name_Pezeshk->currentData().toString());
    });
    return page;
}

QWidget* TF_Azmayeshgah::buildSearchBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("Panel_Jostejo");
    auto* h = new QHBoxLayout(bar);
    // Adds a caption and a box to the bar and puts the box under this window's event filter. With
    // isDate set it makes the date box, which dayIn can ask for its day.
    auto labelled = [&](const QString& caption, const char* name, bool isDate = false) {
        h->addWidget(new QLabel(caption, bar));
        QLineEdit* e = isDate ? dateBox(name, caption, bar) : box(name, bar);
        h->addWidget(e);
        e->installEventFilter(this);
        return e;
    };
    E_Code_Noskheh_Find = labelled(QStringLiteral("شماره نسخه"), "E_Code_Noskheh_Find");
    E_Shomare_Nobat_Find = labelled(QStringLiteral("شماره پذیرش"), "E_Shomare_Nobat_Find");
    E_Sh_Parvandeh_Find = labelled(QStringLiteral("شماره پرونده"), "E_Sh_Parvandeh_Find");
    auto* code = button("BitBtn_Code", QStringLiteral("كد :"), bar);
    h->addWidget(code);
    // Made by hand because its caption is a button that opens the patient picker instead of a
    // plain label.
    E_Code_Bimar_Find = box("E_Code_Bimar_Find", bar);
    E_Code_Bimar_Find->installEventFilter(this);
    h->addWidget(E_Code_Bimar_Find);
    E_Az_Tarikh = labelled(QStringLiteral("از تاريخ"), "E_Az_Tarikh", true);
    E_Ta_Tarikh = labelled(QStringLiteral("تا تاريخ"), "E_Ta_Tarikh", true);
    auto* find = button("BitBtn_Jostejo", QStringLiteral("جستجو و گزارش مديريتي"), bar);
    h->addWidget(find);
    connect(code, &QPushButton::clicked, this, [this] { pickPatientCodeButton(); });
    connect(find, &QPushButton::clicked, this, [this] { search(); });
    return bar;
}

// Builds the context menu from the commands() table and sends each entry to run(), so that menu,
// keys and buttons share one path. The submenus for the user's templates follow.
void TF_Azmayeshgah::buildCommands() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    for (const CommandEntry& c : commands()) {
        QAction* a = PopupMenu1->addAction(c.caption);
        a->setObjectName(c.objectName);
        if (!c.key.isEmpty()) {
            a->setShortcut(c.key);
            a->setShortcutContext(Qt::WindowShortcut);
            // The pop-up menu is closed most of the time. Adding the action to the window as well
            // lets its key work while the menu is not shown.
            addAction(a);
        }
        const Command id = c.id;
        connect(a, &QAction::triggered, this, [this, id] { run(id); });
        m_actions << a;
    }
    QMenu* fr = PopupMenu1->addMenu(printFrCaption());
    fr->setObjectName("N_Print_FR");
    for (int n = 1; n <= 4; ++n) {
        QMenu* sub = fr->addMenu(QString::number(n));
        const QStringList captions = {QStringLiteral("Show"), QStringLiteral("Desgin"), QStringLiteral("Target")};
        // k is the action number runTemplate expects: 0 shows the report, 1 opens it for design, 2
        // is the target. Only showing gets a key.
        for (int k = 0; k < 3; ++k) {
            QAction* a = sub->addAction(captions[k]);
            a->setObjectName(QStringLiteral("N_FR_%1_%2").arg(n).arg(captions[k]));
            if (k == 0) {
                a->setShortcut(showTemplateKey(n));
                a->setShortcutContext(Qt::WindowShortcut);
                addAction(a);
            }
            connect(a, &QAction::triggered, this, [this, n, k] { runTemplate(n, k); });
        }
    }
    desks::addCalculatorShortcut(m_state, this);
}

void TF_Azmayeshgah::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->popup(e->globalPos()); }

void TF_Azmayeshgah::loadLookups() {
    // The insurer's and the doctor's boxes hold their codes as text, as the code boxes beside
    // them show them (the empty choice an empty text), so they stay plain boxes over codeNames.
    DBLCB_Name_Bimeh->clear();
    DBLCB_Name_Bimeh->addItem(QString(), QString());
    for (const CodeName& c : codeNames(m_db, "bimeha", "code_bimeh", "name_bimeh"))
        DBLCB_Name_Bimeh->addItem(c.name, QString::number(c.code));
    DBLCB_Gens->clear();
    // This combo holds its codes as numbers, with 0 for the empty choice, while the insurer and
    // doctor combos hold text. findData must be given the matching kind in each case.
    DBLCB_Gens->addItem(QString(), 0);
    for (const CodeName& c : codeNames(m_db, "gens", "code_gens", "name_gens")) DBLCB_Gens->addItem(c.name, c.code);
    loadDoctors();
}

// Clearing puts the combo back on its empty choice, so after a reload with an order on screen
// syncDoctorName has to set the doctor again.
void TF_Azmayeshgah::loadDoctors() {
    DBLCB_Name_Pezeshk->clear();
    DBLCB_Name_Pezeshk->addItem(QString(), QString());
    for (const CodeName& c : codeNames(m_db, "pezeshkan", "code_pezeshk", "name_pezeshk"))
        DBLCB_Name_Pezeshk->addItem(c.name, QString::number(c.code));
}

// The one place where the form is opened and closed for typing. Each change of state should go
// through here, so that m_mode, the line-entry flag and the widgets stay in step.
void TF_Azmayeshgah::setMode(Mode m) {
    m_mode = m;
    // A header saved, cancelled or started anew is entered into its lines afresh.
    if (m != Mode::Edit) m_inLines = false;
    // An order shown again is one stored for good: only a cancel before that removes it.
    if (m == Mode::Browse) m_unsaved = 0;
    // Every mode other than Browse counts as open.
    const bool open = m != Mode::Browse;
    // The boxes for the patient's code and name are absent on purpose of the rule that they stay
    // read-only in every mode: setPatient fills them from a chosen patient.
    for (QLineEdit* e : {DBE_Tarikh, DBE_Sh_Parvandeh, DBE_Code_Bimeh, DBE_Sh_Bimeh, DBE_Shomare_Safeh_Noskheh,
                         DBE_Tarikh_Noskheh, DBE_Tarikh_Etebar_Daftar, DBE_Code_Pezeshk, DBE_Sen, DBE_Tarikh_Javab,
                         DBE_Tarikh_Sabt_Javab, DBE_Sabegheh_Bimari})
        e->setReadOnly(!open);
    // The typed amounts count only while the order is open: a figure typed into a shown
    // order would stay on screen while the order keeps its own.
    for (const char* c : {"r_mabeh", "r_takhfif", "r_bes"}) DBE_Amount.value(c)->setReadOnly(!open);
    // Combos and check boxes have no read-only state, so they are disabled instead.
    for (QWidget* w : {static_cast<QWidget*>(DBLCB_Name_Bimeh), static_cast<QWidget*>(DBLCB_Name_Pezeshk),
                       static_cast<QWidget*>(DBLCB_Gens), static_cast<QWidget*>(DBCB_Bardar),
                       static_cast<QWidget*>(DBCB_Orzhansi)})
        w->setEnabled(open);
}

// ---- the list -------------------------------------------------------------------------

void TF_Azmayeshgah::setList(Rows rows, const ListTotals* totals) {
    m_list = std::move(rows);
    if (totals) {
        m_totals = *totals;
        m_hasTotals = true;
    }
    // The grid must be filled before showListRow runs, because that method takes the order's code
    // from the grid and not from m_list.
    fillList();
    fillTotals(m_hasTotals ? &m_totals : nullptr);
    // A new list starts on its first order.
    showListRow(m_list.empty() ? -1 : 0);
}

// The list again after a save or a deletion, on the order worked on; an order gone leaves
// its place to its neighbour, and an order the list does not hold (one just added outside a
// search) leaves the list on the order the user was on.
void TF_Azmayeshgah::relist() {
    // m_code is 0 when the form holds no order. That is passed on as no key at all, so the reload
    // does not look for an order 0.
    const std::optional<qint64> written = m_code > 0 ? std::optional<qint64>(m_code) : std::nullopt;
    // The helper gets the two lookups over the grid and the reading itself, and returns the row to
    // show. The reading fills the grid again, so a row number taken before it no longer holds.
    const int row = m_shown.reloadAfterWrite(written, listRows(), [this] {
        if (m_found) {
            // One call gives both rows and totals, so the sums belong to exactly the rows now
            // listed.
            lab::orders::OrderList found = m_found();
            m_list = std::move(found.rows);
            m_totals = found.totals;
            m_hasTotals = true;
            fillTotals(&m_totals);
        } else {
            m_list = m_listing();
        }
        fillList();
    });
    // This also loads the order from the database again, so the form shows what was stored.
    showListRow(row);
}

// Gives two lookups over the grid as it stands now: the row of an order code, or -1, and the code
// of a row, or nothing. They read the grid on each call, so they remain right after sorting and
// refilling.
ShownList::Rows TF_Azmayeshgah::listRows() {
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        if (row < 0 || row >= DBG_List->rowCount() || !DBG_List->item(row, 0)) return std::nullopt;
        // Qt::UserRole is taken by the sort key, so the order's code has the next role on the
        // first cell. It moves with its row when the grid is sorted.
        return DBG_List->item(row, 0)->data(Qt::UserRole + 1).toLongLong();
    };
    return {[this, keyAt](qint64 code) {
                for (int r = 0; r < DBG_List->rowCount(); ++r)
                    if (keyAt(r) == code) return r;
                return -1;
            },
            keyAt};
}

// Sorting moves the grid's rows but leaves m_list in the order it was read. This walks the grid
// from top to bottom and fetches each row by its code, so a report lists the orders as the user
// sees them.
Rows TF_Azmayeshgah::rowsAsShown() const {
    // The pointers go into m_list, which does not change during this method; the result holds
    // copies and stays valid afterwards.
    QHash<qint64, const Row*> byCode;
    for (const Row& r : m_list) byCode.insert(r.integer("code_noskheh"), &r);
    Rows out;
    out.reserve(m_list.size());
    for (int r = 0; r < DBG_List->rowCount(); ++r)
        if (const Row* row = byCode.value(DBG_List->item(r, 0)->data(Qt::UserRole + 1).toLongLong())) out.push_back(*row);
    return out;
}

void TF_Azmayeshgah::fillList() {
    // Resizing and sorting can move the current cell, and the handler for that would load orders
    // in the middle of the filling.
    m_filling = true;
    // With sorting on, setting a cell could move its row at once and the cells after it would land
    // in another row.
    DBG_List->setSortingEnabled(false);
    DBG_List->setRowCount(int(m_list.size()));
    for (int r = 0; r < int(m_list.size()); ++r) {
        const Row& row = m_list[size_t(r)];
        for (int c = 0; c < listColumns().size(); ++c) {
            const ListColumn& lc = listColumns()[c];
            // The sex is stored as a code and named through the combo. An unknown code makes
            // findData return -1, which becomes index 0, the empty name.
            const QVariant v = QString(lc.field) == "name_gens"
                ? QVariant(DBLCB_Gens->itemText(std::max(0, DBLCB_Gens->findData(row.integer("code_gens")))))
                : row[lc.field];
            // Money and numeric fields get a number as key, so 9 comes before 10. Text and null
            // fields get text, so a null becomes an empty string and stands before filled values.
            QVariant key = v;
            if (lc.money) key = Money::fromVariant(v).toDouble();
            else if (v.typeId() != QMetaType::QString && !v.isNull()) key = v.toDouble();
            else key = v.toString();
            auto* item = new SortItem(lc.money ? moneyText(v) : (QString(lc.field) == "name_bimar" ? v.toString().trimmed() : v.toString()), key);
            // keyAt, rowsAsShown and findOne depend on this code being on the first cell of each
            // row.
            if (c == 0) item->setData(Qt::UserRole + 1, row.integer("code_noskheh"));
            DBG_List->setItem(r, c, item);
        }
    }
    // The title sort the user chose stays over the list read again.
    if (const int c = sortedColumn(); c >= 0)
        DBG_List->sortItems(c, m_shown.titleDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_filling = false;
}

// The sort is remembered by field name and turned into a column number here. The result is -1 when
// no title was chosen or the field is not among the columns.
int TF_Azmayeshgah::sortedColumn() const {
    for (int c = 0; c < listColumns().size(); ++c)
        if (!m_shown.titleColumn().isEmpty() && m_shown.titleColumn() == QLatin1String(listColumns()[c].field)) return c;
    return -1;
}

void TF_Azmayeshgah::sortList(int column) {
    if (column < 0 || column >= listColumns().size()) return;
    // The first click on a title sorts ascending, the next click on the same one descending, then
    // ascending again; another title starts ascending. This must be worked out before setTitleSort
    // replaces the old choice it compares with.
    const bool descending = column == sortedColumn() && !m_shown.titleDescending();
    m_shown.setTitleSort(QString::fromLatin1(listColumns()[column].field), descending);
    // Sorting carries the current row to a new place. The order is still the same, so the flag
    // keeps it from being loaded again.
    m_filling = true;
    DBG_List->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_filling = false;
    for (int c = 0; c < DBG_List->columnCount(); ++c) {
        QTableWidgetItem* h = DBG_List->horizontalHeaderItem(c);
        if (!h) continue;
        QFont f = h->font();
        // Bold marks the sorted title; the loop also takes the mark off the column that had it
        // before.
        f.setBold(c == column);
        h->setFont(f);
    }
}

// Null empties the count and all sum boxes.
void TF_Azmayeshgah::fillTotals(const ListTotals* t) {
    L_Tedad_Record->setText(t ? QString::number(t->count) : QString());
    // The values stand in the order of kTotalColumns. Without totals this list is empty, so the
    // loop below must not index it unless t is set.
    const QList<Money> v = t ? QList<Money>{t->r_noskheh, t->r_bimeh, t->r_bimar, t->r_mabeh, t->r_takhfif, t->r_bed,
                                            t->r_bes, t->r_mandeh}
                             : QList<Money>{};
    for (int i = 0; i < kTotalColumns.size(); ++i)
        E_Sum[kTotalColumns[i]]->setText(t ? v[i].toDisplayText() : QString());
}

// Every change of the shown order from the list comes through here: it moves the cursor, records
// the key in m_shown and fills the form. A row outside the grid, such as -1, leaves no current
// order.
void TF_Azmayeshgah::showListRow(int row) {
    m_filling = true;
    // The cursor keeps its column while moving between rows and takes the first one when there was
    // none. The flag around this stops the cell-changed handler from calling back into this
    // method.
    if (row >= 0 && row < DBG_List->rowCount())
        DBG_List->setCurrentCell(row, DBG_List->currentColumn() < 0 ? 0 : DBG_List->currentColumn());
    else
        ui::showListRow(DBG_List, -1);
    m_filling = false;
    // The row's order in the form; with no row an empty form, so no command acts on an order
    // the list does not show as current.
    m_shown.setKey(listRows().keyAt(row));
    if (const auto code = m_shown.key()) showOrder(*code);
    else clearHeader();
}

// Does nothing while a header is open, since loading a neighbour would overwrite what was typed.
// It stops at both ends; with no current row (-1), Next goes to row 0 and Previous gives -2, which
// is refused.
void TF_Azmayeshgah::moveInList(int step) {
    if (headerOpen()) return;
    const int r = DBG_List->currentRow() + step;
    if (r >= 0 && r < DBG_List->rowCount()) showListRow(r);
}

void TF_Azmayeshgah::showOrder(qint64 code) {
    const std::optional<lab::orders::OrderHeader> h = lab::orders::loadOrder(m_db, code);
    // An order that can no longer be loaded, for example one deleted since the list was read,
    // gives an empty form and not the previous order's data.
    if (!h) return clearHeader();
    m_hdr = *h;
    // m_code must be set before loadLines, which reads the lines by it.
    m_code = code;
    showHeader();
    loadLines();
}

void TF_Azmayeshgah::showHeader() {
    m_filling = true;
    const lab::orders::OrderHeader& h = m_hdr;
    auto number = [](qint64 v) { return QString::number(v); };
    // A zero code is shown as an empty box here and in the code boxes below, so that "0" does not
    // look like a typed code. The age is the exception and is written even when it is 0.
    DBE_Code_Noskheh->setText(h.code_noskheh > 0 ? number(h.code_noskheh) : QString());
    DBE_Tarikh->setText(h.tarikh);
    const Row names = orderHeader(m_db, h.code_noskheh);
    DBE_Insert_Time->setText(h.insert_time.isValid() ? date::dateTimeText(h.insert_time) : QString());
    DBE_Name_User_Insert->setText(names.text("name_user_insert"));
    DBE_Edit_Time->setText(h.edit_time.isValid() ? date::dateTimeText(h.edit_time) : QString());
    DBE_Name_User_Edit->setText(names.text("name_user_edit"));
    // Temporary patients have negative codes, so the test is for zero and not for a positive
    // number.
    if (h.code_bimar != 0) setPatient(h.code_bimar);
    else {
        DBE_Code_Bimar->clear();
        DBE_Name_Bimar->clear();
    }
    DBE_Sh_Parvandeh->setText(h.sh_parvandeh);
    DBE_Code_Bimeh->setText(h.code_bimeh ? number(h.code_bimeh) : QString());
    // This comes after the code box is set, because the name is looked up from the text of that
    // box; the same goes for the doctor below.
    syncInsurerName();
    DBE_Sh_Bimeh->setText(h.sh_bimeh);
    DBE_Shomare_Safeh_Noskheh->setText(h.shomare_safeh_noskheh ? number(h.shomare_safeh_noskheh) : QString());
    DBE_Tarikh_Noskheh->setText(h.tarikh_noskheh);
    DBE_Tarikh_Etebar_Daftar->setText(h.tarikh_etebar_daftar);
    DBE_Code_Pezeshk->setText(h.code_pezeshk ? number(h.code_pezeshk) : QString());
    syncDoctorName();
    DBE_Sen->setText(number(h.sen));
    // A code the combo does not hold gives -1, which is raised to 0, the empty choice.
    DBLCB_Gens->setCurrentIndex(std::max(0, DBLCB_Gens->findData(h.code_gens)));
    DBE_Tarikh_Javab->setText(h.tarikh_Javab);
    DBE_Tarikh_Sabt_Javab->setText(h.tarikh_Sabt_Javab);
    DBE_Sabegheh_Bimari->setText(h.sabegheh_bimari);
    DBCB_Bardar->setChecked(h.bardar);
    DBCB_Orzhansi->setChecked(h.orzhansi);
    DBE_Shomare_Nobat->setText(h.shomare_nobat);
    refreshAmounts();
    m_filling = false;
}

// Writes the amounts of m_hdr over whatever the boxes show, so a typed figure has to be taken into
// m_hdr before this is called.
void TF_Azmayeshgah::refreshAmounts() {
    const lab::orders::OrderHeader& h = m_hdr;
    const QList<std::pair<const char*, Money>> amounts = {
        {"r_noskheh", h.r_noskheh}, {"r_bimeh", h.r_bimeh}, {"r_bimar", h.r_bimar}, {"r_mabeh", h.r_mabeh},
        {"r_takhfif", h.r_takhfif}, {"r_bes", h.r_bes}, {"r_mandeh", h.r_mandeh}, {"r_azad_kol", h.r_azad_kol},
        {"r_bimar_kol", h.r_bimar_kol}, {"r_bed", h.r_bed},
    };
    for (const auto& [c, m] : amounts) DBE_Amount[c]->setText(m.toDisplayText());
}

// The boxes into the header in memory (the amounts follow their own boxes as they are left).
// A code, page or age in Latin, Persian or Arabic-Indic digits; letters, a fraction or a
// number beyond the column are refused with the box's caption and the focus back in it, so
// an order is never stored with a doctor, insurer or page 0 for a code that was typed. The
// dates are read as the days they name; a date box holding no day refuses the same way.
bool TF_Azmayeshgah::readHeader() {
    auto tell = [this](const QString& t) { lab::prompts::tell(this, t); };
    auto dateBox = [](QLineEdit* e) { return qobject_cast<display::DateBox*>(e); };
    // The dates are checked before anything is read, so the dayIn calls below meet boxes that have
    // passed the check.
    if (!display::datesAcceptable({dateBox(DBE_Tarikh), dateBox(DBE_Tarikh_Noskheh), dateBox(DBE_Tarikh_Etebar_Daftar),
                                   dateBox(DBE_Tarikh_Javab), dateBox(DBE_Tarikh_Sabt_Javab)},
                                  tell))
        return false;
    // The boxes are read into a copy, and m_hdr is replaced only after all of them were read. A
    // refused box therefore leaves the header as it was, and the amounts, which are not read here,
    // are carried over unchanged.
    lab::orders::OrderHeader h = m_hdr;
    try {
        auto code = [](QLineEdit* box, const QString& caption) {
            // The object name goes along as the field, so the handler below can find the box again
            // and put the focus there.
            return text::readCode(box->text(), caption, 0, box->objectName());
        };
        h.tarikh = dayIn(DBE_Tarikh);
        h.code_bimar = code(DBE_Code_Bimar, QStringLiteral("كد بيمار"));
        h.sh_parvandeh = DBE_Sh_Parvandeh->text().trimmed();
        h.code_bimeh = code(DBE_Code_Bimeh, QStringLiteral("كد بيمه"));
        h.sh_bimeh = DBE_Sh_Bimeh->text().trimmed();
        h.shomare_safeh_noskheh = code(DBE_Shomare_Safeh_Noskheh, QStringLiteral("شماره صفحه نسخه"));
        h.tarikh_noskheh = dayIn(DBE_Tarikh_Noskheh);
        h.tarikh_etebar_daftar = dayIn(DBE_Tarikh_Etebar_Daftar);
        h.code_pezeshk = code(DBE_Code_Pezeshk, QStringLiteral("كد پزشك"));
        h.sen = code(DBE_Sen, QStringLiteral("سن"));
        h.code_gens = DBLCB_Gens->currentData().toLongLong();
        h.tarikh_Javab = dayIn(DBE_Tarikh_Javab);
        h.tarikh_Sabt_Javab = dayIn(DBE_Tarikh_Sabt_Javab);
        h.sabegheh_bimari = DBE_Sabegheh_Bimari->text().trimmed();
        h.bardar = DBCB_Bardar->isChecked();
        h.orzhansi = DBCB_Orzhansi->isChecked();
    } catch (const InputError& e) {
        tell(e.message());
        if (auto* box = findChild<QLineEdit*>(e.field())) focusBox(box);
        return false;
    }
    m_hdr = h;
    return true;
}

// The lenient counterpart of readHeader: text that cannot be read as a code counts as 0, with no
// message. It serves lookups and searches, where 0 means nothing was chosen; values to be stored
// go through readHeader.
qint64 TF_Azmayeshgah::typedCode(const QLineEdit* box) const {
    try {
        return text::readCode(box->text(), box->objectName(), 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

void TF_Azmayeshgah::clearHeader() {
    m_filling = true;
    // With the code at 0, cmdPrint does nothing and loadLines gives an empty table.
    m_code = 0;
    m_hdr = {};
    m_lines.clear();
    // The prefix covers the header, date and amount boxes. The search boxes and the two name boxes
    // start with "E_", so what was typed there stays.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->objectName().startsWith("DBE_")) e->clear();
    DBLCB_Name_Bimeh->setCurrentIndex(0);
    DBLCB_Name_Pezeshk->setCurrentIndex(0);
    DBLCB_Gens->setCurrentIndex(0);
    DBCB_Bardar->setChecked(false);
    DBCB_Orzhansi->setChecked(false);
    DBG_Lines->setRowCount(0);
    L_Tedad_Satr->clear();
    m_filling = false;
}

// Reads the lines from the database each time, so it also puts the table back to the stored state.
// Row r of the table is element r of m_lines, which handOverCurrentService relies on; the table
// must therefore not be sorted on its own.
void TF_Azmayeshgah::loadLines() {
    m_filling = true;
    m_lines = m_code > 0 ? lab::orders::orderLines(m_db, m_code) : std::vector<lab::orders::OrderLine>{};
    const QHash<qint64, QString> names = lab::orders::lineServiceNames(m_db, m_code);
    DBG_Lines->setRowCount(int(m_lines.size()));
    auto readOnly = [](const QString& text) {
        auto* i = new QTableWidgetItem(text);
        // Leaving out the editable flag locks the cell, although the table as a whole allows
        // typing.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return i;
    };
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const lab::orders::OrderLine& l = m_lines[size_t(r)];
        auto* f = new QTableWidgetItem(l.not_bimeh ? QStringLiteral("+") : QString());
        // The cell can be ticked but not typed in. The tick and the "+" both show not_bimeh.
        f->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        f->setCheckState(l.not_bimeh ? Qt::Checked : Qt::Unchecked);
        DBG_Lines->setItem(r, 0, f);
        // These items keep the default flags, which makes this the one column that can be typed
        // in. A number of 0 is shown as an empty cell.
        DBG_Lines->setItem(r, 1, new QTableWidgetItem(l.radif ? QString::number(l.radif) : QString()));
        DBG_Lines->setItem(r, 2, readOnly(names.value(l.code_darman)));
        int c = 3;
        // The amounts fill columns 3 to 7 and have to follow the headings set in buildDetail.
        for (const Money& m : {l.r_bimar, l.r_bimeh, l.r_azad, l.r_mabeh, l.r_takhfif})
            DBG_Lines->setItem(r, c++, readOnly(m.toDisplayText()));
    }
    L_Tedad_Satr->setText(QString::number(m_lines.size()));
    m_filling = false;
}

// Reads the box and not m_hdr, so an insurer typed but not yet saved already counts.
qint64 TF_Azmayeshgah::insurer() const { return typedCode(DBE_Code_Bimeh); }

void TF_Azmayeshgah::syncInsurerName() {
    // The combo holds its codes as plain text, so the typed code is read as a number and written
    // out again first: "۱۲" becomes 12 and then "12". An empty, unreadable or unknown code is not
    // found and selects the empty choice.
    DBLCB_Name_Bimeh->setCurrentIndex(std::max(0, DBLCB_Name_Bimeh->findData(QString::number(typedCode(DBE_Code_Bimeh)))));
}

void TF_Azmayeshgah::syncDoctorName() {
    // Works like syncInsurerName: the code box leads and the name follows it.
    DBLCB_Name_Pezeshk->setCurrentIndex(std::max(0, DBLCB_Name_Pezeshk->findData(QString::number(typedCode(DBE_Code_Pezeshk)))));
}

// ---- commands ------------------------------------------------------------------------

void TF_Azmayeshgah::run(Command c) {
    // There is no default case, so a compiler with the switch warning on can point out a new
    // command that has no branch here.
    switch (c) {
    case Command::Add: return cmdAdd();
    case Command::Delete: return cmdDelete();
    case Command::Edit: return cmdEdit();
    case Command::Save: cmdSave(); return;
    case Command::Cancel: return cmdCancel();
    case Command::AmountsOnSheet: return cmdPrint(int(OrderPrint::AmountsOnSheet));
    case Command::PrintOnSheet: return cmdPrint(int(OrderPrint::OnSheet));
    case Command::ReceiptA5: return cmdPrint(int(OrderPrint::ReceiptA5));
    case Command::ReceiptShort: return cmdPrint(int(OrderPrint::ReceiptShort));
    case Command::ReceiptFull: return cmdPrint(int(OrderPrint::ReceiptFull));
    case Command::TestBrowser: return openTestBrowser();
    case Command::Previous: return moveInList(-1);
    case Command::Next: return moveInList(1);
    case Command::Calculator: desks::startCalculator(m_state); return;
    case Command::InpatientTests: return cmdInpatientTests();
    }
}

void TF_Azmayeshgah::cmdPrint(int which) {
    // Without a stored order there is nothing to print, and the command ends silently.
    if (m_code <= 0) return;
    printOrder(m_db, m_state, OrderPrint(which), m_code);
}

void TF_Azmayeshgah::cmdInpatientTests() {
    // The rows go in as the grid shows them, so the report follows the user's sorting. A failed
    // rendering shows its error and opens no preview.
    const report::Rendered r = renderInpatientTests(m_db, m_state, rowsAsShown(), m_code, m_totals.r_bed);
    if (!r.ok) return report::host().message(r.error);
    report::host().preview(r);
}

void TF_Azmayeshgah::runTemplate(int n, int action) {
    const QString t = userTemplate(n);
    // The target needs no order data, so it is handled before the data is read for showing or
    // designing.
    if (action == 2) {
        report::targetReport(t);
        return;
    }
    const report::ReportData d = userTemplateData(m_db, m_state, m_code);
    if (action == 0) report::showReport(t, d);
    else report::designReport(t, d);
}

// The current line's service and class for the tariff windows, when it has them.
void TF_Azmayeshgah::handOverCurrentService() {
    const int r = DBG_Lines->currentRow();
    // With no current line (-1), or a line without a service, the selection in the shared state
    // stays as it was.
    if (r < 0 || r >= int(m_lines.size()) || m_lines[size_t(r)].code_darman <= 0) return;
    const qint64 darman = m_lines[size_t(r)].code_darman;
    const qint64 tabagheh = lab::orders::serviceClass(m_db, darman);
    // A service without a class leaves the earlier class in the state, while the service itself is
    // always replaced.
    if (tabagheh > 0) m_state.service.Tabagheh_Darman_Entekhabi = tabagheh;
    m_state.Code_Darman_Entekhabi = darman;
}

// The picker takes its starting point from the shared state and not from arguments, so insurer,
// department, service and the doctor flag have to be set before it opens.
void TF_Azmayeshgah::openTestBrowser() {
    m_state.Code_Bimeh_Entekhabi = insurer();
    m_state.reception.Code_Bakhsh_Entekhabi = m_labDepartment;
    handOverCurrentService();
    m_state.Select_Darman_Ba_Pezeshk = false;
    m_open.pickService(m_state, this);
    // The flag is false just for this call and is set to true afterwards, whatever it was before.
    m_state.Select_Darman_Ba_Pezeshk = true;
}

void TF_Azmayeshgah::openTariffCatalogue() {
    m_state.Code_Bimeh_Entekhabi = insurer();
    m_state.reception.Code_Bakhsh_Entekhabi = m_labDepartment;
    handOverCurrentService();
    // Without this right the user gets a message and the catalogue does not open.
    if (!m_state.right("AB_Tarif_Darman")) return lab::prompts::tell(this, noTariffRightMessage());
    m_open.openTariff(m_state, this);
}

void TF_Azmayeshgah::openDefinitions(const QString& windowClass) {
    // One right covers both definition windows; the class name passed in decides which of them
    // opens.
    if (!m_state.right(lab::prompts::kDefinitionsRight)) return lab::prompts::tell(this, lab::prompts::noRightText());
    m_open.openDesk(m_state, this, windowClass);
}

void TF_Azmayeshgah::openResults() {
    // The desk is opened by its name alone, so the order's code has to be handed over first.
    lab::results::handOrder(m_state, m_code);
    m_open.openDesk(m_state, this, QStringLiteral("TF_Natije_Azmayesh"));
}

void TF_Azmayeshgah::openWorklist() { m_open.openDesk(m_state, this, QStringLiteral("TF_List_kar_azmayeshgah")); }

void TF_Azmayeshgah::pickPatientButton() {
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = m_open.pickPatient(m_state, this);
    // A temporary patient (a negative code) is a patient too; 0 is none.
    if (code != 0 && headerOpen()) {
        setPatient(code);
        // An age or sex already typed stays; boxes still empty take the patient's.
        lab::orders::OrderHeader patient = m_hdr;
        // A copy of the header carries the new patient and the admission day as typed, and
        // takeAgeAndSex fills in the rest. m_hdr itself stays untouched until readHeader takes
        // over the boxes.
        patient.code_bimar = code;
        patient.tarikh = dayIn(DBE_Tarikh);
        lab::orders::takeAgeAndSex(m_db, patient);
        // An age of 0, or one that cannot be read, counts as empty here and is replaced.
        if (typedCode(DBE_Sen) <= 0) DBE_Sen->setText(QString::number(patient.sen));
        if (DBLCB_Gens->currentData().toLongLong() <= 0)
            DBLCB_Gens->setCurrentIndex(std::max(0, DBLCB_Gens->findData(patient.code_gens)));
        // The claim file names the patient by this number: an empty box takes the registered one.
        if (DBE_Sh_Bimeh->text().trimmed().isEmpty())
            DBE_Sh_Bimeh->setText(lab::orders::patientInsuranceNumber(m_db, code));
        focusBox(DBE_Code_Bimeh);
    }
}

void TF_Azmayeshgah::pickDoctorButton() {
    const qint64 code = m_open.pickDoctor(m_state, this);
    // Doctors need a code of 1 or more, unlike patients, whose negative codes are accepted. While
    // no header is open the choice is dropped.
    if (code >= 1 && headerOpen()) {
        DBE_Code_Pezeshk->setText(QString::number(code));
        syncDoctorName();
        focusBox(DBE_Tarikh_Javab);
    }
}

void TF_Azmayeshgah::pickPatientCodeButton() {
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = m_open.pickPatient(m_state, this);
    // This fills just the search box, so it works in every mode and leaves the order on screen
    // alone.
    if (code != 0) E_Code_Bimar_Find->setText(QString::number(code));
}

// Hides the captions together with their boxes; the captions are found through the buddy that
// buildDetail gave them.
void TF_Azmayeshgah::showNameBoxes(bool show) {
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == E_Name_Jadid || l->buddy() == E_Famil_Jadid) l->setVisible(show);
    E_Name_Jadid->setVisible(show);
    E_Famil_Jadid->setVisible(show);
}

// Changes only the two boxes. The patient reaches m_hdr when readHeader reads the code box.
void TF_Azmayeshgah::setPatient(qint64 code_bimar) {
    DBE_Code_Bimar->setText(QString::number(code_bimar));
    DBE_Name_Bimar->setText(records::Name_Kamel_Bimar_With_Code(m_db, code_bimar));
}

// ---- searches ------------------------------------------------------------------------

// A search for one order: the list's own row when it is there, else a list of what was found.
void TF_Azmayeshgah::findOne(const Rows& found, QLineEdit* from) {
    // Nothing found keeps the list and the order as they are: the lines are read again and the
    // focus returns to the search box for another try.
    if (found.empty()) {
        lab::prompts::tell(this, noOrderNumberMessage());
        loadLines();
        focusBox(from);
        return;
    }
    // When several orders were found, the first decides: if it is in the list, the list stays and
    // the cursor moves to it.
    const qint64 code = found.front().integer("code_noskheh");
    bool inList = false;
    for (int r = 0; r < DBG_List->rowCount() && !inList; ++r)
        if (DBG_List->item(r, 0)->data(Qt::UserRole + 1).toLongLong() == code) {
            showListRow(r);
            inList = true;
        }
    if (!inList) {
        // The rows are copied because the function stored below outlives this call, while found is
        // just a reference to the caller's rows.
        const Rows rows = found;
        m_listing = [rows] { return rows; };
        m_found = nullptr;
        setList(rows, nullptr);
    }
    PageControl1->setCurrentWidget(TS_Detail);
    focusBox(DBG_Lines);
}

void TF_Azmayeshgah::findOrderNumber() {
    const qint64 code = typedCode(E_Code_Noskheh_Find);
    // An empty or unreadable number reads as 0; no query is made and findOne gives the same
    // message as for an unknown order.
    const std::optional<Row> r = code != 0 ? lab::orders::orderByCode(m_db, code) : std::nullopt;
    findOne(r ? Rows{*r} : Rows{}, E_Code_Noskheh_Find);
}

void TF_Azmayeshgah::findAdmissionNumber() {
    try {
        // The day in the from-date box goes to the query together with the number. Input that the
        // query or the date reading refuses ends in a message, and the list stays.
        findOne(lab::orders::ordersByAdmissionNumber(m_db, E_Shomare_Nobat_Find->text(), dayIn(E_Az_Tarikh)),
                E_Shomare_Nobat_Find);
    } catch (const InputError& e) {
        lab::prompts::tell(this, QString::fromUtf8(e.what()));
    }
}

// A search by file number or patient: the list page with its totals, or the message.
void TF_Azmayeshgah::listFound(const std::function<lab::orders::OrderList()>& find, const QString& none) {
    // The search runs before m_listing and m_found are replaced, so one without a result leaves
    // the present list and its query in place.
    const lab::orders::OrderList found = find();
    if (found.rows.empty()) {
        lab::prompts::tell(this, none);
        return loadLines();
    }
    // The search itself is stored, not its result, so relist finds orders as they are after a
    // write.
    m_listing = [find] { return find().rows; };
    m_found = find;
    setList(found.rows, &found.totals);
    PageControl1->setCurrentWidget(TS_List);
}

void TF_Azmayeshgah::findFileNumber() {
    const QString number = E_Sh_Parvandeh_Find->text().trimmed();
    // The number is captured by value: a later relist repeats the search that was made, even if
    // the box has been changed since.
    listFound([this, number] { return lab::orders::ordersByFileNumber(m_db, number); }, noFileNumberMessage());
}

void TF_Azmayeshgah::findPatientCode() {
    const qint64 code = typedCode(E_Code_Bimar_Find);
    listFound([this, code] { return lab::orders::ordersByPatient(m_db, code); }, noPatientMessage());
}

void TF_Azmayeshgah::search() {
    // The bounds as the days they name, also while the focus is still in a date box.
    const lab::orders::OrderFilter f{dayIn(E_Az_Tarikh), dayIn(E_Ta_Tarikh), E_Sh_Parvandeh_Find->text().trimmed(),
                                   E_Code_Bimar_Find->text()};
    // Unlike the searches by number, this one sets the list even when nothing is found: the grid
    // is then empty and showListRow(-1) clears the form. The current page is not changed.
    const lab::orders::OrderList found = lab::orders::searchOrders(m_db, f);
    // The filter is captured by value, so reading the list again uses the bounds of this search
    // and not what the boxes hold by then.
    m_listing = [this, f] { return lab::orders::searchOrders(m_db, f).rows; };
    m_found = [this, f] { return lab::orders::searchOrders(m_db, f); };
    setList(found.rows, &found.totals);
}

// ---- registration ---------------------------------------------------------------------

void registerLabDeskWindow() {
    // Makes the window available under its name, so it can be opened without including this class.
    // Each call creates a new window with the default openers, and a parent, when given, owns it.
    modules::addWindow("TF_Azmayeshgah", [](AppState& s, QWidget* parent) -> QWidget* {
        return new TF_Azmayeshgah(s, parent);
    });
}

}  // namespace clinic::lab
