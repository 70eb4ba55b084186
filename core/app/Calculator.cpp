#include "core/app/Calculator.h"
#include "core/db/Database.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QProcess>
#include <QWidget>

namespace clinic::desks {

bool startCalculator(AppState& state) {
    QString program = QStringLiteral("gnome-calculator");
    if (state.db) program = settingText(*state.db, "setting", "calculator_program", program).trimmed();
    // The setting names a program, never a command line: no shell is involved.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return true;
    report::host().message(QStringLiteral("برنامه ماشين حساب اجرا نشد : ") + program);
    return false;
}

void addCalculatorShortcut(AppState& state, QWidget* window) {
    auto* action = new QAction(QStringLiteral("ماشين حساب"), window);
    action->setObjectName(QStringLiteral("N_Calculator"));
    action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Space));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [&state] { startCalculator(state); });
    window->addAction(action);
}

}  // namespace clinic::desks
