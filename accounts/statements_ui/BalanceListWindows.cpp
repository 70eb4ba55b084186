/*
 * Shows the debtor and creditor lists and makes them, with the party statement, reachable by name.
 * PatientBalanceList reads its rows once on opening, fills the grid from them and prints from the
 * same rows; closing it writes the chosen patient's code into the shared AppState, where the hook
 * that ran it picks the code up as its result. TF_Bedehkaran does the same reading and filling for
 * ledger accounts but hands nothing back. registerStatementWindows ties these to their names: the
 * patient lists as hooks that run modally, the other two as windows whose right is checked before
 * they are built.
 */
#include "accounts/statements_ui/BalanceListWindows.h"
#include "accounts/statements_ui/ListGrid.h"
#include "accounts/statements_ui/TF_List_Hesab_Moshtari.h"
#include "core/display/ScreenFit.h"
#include "core/errors/InputError.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QTableWidget>

namespace clinic::accounts {

using accounts::statements::BalanceSide;

namespace {
QString money(const Money& m) { return m.toDisplayText(); }

// One action serves both as shortcut and as menu entry: the window-wide context lets the key work
// wherever the focus is in the window, and a widget with the ActionsContextMenu policy shows the
// actions added to it on a right click. An empty key leaves the entry to the menu alone.
QAction* menuCommand(QWidget* owner, const char* name, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    return a;
}
}  // namespace

// The state and its database are held by reference, so state.db must be set and both must outlive
// the dialog.
PatientBalanceList::PatientBalanceList(AppState& state, accounts::statements::VisitConditions conditions, BalanceSide side,
                                       QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_conditions(std::move(conditions)), m_side(side) {
    const bool debtors = side == BalanceSide::Debtors;
    setObjectName(debtors ? "TF_List_Bedehkaran" : "TF_List_Bestankaran");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(debtors ? QStringLiteral("ليست بدهكاران") : QStringLiteral("ليست بستانكاران"));
    m_grid = accounts::ui::makeListGrid(this, "DBG_List", {QStringLiteral("كد"), QStringLiteral("نام"), QStringLiteral("قابل پرداخت"),
                                                 QStringLiteral("پرداختي"), QStringLiteral("مانده"), QStringLiteral("تلفن")});
    // The grid has the focus while the list is walked, so Enter has to be caught there before the
    // table handles it.
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grid);

    connect(menuCommand(m_grid, "N_Print", QStringLiteral("    چاپ ليست"), QKeySequence(Qt::ALT | Qt::Key_P)),
            &QAction::triggered, this, &PatientBalanceList::printList);
    if (debtors)
        connect(menuCommand(m_grid, "N_Mandeh_Kol_Va_Ghabl", QStringLiteral("محاسبه مانده كل و مانده از قبل"), {}),
                &QAction::triggered, this, &PatientBalanceList::computeBroughtForward);
    connect(menuCommand(m_grid, "N_Exit", QStringLiteral("   خروج"), QKeySequence(Qt::Key_Escape)), &QAction::triggered,
            this, &QDialog::reject);

    // Traced first, so with the debug switch on the statement is already logged if reading the
    // list then fails.
    accounts::statements::traceList(m_db, m_state, m_conditions, side);
    m_rows = accounts::statements::patientBalances(m_db, m_conditions, side);
    std::vector<QStringList> cells;
    // Cells keep the order of m_rows, so a grid row's number is also its index in m_rows. done()
    // depends on this; sorting the grid alone would hand back the wrong patient.
    for (const auto& r : m_rows)
        cells.push_back({QString::number(r.codeBimar), r.name, money(r.bed), money(r.bes), money(r.mandeh()), r.tel});
    accounts::ui::fillListGrid(m_grid, cells, {2, 3, 4});
    // A list window opens at a size to read its rows, not at its grid's bare hint.
    display::fitToScreen(this, QSize(760, 540));
}

void PatientBalanceList::printList() {
    report::showReport(m_side == BalanceSide::Debtors ? accounts::statements::DebtorsTemplate : accounts::statements::CreditorsTemplate,
                       accounts::statements::patientListPrintData(m_rows, m_conditions));
}

void PatientBalanceList::computeBroughtForward() {
    // The menu entry exists only for debtors, but the method is public and can be called on a
    // creditor list too.
    if (m_side != BalanceSide::Debtors) return;
    // Works from the rows read on opening, so the printed list has the same patients in the same
    // order as the grid, which stays as it is.
    m_broughtForward = accounts::statements::withBroughtForward(m_db, m_conditions, m_rows);
    report::showReport(accounts::statements::DebtorsBroughtForwardTemplate,
                       accounts::statements::broughtForwardPrintData(m_broughtForward, m_conditions));
}

bool PatientBalanceList::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// accept() and reject() both end here, so leaving with Escape hands back the current row's patient
// just as Enter does. With no current row the index is -1 and the code becomes 0.
void PatientBalanceList::done(int r) {
    m_state.Code_Bimar_Entekhabi = accounts::statements::handBackCode(m_rows, accounts::ui::currentListRow(m_grid));
    QDialog::done(r);
}

// The tag is read once, here, so the caller has to set it before opening the window; a later
// change does not affect an open list.
TF_Bedehkaran::TF_Bedehkaran(AppState& state, QWidget* parent) : QDialog(parent) {
    setObjectName("TF_Bedehkaran");
    setLayoutDirection(Qt::RightToLeft);
    const BalanceSide side =
        accounts::statements::accountSideOfTag(state.accounts.Tag_F_Bedehkaran);
    setWindowTitle(accounts::statements::accountListCaption(side));
    m_grid = accounts::ui::makeListGrid(this, "DBG_Bedehkaran", {QStringLiteral("كد تفضيل"), QStringLiteral("نام"), QStringLiteral("بدهكار"),
                                                       QStringLiteral("بستانكار"), QStringLiteral("مانده")});
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grid);
    m_rows = accounts::statements::accountBalances(*state.db, side);
    std::vector<QStringList> cells;
    for (const auto& r : m_rows) cells.push_back({r.codeTafzil, r.name, money(r.bed), money(r.bes), money(r.mandeh())});
    accounts::ui::fillListGrid(m_grid, cells, {2, 3, 4});
    display::fitToScreen(this, QSize(700, 540));
}

namespace {
// Compares the exact type, without trying a conversion, so other hook arguments such as a parent
// or a number are passed over.
bool isVisitSearch(const QVariant& v) { return v.metaType() == QMetaType::fromType<VisitSearch>(); }

// The visit search's conditions: a VisitSearch among the hook's arguments; without one, the
// search this login made last, which the visit search hands over as the same typed value
// through its hook (the search lives in a desk above this one).
accounts::statements::VisitConditions conditionsOf(AppState& state, const QVariantList& args) {
    // The first VisitSearch among the arguments wins, whatever its position.
    for (const QVariant& a : args)
        if (isVisitSearch(a)) return a.value<VisitSearch>();
    const QVariant last = modules::callHook(QString::fromLatin1(modules::hooknames::LastVisitSearch), state);
    // When the hook's answer is of another type, as an invalid QVariant is, the list runs on a
    // default-constructed VisitSearch.
    return isVisitSearch(last) ? last.value<VisitSearch>() : VisitSearch{};
}

// Shows a window modally when its right allows; the message of the refusal otherwise.
template <typename Make>
void registerChecked(const QString& name, Make make) {
    // The maker runs when the window is opened, not when it is registered, hence the capture by
    // value. An InputError from the right check or from building the window becomes a message and
    // a null window; other exceptions pass through.
    modules::addWindow(name, [make](AppState& state, QWidget* parent) -> QWidget* {
        try {
            return make(state, parent);
        } catch (const InputError& e) {
            prompting::tell(parent, e.message());
            return nullptr;
        }
    });
}
}  // namespace

void registerStatementWindows() {
    registerChecked("TF_List_Hesab_Moshtari", [](AppState& state, QWidget* parent) -> QWidget* {
        // Checked before the window is created, because its constructor already queries the
        // ledger.
        accounts::statements::requireOpen(state);
        return new TF_List_Hesab_Moshtari(state, parent);
    });
    registerChecked("TF_Bedehkaran", [](AppState& state, QWidget* parent) -> QWidget* {
        accounts::statements::requireAccountLists(state);
        return new TF_Bedehkaran(state, parent);
    });
    for (const BalanceSide side : {BalanceSide::Debtors, BalanceSide::Creditors}) {
        const QString name = side == BalanceSide::Debtors ? "TF_List_Bedehkaran" : "TF_List_Bestankaran";
        // The side is captured by value, since the hook outlives the loop variable.
        modules::setHook(name, [side](AppState& state, const QVariantList& args) {
            // Cleared first, so a code left by an earlier choice cannot pass for this list's
            // answer.
            state.Code_Bimar_Entekhabi = 0;
            PatientBalanceList w(state, conditionsOf(state, args), side, modules::hookParent(args));
            w.exec();
            // Read only after exec() has returned, when done() has written the code.
            return QVariant(state.Code_Bimar_Entekhabi);
        });
    }
}

}  // namespace clinic::accounts
