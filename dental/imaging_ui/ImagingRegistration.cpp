/*
 * Registers two named hooks, one that hands a patient to the imaging program and one that opens
 * the link window, so callers need only the names.
 */
#include "dental/imaging_ui/ImagingRegistration.h"
#include "dental/imaging/ProgramLink.h"
#include "dental/imaging_ui/TEasyDent4_F.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "patients/image_bank_ui/TF_Bimaran_Image.h"

namespace clinic::dental {

void registerImaging() {
    modules::setHook(QStringLiteral("Link_Program_Bimar"), [](AppState& state, const QVariantList& args) {
        if (!state.db) return QVariant(false);
        // An empty argument list gives an empty code, which is refused as no patient chosen.
        return QVariant(
            imaging::Link_Program_Bimar(*state.db, state, args.value(0).toString(), imaging::realDesktop()).started);
    });
    modules::setHook(QString::fromLatin1(patients::imagebank::DentalImagingWindow),
                     [](AppState& state, const QVariantList& args) {
                         // The window lives on the stack for the length of exec.
                         imaging::TEasyDent4_F w(state, modules::hookParent(args));
                         return QVariant(w.exec());
                     });
}

}  // namespace clinic::dental
