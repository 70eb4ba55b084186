/*
 * Adds the bulk price inputs, their menu entries and a tab for repricing admitted visits to an
 * existing window, and runs the chosen operation. A menu entry informs and asks through the
 * window's hooks, then hands finish() a function that reads the boxes and calls the operation on
 * the rows the window lists. finish() reports bad input, reloads the list after a run and shows
 * the end message. Visit repricing takes its own path, since it works on a date range and not on
 * the listed rows.
 */
#include "reception/tariff_bulk_ui/BulkControls.h"
#include "core/date/StoredDate.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "reception/tariff_import/DesktopUpdates.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace clinic::reception::tariffbulk {

BulkControls::BulkControls(QWidget* window, AppState& state, QBoxLayout* panel, QMenu* menu, QTabWidget* pages,
                           QLineEdit* percent, WindowHooks hooks)
    : QObject(window), m_state(state), m_percent(percent), m_hooks(std::move(hooks)) {
    // The object name also serves as the field name when the box is read, so it ends up in the
    // input errors; renaming a box affects more than widget lookup.
    auto box = [&](const char* name, const QString& caption, const QString& text) {
        panel->addWidget(new QLabel(caption, window));
        auto* e = new QLineEdit(text, window);
        e->setObjectName(name);
        e->setMaximumWidth(60);
        panel->addWidget(e);
        return e;
    };
    m_k = box("E_K", QStringLiteral("عدد كا:"), "0");
    // Starts empty, which reads as 0; with that base roundPayable recomputes the payable without
    // rounding it.
    m_round = box("E_Round_Ghabel_Pardakht", QStringLiteral("روند:"), {});
    m_yearly = box("E_Darsad_Afzayesh_Ghimat", QStringLiteral("درصد سالانه:"), "0");
    m_evaluation = box("E_Arzeshyabi", QStringLiteral("ارزشيابي:"), "0");
    m_specialty = box("E_Afzayesh_takhasos", QStringLiteral("افزايش تخصص:"), "0");

    auto item = [&](const char* name, const QString& caption, void (BulkControls::*run)()) {
        menu->addAction(caption, this, run)->setObjectName(name);
    };
    item("N1", QStringLiteral("بروز كردن قيمتها از ليست ارتباط"), &BulkControls::runFromLinkList);
    item("N_Update_Price_With_K", QStringLiteral("بروز كردن قيمتها با عدد و ضريب كا"), &BulkControls::runWithK);
    item("N_Update_Ghimat_With_Darsad", QStringLiteral("بروز كردن قيمتها با افزايش درصد سالانه"),
         &BulkControls::runYearly);
    item("N_Update_Bimar_and_Bimeh_with_r_azad", QStringLiteral("بروز كردن سهم بيمه و بيمار با درصد و هزينه آزاد"),
         &BulkControls::runResplit);
    item("N_Round_Ghabel_Pardakht", QStringLiteral("محاسبه قابل پرداخت و روند كردن "), &BulkControls::runRounding);
    item("N_Update_From_Access_File", QStringLiteral("بروز كردن قيمتها از طريق فايل اكسس"),
         &BulkControls::runFromDesktopFile);
    item("N_Update_K_From_File_Access", QStringLiteral("بروز كردن ضريب كا از طريق فايل اكسس"),
         &BulkControls::runKFromDesktopFile);

    auto* page = new QWidget(pages);
    auto* form = new QFormLayout(page);
    auto field = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setMaximumWidth(110);
        form->addRow(caption, e);
        return e;
    };
    m_dateFrom = field("E_Date_From", QStringLiteral("از تاريخ:"));
    m_dateTo = field("E_Date_To", QStringLiteral("تا تاريخ:"));
    m_repriceInsurer = field("E_Code_Bimeh_Update", QStringLiteral("كد بيمه:"));
    m_repriceDept = field("E_Code_Bakhsh_Update", QStringLiteral("كد بخش:"));
    for (QLineEdit* e : {m_repriceInsurer, m_repriceDept}) e->setText("0");
    // Without the filter on both boxes, eventFilter() would not see them gain focus and could not
    // fill in the date.
    for (QLineEdit* e : {m_dateFrom, m_dateTo}) e->installEventFilter(this);
    m_repricePayable = new QCheckBox(QStringLiteral("بروزرسانی قابل پرداخت"), page);
    m_repricePayable->setObjectName("CB_update_r_bed");
    form->addRow(m_repricePayable);
    auto* run = new QPushButton(QStringLiteral("بروز كردن كليه اطلاعات پذيرش شده"), page);
    run->setObjectName("BitBtn2");
    connect(run, &QPushButton::clicked, this, &BulkControls::runVisitRepricing);
    form->addRow(run);
    pages->addTab(page, QStringLiteral("[ بروز كردن قيمت پذيرش ]"));
}

bool BulkControls::eventFilter(QObject* o, QEvent* e) {
    // An empty date box takes the shift's working date when the user enters it.
    if (e->type() == QEvent::FocusIn && (o == m_dateFrom || o == m_dateTo)) {
        auto* box = static_cast<QLineEdit*>(o);
        if (box->text().trimmed().isEmpty()) box->setText(m_state.Program_Tarikh_Shift);
    }
    // The event is passed on even after the box was filled, so the line edit still handles its own
    // focus change.
    return QObject::eventFilter(o, e);
}

// Reprices the admitted lines of the typed range. The boxes are read only after the user has
// agreed, and the range and codes are checked before the wait message, so a mistyped value ends
// the run with the database untouched.
void BulkControls::runVisitRepricing() {
    for (QLineEdit* e : {m_repriceInsurer, m_repriceDept})
        if (e->text().trimmed().isEmpty()) e->setText("0");
    m_hooks.info(msg::RepriceWarn);
    // The order of the condition matters: someone who is not an administrator is never asked the
    // question.
    if (!m_state.Program_admin || !m_hooks.ask(msg::RepriceAsk)) return;
    RepriceRange r;
    r.from = date::stored(m_dateFrom->text());
    r.to = date::stored(m_dateTo->text());
    if (!validRange(r.from, r.to)) {
        m_hooks.info(msg::BadRange);
        return;
    }
    // This path does not go through finish(), so it has to catch the input errors of the two code
    // boxes itself.
    try {
        r.code_bimeh = text::readInteger(m_repriceInsurer->text(), m_repriceInsurer->objectName(), 0,
                                         m_repriceInsurer->objectName());
        r.code_bakhsh =
            text::readInteger(m_repriceDept->text(), m_repriceDept->objectName(), 0, m_repriceDept->objectName());
    } catch (const InputError& e) {
        m_hooks.info(e.message());
        return;
    }
    r.payable = m_repricePayable->isChecked();
    m_hooks.info(msg::RepriceWait);
    const RepriceOutcome o = repriceVisits(*m_state.db, m_state, r);
    if (!o.ran) {
        m_hooks.info(o.refusal);
        return;
    }
    // The second count includes the first: with 40 lines repriced from the tariff and 3 more whose
    // service has left it getting a new payable, the messages show 40 and 43.
    m_hooks.info(msg::pricedCount(o.priced));
    if (r.payable) m_hooks.info(msg::payablesCount(o.payables));
}

// Reads the numbers for a price change and throws InputError on a bad one, before any operation
// has started. With percentNeeded false an empty percentage is accepted and x.p keeps its default
// of 100, so a caller that must tell empty from 100 has to read the box itself.
Params BulkControls::params(bool percentNeeded) const {
    auto whole = [](QLineEdit* e, qint64 whenEmpty) {
        return text::readInteger(e->text(), e->objectName(), whenEmpty, e->objectName());
    };
    Params x;
    // The patient percentage splits every price these changes set: an empty box is refused
    // rather than read as 0, which would hand every price to the insurer.
    const QString name = m_percent->objectName();
    // This form of readInteger takes no default and returns an optional, which keeps an empty box
    // distinct from a typed 0.
    const std::optional<qint64> p = text::readInteger(m_percent->text(), name, name);
    if (!p && percentNeeded) throw InputError(text::notANumberText(name), name);
    if (p) x.p = *p;
    x.k = whole(m_k, 0);
    x.q = whole(m_yearly, 0);
    x.a = whole(m_evaluation, 0);
    x.t = whole(m_specialty, 0);
    x.b = whole(m_round, 0);
    return x;
}

// Runs one operation and reports how it ended. The operation must read its boxes inside op,
// because only there is an InputError caught. A refusal with an empty message ends silently
// without a reload.
void BulkControls::finish(const std::function<Outcome()>& op) {
    Outcome o;
    try {
        o = op();
    } catch (const InputError& e) {
        m_hooks.info(e.message());
        return;
    }
    // The reload comes before the message, so the new prices are already in the list when the user
    // reads it. Rounding has no end message, which leaves the reload as its visible result.
    if (o.ran) m_hooks.reload();
    if (!o.message.isEmpty()) m_hooks.info(o.message);
}

void BulkControls::runFromLinkList() {
    m_hooks.info(msg::LinkInfo);
    if (!m_hooks.ask(msg::LinkAsk)) return;
    // Only p is used, yet params() reads all the boxes, so a bad number in another one stops this
    // operation too.
    finish([&] { return updateFromLinkList(*m_state.db, m_state, m_hooks.listed(), params().p); });
}

void BulkControls::runWithK() {
    m_hooks.info(msg::Backup);
    m_hooks.info(msg::KInfo);
    if (!m_hooks.ask(msg::KAsk)) return;
    // The arguments select the overload that walks the listed rows in one transaction; it calls
    // the two-argument formula of the same name for each row.
    finish([&] { return updateWithK(*m_state.db, m_state, m_hooks.listed(), params()); });
}

void BulkControls::runYearly() {
    m_hooks.info(msg::Backup);
    m_hooks.info(msg::YearInfo);
    if (!m_hooks.ask(msg::YearAsk)) return;
    // The yearly box starts at 0, which raiseYearly refuses with a message, so a forgotten
    // percentage changes no price.
    finish([&] { return raiseYearly(*m_state.db, m_state, m_hooks.listed(), params()); });
}

void BulkControls::runResplit() {
    m_hooks.info(msg::Backup);
    m_hooks.info(msg::SplitInfo);
    if (!m_hooks.ask(msg::SplitAsk)) return;
    finish([&] {
        // The percentage stays optional here, so an empty box reaches resplit and gets its own
        // refusal text instead of an input error. The other boxes are not read and cannot block
        // the re-split.
        const auto p = text::readInteger(m_percent->text(), m_percent->objectName(), m_percent->objectName());
        return resplit(*m_state.db, m_state, m_hooks.listed(), p);
    });
}

void BulkControls::runRounding() {
    if (!m_hooks.ask(msg::RoundAsk)) return;
    finish([&] {
        const qint64 base = text::readInteger(m_round->text(), m_round->objectName(), 0, m_round->objectName());
        return roundPayable(*m_state.db, m_state, m_hooks.listed(), base);
    });
}

// The right is checked before the first message, so a user without it sees only the refusal.
void BulkControls::runFromDesktopFile() {
    if (!m_state.Program_admin) { m_hooks.info(msg::NoRight); return; }
    m_hooks.info(msg::Backup);
    if (!m_hooks.ask(tariffimport::msg::PriceAsk)) return;
    finish([&]() -> Outcome {
        const Params x = params(false);
        // Read a second time as an optional, because x.p cannot show whether the box was empty or
        // held 100.
        const auto p = text::readInteger(m_percent->text(), m_percent->objectName(), m_percent->objectName());
        const tariffimport::DesktopOutcome o =
            tariffimport::updatePricesFromDesktop(*m_state.db, m_state, m_hooks.listed(), p, x);
        // Shown inside the operation because finish() handles only the Outcome part; the warning
        // therefore appears before the reload and the end message.
        if (!o.warning.isEmpty()) m_hooks.info(o.warning);
        return o;
    });
}

// Follows the same course as the price update from the file, but reads none of the number boxes:
// the listed rows are its only choice from the window, so an empty percentage does not matter.
void BulkControls::runKFromDesktopFile() {
    if (!m_state.Program_admin) { m_hooks.info(msg::NoRight); return; }
    m_hooks.info(msg::Backup);
    if (!m_hooks.ask(tariffimport::msg::KAsk)) return;
    finish([&]() -> Outcome {
        const tariffimport::DesktopOutcome o = tariffimport::updateKFromDesktop(*m_state.db, m_state, m_hooks.listed());
        if (!o.warning.isEmpty()) m_hooks.info(o.warning);
        return o;
    });
}

}  // namespace clinic::reception::tariffbulk
