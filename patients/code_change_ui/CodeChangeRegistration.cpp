#include "patients/code_change_ui/CodeChangeRegistration.h"
#include "patients/code_change/CodeChange.h"
#include "patients/code_change_ui/TF_Change_Code_Bimar.h"
#include "patients/code_change_ui/TF_bimar_parametr.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients {

namespace {

void changeCommand(RegistryView& v, bool toPermanent) {
    if (!codechange::permitted(v.db, v.state, toPermanent)) {
        v.inform(codechange::refusal(toPermanent));
        return;
    }
    // A row being typed keeps its code until it is saved; a patient must be chosen.
    if (v.rowState != RowState::Browsing || v.current.code() == 0) return;
    const qint64 now = codechange::Show_Change_Code_Bimar(v.db, v.state, v.current.code(),
                                                          v.current.text("name") + " " + v.current.text("famil"),
                                                          toPermanent, v.inform, v.ask, v.parent);
    // Whatever the window did, the list is read again; a fixed list names patients by their
    // codes, so the changed patient is listed under the new one.
    if (now != 0 && v.renameListed) v.renameListed(v.current.code(), now);
    if (v.reloadList) v.reloadList();
}

}  // namespace

void registerCodeChange() {
    auto command = [](const char* name, const char* caption, const char* key, int order, bool toPermanent) {
        RegistryItem item;
        item.name = name;
        item.caption = QString::fromUtf8(caption);
        item.key = QKeySequence(key);
        item.order = order;
        item.run = [toPermanent](RegistryView& v) { changeCommand(v, toPermanent); };
        registerRegistryItem(item);
    };
    command("N45", "تغییر کد از   موقت    به     دائم", "Alt+A", 450, true);
    command("N46", "تغییر کد از     دائم   به    موقت", "Alt+M", 460, false);
    booklet::registerParametersWindow();
}

}  // namespace clinic::patients
