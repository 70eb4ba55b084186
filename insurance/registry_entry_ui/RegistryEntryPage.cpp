/*
 * Builds the registry's entry tab and runs the typing of one booklet after another. The upper
 * group shows the sheet the list stands on, refreshed by sheetChanged; the lower one collects
 * service, doctor, patient, page and dates. The pickers hand their choice back through AppState,
 * from where it goes into the page's own code members, and input() gathers those with the box
 * texts. Enter, caught in eventFilter, leads from box to box and in the validity date starts
 * addSheet, which checks, asks, writes and clears for the next booklet.
 */
#include "insurance/registry_entry_ui/RegistryEntryPage.h"
#include "core/date/PartialDate.h"
#include "core/db/Database.h"
#include "core/display/BoxColours.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/display/FocusEntry.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission/DeskPickers.h"
#include "staff/pickers_ui/StaffPickers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::insurance::entry {

// Returned by reference to one static set, so a function replaced here holds for later calls from
// the page too. The quick search gets the three search texts that lookupPatient has just put into
// AppState.
EntryPickers& entryPickers() {
    static EntryPickers p{
        [](AppState& s, QWidget* w) { reception::admission::pickers().service(s, w); },
        [](AppState& s, QWidget* w) { clinic::staff::pickDoctor(s, w); },
        [](AppState& s, QWidget* w) { clinic::patients::pickPatient(s, w); },
        [](AppState& s, QWidget* w) {
            patients::quickSearchPatient(s, w, {s.Sh_Kargozini_Jostejo, s.Sh_Bimeh_Jostejo, s.Kart_Jostejo});
        },
    };
    return p;
}

namespace {
EntryPrompts& prompts() {
    static EntryPrompts p;
    return p;
}
const QColor Focused = Qt::white;
const QColor Unfocused{0xC0, 0xC0, 0xC0};   // silver

// Return and the keypad's Enter are different key codes. The type test must precede the cast,
// which is valid for key events only.
bool isEnter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

void setEntryPrompts(EntryPrompts p) { prompts() = std::move(p); }

void RegistryEntryPage::tell(const QString& t) {
    // A function given to setEntryPrompts takes the message; while there is none, the ordinary
    // prompt opens over this page. ask() chooses the same way.
    if (prompts().tell) return prompts().tell(t);
    prompting::tell(this, t);
}

bool RegistryEntryPage::ask(const QString& t) {
    if (prompts().ask) return prompts().ask(t);
    return prompting::ask(this, t);
}

QLineEdit* RegistryEntryPage::addBox(const QString& name, bool readOnly) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    // A box that only shows a value cannot take the focus and has no event filter, so focus
    // colours and the Enter path concern the typed boxes alone.
    if (readOnly) {
        b->setFocusPolicy(Qt::NoFocus);
    } else {
        display::paintBox(b, Unfocused);
        b->installEventFilter(this);
    }
    m_boxes.insert(name, b);
    return b;
}

display::DateBox* RegistryEntryPage::addDateBox(const QString& name, const QString& caption) {
    auto* b = new display::DateBox(caption, this);
    b->setObjectName(name);
    b->setLayoutDirection(Qt::LeftToRight);
    display::paintBox(b, Unfocused);
    b->installEventFilter(this);
    m_boxes.insert(name, b);
    return b;
}

// The name must be one registered through addBox or addDateBox: the pointer found in m_boxes is
// used without a test.
void RegistryEntryPage::setText(const QString& name, const QString& t) { m_boxes.value(name)->setText(t); }
QString RegistryEntryPage::text(const QString& name) const { return m_boxes.value(name)->text(); }

RegistryEntryPage::RegistryEntryPage(insurance::registry::RegistryContext& context, QWidget* parent)
    : insurance::registry::RegistryPage(parent), m_ctx(context), m_lastSheetDate(context.state().Program_Tarikh) {
    setObjectName(QStringLiteral("TS_Ezafe_Virayesh"));
    auto* outer = new QVBoxLayout(this);

    // The sheet the list stands on.
    auto* current = new QGroupBox(this);
    auto* cg = new QGridLayout(current);
    const QList<std::pair<QString, QString>> shown = {
        {"DBE_name_bimeh", "نام بيمه"},          {"DBE_name_bakhsh", "نام بخش"},
        {"DBE_code_noskheh", "كد نسخه"},         {"DBE_sh_bimeh", "شماره بيمه"},
        {"DBE_name_bimar", "نام بيمار"},         {"DBE_famil_bimar", "فاميل بيمار"},
        {"DBE_sen", "سن"},                       {"DBE_shomare_safeh_noskheh", "ش ص"},
        {"DBE_tarikh_noskheh", "تاريخ نسخه"},    {"DBE_tarikh_etebar_daftar", "تاريخ اعتبار"},
        {"DBE_tarikh", "تاريخ پذيرش"},           {"DBE_name_pezeshk", "نام پزشك"},
    };
    // Four pairs of label and box to a row, a pair taking two columns: i = 5 lands in row 1, label
    // in column 2, box in column 3. The twelve pairs fill rows 0 to 2, which leaves row 3 for the
    // move buttons.
    for (int i = 0; i < shown.size(); ++i) {
        cg->addWidget(new QLabel(shown[i].second, current), i / 4, (i % 4) * 2);
        cg->addWidget(addBox(shown[i].first, true), i / 4, (i % 4) * 2 + 1);
    }
    auto* nav = new QHBoxLayout;
    using Move = insurance::registry::RegistryContext::Move;
    const QList<std::tuple<QString, QString, Move>> moves = {
        {"Btn_First", "اولين", Move::First}, {"Btn_Prior", "قبلی", Move::Previous},
        {"Btn_Next", "بعدی", Move::Next},    {"Btn_Last", "آخرين", Move::Last},
    };
    for (const auto& [name, caption, how] : moves) {
        auto* b = new QPushButton(caption, current);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, how = how] { m_ctx.move(how); });
        nav->addWidget(b);
    }
    nav->addStretch();
    cg->addLayout(nav, 3, 0, 1, 8);
    outer->addWidget(current);

    // The booklet being typed.
    auto* entry = new QGroupBox(this);
    auto* eg = new QGridLayout(entry);
    auto button = [&](const QString& name, const QString& caption, void (RegistryEntryPage::*slot)()) {
        auto* b = new QPushButton(caption, entry);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    eg->addWidget(button("Btn_Select_Darman", "انتخاب ثابت خدمت :", &RegistryEntryPage::pickService), 0, 0);
    eg->addWidget(addBox("E_Code_Darman", true), 0, 1);
    eg->addWidget(addBox("E_Code_Ertebat", true), 0, 2);
    eg->addWidget(addBox("E_Name_Darman", true), 0, 3, 1, 3);
    eg->addWidget(button("Btn_Pezeshk", "پزشك :", &RegistryEntryPage::pickDoctor), 1, 0);
    eg->addWidget(addBox("E_Code_Pezeshk", true), 1, 1);
    eg->addWidget(addBox("E_Code_Takhasos", true), 1, 2);
    eg->addWidget(addBox("E_Name_Pezeshk", true), 1, 3, 1, 3);

    eg->addWidget(new QLabel(QStringLiteral("شماره بيمه"), entry), 2, 0);
    E_Selected_Sh_Bimeh = addBox("E_Selected_Sh_Bimeh", false);
    E_Selected_Sh_Bimeh->setToolTip(QStringLiteral("شماره بيمه ؟"));
    E_Selected_Sh_Bimeh->setPlaceholderText(QStringLiteral("شماره را وارد کنید"));
    eg->addWidget(E_Selected_Sh_Bimeh, 2, 1, 1, 2);
    eg->addWidget(button("Btn_Bimar", "بيمار :", &RegistryEntryPage::pickPatient), 2, 3);
    QLineEdit* code = addBox("E_Code_Bimar", true);
    code->setPlaceholderText(QStringLiteral("کد فرد"));
    eg->addWidget(code, 2, 4);
    QLineEdit* name = addBox("E_Name_Bimar", true);
    name->setPlaceholderText(QStringLiteral("نام و نام خانوادگی"));
    eg->addWidget(name, 2, 5);

    eg->addWidget(new QLabel(QStringLiteral("شماره صفحه"), entry), 3, 0);
    E_Shomare_Safeh = addBox("E_Shomare_Safeh", false);
    display::takeDigitsOnly(E_Shomare_Safeh, 9);
    eg->addWidget(E_Shomare_Safeh, 3, 1);
    eg->addWidget(new QLabel(QStringLiteral("تاريخ نسخه"), entry), 3, 2);
    ME_Tarikh_Noskheh = addDateBox("ME_Tarikh_Noskheh", QStringLiteral("تاريخ نسخه"));
    eg->addWidget(ME_Tarikh_Noskheh, 3, 3);
    eg->addWidget(new QLabel(QStringLiteral("تاريخ اعتبار"), entry), 3, 4);
    ME_Tarikh_Etebar = addDateBox("ME_Tarikh_Etebar", QStringLiteral("تاريخ اعتبار"));
    eg->addWidget(ME_Tarikh_Etebar, 3, 5);
    ChB_Adam_Tekrar = new QCheckBox(QStringLiteral("عدم تكرار بيمار جهت پزشك خاص دريك تاريخ"), entry);
    ChB_Adam_Tekrar->setObjectName(QStringLiteral("ChB_Adam_Tekrar"));
    ChB_Adam_Tekrar->setChecked(true);
    eg->addWidget(ChB_Adam_Tekrar, 4, 0, 1, 6);
    outer->addWidget(entry);
    outer->addStretch();

    // A number read from a card reader arrives whole: past fifteen characters it is looked
    // up at once, without the quick search.
    connect(E_Selected_Sh_Bimeh, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > 15) lookupPatient(false);
    });
}

void RegistryEntryPage::sheetChanged(qint64 codeNoskheh) {
    const auto s = sheetSummary(m_ctx.db(), codeNoskheh);
    // For a code without a sheet an empty summary blanks the boxes; the code box is blanked
    // separately because its default would read 0.
    const SheetSummary v = s.value_or(SheetSummary{});
    setText("DBE_name_bimeh", v.name_bimeh);
    setText("DBE_name_bakhsh", v.name_bakhsh);
    setText("DBE_code_noskheh", s ? QString::number(v.code_noskheh) : QString());
    setText("DBE_sh_bimeh", v.sh_bimeh);
    setText("DBE_name_bimar", v.name_bimar);
    setText("DBE_famil_bimar", v.famil_bimar);
    setText("DBE_sen", v.sen);
    setText("DBE_shomare_safeh_noskheh", v.page);
    setText("DBE_tarikh_noskheh", v.tarikh_noskheh);
    setText("DBE_tarikh_etebar_daftar", v.tarikh_etebar_daftar);
    setText("DBE_tarikh", v.tarikh);
    setText("DBE_name_pezeshk", v.name_pezeshk);
}

void RegistryEntryPage::pickService() {
    AppState& st = m_ctx.state();
    entryPickers().service(st, this);
    const auto s = reception::catalogue::findService(m_ctx.db(), st.Code_Darman_Entekhabi);
    // An unknown service code leaves the earlier choice standing, in the members as in the boxes.
    if (!s) return;
    m_service = s;
    // The service picker's hand-back carries a doctor too, so picking a service replaces the
    // doctor chosen before. A doctor code of 0 shows as an empty box and is later refused as
    // incomplete.
    m_codePezeshk = st.Code_Pezeshk_Entekhabi;
    m_codeTakhasos = st.Code_Takhasos_Entekhabi;
    setText("E_Code_Darman", QString::number(s->code_darman));
    // The picker hands both back; where it left them empty, the service's own stand in.
    const ServiceHandOver& picked = st.service;
    setText("E_Code_Ertebat", picked.Code_Ertebat_Entekhabi.isEmpty() ? s->code_ertebat : picked.Code_Ertebat_Entekhabi);
    setText("E_Name_Darman", picked.Name_Darman_Entekhabi.isEmpty() ? s->name_darman : picked.Name_Darman_Entekhabi);
    setText("E_Code_Pezeshk", m_codePezeshk > 0 ? QString::number(m_codePezeshk) : QString());
    setText("E_Code_Takhasos", QString::number(m_codeTakhasos));
    setText("E_Name_Pezeshk", st.Name_Pezeshk_Entekhabi);
    E_Selected_Sh_Bimeh->setFocus(Qt::OtherFocusReason);
}

void RegistryEntryPage::pickDoctor() {
    AppState& st = m_ctx.state();
    // The picker leaves the hand-back alone on Esc: cleared first, a 0 means nothing chosen.
    st.Code_Pezeshk_Entekhabi = 0;
    entryPickers().doctor(st, this);
    if (st.Code_Pezeshk_Entekhabi <= 0) return;
    const auto d = findDoctor(m_ctx.db(), st.Code_Pezeshk_Entekhabi);
    m_codePezeshk = st.Code_Pezeshk_Entekhabi;
    // The doctor's own row supplies code_takhasos and the name; the picker's values serve only
    // when the row is not found.
    m_codeTakhasos = d ? d->code_takhasos : st.Code_Takhasos_Entekhabi;
    setText("E_Code_Pezeshk", QString::number(m_codePezeshk));
    setText("E_Code_Takhasos", QString::number(m_codeTakhasos));
    setText("E_Name_Pezeshk", d ? d->name_pezeshk : st.Name_Pezeshk_Entekhabi);
    E_Selected_Sh_Bimeh->setFocus(Qt::OtherFocusReason);
}

// Both ways of finding a patient, picker and typed number, end here. The number box then holds the
// stored sh_bimeh, whatever was typed to find him, and unless edited again that text is what
// input() passes to the repeat check.
void RegistryEntryPage::showPatient(const EntryPatient& p) {
    m_codeBimar = p.code_bimar;
    setText("E_Code_Bimar", QString::number(p.code_bimar));
    setText("E_Name_Bimar", p.fullName());
    E_Selected_Sh_Bimeh->setText(p.sh_bimeh);
    ME_Tarikh_Etebar->setText(p.tarikh_etebar_daftar);
    E_Shomare_Safeh->setFocus(Qt::OtherFocusReason);
}

void RegistryEntryPage::pickPatient() {
    AppState& st = m_ctx.state();
    st.Code_Bimar_Entekhabi = 0;
    entryPickers().patient(st, this);
    if (st.Code_Bimar_Entekhabi <= 0) return;
    if (const auto p = findPatient(m_ctx.db(), st.Code_Bimar_Entekhabi)) showPatient(*p);
}

// Called with fallback on Enter, and without it while a long number is still arriving, when a
// search window would interrupt the input.
void RegistryEntryPage::lookupPatient(bool fallback) {
    AppState& st = m_ctx.state();
    const QString t = E_Selected_Sh_Bimeh->text().trimmed();
    // These three are set before the quick search because it is handed them; Sh_Kargozini_Jostejo
    // is emptied so that an older search text does not join in.
    st.Sh_Kargozini_Jostejo.clear();
    st.Sh_Bimeh_Jostejo = t;
    st.Kart_Jostejo = t;
    // 0 stands for no patient or several; then the quick search, if allowed, may put its choice
    // into the same field.
    st.Code_Bimar_Entekhabi = patientByInsuranceNumber(m_ctx.db(), t);
    if (fallback && st.Code_Bimar_Entekhabi == 0) entryPickers().quickSearch(st, this);
    if (st.Code_Bimar_Entekhabi > 0) {
        if (const auto p = findPatient(m_ctx.db(), st.Code_Bimar_Entekhabi)) return showPatient(*p);
    }
    E_Selected_Sh_Bimeh->setFocus(Qt::OtherFocusReason);
}

// The codes come from the members, not from the read-only boxes, so what is shown need not be
// parsed back.
EntryInput RegistryEntryPage::input() const {
    EntryInput in;
    in.sheetDate = ME_Tarikh_Noskheh->date();
    in.validityDate = ME_Tarikh_Etebar->date();
    in.page = E_Shomare_Safeh->text();
    in.insuranceNumber = E_Selected_Sh_Bimeh->text();
    in.code_bimar = m_codeBimar;
    in.code_pezeshk = m_codePezeshk;
    in.code_takhasos = m_codeTakhasos;
    in.code_darman = m_service ? m_service->code_darman : 0;
    in.noRepeat = ChB_Adam_Tekrar->isChecked();
    return in;
}

void RegistryEntryPage::addSheet() {
    // Enter in the validity box adds at once: a date still being typed is checked first.
    if (!display::datesAcceptable({ME_Tarikh_Noskheh, ME_Tarikh_Etebar}, [this](const QString& m) { tell(m); })) return;
    const EntryInput in = input();
    // This first check spares the clerk the question for an entry that would be refused anyway.
    // addEntry repeats it, since the sheets may change while the question is open.
    EntryCheck check = checkEntry(m_ctx.db(), m_ctx.state(), in);
    if (check.ok()) {
        if (!ask(text::confirmAdd())) return;
        try {
            addEntry(m_ctx.db(), m_ctx.state(), in);
        } catch (const EntryRefused& r) {
            // Kept and not shown here, so a refusal from inside addEntry takes the same path below
            // as one from the first check. This handler must come before the one for
            // std::exception, from which EntryRefused descends.
            check = r.check;
        } catch (const DbError& e) {
            // A failed write returns before the clearing, so the typed entry stays for another
            // try.
            return tell(e.message());
        } catch (const std::exception& e) {
            return tell(QString::fromUtf8(e.what()));
        }
    }
    if (!check.ok()) {
        for (const QString& m : check.messages) tell(m);
        if (check.refusal == Refusal::Repeated) ME_Tarikh_Noskheh->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_lastSheetDate = in.sheetDate.trimmed();
    // Service and doctor stay for the next booklet. The patient must be found again: with
    // m_codeBimar at 0, checkEntry answers Incomplete.
    m_codeBimar = 0;
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{E_Shomare_Safeh, ME_Tarikh_Noskheh, ME_Tarikh_Etebar}) b->clear();
    setText("E_Code_Bimar", QString());
    setText("E_Name_Bimar", QString());
    E_Selected_Sh_Bimeh->setFocus(Qt::OtherFocusReason);
    m_ctx.reload();
}

bool RegistryEntryPage::eventFilter(QObject* o, QEvent* e) {
    auto* b = qobject_cast<QLineEdit*>(o);
    if (!b) return insurance::registry::RegistryPage::eventFilter(o, e);
    if (e->type() == QEvent::FocusOut) display::paintBox(b, Unfocused);
    if (e->type() == QEvent::FocusIn) {
        display::paintBox(b, Focused);
        if (display::userEntered(e)) {
            // The date of the last added sheet, at first Program_Tarikh, is filled in on entry, so
            // a pile of sheets of one day needs it typed once.
            if (b == ME_Tarikh_Noskheh) b->setText(m_lastSheetDate);
            // Only a validity too short to be a date takes the last sheet's; a full-length text
            // that names no day (1402/13/40) or one typed in part (1402/05/) stays for mending.
            if (b == ME_Tarikh_Etebar && date::partial(ME_Tarikh_Etebar->text()).size() < 8)
                b->setText(m_lastSheetDate);
        }
    }
    // Focus events are painted and prefilled above and then go on to the base class, as other
    // events do; from here on only Enter is handled.
    if (!isEnter(e)) return insurance::registry::RegistryPage::eventFilter(o, e);
    if (b == E_Selected_Sh_Bimeh) {
        if (!b->text().trimmed().isEmpty()) lookupPatient(true);
    } else if (b == E_Shomare_Safeh) {
        ME_Tarikh_Noskheh->setFocus(Qt::TabFocusReason);
    } else if (b == ME_Tarikh_Noskheh) {
        ME_Tarikh_Etebar->setFocus(Qt::TabFocusReason);
    } else if (b == ME_Tarikh_Etebar) {
        addSheet();
    }
    // Enter is consumed whichever typed box it came from, so it does not travel on to the box or a
    // default button of the window.
    return true;
}

}  // namespace clinic::insurance::entry
