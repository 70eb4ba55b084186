#include "core/app/Calculator.h"
#include "core/db/Database.h"
#include "core/outside/OutsideProgram.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QWidget>

namespace clinic::desks {

bool startCalculator(AppState& state) {
    QString program = QStringLiteral("galculator");
    if (state.db) program = settingText(*state.db, "setting", "calculator_program", program).trimmed();
    // The setting names a program, never a command line: no shell is involved.
    return outside::start(program);
}

void addCalculatorShortcut(AppState& state, QWidget* window) {
    auto* action = new QAction(QStringLiteral("ماشين حساب"), window);
    action->setObjectName(QStringLiteral("N_Calculator"));
    // Most Linux desktops keep Alt+Space for the window menu; Ctrl+Alt+C reaches the calculator
    // there, and Alt+Space still does where the desktop leaves it free.
    action->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)});
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [&state] { startCalculator(state); });
    window->addAction(action);
}

}  // namespace clinic::desks
