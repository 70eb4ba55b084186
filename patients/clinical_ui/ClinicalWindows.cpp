/*
 * Opens clinical windows for a chosen patient, either directly or through named hooks. Both routes
 * go through one function that writes the patient into the shared state before asking for the
 * window.
 */
#include "patients/clinical_ui/ClinicalWindows.h"
#include "core/app/OpenDesk.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::patients::clinical {

bool openFor(const ClinicalWindow& w, AppState& state, QWidget* from, qint64 code_bimar) {
    state.Code_Bimar_Entekhabi = code_bimar;
    // Without a positive code or a database the name becomes empty, so an earlier patient's name
    // can't remain beside the new code.
    state.Name_Bimar_Entekhabi =
        code_bimar > 0 && state.db ? records::Name_Kamel_Bimar_With_Code(*state.db, code_bimar) : QString();
    return desks::openDesk(state, from, QString::fromLatin1(w.windowClass), QString::fromLatin1(w.flag));
}

void registerClinicalWindowHooks() {
    for (const ClinicalWindow* w : {&ImageBank, &PictureSlots, &CheckupDesk, &Examination, &RecordSheets,
                                    &MedicationLists, &Letters, &MedicalRecord, &HistoryChecklist}) {
        const ClinicalWindow win = *w;
        // The descriptor is captured by value, as the loop variable is gone when the hook runs.
        modules::setHook(QString::fromLatin1(win.windowClass), [win](AppState& state, const QVariantList& args) {
            // These callers hand the patient over in Code_Bimar_Entekhabi; their arguments
            // differ in order from desk to desk and are left to the window.
            return QVariant(openFor(win, state, modules::hookParent(args), state.Code_Bimar_Entekhabi));
        });
    }
}

}  // namespace clinic::patients::clinical
