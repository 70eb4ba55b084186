/*
 * Puts two window factories and one hook into the module registries, so that callers reach these
 * windows by name. The factories return a new window for the caller to show, while the hook runs
 * its dialog to the end before it returns.
 */
#include "dental/lab_ui/LabWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"
#include "dental/lab_ui/TF_labratvar.h"
#include "dental/lab_ui/TF_labratvar_paziresh.h"

namespace clinic::dental {

void registerDentalLabWindows() {
    modules::addWindow("TF_Tarif_Tarefeh_Labratvar", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Tarif_Tarefeh_Labratvar(state, parent);
    });
    modules::addWindow("TF_labratvar", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_labratvar(state, parent);
    });
    // Admission's laboratory button: the visit line's code, then its patient.
    modules::setHook(QStringLiteral("TF_labratvar_paziresh"), [](AppState& state, const QVariantList& args) {
        // An argument list without a second entry gives an invalid variant here, and so the number
        // 0.
        TF_labratvar_paziresh w(state, args.value(1).toLongLong(), modules::hookParent(args));
        w.exec();
        return QVariant();
    });
}

}  // namespace clinic::dental
