/*
 * Adds the two code change commands to the registry menu and registers the patient parameters
 * window along with them. Both commands run changeCommand and differ only in the direction they
 * pass, which selects the right to check and the code proposed.
 */
#include "patients/code_change/CodeChangeRegistration.h"
#include "patients/code_change/CodeChange.h"
#include "patients/code_change/TF_Change_Code_Bimar.h"
#include "patients/code_change/TF_bimar_parametr.h"
#include "patients/ui/RegistryMenu.h"

namespace clinic::patients {

namespace {

// The right is checked first, so a user without it is told so even when no patient is chosen. A
// missing patient or a row in editing ends the command silently.
void changeCommand(RegistryView& v, bool toPermanent) {
    if (!codechange::permitted(v.db, v.state, toPermanent)) {
        v.inform(codechange::refusal(toPermanent));
        return;
    }
    // A row being typed keeps its code until it is saved; a patient must be chosen.
    if (v.rowState != RowState::Browsing || v.current.code() == 0) return;
    codechange::Show_Change_Code_Bimar(v.db, v.state, v.current.code(),
                                       v.current.text("name") + " " + v.current.text("famil"), toPermanent, v.inform,
                                       v.ask, v.parent);
    // Whatever the window did, the list is read again.
    if (v.reloadList) v.reloadList();
}

}  // namespace

void registerCodeChange() {
    RegistryItem toPermanent;
    toPermanent.name = "N45";
    toPermanent.caption = QString::fromUtf8("تغییر کد از   موقت    به     دائم");
    toPermanent.key = QKeySequence("Alt+A");
    toPermanent.order = 450;
    // Only the direction is fixed here; the view comes with each call, so nothing of a closed
    // registry is held.
    toPermanent.run = [](RegistryView& v) { changeCommand(v, true); };
    registerRegistryItem(toPermanent);

    RegistryItem toTemporary;
    toTemporary.name = "N46";
    toTemporary.caption = QString::fromUtf8("تغییر کد از     دائم   به    موقت");
    toTemporary.key = QKeySequence("Alt+M");
    toTemporary.order = 460;
    toTemporary.run = [](RegistryView& v) { changeCommand(v, false); };
    registerRegistryItem(toTemporary);

    booklet::registerParametersWindow();
}

}  // namespace clinic::patients
