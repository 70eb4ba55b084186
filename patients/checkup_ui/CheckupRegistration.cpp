/*
 * Gives the module registry factories for the desk window and its two pick lists, keyed by window
 * class name.
 */
#include "patients/checkup_ui/CheckupRegistration.h"
#include "core/module/Registry.h"
#include "patients/checkup_ui/TF_VisitCodeList.h"
#include "patients/checkup_ui/TF_checkup.h"

namespace clinic::patients::checkup {

void registerCheckupDesk() {
    modules::addWindow("TF_checkup", [](AppState& s, QWidget* parent) -> QWidget* { return new TF_checkup(s, parent); });
    for (const VisitCodeList* l : {&visitReasons(), &visitOutcomes()}) {
        // The stored factory outlives this loop; list refers to a static object, so the captured
        // reference stays valid.
        const VisitCodeList& list = *l;
        modules::addWindow(QString::fromLatin1(list.windowClass), [&list](AppState& s, QWidget* parent) -> QWidget* {
            return new TF_VisitCodeList(s, list, parent);
        });
    }
}

}  // namespace clinic::patients::checkup
