/*
 * Runs the desk's search boxes: each box or button turns its text or the current line into a
 * condition or a patient code and passes it to the desk's hooks. One event filter colours the
 * boxes and sends Enter to the right search, except for the number box, whose Enter the desk
 * handles by calling numberEntered. The hooks showList, choosePatient, currentLine, tell and ask
 * are called without a check, so the desk must set them before the bar is used; the others may
 * stay unset.
 */
#include "reception/desk_search_ui/DeskSearchBar.h"
#include "core/display/BoxColours.h"
#include "core/errors/InputError.h"
#include "reception/desk_search/DeskSearch.h"
#include "reception/desk_search/PatientIdentified.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace clinic::reception::desksearch {

namespace {
using display::MoneyGreen;

}  // namespace

// Both number fields are cleared first so that a value from the last search cannot narrow this
// one. The card text keeps the full length, while the chosen number field is cut to 16 characters.
void primeQuickSearch(AppState& s, const QString& typed, bool asInsuranceNumber) {
    const QString t = typed.trimmed();
    s.Sh_Kargozini_Jostejo.clear();
    s.Sh_Bimeh_Jostejo.clear();
    s.Kart_Jostejo = t;
    (asInsuranceNumber ? s.Sh_Bimeh_Jostejo : s.Sh_Kargozini_Jostejo) = t.left(16);
}

DeskSearchBar::DeskSearchBar(reception::admission::DeskContext& ctx, QLineEdit* numberBox, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_number(numberBox) {
    setObjectName("DeskSearchBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Every box made here gets the event filter, which gives it its focus colours and its Enter
    // key.
    auto box = [this, row](const char* name, const QString& hint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->setMaximumWidth(110);
        e->setAutoFillBackground(true);
        display::paintBox(e, MoneyGreen);
        e->installEventFilter(this);
        row->addWidget(e);
        return e;
    };
    auto button = [this, row](const char* name, const QString& hint) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFlat(true);
        row->addWidget(b);
        return b;
    };
    E_Code_Morajeh = box("E_Code_Morajeh", QStringLiteral("شماره قبض يا كد مراجعه ؟"));
    E_Code_Noskheh = box("E_Code_Noskheh", QStringLiteral("كد نسخه يا پذيرش ؟"));
    DBT_code_noskheh = button("DBT_code_noskheh", QStringLiteral("شماره كد پيگيري نسخه [ براي سرجمع نسخه كليك شود ].1"));
    DBT_code_moarefi = button("DBT_code_moarefi", QStringLiteral("شماره كد معرفي سيستم"));
    SB_Read_Card = new QToolButton(this);
    SB_Read_Card->setObjectName("SB_Read_Card");
    SB_Read_Card->setText("Card");
    SB_Read_Card->setToolTip(
        QStringLiteral("خواندن از کارت - صفحه کلید فارسی نباشد - پس از خواندن روی شماره کلیک شود"));
    row->addWidget(SB_Read_Card);
    E_Card_Read = box("E_Card_Read", QString());
    E_Card_Read->hide();
    m_number->setToolTip(QStringLiteral("جستجوي بيمار بر اساس شماره  بيمه يا كارگزيني"));
    m_number->setAutoFillBackground(true);
    display::paintBox(m_number, MoneyGreen);
    // The number box belongs to the desk; the filter only recolours it and lets its Enter pass
    // through.
    m_number->installEventFilter(this);

    connect(DBT_code_noskheh, &QPushButton::clicked, this, &DeskSearchBar::sheetClicked);
    connect(DBT_code_moarefi, &QPushButton::clicked, this, &DeskSearchBar::referralClicked);
    connect(SB_Read_Card, &QToolButton::clicked, this, &DeskSearchBar::openCardBox);
}

void DeskSearchBar::showLine(const reception::visit::VisitLine& line) {
    DBT_code_noskheh->setText(line.text("code_noskheh"));
    DBT_code_moarefi->setText(line.text("code_moarefi"));
}

// Shared by the two code boxes. An empty box leaves the list alone, and an InputError is told to
// the user with the focus put back in the box for correction.
void DeskSearchBar::listByCode(QLineEdit* box,
                               const std::function<std::optional<Conditions>(const QString&)>& filter) {
    try {
        const std::optional<Conditions> f = filter(box->text());
        if (!f) return;
        const int rows = showList(*f, visit::ListOrder::ByDate);
        // Only a visit code that lists exactly one line moves on to the grid; a sheet search keeps
        // the focus where it is.
        if (box == E_Code_Morajeh && rows == 1 && focusGrid) focusGrid();
    } catch (const InputError& e) {
        tell(e.message());
        box->setFocus();
    }
}

void DeskSearchBar::visitCodeEntered() { listByCode(E_Code_Morajeh, byVisitCode); }

void DeskSearchBar::sheetCodeEntered() { listByCode(E_Code_Noskheh, bySheetCode); }

void DeskSearchBar::listAll(const Conditions& f) {
    const int rows = showList(f, visit::ListOrder::ByDate);
    if (setCaption) setCaption(msg::foundCaption(rows));
}

void DeskSearchBar::sheetClicked() {
    const qint64 sheet = currentLine().integer("code_noskheh");
    if (sheet < 1) return tell(msg::SheetMustBePositive);
    listAll(sheetLines(sheet));
}

// The visit code is shown for information only, since the list is filtered by the sheet alone. A
// visit code of 0 or less empties its box.
void DeskSearchBar::showSheet(qint64 codeNoskheh, qint64 codeMorajeh) {
    E_Code_Noskheh->setText(QString::number(codeNoskheh));
    E_Code_Morajeh->setText(codeMorajeh > 0 ? QString::number(codeMorajeh) : QString());
    listAll(sheetLines(codeNoskheh));
}

void DeskSearchBar::referralClicked() { listAll(referralLines(currentLine().integer("code_moarefi"))); }

void DeskSearchBar::numberEntered() {
    const QString text = m_number->text();
    if (text.trimmed().isEmpty()) return;
    // With this setting on, the box searches file numbers only and returns before the card flag is
    // touched.
    if (m_ctx.settings.s("show_Sh_Parvanedeh")) {
        showList(byFileNumber(text), FileNumberOrder);
        return;
    }
    const NumberMatch m = findByNumber(m_ctx.db, m_ctx.state, text);
    // The flag is renewed before a patient is chosen, so a partial match or none withdraws an
    // earlier card identification.
    if (m.exact) onExactPatientMatch(m_ctx.state);
    else onNoExactPatientMatch(m_ctx.state);
    // One matching patient, even by a fragment, is taken at once. Otherwise the quick search lets
    // the user choose, and 0 from it means that nobody was chosen.
    qint64 code = m.code_bimar;
    if (code != 0) {
        if (setCaption) setCaption(m.caption);
        m_number->clear();
    } else if (quickSearch) {
        code = quickSearch();
    }
    // Chosen or not, the receptionist goes on in the patient box.
    if (code != 0) choosePatient(code);
    else if (focusPatient) focusPatient();
}

void DeskSearchBar::openCardBox() {
    E_Card_Read->show();
    E_Card_Read->clear();
    E_Card_Read->setFocus();
}

// The number goes into the visible number box first, so it remains there when it is not 16
// characters long or when no patient holds it.
void DeskSearchBar::cardRead() {
    m_number->setText(cardNumber(E_Card_Read->text()));
    E_Card_Read->hide();
    if (m_number->text().size() != 16) {
        m_number->setFocus();
        return;
    }
    if (const qint64 code = patientOfCard(m_ctx.db, m_number->text()); code != 0) choosePatient(code);
}

// A repeat is a warning and not a ban: after the message the user decides. Lines not being typed,
// or a desk with the check switched off, pass without a query.
bool DeskSearchBar::descriptionNumberAccepted(const reception::visit::VisitLine& line, bool lineBeingTyped) {
    if (!lineBeingTyped || !m_ctx.settings.s("check_code_sharh_darman")) return true;
    if (!repeatsDescriptionNumber(m_ctx.db, line)) return true;
    tell(msg::RepeatedService);
    return ask(msg::RepeatedServiceGoOn);
}

// Returning false lets the box go on with its own handling of the event. Only an Enter that
// started a search or a card read is swallowed.
bool DeskSearchBar::eventFilter(QObject* o, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        display::paintBox(box, Qt::white);
        break;
    case QEvent::FocusOut:
        display::paintBox(box, MoneyGreen);
        // The card box disappears as soon as it loses the focus; openCardBox shows it again,
        // emptied.
        if (box == E_Card_Read) E_Card_Read->hide();
        break;
    case QEvent::MouseButtonPress:
        if (box == E_Card_Read) cardRead();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key and the keypad's as different keys, so both are tested.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
        if (box == E_Code_Morajeh) visitCodeEntered();
        else if (box == E_Code_Noskheh) sheetCodeEntered();
        else if (box == E_Card_Read) cardRead();   // a reader that ends its text with Enter
        else break;
        return true;
    }
    default:
        break;
    }
    return false;
}

}  // namespace clinic::reception::desksearch
