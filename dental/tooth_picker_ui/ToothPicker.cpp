#include "dental/tooth_picker_ui/ToothPicker.h"

#include "core/app_ui/MainForm.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "dental/tooth_picker_ui/TForm_Tooth_Number.h"
#include "reception/desk_ops/ToothMarks.h"

namespace clinic::dental {

namespace {
// Admission hands the picker only its window; the login state is the main window's, and
// until one is found the state last seen by the dental desk's entries stands in.
AppState*& lastState() {
    static AppState* s = nullptr;
    return s;
}

AppState* stateOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* main = qobject_cast<MainForm*>(w)) return &main->state();
    return lastState();
}
}  // namespace

QString pickTeeth(AppState& state, QWidget* parent) {
    TForm_Tooth_Number d(state, parent);
    d.exec();
    return d.result();
}

void registerToothPicker() {
    reception::deskops::setToothPicker([](QWidget* parent) -> QString {
        if (AppState* s = stateOf(parent)) return pickTeeth(*s, parent);
        AppState none;   // no login known: the picker still works, without its settings
        return pickTeeth(none, parent);
    });
    modules::addWindow(QStringLiteral("TForm_Tooth_Number"), [](AppState& state, QWidget* parent) -> QWidget* {
        lastState() = &state;
        return new TForm_Tooth_Number(state, parent);
    });
    modules::setHook(QStringLiteral("TForm_Tooth_Number"), [](AppState& state, const QVariantList& args) -> QVariant {
        lastState() = &state;
        return pickTeeth(state, modules::hookParent(args));
    });
}

}  // namespace clinic::dental
