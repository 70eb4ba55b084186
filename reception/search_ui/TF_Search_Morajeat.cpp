/*
 * Builds the visit search window and turns its contents into a filter. The page builders register
 * their widgets by object name in m_controls, and each code-and-name pair by column in m_lookups;
 * reading, focus and the Enter chain all go through those names. Pickers answer through m_state or
 * a returned value and set either a single code or a list. criteria() collects the boxes, build()
 * has them checked, stores the filter and hands it over, and ok(), debtorList() and creditorList()
 * close the window only when build() succeeds. User limits are put on the boxes at the first show.
 */
#include "reception/search_ui/TF_Search_Morajeat.h"
#include "core/text/TypedNumber.h"
#include "core/display/BoxColours.h"
#include "reception/admission/DeskPickers.h"
#include "reception/pickers_ui/MultiPickers.h"
#include "reception/search_ui/DateTyping.h"
#include "reception/search/FilterHandOver.h"
#include "reception/procedure_reports/ProcedureArguments.h"
#include "reception/procedure_reports_ui/ProcedureReportPage.h"
#include "reception/search/SearchConditions.h"
#include "reception/search/SearchMessages.h"
#include "staff/DoctorPicker.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"
#include "core/display/ScreenFit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace clinic::reception::search {

namespace {
using display::MoneyGreen;
// Marks a box whose single value has been replaced by a list of several choices.
const QColor Red(0xFF, 0x00, 0x00);


// Places the widgets of one criterion on the next free row of a page (two criteria a row).
void place(QWidget* page, const QList<QWidget*>& ws) {
    // The page must already have its grid layout, which the constructor gives it before the
    // builders run. The running number is kept in the page's "items" property, which reads as 0 at
    // first. Item 0 lands on row 0 from column 0, item 1 on row 0 from column 4, item 2 on row 1
    // from column 0. Four columns a criterion is thus the limit; the patient row with its two
    // buttons, box and name uses all four.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const int n = page->property("items").toInt();
    page->setProperty("items", n + 1);
    int col = (n % 2) * 4;
    for (QWidget* w : ws) grid->addWidget(w, n / 2, col++);
}

QString timeText() { return date::dateTimeText(Clock::now()); }
}  // namespace

TF_Search_Morajeat::TF_Search_Morajeat(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Search_Morajeat");
    setWindowTitle(msg::Caption);
    tell = [](const QString& t) { notice::show(t); };
    // state.db is dereferenced here and in later handlers, so the database must be set before the
    // window is made, and state must outlive it.
    Database& db = *state.db;
    // Kept as the last stored values: build() and done() compare the ticks with it and write only
    // on a difference.
    m_switches = readSwitches(db);
    // A service criterion comes only from this search's own pick.
    m_state.Code_Darman_Entekhabi = 0;

    auto* root = new QVBoxLayout(this);
    auto* hint = new QLabel(msg::Hint, this);
    root->addWidget(hint);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    root->addWidget(m_pages, 1);
    QWidget* pages[6];
    QScrollArea* firstPage = nullptr;
    const char* titles[] = {"[1]", "[2]", "[3]", "[4]", "[5]", "[DR]"};
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget(m_pages);
        pages[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        new QGridLayout(pages[i]);
        // A page taller than the screen scrolls, so the OK button below the pages stays on it.
        QScrollArea* area = display::scrollable(pages[i]);
        if (i == 0) firstPage = area;
        m_pages->addTab(area, QString::fromLatin1(titles[i]));
    }
    buildFirstPage(pages[0]);
    buildSecondPage(pages[1]);
    buildThirdPage(pages[2]);
    buildReportPage(pages[5]);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName("BB_OK");
    okButton->setAutoDefault(false);
    // Registered by hand, as this button is not made by button(); the Enter chain ends on it and
    // looks it up by name.
    m_controls.insert("BB_OK", okButton);
    connect(okButton, &QPushButton::clicked, this, &TF_Search_Morajeat::ok);
    root->addWidget(okButton);

    // Each search starts from the working day and without several-choices.
    qobject_cast<QLineEdit*>(m_controls["E_Tarikh_Az"])->setText(state.Program_Tarikh);
    qobject_cast<QLineEdit*>(m_controls["E_Tarikh_Ta"])->setText(state.Program_Tarikh);
    qobject_cast<QCheckBox*>(m_controls["ChB_adam_mohasebe_dar_karkerd"])->setChecked(m_switches.adamMohasebeDarKarkerd);
    qobject_cast<QCheckBox*>(m_controls["ChB_adam_namayesh_sandogh_dar_karkerd"])
        ->setChecked(m_switches.adamNamayeshSandoghDarKarkerd);

    // Criteria the centre does not use are not offered.
    const std::pair<const char*, const char*> shown[] = {
        {"show_moaref", "code_moaref"},     {"show_sandogh_bimar", "code_sandogh"}, {"show_dastyar", "code_dastyar"},
        {"show_mokammel", "code_mokammel"}, {"show_yaraneh", "code_yaraneh"},
    };
    // Only the label, code box and name box are hidden. They stay registered, so criteria() still
    // reads them, finding the code empty, and the Enter chain passes over them.
    for (const auto& [flag, column] : shown) {
        if (settingFlag(db, "setting", flag)) continue;
        const Lookup& l = m_lookups[column];
        for (QWidget* w : {static_cast<QWidget*>(l.label), static_cast<QWidget*>(l.code), static_cast<QWidget*>(l.name)})
            w->hide();
    }
    // Needs every page built and BB_OK registered, since it resolves the chain from names to
    // widgets once and keeps the pointers.
    buildEnterChain();
    display::sizeToShowWhole(this, firstPage);
}

// Makes a text box, registers it and puts it under the event filter, which gives it its focus
// colours, automatic filling and Enter steps. A null caption, as for E_code_bimar, means that the
// caller places the box itself; an empty but non-null caption would still place it with a blank
// label.
QLineEdit* TF_Search_Morajeat::box(QWidget* page, const QString& name, const QString& caption) {
    auto* e = new QLineEdit(page);
    e->setObjectName(name);
    e->installEventFilter(this);
    display::paintBox(e, display::InactiveBorder);
    m_controls.insert(name, e);
    if (!caption.isNull()) place(page, {new QLabel(caption, page), e});
    return e;
}

// Ticks get no event filter, so the focus colours and the Enter chain do not apply to them.
QCheckBox* TF_Search_Morajeat::tick(QWidget* page, const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, page);
    c->setObjectName(name);
    m_controls.insert(name, c);
    place(page, {c});
    return c;
}

// Leaves the placing to the caller, because some rows hold several buttons. A button in a dialog
// is auto-default unless told otherwise, and Enter in a text box could then press it.
QPushButton* TF_Search_Morajeat::button(QWidget* page, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(this);
    m_controls.insert(name, b);
    return b;
}

// Makes one criterion as a code box and a name box that follow each other. The code box is the one
// that counts: choice() reads it, and the name box only mirrors it. The pair is found again by
// column in m_lookups and by the object names "E_" and "DBL_" plus the column.
TF_Search_Morajeat::Lookup& TF_Search_Morajeat::lookup(QWidget* page, const QString& column, const QString& caption) {
    Lookup l;
    l.label = new QLabel(caption, page);
    l.code = new QLineEdit(page);
    l.code->setObjectName("E_" + column);
    l.code->setMaximumWidth(90);
    l.code->installEventFilter(this);
    display::paintBox(l.code, display::InactiveBorder);
    l.name = new QComboBox(page);
    l.name->setObjectName("DBL_" + column);
    l.name->installEventFilter(this);
    // The blank first row carries code 0, so "not chosen" is an ordinary row that both directions
    // can select.
    l.name->addItem(QString(), 0);
    for (const LookupChoice& c : lookupChoices(*m_state.db, m_state, column)) l.name->addItem(c.name, c.code);
    m_controls.insert(l.code->objectName(), l.code);
    m_controls.insert(l.name->objectName(), l.name);
    // The pointers are copied out because the handlers outlive the local l.
    QLineEdit* code = l.code;
    QComboBox* name = l.name;
    // activated fires only when the user picks a row, not on setCurrentIndex, so the handler below
    // can move the name without rewriting a half-typed code. Picking the blank row empties the
    // code box. This also works where the code box is hidden.
    connect(name, &QComboBox::activated, this, [code, name](int i) {
        const qint64 c = name->itemData(i).toLongLong();
        code->setText(c ? QString::number(c) : QString());
    });
    // Follows every change of the code, typed or set by the program. With "12" typed, the name of
    // code 1 shows first if there is one, then that of 12. A code not in the lookup shows the
    // blank row but stays in the code box, and is still the value searched for.
    connect(code, &QLineEdit::textChanged, this, [code, name](const QString& t) {
        const int i = name->findData(clinic::text::wholeNumber(t).value_or(0));
        name->setCurrentIndex(t.trimmed().isEmpty() || i < 0 ? 0 : i);
        Q_UNUSED(code);
    });
    place(page, {l.label, l.code, l.name});
    return m_lookups[column] = l;
}

void TF_Search_Morajeat::buildFirstPage(QWidget* p) {
    auto* from = box(p, "E_Tarikh_Az", cap::DateFrom);
    auto* to = box(p, "E_Tarikh_Ta", cap::DateTo);
    typeDatesAsDigits(from);
    typeDatesAsDigits(to);
    // Ticked, the two dates are those of the prescription sheet, not of the visit.
    tick(p, "ChB_Tarikh_Noskheh", QStringLiteral("تاريخ:"))->setToolTip(QStringLiteral("جستجو با تاریخ نسخه به جای تاریخ مراجعه"));
    box(p, "E_Code_Morajeh_Az", cap::CodeFrom);
    box(p, "E_Code_Morajeh_Ta", cap::CodeTo);
    lookup(p, "code_pezeshk", QStringLiteral("پزشک"));
    auto* doctor = button(p, "B_Pezeshk", QStringLiteral("پزشک"));
    place(p, {doctor});
    // The picker answers through m_state, so the field is zeroed first; otherwise an earlier pick
    // would be taken for the answer. The ticked doctors are read again after every call, so
    // unticking them all brings the single choice back. The single code is set before markSeveral,
    // which clears it again when a list is in force.
    connect(doctor, &QPushButton::clicked, this, [this] {
        m_state.Code_Pezeshk_Entekhabi = 0;
        if (reception::admission::pickers().doctor) reception::admission::pickers().doctor(m_state, this);
        if (m_state.Code_Pezeshk_Entekhabi != 0) setChoice("code_pezeshk", m_state.Code_Pezeshk_Entekhabi);
        const staff::doctors::TickedFilter t = staff::doctors::tickedFilter(*m_state.db, m_state);
        m_pezeshkList = QList<qint64>(t.codes.begin(), t.codes.end());
        markSeveral("code_pezeshk", !m_pezeshkList.isEmpty());
    });
    lookup(p, "code_shift", QStringLiteral("شيفت"));
    lookup(p, "code_bimeh", QStringLiteral("بيمه"));
    auto* insurers = button(p, "B_Bimeha", QStringLiteral("بیمه "));
    place(p, {insurers});
    connect(insurers, &QPushButton::clicked, this, [this] {
        const reception::pickers::CodeChoice c = reception::pickers::pickInsurers(m_state, this);
        m_bimehList = c.codes;
        markSeveral("code_bimeh", c.inForce());
    });
    lookup(p, "code_pay", QStringLiteral("نوع پرداخت"));
    lookup(p, "code_bakhsh", QStringLiteral("بخش"));
    auto* departments = button(p, "B_Bakhshha", QStringLiteral("بخش"));
    place(p, {departments});
    connect(departments, &QPushButton::clicked, this, [this] {
        const reception::pickers::DepartmentPick d = reception::pickers::pickDepartments(m_state, this);
        m_bakhshList = d.choice.codes;
        // A single department is taken only when no list is in force and the code box is open. The
        // read-only test matters because setText also works on a read-only box and would overwrite
        // the department that applyLimits put there.
        if (!d.choice.inForce() && d.current != 0 && m_lookups["code_bakhsh"].code->isEnabled() &&
            !m_lookups["code_bakhsh"].code->isReadOnly())
            setChoice("code_bakhsh", d.current);
        markSeveral("code_bakhsh", d.choice.inForce());
    });
    lookup(p, "code_mahale_khedmat", QStringLiteral("محل خدمت"));
    lookup(p, "code_dastyar", QStringLiteral("دستيار"));
    lookup(p, "code_nesbat", QStringLiteral("نسبت"));
    lookup(p, "code_yaraneh", QStringLiteral("يارانه"));
    lookup(p, "code_tabagheh", QStringLiteral("طبقه"));
    lookup(p, "code_mokammel", QStringLiteral("بيمه تكميلي"));
    lookup(p, "code_job", QStringLiteral("شغل"));
    lookup(p, "code_user", QStringLiteral("كاربر"));
    lookup(p, "code_gens", QStringLiteral("جنسيت"));
    lookup(p, "code_sandogh", QStringLiteral("صندوق"));
    lookup(p, "code_moaref", QStringLiteral("معرف"));
    box(p, "E_code_takhasos", cap::Takhasos);
    tick(p, "ChB_Adam_Esterdad", QStringLiteral("عدم نمايش استرداد"));
    tick(p, "ChB_Esterdad", QStringLiteral("نمايش استرداد"));
    tick(p, "ChB_adam_mohasebe_dar_karkerd", QStringLiteral("عدم نمایش غیر کارکرد"));
    tick(p, "ChB_adam_namayesh_sandogh_dar_karkerd", QStringLiteral("عدم نمایش کارکرد صندوق"));
    box(p, "E_Code_Tabagheh_Darman", cap::TabaghehDarman);
    box(p, "E_code_shobeh", cap::Shobeh);
    box(p, "E_Multi_Shift", cap::MultiShift);
    tick(p, "ChB_Update_Bedehi_Roz", QStringLiteral("بروز رسانی بدهی روز بیماران"));
}

void TF_Search_Morajeat::buildSecondPage(QWidget* p) {
    auto* service = button(p, "B_Darman", QStringLiteral("درمان :"));
    place(p, {service});
    connect(service, &QPushButton::clicked, this, [this] {
        // Zeroed before the picker opens, so closing it without a choice leaves the service
        // already in the box untouched.
        m_state.Code_Darman_Entekhabi = 0;
        if (reception::admission::pickers().service) reception::admission::pickers().service(m_state, this);
        if (m_state.Code_Darman_Entekhabi != 0) setChoice("code_darman", m_state.Code_Darman_Entekhabi);
    });
    lookup(p, "code_darman", QStringLiteral("درمان"));
    auto* quick = button(p, "B_Bimar", QStringLiteral("بيمار :"));
    auto* all = button(p, "B_Bimaran", QStringLiteral("..."));
    auto* patient = box(p, "E_code_bimar", QString());
    auto* patientName = new QLabel(p);
    patientName->setObjectName("L_Name_Bimar");
    place(p, {quick, all, patient, patientName});
    // Shared by both patient buttons, which differ only in the DeskPickers member they name. The
    // member is tested before the call because it may be unset. The chosen code comes back in
    // Code_Bimar_Entekhabi; 0 means no choice and keeps the box as it was.
    auto pickPatient = [this, patient](reception::admission::Picker reception::admission::DeskPickers::*which) {
        m_state.Code_Bimar_Entekhabi = 0;
        if (reception::admission::pickers().*which) (reception::admission::pickers().*which)(m_state, this);
        if (m_state.Code_Bimar_Entekhabi != 0) patient->setText(QString::number(m_state.Code_Bimar_Entekhabi));
    };
    connect(quick, &QPushButton::clicked, this, [pickPatient] { pickPatient(&reception::admission::DeskPickers::quickSearch); });
    connect(all, &QPushButton::clicked, this, [pickPatient] { pickPatient(&reception::admission::DeskPickers::patient); });
    // Runs for typed and picked codes alike. A text that is not a whole number counts as 0 and
    // clears the name without asking the database.
    connect(patient, &QLineEdit::textChanged, this, [this, patientName](const QString& t) {
        const qint64 code = clinic::text::wholeNumber(t).value_or(0);
        patientName->setText(code ? patients::patientFullName(*m_state.db, code) : QString());
    });
    box(p, "E_sh_kargozini", QStringLiteral("شماره كارگزيني"));
    box(p, "E_Sharh", QStringLiteral("شرح درمان"));
    box(p, "E_Code_Sharh_Darman", QStringLiteral("شماره شرح"));
    auto* link = box(p, "E_Code_Ertebat", QStringLiteral("كد ارتباط"));
    auto* links = button(p, "B_Code_Ertebat", QStringLiteral("..."));
    place(p, {links});
    // A list of link codes and the single box exclude each other: with a list in force the box is
    // emptied, disabled and red, otherwise it is opened again and takes the one code picked, if
    // there is one.
    connect(links, &QPushButton::clicked, this, [this, link] {
        const reception::pickers::LinkCodePick k = reception::pickers::pickLinkCodes(m_state, this);
        m_ertebatList = k.codes;
        if (k.inForce()) link->clear();
        else if (!k.code.isEmpty()) link->setText(k.code);
        link->setEnabled(!k.inForce());
        display::paintBox(link, k.inForce() ? Red : MoneyGreen);
    });
    box(p, "E_Code_Daro", cap::Daro);
    box(p, "E_code_noa_khedmat", cap::NoaKhedmat);
    tick(p, "ChB_Not_Finished", QStringLiteral("درمانهاي نا تمام"));
    tick(p, "ChB_Finished", QStringLiteral("تمام شده"));
    tick(p, "ChB_Tartib_Namayesh_Bimar", QStringLiteral("ترتيب نمايش بيمار"));
    box(p, "E_Insert_Time_Az", cap::InsertTime);
    box(p, "E_Insert_Time_Ta", QStringLiteral("تا"));
    box(p, "E_Edit_Time_Az", cap::EditTime);
    box(p, "E_Edit_Time_Ta", QStringLiteral("تا"));
    tick(p, "ChB_Kar_Bargashti", QStringLiteral("كار برگشتي"));
    tick(p, "ChB_Kar_khob", QStringLiteral("كار خوب"));
    tick(p, "ChB_Kar_Bad", QStringLiteral("كار بد"));
    tick(p, "ChB_Kar_Erjaei", QStringLiteral("كار ارجاعي"));
    tick(p, "ChB_elate_hadese", QStringLiteral("حادثه:"));
    lookup(p, "code_hadese", QStringLiteral("حادثه"));
    tick(p, "ChB_elate_bimari", QStringLiteral("بيماري:"));
    lookup(p, "code_bimari", QStringLiteral("بيماري"));
    lookup(p, "code_natije_morajeh", QStringLiteral("نتيجه مراجعه"));
    // These three are chosen by name only.
    for (const char* c : {"code_hadese", "code_bimari", "code_natije_morajeh"}) m_lookups[c].code->hide();
    auto* debtors = button(p, "B_Bedehkaran", QStringLiteral("ليست بدهكاران"));
    auto* creditors = button(p, "B_Bestankaran", QStringLiteral("ليست بستانكاران"));
    place(p, {debtors, creditors});
    connect(debtors, &QPushButton::clicked, this, &TF_Search_Morajeat::debtorList);
    connect(creditors, &QPushButton::clicked, this, &TF_Search_Morajeat::creditorList);
    lookup(p, "code_ranandeh", QStringLiteral("راننده"));
}

void TF_Search_Morajeat::buildThirdPage(QWidget* p) {
    // The object names are made from the column: "r_bed" gives E_r_bed_Az and E_r_bed_Ta, which
    // criteria() reads back as range("E_r_bed"). A new range needs an entry here and a matching
    // line there.
    const std::pair<const char*, QString> ranges[] = {
        {"r_bimeh", cap::RBimeh},     {"r_yaraneh", cap::RYaraneh}, {"r_mokammel", cap::RMokammel},
        {"r_mabeh", cap::RMabeh},     {"r_takhfif", cap::RTakhfif}, {"masraf_machine_orzhans", cap::Orzhans},
        {"r_bed", cap::RBed},         {"r_bes", cap::RBes},
    };
    for (const auto& [column, caption] : ranges) {
        box(p, QStringLiteral("E_%1_Az").arg(column), caption);
        box(p, QStringLiteral("E_%1_Ta").arg(column), QStringLiteral("تا"));
    }
    box(p, "E_Darsad_R_Bes", cap::Darsad);
    tick(p, "ChB_r_bed_tas", QStringLiteral("تسویه قابل پرداخت"));
    tick(p, "ChB_r_bimeh_tas", QStringLiteral("تسویه بیمه"));
    box(p, "E_Tedad_Az", cap::Tedad);
    box(p, "E_Tedad_Ta", QStringLiteral("تا"));
}

void TF_Search_Morajeat::buildReportPage(QWidget* p) {
    m_reports = new reception::procedurereports::ProcedureReportPage(m_state, p);
    p->layout()->addWidget(m_reports);
    // The report page calls this to get its arguments and filter. When build() refuses a box the
    // user has already been told, and nullopt stops the report. After a successful build()
    // criteria() can be read again without a catch, since the same boxes have just been accepted.
    m_reports->prepare = [this]() -> std::optional<reception::procedurereports::ProcedureReportPage::Prepared> {
        if (!build()) return std::nullopt;
        return reception::procedurereports::ProcedureReportPage::Prepared{reception::procedurereports::reportArguments(criteria()), *m_filter};
    };
    // The page's reports read the hand-over, so showing it makes the hand-over current.
    connect(m_pages, &QTabWidget::currentChanged, this, [this, p](int i) {
        if (m_pages->widget(i)->isAncestorOf(p)) build();
    });
}

// Records for each widget the one Enter goes to next. The first run leads from the dates through
// nine code and name pairs to B_Darman. That button and B_Bimar have no successor, so Enter is
// left to them, and the remaining entries pick up after them and end on BB_OK. A name here must
// match a registered one exactly, as a missing key would yield a null widget.
void TF_Search_Morajeat::buildEnterChain() {
    QStringList order = {"E_Tarikh_Az", "E_Tarikh_Ta"};
    for (const char* c : {"code_pezeshk", "code_bimeh", "code_bakhsh", "code_dastyar", "code_yaraneh", "code_mokammel",
                          "code_user", "code_sandogh", "code_shift"})
        order << QStringLiteral("E_%1").arg(c) << QStringLiteral("DBL_%1").arg(c);
    order << "B_Darman";
    for (int i = 0; i + 1 < order.size(); ++i) m_next.insert(m_controls[order[i]], m_controls[order[i + 1]]);
    const std::pair<const char*, const char*> rest[] = {
        {"E_code_darman", "DBL_code_darman"}, {"DBL_code_darman", "B_Bimar"}, {"E_code_bimar", "E_Sharh"},
        {"E_Sharh", "E_code_pay"},            {"E_code_pay", "DBL_code_pay"}, {"DBL_code_pay", "BB_OK"},
    };
    for (const auto& [from, to] : rest) m_next.insert(m_controls[from], m_controls[to]);
}

// Writing the code is enough: its textChanged handler moves the name box along. 0 empties the box,
// which puts the name on its blank row.
void TF_Search_Morajeat::setChoice(const QString& column, qint64 code) {
    m_lookups[column].code->setText(code ? QString::number(code) : QString());
}

// Passes the label and the object name to the reader, so that a refused text is reported under its
// caption and build() can find the box to focus.
qint64 TF_Search_Morajeat::choice(const QString& column) const {
    const Lookup& l = m_lookups[column];
    return text::readInteger(l.code->text(), l.label->text(), 0, l.code->objectName());
}

// The code is set first and then made read-only, which stops typing but not setText. A combo box
// has no read-only state, so the name box is disabled instead.
void TF_Search_Morajeat::lockChoice(const QString& column, qint64 code) {
    setChoice(column, code);
    m_lookups[column].code->setReadOnly(true);
    m_lookups[column].name->setEnabled(false);
}

// Shows whether a list replaces the single choice. When it does, the code is cleared so that the
// boxes do not show a value that is not used, and both are red and disabled. When it does not,
// both are opened again, but the earlier code is not restored.
void TF_Search_Morajeat::markSeveral(const QString& column, bool inForce) {
    const Lookup& l = m_lookups[column];
    if (inForce) setChoice(column, 0);
    for (QWidget* w : {static_cast<QWidget*>(l.code), static_cast<QWidget*>(l.name)}) {
        display::paintBox(w, inForce ? Red : MoneyGreen);
        w->setEnabled(!inForce);
    }
}

// Puts the logged-in user's restrictions on the boxes. The doctor button is disabled along with
// its boxes, since its picker would otherwise write code_pezeshk.
void TF_Search_Morajeat::applyLimits() {
    if (const qint64 d = m_state.restriction("restricted_code_pezeshk"); d > 0) {
        lockChoice("code_pezeshk", d);
        m_controls["B_Pezeshk"]->setEnabled(false);
    }
    if (const qint64 u = m_state.restriction("restricted_code_user"); u > 0) lockChoice("code_user", u);
    // One fixed department is locked in. With a list of departments only typing a code is barred:
    // the name box stays open, because lookupChoices has already cut it to that list.
    if (const qint64 b = m_state.restriction("restricted_code_bakhsh"); b > 0) lockChoice("code_bakhsh", b);
    else if (!m_state.restrictionText("restricted_code_bakhshha").trimmed().isEmpty())
        m_lookups["code_bakhsh"].code->setReadOnly(true);
}

void TF_Search_Morajeat::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once, for instance after being minimised. Without this guard
    // each showing would go back to the first page and reset the locked boxes.
    if (m_limitsApplied) return;
    m_limitsApplied = true;
    applyLimits();
    m_pages->setCurrentIndex(0);
    m_controls["E_Tarikh_Az"]->setFocus();
}

// Copies the window into plain values without touching the window. Most boxes are passed on as
// typed, to be checked by buildFilter; the single codes and the patient code are read as numbers
// here, so this method can already throw InputError.
SearchCriteria TF_Search_Morajeat::criteria() const {
    // The result of the cast is used unchecked, so each name below must be one registered by box()
    // or, for the ticks, by tick(). The spelling, including upper and lower case, has to match the
    // builders.
    auto t = [this](const char* name) { return qobject_cast<QLineEdit*>(m_controls.value(name))->text(); };
    auto on = [this](const char* name) { return qobject_cast<QCheckBox*>(m_controls.value(name))->isChecked(); };
    // Adds the two endings: "E_Tedad" reads E_Tedad_Az as the lower and E_Tedad_Ta as the upper
    // end.
    auto range = [&t](const QString& base) {
        return TextRange{t(QString(base + "_Az").toLatin1()), t(QString(base + "_Ta").toLatin1())};
    };
    SearchCriteria c;
    c.dates = range("E_Tarikh");
    c.byPrescriptionDate = on("ChB_Tarikh_Noskheh");
    c.visitCodes = range("E_Code_Morajeh");
    // Pairs each lookup column with its member in SearchCriteria, so one loop can read them all. A
    // lookup added to a page has no effect on the search until it is listed here.
    const std::pair<const char*, qint64 SearchCriteria::*> codes[] = {
        {"code_bimeh", &SearchCriteria::code_bimeh},       {"code_bakhsh", &SearchCriteria::code_bakhsh},
        {"code_darman", &SearchCriteria::code_darman},     {"code_pezeshk", &SearchCriteria::code_pezeshk},
        {"code_dastyar", &SearchCriteria::code_dastyar},   {"code_mokammel", &SearchCriteria::code_mokammel},
        {"code_yaraneh", &SearchCriteria::code_yaraneh},   {"code_user", &SearchCriteria::code_user},
        {"code_sandogh", &SearchCriteria::code_sandogh},   {"code_shift", &SearchCriteria::code_shift},
        {"code_pay", &SearchCriteria::code_pay},           {"code_moaref", &SearchCriteria::code_moaref},
        {"code_gens", &SearchCriteria::code_gens},         {"code_nesbat", &SearchCriteria::code_nesbat},
        {"code_mahale_khedmat", &SearchCriteria::code_mahale_khedmat},
        {"code_tabagheh", &SearchCriteria::code_tabagheh}, {"code_job", &SearchCriteria::code_job},
        {"code_bimari", &SearchCriteria::code_bimari},     {"code_hadese", &SearchCriteria::code_hadese},
        {"code_natije_morajeh", &SearchCriteria::code_natije_morajeh},
        {"code_ranandeh", &SearchCriteria::code_ranandeh},
    };
    for (const auto& [column, member] : codes) {
        const QString col = QString::fromLatin1(column);
        c.*member = choice(col);
        // Names are stored only for chosen codes, keyed by column. For a code missing from the
        // lookup the stored name is empty.
        if (c.*member) c.names.insert(col, m_lookups[col].name->currentText());
    }
    c.code_bimar = text::readInteger(t("E_code_bimar"), QStringLiteral("بيمار"), 0, "E_code_bimar");
    c.bimehList = m_bimehList;
    c.bakhshList = m_bakhshList;
    c.pezeshkList = m_pezeshkList;
    c.ertebatList = m_ertebatList;
    c.code_shobeh = t("E_code_shobeh");
    c.code_tabagheh_darman = t("E_Code_Tabagheh_Darman");
    c.sharh_darman = t("E_Sharh");
    c.code_sharh_darman = t("E_Code_Sharh_Darman");
    c.code_ertebat = t("E_Code_Ertebat");
    c.sh_kargozini = t("E_sh_kargozini");
    c.code_daro = t("E_Code_Daro");
    c.code_noa_khedmat = t("E_code_noa_khedmat");
    c.code_takhasos = t("E_code_takhasos");
    c.multiShift = t("E_Multi_Shift");
    c.notFinished = on("ChB_Not_Finished");
    c.finished = on("ChB_Finished");
    c.hideRefunds = on("ChB_Adam_Esterdad");
    c.onlyRefunds = on("ChB_Esterdad");
    c.karBargashti = on("ChB_Kar_Bargashti");
    c.karKhob = on("ChB_Kar_khob");
    c.karBad = on("ChB_Kar_Bad");
    c.karErjaei = on("ChB_Kar_Erjaei");
    c.elateHadese = on("ChB_elate_hadese");
    c.elateBimari = on("ChB_elate_bimari");
    c.bedSettled = on("ChB_r_bed_tas");
    c.bimehSettled = on("ChB_r_bimeh_tas");
    c.adamMohasebeDarKarkerd = on("ChB_adam_mohasebe_dar_karkerd");
    c.adamNamayeshSandoghDarKarkerd = on("ChB_adam_namayesh_sandogh_dar_karkerd");
    c.r_bed = range("E_r_bed");
    c.r_bes = range("E_r_bes");
    c.r_takhfif = range("E_r_takhfif");
    c.r_mabeh = range("E_r_mabeh");
    c.r_mokammel = range("E_r_mokammel");
    c.r_yaraneh = range("E_r_yaraneh");
    c.r_bimeh = range("E_r_bimeh");
    c.orzhans = range("E_masraf_machine_orzhans");
    c.insertTime = range("E_Insert_Time");
    c.editTime = range("E_Edit_Time");
    c.serviceCount = range("E_Tedad");
    c.paidPercent = t("E_Darsad_R_Bes");
    c.byPatient = on("ChB_Tartib_Namayesh_Bimar");
    c.updateDayDebts = on("ChB_Update_Bedehi_Roz");
    return c;
}

// The single way from the window to a filter, used by the closing buttons, the report page and its
// tab. It returns true only with m_filter set and handed over. Only InputError is caught; other
// exceptions pass through to the caller.
bool TF_Search_Morajeat::build() {
    try {
        const SearchCriteria c = criteria();
        m_filter = buildFilter(c, SearchLimits::of(*m_state.db, m_state));
        // Reached only after buildFilter has accepted everything, so a refused search does not
        // store the switches at this point. Updating m_switches spares done() a second write of
        // the same values.
        const StoredSwitches now{c.adamMohasebeDarKarkerd, c.adamNamayeshSandoghDarKarkerd};
        if (!(now == m_switches)) {
            saveSwitches(*m_state.db, now);
            m_switches = now;
        }
    } catch (const InputError& e) {
        // An earlier accepted filter must not stay behind when the boxes now hold something else.
        // The focus goes to the refused box when the error names a registered one; otherwise only
        // the message appears.
        m_filter.reset();
        if (QWidget* w = m_controls.value(e.field())) w->setFocus();
        tell(e.message());
        return false;
    }
    handOver(*m_state.db, m_state, *m_filter);
    return true;
}

// accept() and reject() both end here, so the two switches are stored even when the window is
// closed without a search. Example: a tick changed and then Esc is saved here, while after ok()
// the values already equal m_switches and nothing is written.
void TF_Search_Morajeat::done(int r) {
    auto on = [this](const char* name) {
        auto* c = qobject_cast<QCheckBox*>(m_controls.value(name));
        return c && c->isChecked();
    };
    const StoredSwitches now{on("ChB_adam_mohasebe_dar_karkerd"), on("ChB_adam_namayesh_sandogh_dar_karkerd")};
    if (!(now == m_switches)) {
        saveSwitches(*m_state.db, now);
        m_switches = now;
    }
    QDialog::done(r);
}

// A refused box keeps the window open. The outcome is set before accept(), so it is in place when
// the dialog's signals go out and exec() returns. The two list methods below follow the same order
// with their own outcome.
void TF_Search_Morajeat::ok() {
    if (!build()) return;
    m_outcome = Outcome::Searched;
    accept();
}

void TF_Search_Morajeat::debtorList() {
    if (!build()) return;
    m_outcome = Outcome::DebtorList;
    accept();
}

void TF_Search_Morajeat::creditorList() {
    if (!build()) return;
    m_outcome = Outcome::CreditorList;
    accept();
}

// Offers a value on entering certain boxes. The end date and the shift box are filled only when
// empty, whereas the upper visit code and the four time boxes get a fresh value at each entry.
// Widgets other than text boxes are passed over.
void TF_Search_Morajeat::enterBox(QObject* o) {
    auto* e = qobject_cast<QLineEdit*>(o);
    if (!e) return;
    const QString name = e->objectName();
    if (name == "E_Tarikh_Ta" && e->text().trimmed().isEmpty()) e->setText(m_state.Program_Tarikh);
    else if (name == "E_Code_Morajeh_Ta") e->setText(QString::number(largestVisitCode(*m_state.db)));
    else if (name.startsWith("E_Insert_Time") || name.startsWith("E_Edit_Time")) e->setText(timeText());
    else if (name == "E_Multi_Shift" && e->text().trimmed().isEmpty()) e->setText(msg::MultiShiftExample);
}

// Acts only for a user held by restricted_to_tarikh: a date that dateAllowed turns down is
// replaced by the working date as soon as the box is left.
void TF_Search_Morajeat::leaveDateBox(QLineEdit* e) {
    if (!m_state.right("restricted_to_tarikh")) return;
    SearchLimits l;
    l.workingDate = m_state.Program_Tarikh;
    if (!l.dateAllowed(e->text().trimmed())) e->setText(m_state.Program_Tarikh);
}

// Serves every box, lookup and button that installed it: focus in fills and whitens, focus out
// checks dates and restores the colour, and Enter follows the chain. Focus events are always
// passed on, because the widget needs them for its own caret and drawing.
bool TF_Search_Morajeat::eventFilter(QObject* o, QEvent* e) {
    // Coming back from another window or a closed popup is not an entry into the box. Without
    // these tests, switching windows would put the largest visit code over a typed upper limit
    // again.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        enterBox(o);
        if (auto* edit = qobject_cast<QLineEdit*>(o)) display::paintBox(edit, Qt::white);
    } else if (e->type() == QEvent::FocusOut) {
        // Only the two visit date boxes are checked, and both are line edits, which makes the
        // static_cast valid.
        if (o == m_controls.value("E_Tarikh_Az") || o == m_controls.value("E_Tarikh_Ta"))
            leaveDateBox(static_cast<QLineEdit*>(o));
        // A box left empty goes back to the colour of an unused criterion.
        if (auto* edit = qobject_cast<QLineEdit*>(o); edit && edit->text().trimmed().isEmpty())
            display::paintBox(edit, display::InactiveBorder);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // isHidden() is true for widgets hidden explicitly, not for those on a page that is
            // merely not in front, so the chain can cross pages. With code_dastyar hidden, Enter
            // in DBL_code_bakhsh passes both its boxes and lands on E_code_yaraneh. The loop ends
            // because the chain has no cycle.
            QWidget* next = m_next.value(o);
            // A criterion the centre does not use is stepped over.
            while (next && next->isHidden()) next = m_next.value(next);
            // Without a successor the key is left to the widget itself, as on B_Darman.
            if (!next) return false;
            // The page is brought forward before the focus is set, as a widget on a hidden page
            // cannot take it yet. The tabs hold scroll areas, hence the test by ancestor. From
            // E_Sharh this leads back to the first page for E_code_pay; BB_OK lies outside the
            // pages, so the current one stays.
            for (int i = 0; i < m_pages->count(); ++i)
                if (m_pages->widget(i)->isAncestorOf(next)) m_pages->setCurrentIndex(i);
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::reception::search
