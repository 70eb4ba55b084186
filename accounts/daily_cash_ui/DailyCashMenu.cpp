/*
 * Puts the report's three actions into a submenu and carries them out. Each action checks the
 * right itself when it runs, not when the menu is built, and simply throws on refusal; the handler
 * shared by the items catches that and passes the text to `tell`.
 */
#include "accounts/daily_cash_ui/DailyCashMenu.h"
#include "core/errors/InputError.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QMenu>

namespace clinic::accounts::dailycash {

namespace {
void requireShow(const AppState& state) {
    if (!mayShow(state)) throw InputError(noRightText());
}
}  // namespace

void showReport(Database& db, AppState& state, const Input& in) {
    checkShow(state, in);
    // Filled before the template is looked for: a missing file is told by the report routine.
    report::showReport(QString::fromLatin1(Template), reportData(db, state, in), report::notExitMessage);
}

// Needs only the right, as the template is opened with empty data and no date, user or shift.
void designReport(const AppState& state) {
    requireShow(state);
    report::designReport(QString::fromLatin1(Template), {}, report::notExitMessage);
}

void targetReport(const AppState& state) {
    requireShow(state);
    report::targetReport(QString::fromLatin1(Template));
}

void addDailyCashMenu(QMenu* popup, AppState& state, std::function<Input()> input,
                      std::function<void(const QString&)> tell) {
    QMenu* n11 = popup->addMenu(QStringLiteral("گزارش روزانه صندوق"));
    n11->setObjectName("N11");
    auto item = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = n11->addAction(caption);
        a->setObjectName(name);
        // `run` and `tell` are copied into the handler, because the locals here are gone by the
        // time an item is chosen.
        QObject::connect(a, &QAction::triggered, popup, [run, tell] {
            try {
                run();
            } catch (const InputError& e) {
                tell(e.message());
            } catch (const DbError& e) {
                tell(e.message());
            }
        });
    };
    // input() is called inside the handler, so each click reads the boxes afresh. `state` is held
    // by reference and must outlive the popup.
    item("show1", QStringLiteral("Show"), [&state, input] { showReport(*state.db, state, input()); });
    item("Design1", QStringLiteral("Design"), [&state] { designReport(state); });
    item("arget1", QStringLiteral("Target"), [&state] { targetReport(state); });
}

}  // namespace clinic::accounts::dailycash
