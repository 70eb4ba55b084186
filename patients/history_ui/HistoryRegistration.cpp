/*
 * Adds the question editor, the checklist and a pop-up item to the program's registries; the
 * windows are built only when their factories are called.
 */
#include "patients/history_ui/HistoryRegistration.h"

#include "core/module/Registry.h"
#include "patients/clinical_ui/ClinicalWindows.h"
#include "patients/history/HistoryChecklist.h"
#include "patients/history_ui/TF_Tanzimat_Tarikhche.h"
#include "patients/history_ui/TF_Tarikhche_Pezeshki.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients::history {

void registerHistory() {
    // The class name comes from ClinicalWindows, so it is not spelled a second time here.
    modules::addWindow(clinical::HistoryQuestions.windowClass, [](AppState& s, QWidget* parent) -> QWidget* {
        return new TF_Tanzimat_Tarikhche(s, parent);
    });
    modules::addWindow(clinical::HistoryChecklist.windowClass, [](AppState& s, QWidget* parent) -> QWidget* {
        return new TF_Tarikhche_Pezeshki(s, parent);
    });

    // The patient window opens the checklist of its current patient.
    RegistryItem item;
    item.place = RegistryPlace::Popup;
    item.name = "N_Tarikhche_Pezeshki_Bimar";
    item.caption = QString::fromUtf8("تاريخچه پزشكي");
    item.order = 720;
    // The right is checked at each click, not at registration, so it follows the state of the
    // moment; the patient code is also read then.
    item.run = [](RegistryView& v) {
        if (!mayViewChecklist(v.state)) {
            v.inform(noRightText());
            return;
        }
        clinical::openHistoryChecklist(v.state, v.parent, v.current.code());
    };
    registerRegistryItem(item);
}

}  // namespace clinic::patients::history
