/*
 * Shows ceiling periods with their payments, the patient's totals and his family list, and turns
 * keys and clicks into the calls that change periods and payments. loadPeriods() fills m_periods
 * and both period grids, m_row marks the current row, showCurrent() copies it into the entry boxes
 * and loadPayments() lists its payments. m_mode decides which period action answers: adding,
 * editing and deleting start from Browse, saving and cancelling need an open entry. m_filling is
 * up while code fills widgets, so that grid signals are not taken for the user's. Row versions
 * read with the rows go back with edits and deletes.
 */
#include "insurance/ceilings_ui/TF_Bimeh_Sarjam_Period.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/display/DigitBox.h"
#include "core/display/DateBox.h"
#include "core/db/CodeNames.h"
#include "core/db/RowVersion.h"
#include "core/display/BoxColours.h"
#include "core/display/ListGrid.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/money/Money.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "insurance/ceilings/CeilingPeriods.h"
#include "patients/PatientCodes.h"
#include "reception/procedures/DeskProcedures.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::insurance::ceilings {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const NoPeriodsForHead = " لطفا برای سرپرست افراد تحت تکفل سقف و محدوده تاریخ بیمه مشخص شود ";
const char* const NewQuestion = " مورد جدید ؟ ";
const char* const DeleteQuestion = " حذف مورد ؟ ";
const char* const RemainingProcedure = "_sp_bimeh_bimar_sarjam_saghf_mandeh";

// Carries a row's key under Qt::UserRole beside its text; the payment methods read their id back
// from column 0 this way. The grid owns the item once setItem() takes it.
QTableWidgetItem* cell(const QString& text, const QVariant& data = {}) {
    auto* i = new QTableWidgetItem(text);
    i->setData(Qt::UserRole, data);
    return i;
}

// The family list's titles, in the words the patient windows use for the same columns; a
// column the list may gain later keeps its own name rather than a blank title.
QStringList familyTitles(const QStringList& columns) {
    static const QHash<QString, QString> titles{
        {"code_bimar", QString::fromUtf8("كد بيمار")}, {"code_meli", QString::fromUtf8("كد ملي")},
        {"name_nesbat", QString::fromUtf8("نسبت")},    {"name_bimar", QString::fromUtf8("نام بيمار")},
        {"dore", QString::fromUtf8("دوره")},           {"r_bimeh", QString::fromUtf8("سهم بيمه")}};
    QStringList out;
    for (const QString& c : columns) out << titles.value(c, c);
    return out;
}

QString moneyText(const QVariant& v) { return Money::fromVariant(v).toDisplayText(); }

// What a box holds as an amount; commas of the display group thousands ("1,5" is no amount).
Money typedMoney(const QLineEdit* box) {
    const QString t = box->text();
    try {
        // Whatever parse() throws ends as -1, so savePeriod() needs no try for the amount and
        // refusalOf() stops it with the negative-ceiling text.
        return Money::parse(t);
    } catch (...) {
        return Money::whole(-1);   // refused by the rules as a negative ceiling
    }
}

// A code as it is being typed: 0 (none) while it is no code; Persian and Arabic-Indic digits
// are digits.
qint64 typedCode(const QLineEdit* box) {
    try {
        return clinic::text::readCode(box->text(), {}, 0, {});
    } catch (const InputError&) {
        // This runs at each keystroke, so a half-typed code must not raise a message; savePeriod()
        // reads the box again and reports the error then.
        return 0;
    }
}

// Made without a parent; the layout of the entry page adopts it, as it does the boxes and buttons
// made below.
display::DateBox* dateBox(const char* name, const QString& caption) {
    auto* b = new display::DateBox(caption, nullptr);
    b->setObjectName(name);
    return b;
}

QLineEdit* box(const char* name, bool readOnly = false) {
    auto* b = new QLineEdit;
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    return b;
}

QPushButton* button(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in an entry box could press one of
    // them; this turns that off.
    b->setAutoDefault(false);
    return b;
}

// The order must match the texts list in loadPeriods(), which fills both period grids by position.
const QStringList periodTitles = {u("بیمه"), u("نام"), u("شروع"), u("پایان"), u("سقف"), u("خانواده")};

}  // namespace

// state.db must be set before the window is made, since it is dereferenced here. The pages are
// built before anything is loaded, because the load methods write straight into their widgets.
TF_Bimeh_Sarjam_Period::TF_Bimeh_Sarjam_Period(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Bimeh_Sarjam_Period");
    setWindowTitle(u("سرجمع دوره ای بیمه"));
    setLayoutDirection(Qt::RightToLeft);
    // The window's questions go through this member, so their parent and title are set in one
    // place.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    // Read once at opening: the lists, totals and remaining amount keep to this patient and
    // insurer while the window is open. Patient 0 means none is selected.
    m_patient = state.Code_Bimar_Entekhabi;
    m_insurer = state.Code_Bimeh_Entekhabi;
    m_day = state.insurance.Tarikh_Bimeh_Sarjam.trimmed();
    // A patient filed without a date has no day of interest: no period could cover it and
    // every ceiling would read 0, so the working date stands in.
    if (m_day.isEmpty()) m_day = state.Program_Tarikh;

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    // The order fixes the tab indexes: totals is 0 and entry is 1, the index that addPeriod(),
    // editPeriod() and addPayment() switch to.
    buildTotalsPage();
    buildEntryPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // The keys call the same members as the entry page's buttons and work from either tab. Each
    // member checks m_mode itself, so F8 with no entry open does nothing.
    const std::pair<QKeySequence, void (TF_Bimeh_Sarjam_Period::*)()> keys[] = {
        {Qt::Key_F5, &TF_Bimeh_Sarjam_Period::addPeriod},   {Qt::Key_F6, &TF_Bimeh_Sarjam_Period::deletePeriod},
        {Qt::Key_F7, &TF_Bimeh_Sarjam_Period::editPeriod},  {Qt::Key_F8, &TF_Bimeh_Sarjam_Period::savePeriod},
        {Qt::Key_F9, &TF_Bimeh_Sarjam_Period::cancelPeriod}};
    for (const auto& [key, action] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);

    if (m_patient != 0) {
        Add_Debug_Log(m_state, "records For bimeh_bimar ");
        loadPeriods();
        // Empty here means that neither the patient nor a family head found for him has a period,
        // as periodsFor() tries both.
        if (m_periods.empty()) report::host().message(u(NoPeriodsForHead));
        loadTotals();
        loadFamily();
    } else {
        // Without a patient periodsFor() gives the ten newest periods; the totals and the family
        // list have nobody to ask about and stay empty.
        loadPeriods();
    }
    setEditing(false);
}

void TF_Bimeh_Sarjam_Period::buildTotalsPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");
    DBGrid_Sarjam = ui::listGrid("DBGrid_Sarjam", {u("کد "), u("نام بیمه"), u("سرجمع بیمه")});
    // It gets no titles here, because loadFamily() shapes the columns from what the query returns.
    DBGrid_Khanevadeh = ui::listGrid("DBGrid_Khanevadeh", {}, false);
    DBGrid_Period = ui::listGrid("DBGrid_Period", periodTitles);
    Label_unid = new QLabel;
    Label_unid->setObjectName("Label_unid");
    Label_message = new QLabel;
    Label_message->setObjectName("Label_message");
    Label_message->setWordWrap(true);
    Label_sum_r_bimeh = new QLabel;
    Label_sum_r_bimeh->setObjectName("Label_sum_r_bimeh");
    // Kept as a member because showRemaining() later writes the amount into its caption.
    BB_Mandeh = button("BB_Mandeh", u("مانده بیمه"));
    auto* excel = button("BB_Excel", "Excel");
    connect(BB_Mandeh, &QPushButton::clicked, this, &TF_Bimeh_Sarjam_Period::showRemaining);
    connect(excel, &QPushButton::clicked, this, &TF_Bimeh_Sarjam_Period::exportFamily);

    auto* labels = new QHBoxLayout;
    const std::pair<const char*, QLabel*> captions[] = {
        {"سرپرست :", Label_unid}, {"پیغام  :", Label_message}, {"سرجمع  بیمه :", Label_sum_r_bimeh}};
    for (const auto& [caption, value] : captions) {
        labels->addWidget(new QLabel(u(caption)));
        labels->addWidget(value);
    }
    labels->addStretch();
    labels->addWidget(BB_Mandeh);
    labels->addWidget(excel);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid_Sarjam, 1);
    layout->addLayout(labels);
    layout->addWidget(DBGrid_Khanevadeh, 2);
    layout->addWidget(DBGrid_Period, 1);
    PageControl1->addTab(page, u("سرجمع کلیه بیمه ها"));
    // The signal also comes when code moves the current cell or the grid is emptied (row -1). Only
    // the user's own move while browsing may change m_row, because savePeriod() and deletePeriod()
    // act on the period it points at.
    connect(DBGrid_Period, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_filling || row < 0 || m_mode != Mode::Browse) return;
        m_row = row;
        showCurrent();
    });
}

void TF_Bimeh_Sarjam_Period::buildEntryPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet2");
    DBE_code_bimeh = box("DBE_code_bimeh");
    DBE_name_bimeh = box("DBE_name_bimeh", true);
    DBE_code_bimar = box("DBE_code_bimar");
    DBE_name_bimar = box("DBE_name_bimar", true);
    DBE_tarikh_shoro = dateBox("DBE_tarikh_shoro", u("شروع"));
    DBE_tarikh_payan = dateBox("DBE_tarikh_payan", u("پایان"));
    // No minus is let in here, unlike the patient's box: refusalOf() turns away insurer codes of 0
    // and below.
    display::takeDigitsOnly(DBE_code_bimeh);
    display::takeDigitsOnly(DBE_code_bimar, 0, QStringLiteral("-"));   // a temporary patient's code is negative
    DBE_saghf_bimeh = box("DBE_saghf_bimeh");
    DBCB_saghf_khanevadeh = new QCheckBox(u("سقف خانواده"));
    DBCB_saghf_khanevadeh->setObjectName("DBCB_saghf_khanevadeh");
    // textEdited comes from typing only, not from setText(), so showCurrent() can fill the code
    // boxes without a name lookup for each.
    connect(DBE_code_bimeh, &QLineEdit::textEdited, this, &TF_Bimeh_Sarjam_Period::insurerTyped);
    connect(DBE_code_bimar, &QLineEdit::textEdited, this, &TF_Bimeh_Sarjam_Period::patientTyped);

    auto* form = new QFormLayout;
    auto* insurer = new QHBoxLayout;
    insurer->addWidget(DBE_code_bimeh);
    insurer->addWidget(DBE_name_bimeh, 2);
    auto* patient = new QHBoxLayout;
    patient->addWidget(DBE_code_bimar);
    patient->addWidget(DBE_name_bimar, 2);
    form->addRow(u("بیمه"), insurer);
    form->addRow(u("نام"), patient);
    form->addRow(u("شروع"), DBE_tarikh_shoro);
    form->addRow(u("پایان"), DBE_tarikh_payan);
    form->addRow(u("سقف"), DBE_saghf_bimeh);
    form->addRow(QString(), DBCB_saghf_khanevadeh);

    auto* strip = new QHBoxLayout;
    const std::tuple<const char*, const char*, void (TF_Bimeh_Sarjam_Period::*)()> buttons[] = {
        {"SB_Add", "اضافه (F5)", &TF_Bimeh_Sarjam_Period::addPeriod},
        {"SB_Del", "حذف (F6)", &TF_Bimeh_Sarjam_Period::deletePeriod},
        {"SB_Edit", "ويرايش (F7)", &TF_Bimeh_Sarjam_Period::editPeriod},
        {"SB_Save", "ذخيره (F8)", &TF_Bimeh_Sarjam_Period::savePeriod},
        {"SB_Cancel", "لغو تغييرات (F9)", &TF_Bimeh_Sarjam_Period::cancelPeriod}};
    for (const auto& [name, hint, action] : buttons) {
        QPushButton* b = button(name, u(hint));
        b->setToolTip(u(hint));
        connect(b, &QPushButton::clicked, this, action);
        strip->addWidget(b);
    }
    strip->addStretch();

    DBGrid_Period_Sabt = ui::listGrid("DBGrid_Period_Sabt", periodTitles);
    DBGrid_Pardakhti = new QTableWidget(0, 2);
    DBGrid_Pardakhti->setObjectName("DBGrid_Pardakhti");
    DBGrid_Pardakhti->setHorizontalHeaderLabels({u("تاریخ پرداختی"), u("پرداختی بیمه")});
    DBGrid_Pardakhti->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // cellChanged is also sent when code sets an item, so whoever fills this grid must raise
    // m_filling first, or the filling would be posted as payments.
    connect(DBGrid_Pardakhti, &QTableWidget::cellChanged, this, &TF_Bimeh_Sarjam_Period::paymentEdited);
    auto* delPayment = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), DBGrid_Pardakhti);
    // Ctrl+Delete removes a payment only while the focus is in this grid or its cell editor;
    // elsewhere it keeps its usual meaning in a text box.
    delPayment->setContext(Qt::WidgetWithChildrenShortcut);
    connect(delPayment, &QShortcut::activated, this, &TF_Bimeh_Sarjam_Period::deletePayment);
    auto* addPay = button("BB_Add_Pardakhti", u("اضافه پرداختی  بیمه"));
    connect(addPay, &QPushButton::clicked, this, &TF_Bimeh_Sarjam_Period::addPayment);
    // Same rule as for the grid on the totals page. showCurrent() moves the other grid along under
    // m_filling, so the two handlers do not set each other off.
    connect(DBGrid_Period_Sabt, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_filling || row < 0 || m_mode != Mode::Browse) return;
        m_row = row;
        showCurrent();
    });

    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid_Period_Sabt, 2);
    auto* payments = new QVBoxLayout;
    payments->addWidget(DBGrid_Pardakhti);
    payments->addWidget(addPay);
    grids->addLayout(payments, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(strip);
    layout->addLayout(grids, 1);
    PageControl1->addTab(page, u(" ثبت جدید  "));
}

// Gives 0 when no row is current, which the callers take as "no period"; m_row is -1 when the list
// is empty.
qint64 TF_Bimeh_Sarjam_Period::currentPeriod() const {
    return m_row >= 0 && m_row < int(m_periods.size()) ? m_periods[size_t(m_row)].integer("code_bb") : 0;
}

// The version as it was read into m_periods, not as stored now; the difference is how a change
// made at another workstation is noticed.
qint64 TF_Bimeh_Sarjam_Period::currentVersion() const {
    return m_row >= 0 && m_row < int(m_periods.size()) ? m_periods[size_t(m_row)].integer(rowversion::Column) : 0;
}

// Reads the periods again and stands on the one whose code is keep. With codes 12, 15 and 18 and
// keep 15, m_row becomes 1. A code not in the list, such as a deleted period or one saved for
// another patient, leaves the first row current, and an empty list gives -1.
void TF_Bimeh_Sarjam_Period::loadPeriods(qint64 keep) {
    m_periods = periodsFor(m_db, m_patient);
    m_row = m_periods.empty() ? -1 : 0;
    for (size_t i = 0; i < m_periods.size(); ++i)
        if (m_periods[i].integer("code_bb") == keep) m_row = int(i);
    m_filling = true;
    // Both grids show the same rows in the same order, so one m_row serves the two.
    for (QTableWidget* g : {DBGrid_Period, DBGrid_Period_Sabt}) {
        g->setRowCount(int(m_periods.size()));
        for (int r = 0; r < int(m_periods.size()); ++r) {
            const Row& p = m_periods[size_t(r)];
            const QStringList texts = {p.text("name_bimeh"), p.text("name_bimar").trimmed(), p.text("tarikh_shoro"),
                                       p.text("tarikh_payan"), moneyText(p.value("saghf_bimeh")),
                                       p.flag("saghf_khanevadeh") ? "+" : ""};
            for (int c = 0; c < texts.size(); ++c) g->setItem(r, c, cell(texts[c], p.integer("code_bb")));
        }
        if (m_row >= 0) g->setCurrentCell(m_row, 0);
    }
    // m_filling is a plain flag, not a counter: showCurrent() ends by clearing it, so it may be
    // called only after the grids are filled.
    m_filling = false;
    showCurrent();
}

// Both callers make sure that m_patient is not 0 before asking for his sums.
void TF_Bimeh_Sarjam_Period::loadTotals() {
    const procedures::Result r = Show_Sarjam_Bimeh_Bimar(m_db, m_state, {}, {}, QString::number(m_patient), {});
    DBGrid_Sarjam->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i) {
        DBGrid_Sarjam->setItem(i, 0, cell(r.rowText(i, "code_bimeh")));
        DBGrid_Sarjam->setItem(i, 1, cell(r.rowText(i, "name_bimeh")));
        DBGrid_Sarjam->setItem(i, 2, cell(moneyText(r.rowValue(i, "s_r_bimeh"))));
    }
}

void TF_Bimeh_Sarjam_Period::loadFamily() {
    // The whole result is kept, because exportFamily() writes from m_family and not from the
    // grid's cells.
    m_family = Show_List_Khanevadeh_Bimeh(m_db, m_state, QString::number(m_patient), QString::number(m_insurer), m_day);
    const procedures::Result& r = m_family.rows;
    // The column count has to be set before the titles, since QTableWidget ignores labels beyond
    // its present columns.
    DBGrid_Khanevadeh->setColumnCount(int(r.columns.size()));
    DBGrid_Khanevadeh->setHorizontalHeaderLabels(familyTitles(r.columns));
    DBGrid_Khanevadeh->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < r.columns.size(); ++c) {
            const QVariant v = r.rowValue(i, r.columns[c]);
            // An amount is told by its type and not by its column, so codes and other values are
            // shown without money formatting.
            DBGrid_Khanevadeh->setItem(i, c, cell(v.metaType() == QMetaType::fromType<Money>() ? moneyText(v) : v.toString()));
            // Columns 1, 3 and 5 and so on are tinted, to keep neighbours apart.
            if (c % 2 == 1) DBGrid_Khanevadeh->item(i, c)->setBackground(display::SkyBlue);
        }
    const int widths[] = {100, 100, 100, 200, 300, 100};
    // Only the first six columns have a set width. With four columns the loop gives 100, 100, 100
    // and 200; a seventh would keep the grid's default.
    for (int c = 0; c < std::min(6, int(r.columns.size())); ++c) DBGrid_Khanevadeh->setColumnWidth(c, widths[c]);
    Label_unid->setText(m_family.unid);
    Label_message->setText(m_family.message);
    Label_sum_r_bimeh->setText(Ragham_Bandi(m_family.sum.toPlainText()));
}

// The grid and m_payments come from the same read, so deletePeriod() sends the payments the user
// sees, and an edit sends the version that belongs to its row. A new row not yet stored disappears
// here.
void TF_Bimeh_Sarjam_Period::loadPayments() {
    m_filling = true;
    const Rows rows = currentPeriod() ? paymentsOf(m_db, currentPeriod()) : Rows{};
    m_payments = shownPayments(rows);
    DBGrid_Pardakhti->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        DBGrid_Pardakhti->setItem(r, 0, cell(rows[size_t(r)].text("pardakhti_tarikh"), rows[size_t(r)].integer("id")));
        // Plain text rather than display text, because the user edits this cell and
        // paymentEdited() reads it back as an amount.
        DBGrid_Pardakhti->setItem(r, 1, cell(Money::fromVariant(rows[size_t(r)].value("pardakhti_bimeh")).toPlainText()));
    }
    m_filling = false;
}

void TF_Bimeh_Sarjam_Period::showCurrent() {
    // An empty Row stands in when no period is current, so the same lines below clear the boxes.
    const Row none;
    const Row& p = currentPeriod() ? m_periods[size_t(m_row)] : none;
    m_filling = true;
    DBE_code_bimeh->setText(p.isEmpty() ? QString() : p.text("code_bimeh"));
    DBE_name_bimeh->setText(p.text("name_bimeh"));
    DBE_code_bimar->setText(p.isEmpty() ? QString() : p.text("code_bimar"));
    DBE_name_bimar->setText(p.text("name_bimar").trimmed());
    DBE_tarikh_shoro->setText(p.text("tarikh_shoro"));
    DBE_tarikh_payan->setText(p.text("tarikh_payan"));
    DBE_saghf_bimeh->setText(p.isEmpty() ? QString() : moneyText(p.value("saghf_bimeh")));
    DBCB_saghf_khanevadeh->setChecked(p.flag("saghf_khanevadeh"));
    // The grid the user moved in is already on m_row and keeps its column; only the other one is
    // moved.
    for (QTableWidget* g : {DBGrid_Period, DBGrid_Period_Sabt})
        if (m_row >= 0 && g->currentRow() != m_row) g->setCurrentCell(m_row, 0);
    // Lowered before loadPayments(), which raises and lowers the flag for itself.
    m_filling = false;
    loadPayments();
}

// Switching off also returns to Browse; switching on leaves the mode to the caller, who must set
// Adding or Editing. The period grids are disabled meanwhile, so m_row still points at the period
// being edited when it is saved.
void TF_Bimeh_Sarjam_Period::setEditing(bool on) {
    // The list's type is spelled out because date boxes and plain line edits have no common type
    // the compiler could deduce.
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{DBE_code_bimeh, DBE_code_bimar, DBE_tarikh_shoro, DBE_tarikh_payan, DBE_saghf_bimeh})
        b->setReadOnly(!on);
    DBCB_saghf_khanevadeh->setEnabled(on);
    DBGrid_Period->setEnabled(!on);
    DBGrid_Period_Sabt->setEnabled(!on);
    if (!on) m_mode = Mode::Browse;
}

void TF_Bimeh_Sarjam_Period::insurerTyped() {
    DBE_name_bimeh->setText(
        codeName(m_db, "bimeha", "code_bimeh", "name_bimeh", typedCode(DBE_code_bimeh)));
}

void TF_Bimeh_Sarjam_Period::patientTyped() {
    // addPeriod() calls this directly after filling the code box, since setText() does not send
    // textEdited.
    DBE_name_bimar->setText(patients::patientNames(m_db, typedCode(DBE_code_bimar)).joined().trimmed());
}

// Only prepares the form; nothing is written before savePeriod(). m_row stays on the earlier
// period, so that cancelPeriod() can show it again.
void TF_Bimeh_Sarjam_Period::addPeriod() {
    if (m_mode != Mode::Browse || !ask(u(NewQuestion))) return;
    PageControl1->setCurrentIndex(1);
    m_mode = Mode::Adding;
    setEditing(true);
    m_mode = Mode::Adding;
    DBE_code_bimeh->clear();
    DBE_name_bimeh->clear();
    DBE_code_bimar->setText(m_state.Code_Bimar_Entekhabi ? QString::number(m_state.Code_Bimar_Entekhabi) : QString());
    patientTyped();
    // Start and end on the same day make a valid period, as refusalOf() only refuses a start after
    // the end.
    DBE_tarikh_shoro->setText(m_state.Program_Tarikh);
    DBE_tarikh_payan->setText(m_state.Program_Tarikh);
    DBE_saghf_bimeh->clear();
    DBCB_saghf_khanevadeh->setChecked(false);
    // These payments belong to the period left behind; saving or cancelling lists the current
    // period's again through showCurrent().
    DBGrid_Pardakhti->setRowCount(0);
    DBE_code_bimeh->setFocus();
}

void TF_Bimeh_Sarjam_Period::editPeriod() {
    if (m_mode != Mode::Browse || currentPeriod() == 0) return;
    PageControl1->setCurrentIndex(1);
    // The boxes already hold the current row from showCurrent(), so they only need to be unlocked.
    setEditing(true);
    m_mode = Mode::Editing;
    DBE_code_bimeh->setFocus();
}

// Reads the boxes, then lets the free addPeriod() or editPeriod() judge and write. A refusal other
// than the stale one leaves mode and boxes as they are, so the user can correct the entry and save
// again.
void TF_Bimeh_Sarjam_Period::savePeriod() {
    if (m_mode == Mode::Browse) return;
    // A date still being typed when the save comes is checked as leaving its box would.
    if (!display::datesAcceptable({DBE_tarikh_shoro, DBE_tarikh_payan}, [](const QString& m) { report::host().message(m); }))
        return;
    PeriodValues v;
    try {
        v.code_bimeh = clinic::text::readCode(DBE_code_bimeh->text(), u("بیمه"), 0, {});
        v.code_bimar = clinic::text::readCode(DBE_code_bimar->text(), u("بیمار"), 0, {});
    } catch (const InputError& e) {
        report::host().message(e.message());
        return;
    }
    v.tarikh_shoro = DBE_tarikh_shoro->date();
    v.tarikh_payan = DBE_tarikh_payan->date();
    v.saghf_bimeh = typedMoney(DBE_saghf_bimeh);
    v.saghf_khanevadeh = DBCB_saghf_khanevadeh->isChecked();
    // The namespace is needed: inside the class a bare addPeriod or editPeriod means the member of
    // that name.
    const Change c = m_mode == Mode::Adding ? insurance::ceilings::addPeriod(m_db, m_state, v)
                                            : insurance::ceilings::editPeriod(m_db, m_state, currentPeriod(), currentVersion(), v);
    if (!c.ok()) {
        report::host().message(c.refusal);
        // Changed or deleted at another workstation: the periods are shown again as stored.
        if (c.refusal == rowversion::staleMessage()) {
            setEditing(false);
            // The code is taken from the old list before the reload replaces it; if that period is
            // gone, the first row becomes current.
            loadPeriods(currentPeriod());
        }
        return;
    }
    setEditing(false);
    // c.code is the new period's code after adding and the same code after editing, so the cursor
    // lands on what was saved.
    loadPeriods(c.code);
    refreshPatientPanels();
}

void TF_Bimeh_Sarjam_Period::refreshPatientPanels() {
    // The totals and the family panel read the periods: a period saved or deleted here shows
    // there at once (the family's "no period" line goes), not only when the window reopens.
    if (m_patient == 0) return;
    loadTotals();
    loadFamily();
}

void TF_Bimeh_Sarjam_Period::cancelPeriod() {
    if (m_mode == Mode::Browse) return;
    setEditing(false);
    // Nothing was written, so the boxes are refilled from m_periods; only the payments are read
    // again.
    showCurrent();
}

void TF_Bimeh_Sarjam_Period::deletePeriod() {
    // The tests run from left to right, so the user is not asked when there is nothing to delete.
    if (m_mode != Mode::Browse || currentPeriod() == 0 || !ask(u(DeleteQuestion))) return;
    // The period with the payments shown: another workstation's change since refuses it.
    const Change c = insurance::ceilings::deletePeriod(m_db, m_state, currentPeriod(), currentVersion(), m_payments);
    if (!c.ok()) {
        report::host().message(c.refusal);
        // The reload also renews m_payments. If payment 5 was shown and payment 6 was added
        // elsewhere, the first delete is refused; now both are listed, and a second try compares
        // equal unless something changed again.
        if (c.refusal == rowversion::staleMessage()) loadPeriods(currentPeriod());
        return;
    }
    loadPeriods();
    refreshPatientPanels();
}

// Adds a row to the grid only; the payment is stored by paymentEdited() once an amount is typed.
void TF_Bimeh_Sarjam_Period::addPayment() {
    if (m_mode != Mode::Browse || currentPeriod() == 0 || !ask(u(NewQuestion))) return;
    PageControl1->setCurrentIndex(1);
    m_filling = true;
    const int row = DBGrid_Pardakhti->rowCount();
    DBGrid_Pardakhti->insertRow(row);
    // Id 0 marks a row not yet stored: paymentEdited() then inserts instead of updating, and
    // deletePayment() just drops it.
    DBGrid_Pardakhti->setItem(row, 0, cell(m_state.Program_Tarikh, 0));
    DBGrid_Pardakhti->setItem(row, 1, cell(QString()));
    m_filling = false;
    DBGrid_Pardakhti->setFocus();
    DBGrid_Pardakhti->setCurrentCell(row, 1);
}

// A typed amount or date posts the row: a new one is added, a stored one changed.
void TF_Bimeh_Sarjam_Period::paymentEdited(int row, int column) {
    // insertRow() makes no items, so a cell can be missing while a row is being put together; both
    // are needed below.
    if (m_filling || !DBGrid_Pardakhti->item(row, 0) || !DBGrid_Pardakhti->item(row, 1)) return;
    const qint64 id = DBGrid_Pardakhti->item(row, 0)->data(Qt::UserRole).toLongLong();
    const QString day = DBGrid_Pardakhti->item(row, 0)->text().trimmed();
    const QString typed = DBGrid_Pardakhti->item(row, 1)->text();
    if (id == 0 && column == 0 && typed.trimmed().isEmpty()) return;   // the amount is still to come
    Money amount;
    try {
        // When the cell gives no amount, a default Money is posted in its place.
        amount = grid::amountCell(DBGrid_Pardakhti->model()->index(row, 1), "mablagh").value_or(Money());
    } catch (const InputError& e) {
        report::host().message(e.message());
        // Puts the stored values back over the rejected text, and takes away a new row.
        loadPayments();
        return;
    }
    // The id came from the grid and so is in m_payments, with the version read along with it.
    const Change c = id == 0 ? insurance::ceilings::addPayment(m_db, m_state, currentPeriod(), day, amount)
                             : insurance::ceilings::editPayment(m_db, m_state, id, m_payments[id], day, amount);
    if (!c.ok()) report::host().message(c.refusal);
    // Needed after success too: a new row gets its real id and an edited one its new version.
    // Otherwise the next change would insert the payment again or be refused as stale.
    loadPayments();
}

void TF_Bimeh_Sarjam_Period::deletePayment() {
    const int row = DBGrid_Pardakhti->currentRow();
    if (row < 0 || !DBGrid_Pardakhti->item(row, 0)) return;
    const qint64 id = DBGrid_Pardakhti->item(row, 0)->data(Qt::UserRole).toLongLong();
    // A row with id 0 has nothing stored, so it goes without a question when the reload below
    // redraws the grid.
    if (id != 0) {
        if (!ask(u(DeleteQuestion))) return;
        const Change c = insurance::ceilings::deletePayment(m_db, m_state, id, m_payments[id]);
        if (!c.ok()) report::host().message(c.refusal);
    }
    loadPayments();
}

void TF_Bimeh_Sarjam_Period::showRemaining() {
    const QString name = u(RemainingProcedure);
    Add_Debug_Log(m_state, "Begin check saghf bimeh " + name + " ");
    // Asks for the patient, insurer and day taken at opening, not for the period under the cursor.
    const Money left = reception::deskprocedures::Saghf_Mandeh_Bimeh(m_db, m_state, QString::number(m_patient),
                                                      QString::number(m_insurer), m_day, name);
    Add_Debug_Log(m_state, "End check saghf bimeh " + name + " ");
    const QString text = Ragham_Bandi(left.toPlainText());
    report::host().message(u(" مانده سقف بیمه   ") + "\n\r\n\r" + text);
    // The amount stays as the button's caption until the next click replaces it.
    BB_Mandeh->setText(text);
}

void TF_Bimeh_Sarjam_Period::exportFamily() {
    if (!ask(" Export To Excel ?")) return;
    // Exports the last loadFamily() result under the query's own column names, not the titles
    // shown in the grid.
    DataTable table(m_family.rows.columns);
    for (int i = 0; i < int(m_family.rows.rows.size()); ++i) {
        QVariantList values;
        // Values are fetched by column name in the order the table was given, so each lands under
        // its own heading.
        for (const QString& c : m_family.rows.columns) values << m_family.rows.rowValue(i, c);
        table.addRow(values);
    }
    Export_Query_To_Xlsx_Open(table, m_state.Program_Path, "export", "sp_bimeh_bimar_list_khanevadeh", "DR");
}

}  // namespace clinic::insurance::ceilings
